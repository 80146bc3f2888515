#include "model/pascal_type.h"

#include <algorithm>
#include <atomic>
#include <limits>

#include "model/code_elements.h"
#include "model/text_util.h"

namespace model {

namespace {

// Bounds the walks along ancestor and enclosing links: a cycle made by bad
// source must not hang the run.
constexpr int kMaxLinkDepth = 4096;

}  // namespace

TPascalType::~TPascalType() = default;

TPascalType::Extra& TPascalType::GetExtra() {
  NoteChange();
  if (!extra_) extra_ = std::make_unique<Extra>();
  return *extra_;
}

void TPascalType::SetTypeKind(int kind) {
  type_kind_ = static_cast<std::uint8_t>(kind);
  if (kind == Code(TPasTypeKind::kClass)) {
    TPascalType* root = RootClassType();
    if (root && root != this) SetOwnerLink(root);
  } else if (kind == Code(TPasTypeKind::kInterface)) {
    TPascalType* root = RootInterfaceType();
    if (root && root != this) SetOwnerLink(root);
  }
}

TPascalType* TPascalType::GetAncestor() const { return GetOwnerType(); }

namespace {
// Atomic only so that parses on other threads (tests) are no data race; a
// change there at worst makes a worked-out answer be worked out again.
std::atomic<std::uint64_t> link_generation{0};
void NoteLinkChange() { link_generation.fetch_add(1, std::memory_order_relaxed); }
}  // namespace

std::uint64_t TPascalType::LinkGeneration() { return link_generation.load(std::memory_order_relaxed); }

void TPascalType::SetOwnerLink(TAbsBaseElement* ancestor) {
  // A type is never its own ancestor, at any depth (class A(B), B(A)).
  int depth = 0;
  for (const TAbsBaseElement* a = ancestor; a && a->IsType(); a = a->GetOwnerLink())
    if (a == this || ++depth > kMaxChainLength) {
      ancestor = nullptr;
      break;
    }
  if (ancestor == owner_) return;
  NoteLinkChange();
  LinkOwner(ancestor);
  const TPascalType* anc = AsType(ancestor);
  if (!anc || !(IsClassKind() || IsDispinterfaceKind() || IsInterfaceKind())) return;
  // An instance of a generic keeps the members it gets from its arguments.
  if (anc->type_element_ && anc->type_element_->HasTypeArguments()) return;
  CopyAncestorMembers(*anc);
}

void TPascalType::CopyAncestorMembers(const TPascalType& ancestor) {
  const int own_module = GetModuleIndex();
  // Shares the ancestor's tables; they stay as they are now for this type.
  auto inherit = [&](const std::shared_ptr<TMembersDictionary>& from, std::shared_ptr<TMembersDictionary>& to) {
    if (!from) return;
    if (from == to) {
      to->Clear();  // a type that is its own ancestor: as copying its emptied self
      return;
    }
    TMembersDictionary::Writable(to).Inherit(from, own_module);
  };
  NoteChange();
  inherit(ancestor.members_, members_);
  inherit(ancestor.class_members_, class_members_);
  if (const std::vector<TPascalType*>* helpers = ancestor.HelperList()) {
    for (TPascalType* h : *helpers) AddHelper(this, h);
  }
}

std::string TPascalType::GetFullName() const {
  // The owner link of a type is its ancestor, so only an enclosing type
  // qualifies a nested type's name.
  if (const TPascalType* outer = AsType(enclosing_); outer && outer != this)
    return outer->GetFullName() + "." + GetName();
  return GetName();
}

void TPascalType::ShrinkMembersToFit() {
  // A rewind trusts what a marked element owns to be as it was.
  if (mark_state_ != TMarkState::kUnmarked) return;
  // A table another type inherits is left as it is.
  if (members_ && members_.use_count() == 1) members_->ShrinkToFit();
  if (class_members_ && class_members_.use_count() == 1) class_members_->ShrinkToFit();
}

TMembersDictionary& TPascalType::MembersForUpdate() {
  NoteChange();
  return TMembersDictionary::Writable(members_);
}

void TPascalType::AddMember(TAbsBaseElement* member) {
  if (!member) return;
  NoteChange();
  auto& dict = member->IsClassLevelDeclaration() ? class_members_ : members_;
  TMembersDictionary::Writable(dict).Put(member->GetNameId(), member);
}

bool TPascalType::RemoveMember(int name_id, const TAbsBaseElement* member) {
  NoteChange();
  bool removed = false;
  if (members_) removed = TMembersDictionary::Writable(members_).Remove(name_id, member);
  if (class_members_) removed = TMembersDictionary::Writable(class_members_).Remove(name_id, member) || removed;
  return removed;
}

TAbsBaseElement* TPascalType::FindOwnMember(int name_id) const {
  if (members_)
    if (TAbsBaseElement* m = members_->Find(name_id)) return m;
  if (class_members_)
    if (TAbsBaseElement* m = class_members_->Find(name_id)) return m;
  return nullptr;
}

void THelperScope::Reset(int own_module) {
  rank_.clear();
  own_ = own_module;
  next_ = 1;
}

void THelperScope::AddUsed(int module_index) {
  if (module_index >= 0) rank_[module_index] = ++next_;
}

int THelperScope::Rank(int module_index) const {
  if (module_index == own_) return std::numeric_limits<int>::max();
  // System's declarations are in scope everywhere, farthest of all.
  if (module_index <= source::kSystemModule) return 1;
  const auto at = rank_.find(module_index);
  return at == rank_.end() ? -1 : at->second;
}

namespace {
bool SameHelpedType(const TPascalType* a, const TPascalType* b) {
  const TPascalType* x = a->GetHelpedType();
  const TPascalType* y = b->GetHelpedType();
  return x == y || (x && y && x->AliasTarget() == y->AliasTarget());
}
}  // namespace

TAbsBaseElement* TPascalType::FindMember(int name_id, const TAbsBaseElement* accessing,
                                         const THelperScope* helpers) const {
  // An alias has the members of the type it names (a cycle of aliases ends
  // on an alias, which has none to give).
  if (IsAlias()) {
    const TPascalType* target = AliasTarget();
    return target->IsAlias() ? nullptr : target->FindMember(name_id, accessing, helpers);
  }
  // A class reference (class of TFoo) reaches TFoo's constructors and class members.
  if (GetTypeKind() == Code(TPasTypeKind::kClassRef)) {
    const TPascalType* target = GetTypeElement();
    if (!target || target == this || target->GetTypeKind() == Code(TPasTypeKind::kClassRef)) return nullptr;
    return target->FindMember(name_id, accessing, helpers);
  }
  auto visible = [&](TAbsBaseElement* m) { return m && (!accessing || IsVisibleFrom(m, accessing)); };
  TAbsBaseElement* own = nullptr;
  if (members_)
    if (TAbsBaseElement* m = members_->Find(name_id); visible(m)) own = m;
  if (!own && class_members_)
    if (TAbsBaseElement* m = class_members_->Find(name_id); visible(m)) own = m;
  // An instance made inside its generic's own body (Next: TNode<T>) copied
  // the members declared so far; the generic has them all. What it copied
  // of the ancestors gives way to the generic's own later declaration of
  // the name (Create in TDict<K, V> after a nested type named TDict<K, V>).
  if (extra_ && extra_->generic_origin && extra_->generic_origin != this) {
    const TPascalType* origin = extra_->generic_origin;
    if (!own) {
      own = origin->FindMember(name_id, accessing, helpers);
    } else if (own->GetOwnerType() != this && own->GetOwnerType() != origin) {
      if (TAbsBaseElement* declared = origin->FindMember(name_id, accessing, helpers);
          declared && declared->GetOwnerType() == origin)
        own = declared;
    }
  }
  const std::vector<TPascalType*>* helper_list = HelperList();
  if (!helper_list) return own;
  // Delphi searches a class level by level from the most derived: at the
  // level of the type a helper helps, the helper comes before that type's
  // own members, so it hides those and its ancestors', but not a member a
  // descendant declares (a helper for TObject does not hide TFoo.Create).
  // Only what the helper declares counts: as a class it also holds
  // TObject's members.
  auto helper_wins = [&](const TPascalType* h, TAbsBaseElement* m) {
    if (!visible(m) || !m->GetOwnerType() || !m->GetOwnerType()->GetHelpedType()) return false;
    if (!own || !own->GetOwnerType() || !h->GetHelpedType()) return true;
    return InheritsFrom(h->GetHelpedType()->AliasTarget(), own->GetOwnerType());
  };
  const std::vector<TPascalType*>& list = *helper_list;
  if (!helpers) {
    for (const TPascalType* h : list)
      if (TAbsBaseElement* m = h->FindOwnMember(name_id); helper_wins(h, m)) return m;
    return own;
  }
  // For each helped type (this one, then ancestors, whose helpers the list
  // took over first) the nearest helper in scope; of one module's helpers
  // the one declared last. One pass keeps the best per helped type: a list
  // names a few helped types (the type and some ancestors).
  struct Nearest {
    const TPascalType* helper;
    int rank;
  };
  constexpr std::size_t kSlots = 8;
  Nearest nearest[kSlots];
  std::size_t used = 0;
  // A long shared list is read at the positions of the modules in scope.
  std::vector<std::uint32_t> positions;
  const bool by_position = extra_->shared_helpers && extra_->shared_helpers->PositionsInScope(*helpers, positions);
  for (std::size_t i = by_position ? positions.size() : list.size(); i-- > 0;) {
    const TPascalType* h = list[by_position ? positions[i] : i];
    const int rank = helpers->Rank(h->GetModuleIndex());
    if (rank < 0) continue;
    std::size_t slot = 0;
    while (slot < used && !SameHelpedType(nearest[slot].helper, h)) ++slot;
    if (slot == used) {
      if (used == kSlots) {
        // More helped types than slots: the rest are searched as they come.
        if (TAbsBaseElement* m = h->FindOwnMember(name_id); helper_wins(h, m)) return m;
        continue;
      }
      nearest[used++] = {h, rank};
    } else if (rank > nearest[slot].rank) {  // later in the list wins a tie: it came first here
      nearest[slot] = {h, rank};
    }
  }
  for (std::size_t slot = 0; slot < used; ++slot)
    if (TAbsBaseElement* m = nearest[slot].helper->FindOwnMember(name_id); helper_wins(nearest[slot].helper, m))
      return m;
  return own;
}

namespace {

// The type a piece of code belongs to: the type itself, a member's owner, or
// the owner of an enclosing method.
const TPascalType* AccessingType(const TAbsBaseElement* e) {
  for (int depth = 0; e && depth < kMaxLinkDepth; ++depth) {
    if (const TPascalType* t = AsType(e)) return t;
    if (const TPascalType* owner = e->GetOwnerType()) return owner;
    e = e->GetEnclosing();
  }
  return nullptr;
}

// t or a type enclosing it (nested types) satisfies pred.
template <typename Pred>
bool TypeOrOuter(const TPascalType* t, Pred pred) {
  for (int depth = 0; t && depth < kMaxLinkDepth; ++depth) {
    if (pred(t)) return true;
    t = AsType(t->GetEnclosing());
  }
  return false;
}

}  // namespace

bool TPascalType::InheritsFrom(const TPascalType* a, const TPascalType* b) {
  for (int depth = 0; a && depth < kMaxLinkDepth; ++depth) {
    if (a == b) return true;
    a = a->GetAncestor();
  }
  return false;
}

bool TPascalType::IsVisibleFrom(const TAbsBaseElement* member, const TAbsBaseElement* accessing) const {
  const TPascalType* owner = member->GetOwnerType();
  if (!owner) return true;
  // Interfaces have no visibility sections; records and objects follow the
  // same rules as classes, as in Delphi.
  if (owner->IsInterfaceKind() || owner->IsDispinterfaceKind()) return true;
  const int vis = member->GetVisibilityCode();
  if (vis == Code(TVisibilityCode::kNone) || vis >= Code(TVisibilityCode::kPublic)) return true;
  // The accessing type is walked to only when the module alone does not decide.
  auto same_module = [&] { return accessing->GetModuleIndex() == member->GetModuleIndex(); };
  auto inside = [&](const TPascalType* t) { return t == owner; };
  auto descends = [&](const TPascalType* t) { return InheritsFrom(t, owner); };
  switch (vis) {
    case Code(TVisibilityCode::kPrivate):  // the declaring module
      return same_module();
    case Code(TVisibilityCode::kStrictPrivate):  // the type itself (and types nested in it)
      return TypeOrOuter(AccessingType(accessing), inside);
    case Code(TVisibilityCode::kProtected):
      // The declaring module and descendants; and the module that declares
      // the descendant the member is reached through (TCracker(X).Member).
      return same_module() || (accessing->GetModuleIndex() == GetModuleIndex() && descends(this)) ||
             TypeOrOuter(AccessingType(accessing), descends);
    case Code(TVisibilityCode::kStrictProtected):  // the type and its descendants
      return TypeOrOuter(AccessingType(accessing), descends);
    default:
      return true;
  }
}

void TPascalType::AddInterface(TPascalType* type, TPascalType* intf) {
  if (!type || !intf) return;
  auto& list = type->GetExtra().interfaces;
  if (std::find(list.begin(), list.end(), intf) == list.end()) list.push_back(intf);
}

void TPascalType::AddHelper(TPascalType* type, TPascalType* helper) {
  if (!type || !helper) return;
  // A helper for an alias helps the type the alias names, where lookups go.
  TPascalType* helped = type->IsAlias() ? const_cast<TPascalType*>(type->AliasTarget()) : type;
  NoteLinkChange();
  Extra& extra = helped->GetExtra();
  if (extra.shared_helpers) {
    std::vector<TPascalType*>& shared = extra.shared_helpers->helpers;
    // The helper the shared list took last: the helped type has it already.
    if (shared.empty() || shared.back() != helper) {
      extra.helpers = shared;
      extra.shared_helpers->own_copies.push_back(helped);
      extra.shared_helpers.reset();
    }
  }
  if (!extra.shared_helpers) {
    auto& list = extra.helpers;
    if (std::find(list.begin(), list.end(), helper) == list.end()) list.push_back(helper);
  }
  if (!helper->GetExtra().helped) helper->GetExtra().helped = type;
}

void TPascalType::ShareHelpers(TPascalType* type, const std::shared_ptr<TSharedHelpers>& shared) {
  if (!type || !shared) return;
  NoteLinkChange();
  Extra& extra = type->GetExtra();
  if (extra.shared_helpers == shared) return;
  if (extra.shared_helpers || !extra.helpers.empty()) {
    for (TPascalType* h : shared->helpers) AddHelper(type, h);
    shared->own_copies.push_back(type);
    return;
  }
  extra.shared_helpers = shared;
}

namespace {
int HelperModuleKey(int module_index) { return std::max(module_index, static_cast<int>(source::kSystemModule)); }
}  // namespace

bool TSharedHelpers::PositionsInScope(const THelperScope& scope, std::vector<std::uint32_t>& positions) const {
  const std::size_t modules = scope.ModuleCount() + 1;
  if (helpers.size() <= 2 * modules) return false;
  positions.clear();
  auto take = [&](int module_index) {
    if (const auto at = by_module.find(HelperModuleKey(module_index)); at != by_module.end())
      positions.insert(positions.end(), at->second.begin(), at->second.end());
  };
  take(source::kSystemModule);
  scope.ForEachModule(take);
  std::sort(positions.begin(), positions.end());
  positions.erase(std::unique(positions.begin(), positions.end()), positions.end());
  return true;
}

void TPascalType::AddSharedHelper(TSharedHelpers& shared, TPascalType* helper, TPascalType* helped) {
  if (!helper) return;
  NoteLinkChange();
  // Before the copies take it: the first type a helper is added to is the one it helps.
  if (helped && !helper->GetExtra().helped) helper->GetExtra().helped = helped;
  shared.by_module[HelperModuleKey(helper->GetModuleIndex())].push_back(static_cast<std::uint32_t>(shared.helpers.size()));
  shared.helpers.push_back(helper);
  for (TPascalType* own : shared.own_copies)
    if (!own->IsDeclaredInProject()) AddHelper(own, helper);
}

const std::vector<TPascalType*>* TPascalType::GetInterfaces() const {
  return extra_ ? &extra_->interfaces : nullptr;
}

const std::vector<TPascalType*>* TPascalType::GetHelpers() const {
  if (!extra_) return nullptr;
  return extra_->shared_helpers ? &extra_->shared_helpers->helpers : &extra_->helpers;
}

const std::vector<TPascalType*>* TPascalType::HelperList() const {
  const std::vector<TPascalType*>* list = GetHelpers();
  return list && !list->empty() ? list : nullptr;
}

TPascalType* TPascalType::GetHelpedType() const { return extra_ ? extra_->helped : nullptr; }

void TPascalType::AddTypeArgument(TPascalType* arg) { GetExtra().type_arguments.push_back(arg); }

const std::vector<TPascalType*>* TPascalType::GetTypeArguments() const {
  return extra_ ? &extra_->type_arguments : nullptr;
}

bool TPascalType::HasTypeArguments() const { return extra_ && !extra_->type_arguments.empty(); }

void TPascalType::AddGenericPlaceholder(TPascalType* placeholder) { GetExtra().placeholders.push_back(placeholder); }

const std::vector<TPascalType*>* TPascalType::GetGenericPlaceholders() const {
  return extra_ && !extra_->placeholders.empty() ? &extra_->placeholders : nullptr;
}

void TPascalType::AddGenericConstraint(TPascalType* placeholder, TPascalType* constraint) {
  GetExtra().constraints.emplace_back(placeholder, constraint);
}

const std::vector<std::pair<TPascalType*, TPascalType*>>* TPascalType::GetGenericConstraints() const {
  return extra_ && !extra_->constraints.empty() ? &extra_->constraints : nullptr;
}

void TPascalType::SetOtherArity(TPascalType* other) {
  if (!other || other == this || (extra_ && extra_->other_arity)) return;
  NoteLinkChange();
  GetExtra().other_arity = other;
}

TPascalType* TPascalType::WithArity(int count) {
  TPascalType* t = this;
  // The links may close a ring (forward declarations link both ways).
  for (int depth = 0; depth < kMaxLinkDepth && t; ++depth) {
    if (t->GetGenericParamCount() == count) return t;
    t = t->extra_ ? t->extra_->other_arity : nullptr;
    if (t == this) break;
  }
  return this;
}

void TPascalType::SetGenericOrigin(TPascalType* generic) {
  NoteLinkChange();
  GetExtra().generic_origin = generic;
}

void TPascalType::AddSubstitution(TPascalType* placeholder, TPascalType* argument) {
  GetExtra().substitution.emplace_back(placeholder, argument);
}

int TPascalType::GetSubstitutionCount() const {
  return extra_ ? static_cast<int>(extra_->substitution.size()) : 0;
}

TPascalType* TPascalType::GetSubstitutedPlaceholder(int position) const {
  if (position < 0 || position >= GetSubstitutionCount()) return nullptr;
  return extra_->substitution[static_cast<std::size_t>(position)].first;
}

TPascalType* TPascalType::GetSubstitutedArgument(int position) const {
  if (position < 0 || position >= GetSubstitutionCount()) return nullptr;
  return extra_->substitution[static_cast<std::size_t>(position)].second;
}

void TPascalType::AddInheritedSubstitution(TPascalType* placeholder, TPascalType* argument) {
  if (!placeholder || !argument || placeholder == argument) return;
  GetExtra().inherited_substitution.emplace_back(placeholder, argument);
}

void TPascalType::CopyInheritedSubstitutions(const TPascalType& from) {
  if (!from.extra_ || from.extra_->inherited_substitution.empty() || &from == this) return;
  auto& to = GetExtra().inherited_substitution;
  to.insert(to.end(), from.extra_->inherited_substitution.begin(), from.extra_->inherited_substitution.end());
}

bool TPascalType::HasSubstitutions() const {
  const TPascalType* t = AliasTarget();
  return t->extra_ && (!t->extra_->substitution.empty() || !t->extra_->inherited_substitution.empty());
}

TPascalType* TPascalType::Substitute(TPascalType* type) const {
  const TPascalType* self = AliasTarget();
  if (!type || !self->extra_) return type;
  // Own arguments first; then the heritage ones, which may name a parameter
  // of this generic (TSub<U> = class(TBox<U>)), so the lookup repeats a few
  // times. A handful of entries each: short scans.
  constexpr int kMaxSteps = 8;
  for (int step = 0; step < kMaxSteps; ++step) {
    TPascalType* next = type;
    for (const auto& [placeholder, argument] : self->extra_->substitution)
      if (placeholder == type && argument) {
        next = argument;
        break;
      }
    if (next == type)
      for (const auto& [placeholder, argument] : self->extra_->inherited_substitution)
        if (placeholder == type) {
          next = argument;
          break;
        }
    if (next == type) return type;
    type = next;
  }
  return type;
}

bool TPascalType::IsAlias() const {
  return flags_.Has(TElementFlag::kTypeAlias) && type_element_ && type_element_ != this;
}

const TPascalType* TPascalType::AliasTarget() const {
  const TPascalType* t = this;
  for (int depth = 0; depth < kMaxLinkDepth && t->IsAlias(); ++depth) t = t->type_element_;
  return t;
}

void TPascalType::SetDefaultProperty(TPascalProperty* p) { GetExtra().default_property = p; }

TPascalProperty* TPascalType::GetDefaultProperty() const {
  // A class or interface that declares none has its nearest ancestor's.
  const TPascalType* t = this;
  for (int depth = 0; t && depth < kMaxLinkDepth; ++depth) {
    if (t->IsAlias()) {
      t = t->AliasTarget();
      if (t->IsAlias()) return nullptr;
    }
    if (t->extra_ && t->extra_->default_property) return t->extra_->default_property;
    if (!(t->IsClassKind() || t->IsInterfaceKind() || t->IsDispinterfaceKind())) return nullptr;
    t = t->GetAncestor();
  }
  return nullptr;
}

void TPascalType::NoteVisibilitySection(int visibility_code) {
  Extra& x = GetExtra();
  // Sections normally go from less to more visible; a step back is noted.
  auto rank = [](int code) {
    switch (code) {
      case Code(TVisibilityCode::kStrictPrivate): return 0;
      case Code(TVisibilityCode::kPrivate): return 1;
      case Code(TVisibilityCode::kStrictProtected): return 2;
      case Code(TVisibilityCode::kProtected): return 3;
      case Code(TVisibilityCode::kPublic): return 4;
      case Code(TVisibilityCode::kPublished): return 5;
      case Code(TVisibilityCode::kAutomated): return 6;
      default: return -1;
    }
  };
  if (x.last_visibility != Code(TVisibilityCode::kNone) && rank(visibility_code) >= 0 && rank(visibility_code) < rank(x.last_visibility))
    flags_.Include(TElementFlag::kVisibilityOrder);
  if (rank(visibility_code) >= 0) x.last_visibility = visibility_code;
}

int TPascalType::GetLastVisibilitySection() const {
  return extra_ ? extra_->last_visibility : Code(TVisibilityCode::kNone);
}

void TPascalType::AddEnumConstant(TAbsPascalVariable* constant) { GetExtra().enum_constants.push_back(constant); }

const std::vector<TAbsPascalVariable*>* TPascalType::GetEnumConstants() const {
  return extra_ && !extra_->enum_constants.empty() ? &extra_->enum_constants : nullptr;
}

void TPascalType::SetIndexRanges(std::vector<TIndexRange> ranges) { GetExtra().index_ranges = std::move(ranges); }

const std::vector<TIndexRange>* TPascalType::GetIndexRanges() const {
  return extra_ && !extra_->index_ranges.empty() ? &extra_->index_ranges : nullptr;
}

bool TPascalType::IsOrInheritsFromName(const TPascalType* type, int name_id) {
  for (int depth = 0; type && depth < kMaxLinkDepth; ++depth) {
    if (type->GetNameId() == name_id) return true;
    type = type->GetAncestor();
  }
  return false;
}

bool TPascalType::IsOwnerOrOwnerAncestor(const TPascalType* type, const TAbsBaseElement* member) {
  if (!type || !member) return false;
  return InheritsFrom(member->GetOwnerType(), type);
}

bool TPascalType::IsFormClass() const {
  if (!IsClassKind()) return false;
  bool named = false;
  auto check = [&](int, TAbsBaseElement* m) {
    // A property set in some form file makes no form: it is the component's.
    if (m->GetOwnerLink() == this && m->HasFlag(TElementFlag::kFormFileReferenced) && !m->IsProperty()) named = true;
  };
  if (members_) members_->ForEach(check);
  if (named) return true;
  const int tform = FindLowerId("tform");
  return tform >= 0 && IsOrInheritsFromName(this, tform);
}

}  // namespace model
