/*
 * Collects (location, element) entries while enabled and later answers editor queries from them.
 * FindRefs copies the entries of one module into a TSourceCodeRefs and keeps it by module index;
 * BuildLineIndex must then run on it before the line, subprogram and used-unit lookups find
 * anything. PrepareTypeLists fills the class and interface lists from the same entries. Both work
 * on the entries present at the first request, so later additions stay unseen until Clear.
 */
#include "model/source_objects.h"

#include <algorithm>
#include <filesystem>

#include "foundation/string_table.h"
#include "foundation/string_utils.h"
#include "model/pascal_type.h"
#include "model/subprograms.h"
#include "source/source_module.h"
#include "source/source_module_list.h"

namespace model {
namespace {

template <typename T>
void SortIgnoringCase(TNamedList<T>& list) {
  std::stable_sort(list.begin(), list.end(),
                   [](const auto& a, const auto& b) { return foundation::CompareText(a.first, b.first) < 0; });
}

// Expects a sorted list, since std::unique only drops neighbours. After the stable sort, the entry
// added first is the one that survives.
template <typename T>
void DropDuplicateNames(TNamedList<T>& list) {
  auto same = [](const auto& a, const auto& b) { return foundation::SameText(a.first, b.first); };
  list.erase(std::unique(list.begin(), list.end(), same), list.end());
}

std::string NormalPath(const std::string& path) {
  return std::filesystem::path(path).lexically_normal().string();
}

}  // namespace

// Keeps pointers to the module list and the module, so both must outlive this object. GetModule
// may give null, and the methods that use module_ test for it.
TSourceCodeRefs::TSourceCodeRefs(const source::TSourceModuleList& modules, int module_index)
    : modules_(&modules), module_(modules.GetModule(module_index)), module_index_(module_index) {}

int TSourceCodeRefs::FileLineOf(int expanded_line) const {
  if (!module_ || module_->GetLineFileIndex(expanded_line) != 0) return -1;
  return module_->GetRealLine(expanded_line) - 1;
}

void TSourceCodeRefs::BuildLineIndex(int line_count) {
  if (built_ || !module_) return;
  // Set before the work, so a second call with another line_count changes nothing.
  built_ = true;
  by_line_.assign(static_cast<std::size_t>(std::max(line_count, 0)), {});
  for (const auto& [expanded, element] : entries_) {
    const int line = FileLineOf(expanded);
    // Entries from included files (-1) and entries past line_count are left out of the line index.
    if (line >= 0 && line < line_count) by_line_[static_cast<std::size_t>(line)].push_back(element);
  }
  // A subprogram counts once, by its full name, at its body.
  std::vector<const TAbsElement*> seen;
  for (const auto& [expanded, element] : entries_) {
    const TAbsSubprog* subprog = AsSubprog(element);
    // Keeps only routines that have a body and are declared in this module; a routine merely
    // called here belongs to another module's list.
    if (!subprog || !subprog->IsImplemented() || subprog->GetLocation().Module != module_index_) continue;
    if (std::find(seen.begin(), seen.end(), element) != seen.end()) continue;
    seen.push_back(element);
    subprograms_.emplace_back(element->GetFullName(), subprog->GetImplementationLine());
  }
  // No duplicate removal here: overloads share a full name and each keeps its own jump target.
  SortIgnoringCase(subprograms_);
  for (const source::TUsesClause* uses : {&module_->IntfUses, &module_->ImplUses}) {
    for (int i = 0; i < uses->GetCount(); ++i) {
      const int index = modules_->IndexOf(uses->GetName(i));
      if (index >= 0 && modules_->IsModuleLoaded(index)) used_units_.emplace_back(std::string(uses->GetName(i)), index);
    }
  }
  SortIgnoringCase(used_units_);
  DropDuplicateNames(used_units_);
}

TAbsElement* TSourceCodeRefs::FindElementAtLine(std::string_view word, int line) const {
  if (line < 0 || line >= static_cast<int>(by_line_.size()) || word.empty()) return nullptr;
  const auto& elements = by_line_[static_cast<std::size_t>(line)];
  // The last entry wins, as for a lookup by exact location. A generic type
  // is interned with its parameters (tlist<t>) and found by its bare name.
  for (auto it = elements.rbegin(); it != elements.rend(); ++it) {
    // For a name without '<', find gives npos and substr keeps the whole name.
    const std::string& name = foundation::StringOfId((*it)->GetNameId());
    if (foundation::SameText(std::string_view(name).substr(0, name.find('<')), word)) return *it;
  }
  return nullptr;
}

int TSourceCodeRefs::FindUsedUnit(std::string_view name) const {
  for (const auto& [unit, index] : used_units_)
    if (foundation::SameText(unit, name)) return index;
  return -1;
}

int TSourceCodeRefs::GetDeclarationLine(int line) const {
  if (!module_) return -1;
  const auto& starts = module_->GetSubprogStartLines();
  const auto& ends = module_->GetSubprogEndLines();
  const auto& subprogs = module_->GetSubprograms();
  // The innermost body that holds the line: nested routines start later.
  const TAbsElement* best = nullptr;
  int best_start = -1;
  for (std::size_t i = 0; i < starts.size() && i < ends.size() && i < subprogs.size(); ++i) {
    const int first = FileLineOf(starts[i]), last = FileLineOf(ends[i]);
    if (first < 0 || last < 0 || line < first || line > last || first < best_start) continue;
    best = static_cast<const TAbsElement*>(subprogs[i]);
    best_start = first;
  }
  if (!best || best->GetLocation().Module != module_index_) return -1;
  return FileLineOf(best->GetLocation().Line);
}

int TSourceCodeRefs::GetImplementationLine(int line) const {
  // Before BuildLineIndex by_line_ is empty, so every line gives -1.
  if (line < 0 || line >= static_cast<int>(by_line_.size())) return -1;
  for (const TAbsElement* element : by_line_[static_cast<std::size_t>(line)]) {
    const TAbsSubprog* subprog = AsSubprog(element);
    if (!subprog || !subprog->IsImplemented() || subprog->GetLocation().Module != module_index_) continue;
    // The line's entries include calls too; only a routine whose declaration is on this line
    // counts.
    if (FileLineOf(subprog->GetLocation().Line) != line) continue;
    return FileLineOf(subprog->GetImplementationLine());
  }
  return -1;
}

void TAllSourceObjects::Add(TAbsElement* element, TCodeLocation location) {
  if (!enabled_ || !element || !source::ValidLocation(location)) return;
  entries_.push_back(Entry{location, element});
}

TAbsElement* TAllSourceObjects::FindAt(TCodeLocation location) const {
  // Searched from the back, so a later entry at the same location hides an earlier one.
  for (auto it = entries_.rbegin(); it != entries_.rend(); ++it)
    if (it->location == location) return it->element;
  return nullptr;
}

// Destroys the per-file indexes, so pointers obtained from FindRefs are invalid afterwards.
// Resetting the ready flag lets PrepareTypeLists fill the lists again.
void TAllSourceObjects::Clear() {
  entries_.clear();
  refs_.clear();
  classes_.clear();
  interfaces_.clear();
  type_lists_ready_ = false;
}

TSourceCodeRefs* TAllSourceObjects::FindRefs(const source::TSourceModuleList& modules, const std::string& file_name) {
  if (!enabled_ || file_name.empty()) return nullptr;
  const std::string wanted = NormalPath(file_name);
  int module_index = -1;
  for (int i = 0; i < modules.GetCount() && module_index < 0; ++i) {
    const source::TSourceModule* module = modules.GetModule(i);
    // Only source file 0, the module's own file, is compared; the name of an included file finds
    // nothing.
    if (module && module->GetSourceFileCount() > 0 && NormalPath(module->GetSourceFileName(0)) == wanted)
      module_index = i;
  }
  if (module_index < 0) return nullptr;
  auto& refs = refs_[module_index];
  if (!refs) {
    refs = std::make_unique<TSourceCodeRefs>(modules, module_index);
    for (const Entry& e : entries_)
      if (e.location.Module == module_index) refs->entries_.emplace_back(e.location.Line, e.element);
    if (refs->entries_.empty()) {
      // The lookup above already made a map slot; removing it keeps modules without entries out of
      // refs_.
      refs_.erase(module_index);
      return nullptr;
    }
  }
  return refs.get();
}

void TAllSourceObjects::PrepareTypeLists() {
  if (type_lists_ready_) return;
  type_lists_ready_ = true;
  for (const Entry& e : entries_) {
    const TPascalType* type = AsType(e.element);
    // A type also has entries where it is used; only the one at its own declaration is taken.
    if (!type || !type->IsDeclaredInProject() || !(e.location == type->GetLocation())) continue;
    const int kind = type->GetTypeKind();
    if (kind == Code(TPasTypeKind::kClass) || kind == Code(TPasTypeKind::kObject))
      classes_.emplace_back(type->GetFullName(), e.element);
    else if (kind == Code(TPasTypeKind::kInterface) || kind == Code(TPasTypeKind::kDispinterface))
      interfaces_.emplace_back(type->GetFullName(), e.element);
  }
  for (auto* list : {&classes_, &interfaces_}) {
    SortIgnoringCase(*list);
    DropDuplicateNames(*list);
  }
}

}  // namespace model
