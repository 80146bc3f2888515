#include "analysis/prepare_reports.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cstdint>
#include <functional>
#include <iterator>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "analysis/code_handler.h"
#include "analysis/known_names.h"
#include "analysis/parallel_loop.h"
#include "analysis/repeated_lines.h"
#include "foundation/string_table.h"
#include "foundation/path_utils.h"
#include "foundation/string_utils.h"
#include "options/compiler_targets.h"
#include "options/report_kinds.h"
#include "source/source_module_list.h"

namespace analysis {
namespace {

using model::TAbsBaseElement;
using model::TAbsElement;
using model::TAbsSubprog;
using model::TIdList;
using model::TIdListIndex;
using model::TPascalType;
using source::TCodeLocation;
using source::TCodeReference;
using source::TCodeReferenceKind;
using source::TCodeReferenceKinds;

constexpr int kInconsistentCaseKind = options::Code(options::TReportKind::kInconsistentCase);
constexpr int kStrongWarningsKind = options::Code(options::TReportKind::kStrongWarnings);
constexpr int kAmbiguousUnitRefsSection = 2;  // of Strong Warnings
constexpr int kMaxChain = 4096;  // the model's bound on ancestor walks

// Positions of the list's base elements grouped by name id; a group keeps
// list order, groups come in the order of their first element.
std::vector<std::vector<int>> NameBuckets(const TIdList& list) {
  std::unordered_map<int, std::size_t> group_of;
  std::vector<std::vector<int>> groups;
  for (int i = 0; i < list.GetCount(); ++i) {
    if (!model::AsBase(list.GetItem(i))) continue;
    auto [it, added] = group_of.try_emplace(list.GetItem(i)->GetNameId(), groups.size());
    if (added) groups.emplace_back();
    groups[it->second].push_back(i);
  }
  return groups;
}

// Counts over positions 0..n-1: point or range updates, prefix sums.
class TFenwick {
 public:
  explicit TFenwick(std::size_t n) : tree_(n + 1, 0) {}
  void Add(std::size_t i, int v) {
    for (++i; i < tree_.size(); i += i & (~i + 1)) tree_[i] += v;
  }
  int Prefix(std::size_t end) const {  // sum of [0, end)
    int sum = 0;
    for (; end > 0; end -= end & (~end + 1)) sum += tree_[end];
    return sum;
  }

 private:
  std::vector<int> tree_;
};

std::string ModuleFolder(const source::TSourceModuleList& modules, int module_index) {
  const source::TSourceModule* m = modules.GetModule(module_index);
  if (!m || m->IsAliasEntry() || m->GetSourceFileCount() == 0) return {};
  return foundation::ExtractFileDir(m->GetSourceFileName(0));
}

}  // namespace

bool FolderInProject(std::string_view folder, std::string_view project_folder, bool subfolders) {
  if (foundation::SameText(folder, project_folder)) return true;
  if (!subfolders || project_folder.empty()) return false;
  std::string prefix(project_folder);
  if (prefix.back() != '/') prefix += '/';
  return foundation::StartsText(prefix, folder);
}

TProjectModules::TProjectModules(const source::TSourceModuleList& modules, std::string project_folder,
                                 bool by_subfolders)
    : modules_(modules),
      project_folder_(std::move(project_folder)),
      by_subfolders_(by_subfolders),
      inside_(static_cast<std::size_t>(std::max(modules.GetCount(), 0)), -1) {}

bool TProjectModules::Belongs(int module_index) {
  auto ask = [&] { return FolderInProject(ModuleFolder(modules_, module_index), project_folder_, by_subfolders_); };
  if (module_index < 0 || static_cast<std::size_t>(module_index) >= inside_.size()) return ask();
  signed char& known = inside_[static_cast<std::size_t>(module_index)];
  if (known < 0) known = ask() ? 1 : 0;
  return known == 1;
}

void DoFixThirdParty(const TIdList& list, TIdList& third_party, TProjectModules& project) {
  for (TAbsElement* e : list) {
    const TAbsBaseElement* b = model::AsBase(e);
    if (!b || !b->IsDeclaredInProject() || b->GetScopeCode() != model::Code(model::TScopeCode::kInterfaced)) continue;
    if (!project.Belongs(b->GetModuleIndex())) third_party.Add(e);
  }
}

TInheritanceIndex::TInheritanceIndex(const model::TIdentifierLists& lists, int threads, std::size_t stretch) {
  // Every type whose descendants matter: the listed types and the owners of
  // listed members, with their ancestors.
  std::vector<const TPascalType*> types;
  std::unordered_map<const TPascalType*, const TPascalType*> parent;
  // Members of one type follow each other in the lists: the type just added
  // needs no lookup.
  const TPascalType* last_added = nullptr;
  auto add = [&](const TPascalType* t) {
    if (!t || t == last_added) return;
    last_added = t;
    std::vector<const TPascalType*> walk;
    while (t && !parent.count(t)) {
      if (std::find(walk.begin(), walk.end(), t) != walk.end()) break;  // a cycle: cut here
      walk.push_back(t);
      const TPascalType* up = t->GetAncestor();
      if (up && std::find(walk.begin(), walk.end(), up) != walk.end()) up = nullptr;
      parent[t] = up;
      types.push_back(t);
      t = up;
    }
  };
  // The types in the order the lists name them, a stretch of a list at a
  // time: each stretch keeps its own from the next (add drops a type that
  // repeats the one before it, so dropping it within a stretch first, and
  // on several threads, leaves the same types in the same order).
  auto each_named = [](const model::IIdList& list, std::size_t from, std::size_t to, auto&& f) {
    for (std::size_t i = from; i < to; ++i) {
      TAbsElement* e = list->GetItem(static_cast<int>(i));
      if (const TAbsBaseElement* b = model::AsBase(e)) {
        f(b->GetOwnerType());
        if (b->IsType()) f(model::AsType(e));
      }
    }
  };
  if (threads <= 1) {
    for (const model::IIdList& list : lists.Lists)
      if (list) each_named(list, 0, static_cast<std::size_t>(list->GetCount()), add);
  } else {
    struct TStretch {
      const model::IIdList* list;
      std::size_t from, to;
      std::vector<const TPascalType*> named;
    };
    std::vector<TStretch> stretches;
    for (const model::IIdList& list : lists.Lists) {
      const std::size_t n = list ? static_cast<std::size_t>(list->GetCount()) : 0;
      for (std::size_t from = 0; from < n; from += stretch)
        stretches.push_back({&list, from, std::min(n, from + stretch), {}});
    }
    ParallelFor(static_cast<int>(stretches.size()), threads, [&](int k, TLoopState&) {
      TStretch& s = stretches[static_cast<std::size_t>(k)];
      each_named(*s.list, s.from, s.to, [&s](const TPascalType* t) {
        if (t && (s.named.empty() || s.named.back() != t)) s.named.push_back(t);
      });
    });
    for (const TStretch& s : stretches)
      for (const TPascalType* t : s.named) add(t);
  }
  std::unordered_map<const TPascalType*, std::vector<const TPascalType*>> children;
  children.reserve(types.size());
  number_.reserve(types.size());
  std::vector<const TPascalType*> roots;
  for (const TPascalType* t : types) {
    const TPascalType* up = parent[t];
    (up && parent.count(up) ? children[up] : roots).push_back(t);
  }
  // Depth-first numbering without recursion (chains can be long).
  int next = 0;
  std::vector<std::pair<const TPascalType*, std::size_t>> stack;
  for (const TPascalType* root : roots) {
    stack.push_back({root, 0});
    number_[root].first = next++;
    while (!stack.empty()) {
      auto& [t, child] = stack.back();
      auto it = children.find(t);
      if (it != children.end() && child < it->second.size()) {
        const TPascalType* c = it->second[child++];
        if (number_.count(c)) continue;
        number_[c].first = next++;
        stack.push_back({c, 0});
      } else {
        number_[t].second = next;
        stack.pop_back();
      }
    }
  }
}

TMemberBuckets::TMemberBuckets(const TIdList& list, const TInheritanceIndex& types) : list_(list) {
  std::vector<std::vector<int>> groups = NameBuckets(list);
  buckets_.resize(groups.size());
  std::vector<std::pair<int, int>> numbers;  // (First, End) of each member's owner; -1 when not known
  std::vector<int> firsts;
  std::vector<std::pair<int, int>> by_index;  // (dense index, list position)
  for (std::size_t g = 0; g < groups.size(); ++g) {
    TBucket& bucket = buckets_[g];
    bucket.positions_ = std::move(groups[g]);
    const std::size_t n = bucket.positions_.size();
    numbers.assign(n, {-1, -1});
    firsts.clear();
    for (std::size_t k = 0; k < n; ++k) {
      const TPascalType* owner = model::AsBase(list.GetItem(bucket.positions_[k]))->GetOwnerType();
      if (const std::pair<int, int>* number = owner ? types.Find(owner) : nullptr) {
        numbers[k] = *number;
        firsts.push_back(number->first);
      }
    }
    std::sort(firsts.begin(), firsts.end());
    firsts.erase(std::unique(firsts.begin(), firsts.end()), firsts.end());
    auto lower = [&firsts](int number) {
      return static_cast<int>(std::lower_bound(firsts.begin(), firsts.end(), number) - firsts.begin());
    };
    bucket.type_count_ = firsts.size();
    bucket.owner_.assign(n, {});
    by_index.clear();
    for (std::size_t k = 0; k < n; ++k) {
      if (numbers[k].first < 0) continue;
      bucket.owner_[k] = {lower(numbers[k].first), lower(numbers[k].second)};
      by_index.emplace_back(bucket.owner_[k].index, bucket.positions_[k]);
    }
    std::sort(by_index.begin(), by_index.end());
    bucket.by_index_.resize(by_index.size());
    bucket.by_index_start_.assign(firsts.size() + 1, static_cast<int>(by_index.size()));
    for (std::size_t i = by_index.size(); i-- > 0;) {
      bucket.by_index_[i] = by_index[i].second;
      bucket.by_index_start_[static_cast<std::size_t>(by_index[i].first)] = static_cast<int>(i);
    }
    // Indexes owning no member of their own start where the next one does.
    for (std::size_t i = firsts.size(); i-- > 0;)
      bucket.by_index_start_[i] = std::min(bucket.by_index_start_[i], bucket.by_index_start_[i + 1]);
  }
}

std::vector<int> TMemberBuckets::TBucket::Descendants(std::size_t k) const {
  auto [from, to] = Range(k);
  std::vector<int> positions(by_index_.begin() + by_index_start_[from], by_index_.begin() + by_index_start_[to]);
  std::sort(positions.begin(), positions.end());
  return positions;
}

bool TMemberBuckets::TBucket::ViaClassReference(const TIdList& list, std::size_t k) const {
  if (!via_.empty()) return via_[k] != 0;
  return model::AsBase(list.GetItem(positions_[k]))->IsUsedViaClassReference();
}

void TMemberBuckets::TBucket::NoteViaClassReferences(const TIdList& list) {
  via_.assign(Size(), 0);
  for (std::size_t k = 0; k < Size(); ++k)
    via_[k] = Known(k) && model::AsBase(list.GetItem(positions_[k]))->IsUsedViaClassReference() ? 1 : 0;
}

std::size_t TMemberBuckets::TBucket::MemberAt(int position) const {
  return static_cast<std::size_t>(std::lower_bound(positions_.begin(), positions_.end(), position) -
                                  positions_.begin());
}

void DoFixClassReferences(TMemberBuckets& members) {
  const TIdList& list = members.List();
  for (TMemberBuckets::TBucket& bucket : members.Buckets()) {
    if (bucket.Size() < 2) continue;
    bucket.NoteViaClassReferences(list);
    for (std::size_t k = 0; k < bucket.Size(); ++k) {
      TAbsBaseElement* r = model::AsBase(list.GetItem(bucket.Position(k)));
      if (!bucket.Known(k) || !r->GetReferences() || !bucket.ViaClassReference(list, k)) continue;
      std::vector<TCodeReference> moved;
      for (const TCodeReference& ref : *r->GetReferences())
        if (ref.Has(TCodeReferenceKind::kViaClassReference) && (ref.IsRead() || ref.IsSet())) moved.push_back(ref);
      if (moved.empty()) continue;
      for (int p_pos : bucket.Descendants(k)) {
        TAbsBaseElement* p = model::AsBase(list.GetItem(p_pos));
        if (p == r || !p->HasOwnerLink()) continue;
        const int visibility = p->GetVisibilityCode();
        if (visibility == model::Code(model::TVisibilityCode::kStrictPrivate)) continue;  // takes none
        for (const TCodeReference& ref : moved) {
          if (visibility == model::Code(model::TVisibilityCode::kPrivate) &&
              ref.Location.Module != p->GetLocation().Module)
            continue;
          p->AddReference(ref.Location, ref.Kinds);
          bucket.SetViaClassReference(bucket.MemberAt(p_pos));  // the reference is one
        }
      }
    }
  }
}

namespace {

// Marks, in list order, the elements whose owner strictly descends from the
// owner of an earlier element that passes is_source.
std::vector<char> AfterStrictAncestor(const TIdList& list, const TMemberBuckets::TBucket& bucket,
                                      const std::function<bool(std::size_t, const TAbsBaseElement*)>& is_source) {
  std::vector<char> marked(bucket.Size(), 0);
  TFenwick covering(bucket.TypeCount() + 1);   // sources whose owner is an ancestor or the type itself
  std::vector<int> same(bucket.TypeCount(), 0);  // sources owned by exactly this type
  for (std::size_t k = 0; k < bucket.Size(); ++k) {
    if (!bucket.Known(k)) continue;
    const TAbsBaseElement* e = model::AsBase(list.GetItem(bucket.Position(k)));
    const std::size_t at = bucket.Index(k);
    if (covering.Prefix(at + 1) - same[at] > 0) marked[k] = 1;
    if (is_source(k, e)) {
      auto [from, to] = bucket.Range(k);
      covering.Add(from, 1);
      covering.Add(to, -1);
      ++same[at];
    }
  }
  return marked;
}

}  // namespace

void DoAddDescendants(const TMemberBuckets& members) {
  const TIdList& list = members.List();
  for (const TMemberBuckets::TBucket& bucket : members.Buckets()) {
    if (bucket.Size() < 2) continue;
    const std::vector<char> marked = AfterStrictAncestor(
        list, bucket, [&](std::size_t k, const TAbsBaseElement*) { return bucket.ViaClassReference(list, k); });
    for (std::size_t k = 0; k < bucket.Size(); ++k)
      if (marked[k]) list.GetItem(bucket.Position(k))->Flags().Include(model::TElementFlag::kMarkedUsed);
  }
}

// Subprogram members by owner type with their bodies, made once for every
// list the override pass walks.
class TOwnerBodies {
 public:
  explicit TOwnerBodies(const model::TIdentifierLists& lists) {
    for (TIdListIndex li : {TIdListIndex::kConstructors, TIdListIndex::kDestructors, TIdListIndex::kMethodFunctions,
                            TIdListIndex::kMethodProcedures, TIdListIndex::kOperators})
      for (TAbsElement* e : lists.Get(li)) {
        TAbsSubprog* s = model::AsSubprog(e);
        if (!s || !s->GetOwnerType()) continue;
        TCodeLocation begin = s->GetBodyLocation(), end = s->GetBodyEndLocation();
        if (begin.Line < 0 || end.Line < begin.Line) continue;
        by_owner_[s->GetOwnerType()].push_back(Body{begin.Module, begin.Line, end.Line, end.Line, s});
      }
    for (auto& [owner, bodies] : by_owner_) {
      std::stable_sort(bodies.begin(), bodies.end(), [](const Body& a, const Body& b) {
        return a.module != b.module ? a.module < b.module : a.begin < b.begin;
      });
      // Running maximum of the end lines within a module, so a lookup stops
      // as soon as no earlier body can reach the line.
      for (std::size_t i = 0; i < bodies.size(); ++i)
        bodies[i].max_end = (i > 0 && bodies[i - 1].module == bodies[i].module)
                                ? std::max(bodies[i - 1].max_end, bodies[i].end)
                                : bodies[i].end;
    }
  }

  // Some method of owner other than self has a body holding the location.
  bool InOtherMethod(const TPascalType* owner, const TAbsSubprog* self, TCodeLocation loc) const {
    auto it = by_owner_.find(owner);
    if (it == by_owner_.end()) return false;
    const std::vector<Body>& bodies = it->second;
    auto ub = std::upper_bound(bodies.begin(), bodies.end(), loc, [](TCodeLocation l, const Body& b) {
      return l.Module != b.module ? l.Module < b.module : l.Line < b.begin;
    });
    for (auto i = ub; i != bodies.begin();) {
      --i;
      if (i->module != loc.Module || i->max_end < loc.Line) break;
      if (i->end >= loc.Line && i->subprog != self) return true;
    }
    return false;
  }

 private:
  struct Body {
    int module;
    std::int32_t begin, end, max_end = 0;
    TAbsSubprog* subprog;
  };
  std::unordered_map<const TPascalType*, std::vector<Body>> by_owner_;
};

void DoFixOverrides(const TMemberBuckets& members, const TOwnerBodies& bodies) {
  const TIdList& list = members.List();
  for (const TMemberBuckets::TBucket& bucket : members.Buckets()) {
    for (std::size_t k = 0; k < bucket.Size(); ++k) {
      TAbsSubprog* s = model::AsSubprog(list.GetItem(bucket.Position(k)));
      if (!s) continue;
      const bool qualifies = s->IsDeclaredInProject() && !s->IsPredefined() && s->IsVirtualOrDynamic() &&
                             s->IsRead() && bucket.Known(k);
      if (qualifies && bucket.Size() > 1) {
        std::vector<TCodeReference> reads;
        for (const TCodeReference& ref : *s->GetReferences())
          if (ref.IsRead() && ref.Location.Module == s->GetLocation().Module &&
              bodies.InOtherMethod(s->GetOwnerType(), s, ref.Location))
            reads.push_back(ref);
        if (!reads.empty())
          for (int o_pos : bucket.Descendants(k)) {
            TAbsBaseElement* o = model::AsBase(list.GetItem(o_pos));
            if (o == s || o->GetOwnerType() == s->GetOwnerType() || !o->IsOverridingMethod()) continue;
            for (const TCodeReference& ref : reads) o->AddReference(ref.Location, ref.Kinds);
          }
      }
      if (s->IsAbstract()) s->ClearReferences();
    }
  }
}

void DoAddOverrides(const TMemberBuckets& members, bool bp7) {
  const TIdList& list = members.List();
  auto is_virtual = [](std::size_t, const TAbsBaseElement* e) {
    return e->HasDirective(model::TElementDirective::kVirtual);
  };
  for (const TMemberBuckets::TBucket& bucket : members.Buckets()) {
    if (bucket.Size() < 2) continue;
    // Descendants of a virtual method met before.
    std::vector<char> collected = AfterStrictAncestor(list, bucket, is_virtual);
    // Ancestors of a virtual method met after: walking backwards, an element
    // whose owner's descendants hold the owner of a later virtual method
    // other than its own owner.
    TFenwick later(bucket.TypeCount() + 1);
    std::vector<int> same(bucket.TypeCount(), 0);
    for (std::size_t k = bucket.Size(); k-- > 0;) {
      if (!bucket.Known(k)) continue;
      const TAbsBaseElement* e = model::AsBase(list.GetItem(bucket.Position(k)));
      const std::size_t at = bucket.Index(k);
      auto [from, to] = bucket.Range(k);
      if (later.Prefix(to) - later.Prefix(from) - same[at] > 0) collected[k] = 1;
      if (is_virtual(k, e)) {
        later.Add(at, 1);
        ++same[at];
      }
    }
    for (std::size_t k = 0; k < bucket.Size(); ++k) {
      TAbsBaseElement* e = model::AsBase(list.GetItem(bucket.Position(k)));
      if (collected[k] && e->IsOverridingMethod(bp7)) e->Flags().Include(model::TElementFlag::kMarkedUsed);
    }
  }
}

void CheckRefs(TAbsElement& element) {
  source::TCodeReferenceList* refs = element.GetReferences();
  if (!refs) return;
  for (int i = 0; i + 1 < refs->GetCount(); ++i) {
    const TCodeReference& r = refs->GetReference(i);
    if (!r.IsPlainSet() || r.HasKind9()) continue;
    const TCodeReference& next = refs->GetReference(i + 1);
    if (next.Location != r.Location || next.IsSet()) break;
    TCodeReference first = r, second = next;
    refs->SetItem(i, second);
    refs->SetItem(i + 1, first);
  }
}

namespace {

// The try statements of the run per module, by start line, for finding the
// ones that contain a location.
class TTryIndex {
 public:
  explicit TTryIndex(const model::TCodeStructures& structures) {
    for (std::size_t i = 0; i < structures.TryStructures.size(); ++i) {
      const model::TTryStructure* t = structures.TryStructures[i];
      by_module_[t->GetModuleIndex()].push_back(Entry{t->GetStartLine(), t->GetEndLine(), 0, i, t});
    }
    for (auto& [module, entries] : by_module_) {
      std::stable_sort(entries.begin(), entries.end(),
                       [](const Entry& a, const Entry& b) { return a.start < b.start; });
      for (std::size_t i = 0; i < entries.size(); ++i)
        entries[i].max_end = i > 0 ? std::max(entries[i - 1].max_end, entries[i].end) : entries[i].end;
    }
  }

  // The tries containing the location, in list (parse) order.
  std::vector<const model::TTryStructure*> Containing(TCodeLocation loc) const {
    std::vector<std::pair<std::size_t, const model::TTryStructure*>> found;
    auto it = by_module_.find(loc.Module);
    if (it != by_module_.end()) {
      const std::vector<Entry>& e = it->second;
      auto ub = std::upper_bound(e.begin(), e.end(), loc.Line, [](std::int32_t l, const Entry& x) { return l < x.start; });
      for (auto i = ub; i != e.begin();) {
        --i;
        if (i->max_end < loc.Line) break;
        if (i->end >= loc.Line) found.emplace_back(i->order, i->structure);
      }
    }
    std::sort(found.begin(), found.end());
    std::vector<const model::TTryStructure*> result;
    for (auto& f : found) result.push_back(f.second);
    return result;
  }

 private:
  struct Entry {
    std::int32_t start, end, max_end;
    std::size_t order;
    const model::TTryStructure* structure;
  };
  std::unordered_map<int, std::vector<Entry>> by_module_;
};

bool WhollySuppressed(const source::TSourceModuleList& modules, TCodeLocation loc) {
  const source::TSourceModule* m = modules.ModuleOf(loc);
  return m && m->LineWhollySuppressed(loc.Line);
}

void KeepLocations(source::ICodeLocationList& list, const std::function<bool(TCodeLocation)>& keep) {
  if (!list) return;
  std::vector<TCodeLocation> kept;
  for (TCodeLocation loc : list->Items())
    if (keep(loc)) kept.push_back(loc);
  list->Clear();
  for (TCodeLocation loc : kept) list->Add(loc);
}

}  // namespace

void InvalidateExitsAndRaises(source::ICodeLocationList& locations, const model::TCodeStructures& structures,
                              const model::TIdentifierLists& lists, const source::TSourceModuleList& modules) {
  if (!locations || locations->GetCount() == 0) return;
  const TTryIndex tries(structures);
  // The last line on which a label of each subprogram is placed (its
  // placement and the gotos naming it are its references).
  std::unordered_map<const TAbsSubprog*, std::int32_t> last_label_line;
  for (TAbsElement* label : lists.Labels()) {
    if (!label || !label->GetReferences()) continue;
    for (const TCodeReference& ref : *label->GetReferences()) {
      const TAbsSubprog* sub = structures.FindSubProgram(ref.Location);
      if (!sub) continue;
      auto [it, added] = last_label_line.try_emplace(sub, ref.Location.Line);
      if (!added) it->second = std::max(it->second, ref.Location.Line);
    }
  }
  KeepLocations(locations, [&](TCodeLocation p) {
    if (!source::ValidLocation(p) || WhollySuppressed(modules, p)) return true;
    for (const model::TTryStructure* t : tries.Containing(p)) {
      if (t->LocInExceptPart(p) || t->GetEndLine() == p.Line + 1) return false;
      if (t->GetEndLine() == p.Line) return true;  // this try decides: the location stays
    }
    const TAbsSubprog* sub = structures.FindSubProgram(p);
    if (!sub) return true;
    if (sub->GetBodyEndLocation().Line == p.Line + 1) return false;
    auto label = last_label_line.find(sub);
    return !(label != last_label_line.end() && label->second > p.Line);
  });
}

namespace {

// Field and property instances reached through each owner, for the test
// whether every field of a record has been set at a location.
class TOwnerInstances {
 public:
  explicit TOwnerInstances(const model::TIdentifierLists& lists) {
    for (TAbsElement* e : lists.FieldInstances()) {
      auto* fi = dynamic_cast<model::TPascalFieldInstance*>(e);
      if (fi && fi->GetOwnerLink()) by_owner_[fi->GetOwnerLink()].push_back(fi);
    }
  }

  // Every field of v's record type has an instance through v with a set
  // reference on or before loc.
  bool AllFieldsSetBefore(const TAbsBaseElement* v, TCodeLocation loc) const {
    const TPascalType* record = v->GetTypeElement();
    if (!record || !record->GetMembers()) return false;
    auto it = by_owner_.find(v);
    bool all = true;
    record->GetMembers()->ForEach([&](int, TAbsBaseElement* member) {
      if (!all || !member->IsField()) return;
      bool set = false;
      if (it != by_owner_.end())
        for (const model::TPascalFieldInstance* fi : it->second) {
          if (fi->GetDeclaration() != member || !fi->GetReferences()) continue;
          for (const TCodeReference& r : *fi->GetReferences())
            if (r.IsSet() && source::TCodeLocation::LessThanOrEqual(r.Location, loc)) set = true;
        }
      all = set;
    });
    return all;
  }

 private:
  std::unordered_map<const TAbsBaseElement*, std::vector<const model::TPascalFieldInstance*>> by_owner_;
};

bool IsResultOfEnclosing(const TAbsBaseElement* v) {
  const TAbsSubprog* f = model::AsSubprog(v->GetEnclosing());
  return f && f->GetResultElement() == v;
}

// The first reference of an owner at a location. A reference list that is
// not in location order would be scanned whole for every field access of a
// much-used record; this index answers by hash instead and is rebuilt when
// the list grows (an insertion may reorder it).
class TFirstReferenceIndex {
 public:
  int FirstAt(const TAbsBaseElement* v, const source::TCodeReferenceList& refs, TCodeLocation loc) {
    Entry& entry = entries_[v];
    if (entry.count != refs.GetCount()) {
      entry.first.clear();
      for (int i = refs.GetCount() - 1; i >= 0; --i) entry.first[Key(refs.GetReference(i).Location)] = i;
      entry.count = refs.GetCount();
    }
    auto it = entry.first.find(Key(loc));
    return it == entry.first.end() ? -1 : it->second;
  }
  // After refs.InsertSorted returned index: an append keeps the index
  // valid; any other insertion moved entries, so the index is rebuilt later.
  void NoteInsert(const TAbsBaseElement* v, const source::TCodeReferenceList& refs, int index) {
    auto it = entries_.find(v);
    if (it == entries_.end()) return;
    Entry& entry = it->second;
    if (index == refs.GetCount() - 1 && entry.count == refs.GetCount() - 1) {
      entry.first.try_emplace(Key(refs.GetReference(index).Location), index);
      entry.count = refs.GetCount();
    } else {
      entry.count = -1;
    }
  }

 private:
  static std::uint64_t Key(TCodeLocation loc) {
    return (static_cast<std::uint64_t>(static_cast<std::uint16_t>(loc.Module)) << 32) |
           static_cast<std::uint32_t>(loc.Line);
  }
  struct Entry {
    int count = -1;
    std::unordered_map<std::uint64_t, int> first;
  };
  std::unordered_map<const TAbsBaseElement*, Entry> entries_;
};

void AddOwnerRef(TAbsBaseElement* v, const TCodeReference& ref, const TOwnerInstances& instances,
                 TFirstReferenceIndex& firsts, int depth) {
  if (depth > kMaxChain) return;
  source::TCodeReferenceList& refs = v->GetOrCreateReferences();
  const bool property_instance = v->IsPropertyInstance();
  bool found = false;
  for (int i = firsts.FirstAt(v, refs, ref.Location); i >= 0 && i < refs.GetCount(); ++i) {
    TCodeReference& x = refs.GetReference(i);
    if (x.Location != ref.Location) break;
    found = true;
    if (ref.IsSet() && !x.IsSet() && v->IsRecordKind() && !x.IsAssignmentSource() &&
        instances.AllFieldsSetBefore(v, ref.Location)) {
      // Assigning the last field sets the whole record.
      x.Kinds.Exclude(TCodeReferenceKind::kRead);
      x.Kinds.Exclude(TCodeReferenceKind::kKind23);
      x.Kinds.Include(TCodeReferenceKind::kSet);
    }
    if (property_instance) x.Kinds.Exclude(TCodeReferenceKind::kPropertyInstance);
    if (IsResultOfEnclosing(v)) model::AsSubprog(v->GetEnclosing())->ResultLocations().Add(ref.Location);
  }
  if (found) return;
  TCodeReference copy = ref;
  if (property_instance) copy.Kinds.Exclude(TCodeReferenceKind::kPropertyInstance);
  firsts.NoteInsert(v, refs, refs.InsertSorted(copy));
  if ((v->IsFieldInstance() || property_instance) && v->GetOwnerLink() && !copy.HasKind16())
    AddOwnerRef(v->GetOwnerLink(), copy, instances, firsts, depth + 1);
}

void HandleStrucReferences(TAbsBaseElement* instance, const TOwnerInstances& instances,
                           TFirstReferenceIndex& firsts) {
  if (!instance->GetOwnerLink() || !instance->GetReferences()) return;
  // The owner may be this instance's own owner chain; copy first.
  std::vector<TCodeReference> refs;
  for (const TCodeReference& r : *instance->GetReferences()) refs.push_back(r);
  for (const TCodeReference& ref : refs)
    if (!ref.HasKind16() && !ref.HasKind11()) AddOwnerRef(instance->GetOwnerLink(), ref, instances, firsts, 0);
}

bool TypeOwnsMembers(const TAbsBaseElement* e) {
  const TPascalType* t = e->GetTypeElement();
  return t && (t->TypeHasMembers() || (t->GetMembers() && t->GetMembers()->Count() > 0));
}

}  // namespace

void FixStrucOwners(const model::TIdentifierLists& lists) {
  const TOwnerInstances instances(lists);
  TFirstReferenceIndex firsts;
  for (TIdListIndex li : {TIdListIndex::kFieldInstances, TIdListIndex::kPropertyInstances}) {
    const TIdList& list = lists.Get(li);
    const int count = list.GetCount();  // taken before the pass
    for (bool with_members : {false, true})
      for (int i = 0; i < count; ++i) {
        TAbsBaseElement* e = model::AsBase(list.GetItem(i));
        if (e && TypeOwnsMembers(e) == with_members) HandleStrucReferences(e, instances, firsts);
      }
  }
}

// ---------------------------------------------------------------------------

bool TCodeHandler::IsModuleReported(const TAbsElement* e) const {
  if (!e || !e->IsDeclaredInProject()) return false;
  const source::TSourceModule* m = globals_->ModuleOfIndex(e->GetModuleIndex());
  return m && m->IsIncludedInReports();
}

bool TCodeHandler::IsElementReported(const TAbsElement* e) const {
  if (!e) return false;
  if (e->GetClass() == model::TElementClass::kModule) return IsModuleReported(e);
  if (!IsModuleReported(e) || e->IsPredefined()) return false;
  if (e->GetClass() == model::TElementClass::kDfmObject) return true;
  const TAbsBaseElement* b = model::AsBase(e);
  if (b && b->GetScopeCode() == model::Code(model::TScopeCode::kLocal) && !ReportLocalIdentifiers) return false;
  const source::TSourceModule* m = globals_->ModuleOfIndex(e->GetModuleIndex());
  return !m->LineWhollySuppressed(e->GetLocation().Line);
}

namespace {

// Letter-case findings that are suppressed for the Inconsistent Case report go.
void CleanBadCaseLocations(model::TCodeStructures& structures, const source::TSourceModuleList& modules) {
  model::TBadCaseElements kept;
  for (int i = 0; i < structures.BadCaseElements.GetCount(); ++i) {
    const auto& entry = structures.BadCaseElements.GetEntry(i);
    for (const model::TBadCaseLocation& l : entry.Locations)
      if (!modules.LocIsSuppressed(l.Location, kInconsistentCaseKind, options::kWholeReport)) kept.Add(entry.Element, l.Location, l.Text);
  }
  structures.BadCaseElements = std::move(kept);
}

// A thread class's overriding Execute runs without a call in the code.
void MarkThreadExecutes(const TIdList& method_procedures, bool bp7) {
  const int execute_id = KnownNameId("execute"), tthread_id = KnownNameId("tthread");
  for (TAbsElement* e : method_procedures) {
    TAbsBaseElement* b = model::AsBase(e);
    if (b && b->GetNameId() == execute_id && b->GetOwnerType() &&
        TPascalType::IsOrInheritsFromName(b->GetOwnerType(), tthread_id) && b->IsOverridingMethod(bp7))
      b->Flags().Include(model::TElementFlag::kMarkedUsed);
  }
}

// Ambiguous unit references: suppressed ones, those of unknown location and
// those whose text ends a list (",") go.
void CleanAmbiguousUnitRefs(model::TCodeStructures& structures, const source::TSourceModuleList& modules) {
  auto& refs = structures.AmbiguousUnitRefs;
  refs.erase(std::remove_if(refs.begin(), refs.end(),
                            [&](const model::TAmbiguousUnitRef& r) {
                              const std::string text = foundation::Trim(r.Text);
                              return !source::ValidLocation(r.Location) ||
                                     modules.LocIsSuppressed(r.Location, kStrongWarningsKind, kAmbiguousUnitRefsSection) ||
                                     (!text.empty() && text.back() == ',');
                            }),
             refs.end());
}

// "module;line;text" entries of an unknown module, of a blank or comment
// line, or of an end-of-conditional directive go.
void CleanRepeatedLines(foundation::TAutoStringList& lines, const source::TSourceModuleList& modules) {
  lines.RemoveIf([&modules](const foundation::TAutoStringList::TEntry& e) {
    const std::string& entry = e.text;
    const std::size_t a = entry.find(';');
    const std::size_t b = a == std::string::npos ? a : entry.find(';', a + 1);
    if (b == std::string::npos) return true;
    const int module_index = modules.Name2ModuleIndex(entry.substr(0, a));
    int own_line = 0;
    const std::string text = foundation::Trim(entry.substr(b + 1));
    if (module_index < 0 || !foundation::TryStrToInt(entry.substr(a + 1, b - a - 1), own_line) ||
        foundation::SameText(text, "{$ENDIF}") || foundation::SameText(text, "{$IFEND}") ||
        foundation::SameText(text, "(*$ENDIF*)"))
      return true;
    const int expanded = modules.Line2ExpandedLine(own_line, module_index);
    return modules.LocIsBlankOrCommentLine(source::MakeLocation(module_index, expanded));
  });
}

// Sets the slots of the elements that go to nil and packs the list.
void RemoveWhere(TIdList& list, const std::function<bool(TAbsElement*)>& goes) {
  bool removed = false;
  for (int i = 0; i < list.GetCount(); ++i) {
    TAbsElement* e = list.GetItem(i);
    if (e && goes(e)) {
      list.SetItem(i, nullptr);
      removed = true;
    }
  }
  if (removed) list.Pack();
}

void FixReferenceOrder(const model::TIdentifierLists& lists) {
  for (TIdListIndex li : {TIdListIndex::kConstants, TIdListIndex::kVariables, TIdListIndex::kFields,
                          TIdListIndex::kFieldInstances, TIdListIndex::kProperties, TIdListIndex::kPropertyInstances,
                          TIdListIndex::kParameters})
    for (TAbsElement* e : lists.Get(li))
      if (e) CheckRefs(*e);
  for (TIdListIndex li : {TIdListIndex::kFunctions, TIdListIndex::kMethodFunctions, TIdListIndex::kOperators})
    for (TAbsElement* e : lists.Get(li))
      if (const TAbsSubprog* s = model::AsSubprog(e); s && s->GetResultElement()) CheckRefs(*s->GetResultElement());
}

// Generic types carry their parameter part in their name. Their methods stay
// listed: an instance shares the generic's member elements, so a call through
// TList<Integer> is a reference of the generic's method.
void HandleGenericTypes(const model::TIdentifierLists& lists) {
  for (TAbsElement* e : lists.Types())
    if (TAbsBaseElement* b = model::AsBase(e); b && b->IsGeneric()) b->SetName(b->GetName());
}

// Declarations whose line lies in an include file, grouped by that line:
// each module that includes the file has a copy of them. Unreported modules
// count too: a copy used there makes the declaration used.
void FindIncludeCopies(model::TIncludeCopies& copies, const model::TIdentifierLists& lists,
                       const source::TSourceModuleList& modules) {
  copies.Clear();
  using L = TIdListIndex;
  for (L li : {L::kConstants, L::kTypes, L::kFunctions, L::kProcedures, L::kConstructors, L::kDestructors,
               L::kMethodFunctions, L::kMethodProcedures, L::kOperators, L::kLabels, L::kVariables, L::kFields,
               L::kProperties, L::kParameters})
    for (const TAbsElement* e : lists.Get(li)) {
      const TAbsBaseElement* b = model::AsBase(e);
      if (!b || b->IsPredefined()) continue;
      const TCodeLocation at = b->GetLocation();
      const source::TSourceModule* module =
          at.Module >= 0 && at.Module < modules.GetCount() ? modules.GetModule(at.Module) : nullptr;
      if (!module || at.Line < 0) continue;
      // Most declarations lie in the module's last stretch of its own lines.
      const source::TSourceModule::TLineStretch tail = module->GetLastStretch();
      if (at.Line >= tail.expanded_first && tail.file == 0) continue;
      if (module->GetLineFileIndex(at.Line) <= 0) continue;
      copies.Add(b, module->GetLineFilePath(at.Line), module->GetRealLine(at.Line), module->Reported);
    }
  copies.Finish();
}

void RemoveSuppressedLocations(model::TCodeStructures& structures, const source::TSourceModuleList& modules) {
  auto kept = [&](TCodeLocation loc) { return !source::ValidLocation(loc) || !WhollySuppressed(modules, loc); };
  for (source::ICodeLocationList* list : {&structures.BooleanComparisons, &structures.MultipleWithExpressions,
                                          &structures.UnconditionalExits, &structures.UnconditionalRaises})
    KeepLocations(*list, kept);
}

}  // namespace

void TCodeHandler::KeepReportedElements() {
  const model::TIdentifierLists& lists = globals_->IdentifierLists;
  const int t_id = KnownNameId("t");
  PredefinedIdentifiers.Clear();
  using L = TIdListIndex;
  for (L li : {L::kConstants, L::kDfmObjects, L::kModules, L::kTypes, L::kModuleBlocks, L::kFunctions, L::kProcedures,
               L::kConstructors, L::kDestructors, L::kMethodFunctions, L::kMethodProcedures, L::kOperators,
               L::kLabels, L::kVariables, L::kFields, L::kFieldInstances, L::kProperties, L::kPropertyInstances,
               L::kParameters}) {
    const bool module_blocks = li == L::kModuleBlocks;
    RemoveWhere(lists.Get(li), [&](TAbsElement* e) {
      if (IsElementReported(e)) return false;
      // The first predefined element of a name is remembered (the
      // dictionary would reject a second one).
      const TAbsBaseElement* b = model::AsBase(e);
      if (e->IsPredefined() && !module_blocks && !(b && (b->IsParameter() || b->IsField())) &&
          e->GetNameId() != t_id) {
        const std::string name = e->GetName();
        if (!PredefinedIdentifiers.ContainsKey(name)) PredefinedIdentifiers.Add(name, e);
      }
      return true;
    });
  }
}

void TCodeHandler::PrepareForReports() {
  // The passes spread references; a second round would spread them again.
  if (prepared_ || !globals_->SourceModules) return;
  TAnalysisGlobals& g = *globals_;
  const model::TIdentifierLists& lists = g.IdentifierLists;
  const source::TSourceModuleList& modules = *g.SourceModules;
  const bool bp7 = g.CompilerTarget == options::kBorlandPascal7;
  using L = TIdListIndex;
  auto each = [&](std::initializer_list<L> indexes, const std::function<void(TIdList&)>& f) {
    for (L i : indexes) f(lists.Get(i));
  };

  // The include cache and aliases served the parse only.
  g.StatusCallback("Preparing for reports..", "");
  if (g.IncludeCache) g.IncludeCache->Clear();
  g.IncludeCache.reset();
  g.UnitAliasNames.reset();
  g.UnitAliasTargets.reset();
  ProjectFolder.clear();
  if (const source::TSourceModule* main = modules.GetModule(0); main && main->GetSourceFileCount() > 0)
    ProjectFolder = foundation::ExtractFileDir(main->GetSourceFileName(0));

  // Third-party elements; references along class hierarchies; members used
  // without a call. None of these reads the structures' indexes, which are
  // built once below. They write only elements, and the repeated lines are
  // read from the modules' texts alone: the two go side by side.
  ParallelFor(2, 0, [&](int task, TLoopState&) {
    if (task == 1) {
      if (g.RepeatedLines) CollectRepeatedLines(modules, *g.RepeatedLines, 0);
      return;
    }
    const TInheritanceIndex types(lists, g.LoadThreads);
    TProjectModules project(modules, ProjectFolder, ThirdPartyBySubfolders);
    each({L::kConstants, L::kTypes, L::kFunctions, L::kProcedures, L::kConstructors, L::kDestructors,
          L::kMethodFunctions, L::kMethodProcedures, L::kOperators, L::kVariables, L::kFields, L::kProperties,
          L::kParameters},
         [&](TIdList& l) { DoFixThirdParty(l, lists.ThirdPartyElements(), project); });
    // The member lists' buckets, made side by side: each reads its list and
    // the index only, and the passes below change neither.
    constexpr L kMemberLists[] = {L::kConstructors, L::kDestructors, L::kMethodProcedures, L::kMethodFunctions,
                                  L::kOperators,    L::kProperties,  L::kFields};
    constexpr int kMemberListCount = static_cast<int>(std::size(kMemberLists));
    std::array<std::optional<TMemberBuckets>, kMemberListCount> made;
    ParallelFor(kMemberListCount, g.LoadThreads, [&](int i, TLoopState&) {
      made[static_cast<std::size_t>(i)].emplace(lists.Get(kMemberLists[i]), types);
    });
    std::vector<std::pair<L, TMemberBuckets>> buckets;
    buckets.reserve(kMemberListCount);  // a reference handed out stays valid
    for (int i = 0; i < kMemberListCount; ++i)
      buckets.emplace_back(kMemberLists[i], std::move(*made[static_cast<std::size_t>(i)]));
    // REQUIRES: li is one of the member lists.
    auto members = [&](L li) -> TMemberBuckets& {
      auto it = std::find_if(buckets.begin(), buckets.end(), [li](const auto& b) { return b.first == li; });
      assert(it != buckets.end());
      return it->second;
    };
    if (!bp7)
      for (L li : {L::kConstructors, L::kDestructors, L::kMethodProcedures, L::kMethodFunctions, L::kOperators,
                   L::kProperties, L::kFields})
        DoFixClassReferences(members(li));
    for (L li : {L::kMethodProcedures, L::kMethodFunctions, L::kProperties, L::kConstructors, L::kDestructors,
                 L::kOperators, L::kFields})
      DoAddDescendants(members(li));
    if (!bp7) {
      const TOwnerBodies bodies(lists);
      for (L li : {L::kConstructors, L::kDestructors, L::kMethodProcedures, L::kMethodFunctions})
        DoFixOverrides(members(li), bodies);
    }
    MarkThreadExecutes(lists.MethodProcedures(), bp7);
    for (L li : {L::kMethodProcedures, L::kMethodFunctions}) DoAddOverrides(members(li), bp7);
  });
  CleanBadCaseLocations(Structures, modules);

  // Finding lists.
  CleanAmbiguousUnitRefs(Structures, modules);
  if (g.RepeatedLines) CleanRepeatedLines(*g.RepeatedLines, modules);
  Structures.BuildIndexes(&lists);
  InvalidateExitsAndRaises(Structures.UnconditionalExits, Structures, lists, modules);
  InvalidateExitsAndRaises(Structures.UnconditionalRaises, Structures, lists, modules);

  // The model the reports read.
  FindIncludeCopies(Structures.IncludeCopies, lists, modules);
  KeepReportedElements();
  FixStrucOwners(lists);
  FixReferenceOrder(lists);
  HandleGenericTypes(lists);
  RemoveSuppressedLocations(Structures, modules);

  // The parsers go.
  for (int i = 0; i < g.SourceModules->GetCount(); ++i) g.SourceModules->GetModule(i)->FreeParseData();
  prepared_ = true;
}

}  // namespace analysis
