#include "model/element.h"

#include <algorithm>
#include <stdexcept>

#include "foundation/string_table.h"
#include "model/text_util.h"

namespace model {

// ---------------------------------------------------------------- text helpers

int InternLower(std::string_view text) {
  std::string lower = LowerText(text);
  return foundation::InternString(lower);
}

int FindLowerId(std::string_view text) { return foundation::FindStringId(LowerText(text)); }

const std::string& TextOfId(int id) {
  static const std::string kEmpty;
  if (id < 0 || id >= foundation::StringTableCount()) return kEmpty;
  return foundation::StringOfId(id);
}

namespace {

// Owner kinds whose types keep member dictionaries: for fields, variables
// and constants 6..11, 15, 16, 25, 30; for subprograms the same without 11.
bool IsMemberOwnerKind(int kind, bool subprog) {
  if (kind >= 6 && kind <= 10) return true;
  if (kind == 11) return !subprog;
  return kind == 15 || kind == 16 || kind == 25 || kind == 30;
}

// Bounds the walks along ancestor and enclosing links: a cycle made by bad
// source must not hang the run.
constexpr int kMaxLinkDepth = 4096;

}  // namespace

// ---------------------------------------------------------------- TAbsElement

TAbsElement::~TAbsElement() = default;

void TAbsElement::SetName(std::string_view text) {
  if (text.empty()) return;
  name_id_ = InternLower(text);
  std::uint32_t mask = 0;
  const std::size_t n = std::min<std::size_t>(text.size(), 32);
  for (std::size_t i = 0; i < n; ++i)
    if (text[i] >= 'A' && text[i] <= 'Z') mask |= std::uint32_t{1} << i;
  case_mask_ = mask;
}

std::string TAbsElement::GetName() const {
  std::string text = TextOfId(name_id_);
  const std::size_t n = std::min<std::size_t>(text.size(), 32);
  for (std::size_t i = 0; i < n; ++i)
    if ((case_mask_ >> i) & 1u) text[i] = UpperChar(text[i]);
  if (const auto* base = AsBase(this); base && base->GetGenericParamElementCount() > 0) {
    std::size_t lt = text.find('<');
    if (lt != std::string::npos) text.resize(lt);
    text += '<';
    text += base->GetGenericParamsText();
    text += '>';
  }
  return text;
}

std::string TAbsElement::GetFullName() const {
  const auto* base = AsBase(this);
  if (base) {
    // Only a declaring type qualifies a name; a module owner would repeat the
    // module name that GetQualifiedName puts in front.
    if (const TPascalType* owner = base->GetOwnerType()) return owner->GetName() + "." + GetName();
  }
  return GetName();
}

std::string TAbsElement::GetModuleName() const {
  if (const TModule* m = ModuleOfIndex(GetModuleIndex())) return m->GetName();
  if (IsPredefined()) return "System";
  return "";
}

std::string TAbsElement::GetQualifiedName() const {
  if (class_ == TElementClass::kModule) return GetName();
  std::string module = GetModuleName();
  if (module.empty()) return GetFullName();
  return module + "." + GetFullName();
}

int TAbsElement::GetModuleKind() const {
  if (const TModule* m = ModuleOfIndex(GetModuleIndex())) return m->GetKind();
  return 0;
}

void TAbsElement::SetLocation(TCodeLocation location) {
  location_ = location;
  end_line_ = location.Line;
  flags_.Set(TElementFlag::kDeclaredInProject, location.Module != 1 && location.Module != -1);
}

int TAbsElement::GetModuleIndex() const {
  if (flags_.Has(TElementFlag::kDeclaredInProject)) return location_.Module;
  if (flags_.Has(TElementFlag::kPredefined)) return 1;
  return -1;
}

void TAbsElement::SetIntrinsic(bool value) {
  if (!value) throw std::logic_error("Intrinsic=FALSE set");
  flags_.Include(TElementFlag::kIntrinsic);
  flags_.Include(TElementFlag::kPredefined);
}

TCodeReferenceList& TAbsElement::GetOrCreateReferences() {
  if (!references_) references_ = std::make_unique<TCodeReferenceList>(1, 8);  // most elements have few references; growth is geometric
  return *references_;
}

int TAbsElement::GetReferenceCount() const { return references_ ? references_->GetCount() : 0; }

int TAbsElement::AddReference(TCodeLocation location, TCodeReferenceKinds kinds, void* objects) {
  TCodeReferenceList& list = GetOrCreateReferences();
  list.Add(TCodeReference{location, kinds, objects});
  return list.GetCount() - 1;
}

const TCodeReference* TAbsElement::LastReference() const {
  return references_ ? references_->Last() : nullptr;
}

int TAbsElement::IndexOfReferenceAt(TCodeLocation location) const {
  return references_ ? references_->FindByLocation(location) : -1;
}

int TAbsElement::CountReferencesWithKind(TCodeReferenceKind kind) const {
  if (!references_) return 0;
  int n = 0;
  for (const auto& r : *references_)
    if (!r.IsDeleted() && r.Has(kind)) ++n;
  return n;
}

// ---------------------------------------------------------------- TAbsBaseElement

TAbsBaseElement::~TAbsBaseElement() = default;

void TAbsBaseElement::SetScopeCode(int code) {
  flags_.ExcludeRange(19, 22);
  if (code < 80) flags_.Include(code);
}

void TAbsBaseElement::SetVisibilityCode(int code) {
  flags_.ExcludeRange(23, 30);
  if (code < 80) flags_.Include(code);
}

void TAbsBaseElement::SetParamKind(int kind) {
  flags_.ExcludeRange(40, 46);
  if (kind < 80) flags_.Include(kind);
}

int TAbsBaseElement::GetMemberVisibilityCode() const {
  switch (class_) {
    case TElementClass::kConstructor:
    case TElementClass::kDestructor:
    case TElementClass::kStrucFunction:
    case TElementClass::kStrucProcedure:
    case TElementClass::kField:
    case TElementClass::kProperty:
      return GetVisibilityCode();
    default:
      return 0;
  }
}

bool TAbsBaseElement::IsUntypedParam() const {
  int k = GetParamKind();
  return k == 42 || k == 44 || k == 46;
}

void TAbsBaseElement::SetFormFileReferenced(TAbsBaseElement* element, bool v) {
  if (element) element->flags_.Set(TElementFlag::kFormFileReferenced, v);
}

void TAbsBaseElement::SetOwnerLink(TAbsBaseElement* owner) {
  if (owner == owner_) return;
  owner_ = owner;
  if (TPascalType* type = AsType(owner); type && IsMemberOwnerKind(type->GetTypeKind(), false))
    type->AddMember(this);
}

TPascalType* TAbsBaseElement::GetOwnerType() const { return AsType(owner_); }

void TAbsBaseElement::SetTypeElement(TPascalType* type) {
  if (auto* sub = AsSubprog(this); sub && sub->GetResultElement()) {
    sub->GetResultElement()->SetTypeElement(type);
  }
  if (type == type_element_) return;
  type_element_ = type;
  // Only the kind is taken over; members come through the ancestor link.
  if (type && IsTypedElement()) type_kind_ = static_cast<std::uint8_t>(type->GetTypeKind());
}

int TAbsBaseElement::GetTypeKind() const { return IsTypedElement() ? type_kind_ : 0; }

void TAbsBaseElement::SetGenericParamCount(int count) {
  if (count < 0) count = 0;
  if (count == generic_count_) return;
  generic_count_ = static_cast<std::uint16_t>(std::min(count, 9998));
  if (count == 0) return;
  std::string text = GetName();
  std::size_t lt = text.find('<');
  if (lt != std::string::npos) text.resize(lt);
  text += "<>";
  const int old_id = name_id_;
  SetName(text);
  TPascalType* owner = GetOwnerType();
  if (owner && IsMemberOwnerKind(owner->GetTypeKind(), true)) {
    owner->RemoveMember(old_id, this);
    owner->AddMember(this);
  }
}

void TAbsBaseElement::AddGenericParam(TAbsBaseElement* param) {
  if (!generic_params_) generic_params_ = std::make_unique<std::vector<TAbsBaseElement*>>();
  generic_params_->push_back(param);
}

int TAbsBaseElement::GetGenericParamElementCount() const {
  return generic_params_ ? static_cast<int>(generic_params_->size()) : 0;
}

TAbsBaseElement* TAbsBaseElement::GetGenericParam(int index) const {
  return (*generic_params_)[static_cast<std::size_t>(index)];
}

std::string TAbsBaseElement::GetGenericParamsText() const {
  std::string text;
  if (!generic_params_) return text;
  for (std::size_t i = 0; i < generic_params_->size(); ++i) {
    if (i > 0) text += ',';
    // GetName adds the parameter's own parameters in angle brackets.
    text += (*generic_params_)[i]->GetName();
  }
  return text;
}

bool TAbsBaseElement::IsFunction() const {
  return class_ == TElementClass::kFunction || class_ == TElementClass::kStrucFunction ||
         class_ == TElementClass::kOperator;
}

bool TAbsBaseElement::IsSubprog() const {
  switch (class_) {
    case TElementClass::kFunction:
    case TElementClass::kProcedure:
    case TElementClass::kConstructor:
    case TElementClass::kDestructor:
    case TElementClass::kStrucFunction:
    case TElementClass::kStrucProcedure:
    case TElementClass::kOperator:
    case TElementClass::kModuleBlock:
      return true;
    default:
      return false;
  }
}

bool TAbsBaseElement::IsPascalVariable() const {
  switch (class_) {
    case TElementClass::kVariable:
    case TElementClass::kField:
    case TElementClass::kFieldInstance:
    case TElementClass::kProperty:
    case TElementClass::kPropertyInstance:
    case TElementClass::kParameter:
    case TElementClass::kConstant:
      return true;
    default:
      return false;
  }
}

bool TAbsBaseElement::IsTypedElement() const { return class_ == TElementClass::kType || IsPascalVariable(); }

bool TAbsBaseElement::IsTypeMember() const {
  switch (class_) {
    case TElementClass::kField:
    case TElementClass::kFieldInstance:
    case TElementClass::kStrucProcedure:
    case TElementClass::kStrucFunction:
    case TElementClass::kConstructor:
    case TElementClass::kDestructor:
    case TElementClass::kOperator:
    case TElementClass::kProperty:
      return true;
    default:
      return false;
  }
}

bool TAbsBaseElement::IsIntegerVariable() const {
  return IsPascalVariable() && (!IsConstant() || IsTypedConst()) && IsIntegerTypeKind(GetTypeKind());
}

bool TAbsBaseElement::IsPointerVariable() const {
  const int k = GetTypeKind();
  return IsPascalVariable() && !IsConstant() && k >= 26 && k <= 28;
}

bool TAbsBaseElement::IsEnumVariable() const {
  return IsPascalVariable() && !IsConstant() && GetTypeKind() == 11;
}

bool TAbsBaseElement::IsEnumConst() const {
  return IsConstant() && (flags_.Has(TElementFlag::kEnumValue) || (GetTypeKind() == 11 && !IsTypedConst()));
}

bool TAbsBaseElement::IsClassLevelDeclaration() const {
  if (flags_.Has(TElementFlag::kClassMethod) || flags_.Has(TElementFlag::kClassField) ||
      flags_.Has(TElementFlag::kClassProperty) || IsOperator())
    return true;
  if (IsConstant() && flags_.Has(TElementFlag::kNestedConstant)) return true;
  return IsType() && GetTypeKind() == 6;
}

bool TAbsBaseElement::IsPublicOrPublished() const {
  return flags_.Has(TElementFlag::kPublic) || flags_.Has(TElementFlag::kPublished) ||
         flags_.Has(TElementFlag::kPublicPublished);
}

bool TAbsBaseElement::IsVirtualOrDynamic() const {
  return HasDirective(TElementDirective::kVirtual) || HasDirective(TElementDirective::kDynamic);
}

bool TAbsBaseElement::IsOverridingMethod(bool bp7) const {
  return HasDirective(TElementDirective::kOverride) || (bp7 && IsVirtualOrDynamic());
}

bool TAbsBaseElement::HasAssemblerCode() const {
  return HasDirective(TElementDirective::kAsmStatement) || HasDirective(TElementDirective::kAsmBody) ||
         HasDirective(TElementDirective::kAssembler);
}

bool TAbsBaseElement::HasOutArgumentReference() const {
  return CountReferencesWithKind(TCodeReferenceKind::kOutArgument) > 0;
}

bool TAbsBaseElement::IsUsedViaClassReference() const {
  return flags_.Has(TElementFlag::kUsedViaClassReference) ||
         CountReferencesWithKind(TCodeReferenceKind::kViaClassReference) > 0;
}

bool TAbsBaseElement::IsSetBetween(TCodeLocation from, TCodeLocation to) const {
  if (!references_) return false;
  for (const auto& r : *references_)
    if (!r.IsDeleted() && r.IsSet() && source::InLocationRange(r.Location, from, to)) return true;
  return false;
}

int TAbsBaseElement::FindLastUnconditionalSet(int index) const {
  if (!references_) return -1;
  index = std::min(index, references_->GetCount() - 1);
  for (int i = index; i >= 0; --i) {
    const TCodeReference& r = references_->GetReference(i);
    // A set inside an if or case statement, or in a loop header, may not
    // have happened.
    if (!r.IsDeleted() && r.IsSet() && !r.IsInConditional() && !r.HasKind9()) return i;
  }
  return -1;
}

bool TAbsBaseElement::IsReferenced() const {
  return references_ != nullptr || flags_.Has(TElementFlag::kMarkedUsed) ||
         flags_.Has(TElementFlag::kUsedByParser);
}

bool TAbsBaseElement::IsUsedOutsideModule() const {
  if (!references_) return false;
  const int own = GetModuleIndex();
  for (const auto& r : *references_)
    if (!r.IsDeleted() && r.Location.Module != own) return true;
  return false;
}

bool TAbsBaseElement::IsUsedBeforeImplementation() const {
  if (!references_) return false;
  const int own = GetModuleIndex();
  const TModule* module = ModuleOfIndex(own);
  if (!module || module->GetImplementationLine() < 0) return false;
  const std::int32_t impl = module->GetImplementationLine();
  for (const auto& r : *references_)
    if (!r.IsDeleted() && r.Location.Module == own && r.Location.Line <= impl) return true;
  return false;
}

bool TAbsBaseElement::SameOwner(const TAbsBaseElement* other) const {
  return other != nullptr && owner_ == other->owner_;
}

// ---------------------------------------------------------------- TAbsTypedElement

void TAbsTypedElement::SetTypeKind(int kind) { type_kind_ = static_cast<std::uint8_t>(kind); }

TPascalType* TAbsTypedElement::GetElementType() const {
  if (class_ == TElementClass::kType) return static_cast<const TPascalType*>(this)->element_type_;
  if (class_ == TElementClass::kProperty)
    if (TPascalType* t = static_cast<const TPascalProperty*>(this)->GetArrayElementType()) return t;
  if (class_ == TElementClass::kPropertyInstance)
    if (const TPascalProperty* p = static_cast<const TPascalPropertyInstance*>(this)->GetDeclaration())
      if (TPascalType* t = p->GetArrayElementType()) return t;
  // Types store theirs, so one step through the declared type suffices.
  return type_element_ ? type_element_->element_type_ : nullptr;
}

int TAbsTypedElement::GetElementKind() const {
  const TPascalType* t = GetElementType();
  return t ? t->GetTypeKind() : 0;
}

void TAbsTypedElement::AddValueElement(void* value) {
  if (!values_) values_ = std::make_unique<std::vector<void*>>();
  values_->push_back(value);
}

int TAbsTypedElement::GetValueElementCount() const {
  return values_ ? static_cast<int>(values_->size()) : 0;
}

void* TAbsTypedElement::GetValueElement(int index) const {
  return (*values_)[static_cast<std::size_t>(index)];
}

// ---------------------------------------------------------------- TAbsPascalVariable

int TAbsPascalVariable::FindPreviousSet(int index) const {
  if (!references_) return -1;
  index = std::min(index, references_->GetCount());
  for (int i = index - 1; i >= 0; --i) {
    const TCodeReference& r = references_->GetReference(i);
    if (!r.IsDeleted() && r.IsSet()) return i;
  }
  return -1;
}

bool TAbsPascalVariable::IsIntegerTypedConst() const {
  return IsConstant() && IsTypedConst() && IsIntegerTypeKind(GetTypeKind());
}

// ---------------------------------------------------------------- TMembersDictionary

namespace {
std::size_t HashId(int id) { return static_cast<std::size_t>(static_cast<std::uint32_t>(id) * 2654435761u); }
}  // namespace

int TMembersDictionary::SlotOf(int name_id) const {
  if (slots_.empty()) return -1;
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t s = HashId(name_id) & mask;; s = (s + 1) & mask) {
    const std::int32_t v = slots_[s];
    if (v == -1) return -1;
    if (v >= 0 && entries_[static_cast<std::size_t>(v)].name_id == name_id) return static_cast<int>(s);
  }
}

TAbsBaseElement* TMembersDictionary::Find(int name_id) const {
  const int s = SlotOf(name_id);
  return s < 0 ? nullptr : entries_[static_cast<std::size_t>(slots_[static_cast<std::size_t>(s)])].element;
}

void TMembersDictionary::Rehash(std::size_t slot_count) {
  // Drops removed entries, keeping insertion order.
  std::vector<Entry> live;
  live.reserve(static_cast<std::size_t>(live_));
  for (const auto& e : entries_)
    if (e.element) live.push_back(e);
  entries_.swap(live);
  slots_.assign(slot_count, -1);
  const std::size_t mask = slot_count - 1;
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    std::size_t s = HashId(entries_[i].name_id) & mask;
    while (slots_[s] != -1) s = (s + 1) & mask;
    slots_[s] = static_cast<std::int32_t>(i);
  }
}

void TMembersDictionary::IndexEntries() {
  slots_.clear();
  if (entries_.empty()) return;
  std::size_t n = 16;
  while (n < entries_.size() * 2) n *= 2;
  slots_.assign(n, -1);
  const std::size_t mask = n - 1;
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    std::size_t s = HashId(entries_[i].name_id) & mask;
    while (slots_[s] != -1) s = (s + 1) & mask;
    slots_[s] = static_cast<std::int32_t>(i);
  }
}

void TMembersDictionary::Put(int name_id, TAbsBaseElement* element) {
  const int s = SlotOf(name_id);
  if (s >= 0) {
    // The member registered last under a name wins.
    entries_[static_cast<std::size_t>(slots_[static_cast<std::size_t>(s)])].element = element;
    return;
  }
  // Keep the load (entries, removed ones included) at most one half.
  if ((entries_.size() + 1) * 2 > slots_.size()) {
    std::size_t n = 16;
    while (n < static_cast<std::size_t>(live_ + 1) * 2) n *= 2;
    Rehash(n);
  }
  const std::size_t mask = slots_.size() - 1;
  std::size_t slot = HashId(name_id) & mask;
  while (slots_[slot] >= 0) slot = (slot + 1) & mask;
  slots_[slot] = static_cast<std::int32_t>(entries_.size());
  entries_.push_back(Entry{name_id, element});
  ++live_;
}

bool TMembersDictionary::Remove(int name_id, const TAbsBaseElement* element) {
  const int s = SlotOf(name_id);
  if (s < 0) return false;
  Entry& e = entries_[static_cast<std::size_t>(slots_[static_cast<std::size_t>(s)])];
  if (element && e.element != element) return false;
  e.element = nullptr;
  slots_[static_cast<std::size_t>(s)] = -2;
  --live_;
  return true;
}

void TMembersDictionary::Clear() {
  entries_.clear();
  slots_.clear();
  live_ = 0;
}

// ---------------------------------------------------------------- TPascalType

TPascalType::~TPascalType() = default;

TPascalType::Extra& TPascalType::GetExtra() {
  if (!extra_) extra_ = std::make_unique<Extra>();
  return *extra_;
}

void TPascalType::SetTypeKind(int kind) {
  type_kind_ = static_cast<std::uint8_t>(kind);
  if (kind == 6) {
    TPascalType* root = RootClassType();
    if (root && root != this) SetOwnerLink(root);
  } else if (kind == 15) {
    TPascalType* root = RootInterfaceType();
    if (root && root != this) SetOwnerLink(root);
  }
}

TPascalType* TPascalType::GetAncestor() const { return AsType(owner_); }

void TPascalType::SetOwnerLink(TAbsBaseElement* ancestor) {
  if (ancestor == owner_) return;
  owner_ = ancestor;
  const TPascalType* anc = AsType(ancestor);
  const int kind = GetTypeKind();
  if (!anc || (kind != 6 && kind != 9 && kind != 15)) return;
  // An instance of a generic keeps the members it gets from its arguments.
  if (anc->type_element_ && anc->type_element_->HasTypeArguments()) return;
  CopyAncestorMembers(*anc);
}

void TPascalType::CopyAncestorMembers(const TPascalType& ancestor) {
  const int own_module = GetModuleIndex();
  auto copy = [&](const TMembersDictionary* from, std::unique_ptr<TMembersDictionary>& to) {
    if (!from) return;
    if (!to) to = std::make_unique<TMembersDictionary>();
    // Strict private members are never inherited; private ones only within
    // their module (Delphi's unit-wide private).
    to->AssignFiltered(*from, [own_module](const TAbsBaseElement* m) {
      const int vis = m->GetVisibilityCode();
      if (vis == Code(TVisibilityCode::kStrictPrivate)) return false;
      return vis != Code(TVisibilityCode::kPrivate) || m->GetModuleIndex() == own_module;
    });
  };
  copy(ancestor.members_.get(), members_);
  copy(ancestor.class_members_.get(), class_members_);
  if (ancestor.extra_ && !ancestor.extra_->helpers.empty()) {
    for (TPascalType* h : ancestor.extra_->helpers) AddHelper(this, h);
  }
}

std::string TPascalType::GetFullName() const {
  // The owner link of a type is its ancestor, so only an enclosing type
  // qualifies a nested type's name.
  if (const TPascalType* outer = AsType(enclosing_); outer && outer != this)
    return outer->GetFullName() + "." + GetName();
  return GetName();
}

TMembersDictionary& TPascalType::MembersForUpdate() {
  if (!members_) members_ = std::make_unique<TMembersDictionary>();
  return *members_;
}

void TPascalType::AddMember(TAbsBaseElement* member) {
  if (!member) return;
  auto& dict = member->IsClassLevelDeclaration() ? class_members_ : members_;
  if (!dict) dict = std::make_unique<TMembersDictionary>();
  dict->Put(member->GetNameId(), member);
}

bool TPascalType::RemoveMember(int name_id, const TAbsBaseElement* member) {
  bool removed = false;
  if (members_) removed = members_->Remove(name_id, member);
  if (class_members_) removed = class_members_->Remove(name_id, member) || removed;
  return removed;
}

TAbsBaseElement* TPascalType::FindOwnMember(int name_id) const {
  if (members_)
    if (TAbsBaseElement* m = members_->Find(name_id)) return m;
  if (class_members_)
    if (TAbsBaseElement* m = class_members_->Find(name_id)) return m;
  return nullptr;
}

TAbsBaseElement* TPascalType::FindMember(int name_id, const TAbsBaseElement* accessing) const {
  // An alias has the members of the type it names (a cycle of aliases ends
  // on an alias, which has none to give).
  if (IsAlias()) {
    const TPascalType* target = AliasTarget();
    return target->IsAlias() ? nullptr : target->FindMember(name_id, accessing);
  }
  auto visible = [&](TAbsBaseElement* m) { return m && (!accessing || IsVisibleFrom(m, accessing)); };
  if (extra_) {
    for (const TPascalType* h : extra_->helpers) {
      if (TAbsBaseElement* m = h->FindOwnMember(name_id); visible(m)) return m;
    }
  }
  if (members_)
    if (TAbsBaseElement* m = members_->Find(name_id); visible(m)) return m;
  if (class_members_)
    if (TAbsBaseElement* m = class_members_->Find(name_id); visible(m)) return m;
  // An instance made inside its generic's own body (Next: TNode<T>) copied
  // the members declared so far; the generic has them all.
  if (extra_ && extra_->generic_origin && extra_->generic_origin != this)
    return extra_->generic_origin->FindMember(name_id, accessing);
  return nullptr;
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
  const int owner_kind = owner->GetTypeKind();
  if (owner_kind == 15 || owner_kind == 9) return true;
  const int vis = member->GetVisibilityCode();
  if (vis == 0 || vis >= 27) return true;
  const TPascalType* acc_type = AccessingType(accessing);
  const bool same_module = accessing->GetModuleIndex() == member->GetModuleIndex();
  auto inside = [&](const TPascalType* t) { return t == owner; };
  auto descends = [&](const TPascalType* t) { return InheritsFrom(t, owner); };
  switch (vis) {
    case 23:  // private: the declaring module
      return same_module;
    case 24:  // strict private: the type itself (and types nested in it)
      return TypeOrOuter(acc_type, inside);
    case 25:  // protected: the declaring module and descendants
      return same_module || TypeOrOuter(acc_type, descends);
    case 26:  // strict protected: the type and its descendants
      return TypeOrOuter(acc_type, descends);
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
  auto& list = helped->GetExtra().helpers;
  if (std::find(list.begin(), list.end(), helper) == list.end()) list.push_back(helper);
  if (!helper->GetExtra().helped) helper->GetExtra().helped = type;
}

const std::vector<TPascalType*>* TPascalType::GetInterfaces() const {
  return extra_ ? &extra_->interfaces : nullptr;
}

const std::vector<TPascalType*>* TPascalType::GetHelpers() const {
  return extra_ ? &extra_->helpers : nullptr;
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

void TPascalType::SetGenericOrigin(TPascalType* generic) { GetExtra().generic_origin = generic; }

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
  if (IsAlias()) {
    const TPascalType* target = AliasTarget();
    return target->IsAlias() ? nullptr : target->GetDefaultProperty();
  }
  return extra_ ? extra_->default_property : nullptr;
}

void TPascalType::NoteVisibilitySection(int visibility_code) {
  Extra& x = GetExtra();
  // Sections normally go from less to more visible; a step back is noted.
  auto rank = [](int code) {
    switch (code) {
      case 24: return 0;
      case 23: return 1;
      case 26: return 2;
      case 25: return 3;
      case 27: return 4;
      case 28: return 5;
      case 29: return 6;
      default: return -1;
    }
  };
  if (x.last_visibility != 0 && rank(visibility_code) >= 0 && rank(visibility_code) < rank(x.last_visibility))
    flags_.Include(TElementFlag::kVisibilityOrder);
  if (rank(visibility_code) >= 0) x.last_visibility = visibility_code;
}

int TPascalType::GetLastVisibilitySection() const { return extra_ ? extra_->last_visibility : 0; }

void TPascalType::AddEnumConstant(TAbsPascalVariable* constant) { GetExtra().enum_constants.push_back(constant); }

const std::vector<TAbsPascalVariable*>* TPascalType::GetEnumConstants() const {
  return extra_ && !extra_->enum_constants.empty() ? &extra_->enum_constants : nullptr;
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
  if (GetTypeKind() != 6) return false;
  bool named = false;
  auto check = [&](int, TAbsBaseElement* m) {
    if (m->GetOwnerLink() == this && m->HasFlag(TElementFlag::kFormFileReferenced)) named = true;
  };
  if (members_) members_->ForEach(check);
  if (named) return true;
  const int tform = FindLowerId("tform");
  return tform >= 0 && IsOrInheritsFromName(this, tform);
}

// ---------------------------------------------------------------- TAbsSubprog

TAbsSubprog::~TAbsSubprog() = default;

void TAbsSubprog::SetOwnerLink(TAbsBaseElement* owner) {
  if (owner == owner_) return;
  owner_ = owner;
  if (TPascalType* type = AsType(owner)) {
    // A method's enclosing link is its owner type.
    if (!enclosing_) enclosing_ = type;
    if (IsMemberOwnerKind(type->GetTypeKind(), true)) type->AddMember(this);
  }
}

TPascalType* TAbsSubprog::GetTypeElement() const {
  return result_ ? result_->GetTypeElement() : type_element_;
}

void TAbsSubprog::AddParam(TPascalParameter* p) {
  if (!params_) {
    params_ = std::make_unique<std::vector<TPascalParameter*>>();
    params_->reserve(4);
  }
  params_->push_back(p);
}

int TAbsSubprog::GetParamCount() const { return params_ ? static_cast<int>(params_->size()) : 0; }

TPascalParameter* TAbsSubprog::GetParam(int index) const {
  return (*params_)[static_cast<std::size_t>(index)];
}

bool TAbsSubprog::HasDefaultParams() const {
  if (!params_) return false;
  for (const auto* p : *params_)
    if (p->HasDefaultValue()) return true;
  return false;
}

void TAbsSubprog::AddImplementingSubprog(TAbsSubprog* s) {
  if (!s) return;
  if (!implementing_) implementing_ = std::make_unique<std::vector<TAbsSubprog*>>();
  if (std::find(implementing_->begin(), implementing_->end(), s) == implementing_->end()) implementing_->push_back(s);
}

void TAbsSubprog::RemoveImplementingSubprog(const TAbsSubprog* s) {
  if (implementing_) std::erase(*implementing_, s);
}

std::span<TAbsSubprog* const> TAbsSubprog::GetImplementingSubprogs() const {
  if (!implementing_) return {};
  return {implementing_->data(), implementing_->size()};
}

void TAbsSubprog::AddCallee(TAbsSubprog* callee) {
  if (!callee) return;
  auto add = [](std::unique_ptr<std::vector<TAbsSubprog*>>& list, TAbsSubprog* s) {
    if (!list) {
      list = std::make_unique<std::vector<TAbsSubprog*>>();
      list->reserve(8);
    }
    if (std::find(list->begin(), list->end(), s) == list->end()) list->push_back(s);
  };
  add(callees_, callee);
  add(callee->callers_, this);
}

int TAbsSubprog::GetCalleeCount() const { return callees_ ? static_cast<int>(callees_->size()) : 0; }
int TAbsSubprog::GetCallerCount() const { return callers_ ? static_cast<int>(callers_->size()) : 0; }

void TAbsSubprog::SetBody(std::int32_t begin_line, std::int32_t end_line) {
  body_begin_ = begin_line;
  body_end_ = end_line;
}

TCodeLocation TAbsSubprog::GetBodyLocation() const { return TCodeLocation{body_begin_, location_.Module}; }
TCodeLocation TAbsSubprog::GetBodyEndLocation() const { return TCodeLocation{body_end_, location_.Module}; }

namespace {
template <typename F>
int SumBodyLines(const TAbsSubprog& s, const ILineStatusSource& lines, F f) {
  const TCodeLocation begin = s.GetBodyLocation();
  const TCodeLocation end = s.GetBodyEndLocation();
  if (end.Line <= 0 || begin.Line < 0) return -1;
  int total = 0;
  for (std::int32_t line = begin.Line; line <= end.Line; ++line) total += f(lines.GetLineInfo(begin.Module, line));
  return total;
}
}  // namespace

int TAbsSubprog::CountCodeLines(const ILineStatusSource& lines) const {
  return SumBodyLines(*this, lines, [](const TLineInfo& i) {
    return (i.kind == TLineKind::kCode || i.kind == TLineKind::kCodeWithComment) ? 1 : 0;
  });
}

int TAbsSubprog::CountCommentLines(const ILineStatusSource& lines) const {
  return SumBodyLines(*this, lines, [](const TLineInfo& i) {
    return (i.kind == TLineKind::kComment || i.kind == TLineKind::kCodeWithComment) ? 1 : 0;
  });
}

int TAbsSubprog::CountCodeChars(const ILineStatusSource& lines) const {
  return SumBodyLines(*this, lines, [](const TLineInfo& i) { return i.code_chars; });
}

int TAbsSubprog::CountCommentChars(const ILineStatusSource& lines) const {
  return SumBodyLines(*this, lines, [](const TLineInfo& i) { return i.comment_chars; });
}

double TAbsSubprog::GetAverageLineLength(const ILineStatusSource& lines) const {
  const int code_lines = CountCodeLines(lines);
  if (code_lines < 0) return -1;
  if (code_lines == 0) return 0;
  return static_cast<double>(CountCodeChars(lines)) / code_lines;
}

TAbsSubprog::Extra& TAbsSubprog::GetExtra() {
  if (!extra_) extra_ = std::make_unique<Extra>();
  return *extra_;
}

source::TCodeLocationList& TAbsSubprog::ResultLocations() { return GetExtra().result_locations; }
source::TCodeLocationList& TAbsSubprog::ValueExits() { return GetExtra().value_exits; }
source::TCodeLocationList& TAbsSubprog::IgnoredResults() { return GetExtra().ignored_results; }

void TAbsSubprog::AddGenericPlaceholder(TPascalType* placeholder) { GetExtra().placeholders.push_back(placeholder); }

const std::vector<TPascalType*>* TAbsSubprog::GetGenericPlaceholders() const {
  return extra_ && !extra_->placeholders.empty() ? &extra_->placeholders : nullptr;
}

std::string TModuleBlock::GetFullName() const {
  if (IsInitialization()) return "initialization";
  if (IsFinalization()) return "finalization";
  return "main block";
}

// ---------------------------------------------------------------- TModule

TModule::~TModule() = default;

void TModule::AddDeclaration(TAbsBaseElement* element, bool interfaced) {
  if (!element) return;
  if (!all_) all_ = std::make_unique<TMembersDictionary>();
  all_->Put(element->GetNameId(), element);
  if (interfaced) {
    if (!interface_) interface_ = std::make_unique<TMembersDictionary>();
    interface_->Put(element->GetNameId(), element);
  }
}

TAbsBaseElement* TModule::FindDeclaration(int name_id) const { return all_ ? all_->Find(name_id) : nullptr; }

TAbsBaseElement* TModule::FindInterfaceDeclaration(int name_id) const {
  return interface_ ? interface_->Find(name_id) : nullptr;
}

// ---------------------------------------------------------------- TDfmObject

TDfmObject::~TDfmObject() = default;

std::vector<std::string>& TDfmObject::GetProperties() {
  if (!properties_) properties_ = std::make_unique<std::vector<std::string>>();
  return *properties_;
}

const std::string* TDfmObject::FindProperty(std::string_view name) const {
  if (!properties_) return nullptr;
  for (const auto& line : *properties_) {
    const std::size_t semi = line.find(';');
    if (semi != std::string::npos && SameTextNoCase(std::string_view(line).substr(0, semi), name)) return &line;
  }
  return nullptr;
}

// ---------------------------------------------------------------- run globals

namespace {
TPascalType* g_root_class = nullptr;
TPascalType* g_root_interface = nullptr;
std::vector<TModule*> g_modules;  // by module index
TRememberedTypes g_remembered;
}  // namespace

TPascalType* RootClassType() { return g_root_class; }
TPascalType* RootInterfaceType() { return g_root_interface; }

void SetRootType(TPascalType* type, int kind) {
  if (kind == 6)
    g_root_class = type;
  else
    g_root_interface = type;
}

void ClearRootTypes() {
  g_root_class = nullptr;
  g_root_interface = nullptr;
}

TModule* ModuleOfIndex(int module_index) {
  if (module_index < 0 || static_cast<std::size_t>(module_index) >= g_modules.size()) return nullptr;
  return g_modules[static_cast<std::size_t>(module_index)];
}

void RegisterModuleIndex(TModule* module) {
  const int index = module->GetLocation().Module;
  if (index < 0) return;
  if (static_cast<std::size_t>(index) >= g_modules.size()) g_modules.resize(static_cast<std::size_t>(index) + 1);
  g_modules[static_cast<std::size_t>(index)] = module;
}

void ClearModuleIndex() {
  g_modules.clear();
  g_remembered = TRememberedTypes{};
}

TRememberedTypes& RememberedTypes() { return g_remembered; }

// ---------------------------------------------------------------- casts

TPascalType* AsType(TAbsElement* e) {
  return e && e->GetClass() == TElementClass::kType ? static_cast<TPascalType*>(e) : nullptr;
}
const TPascalType* AsType(const TAbsElement* e) {
  return e && e->GetClass() == TElementClass::kType ? static_cast<const TPascalType*>(e) : nullptr;
}
TAbsBaseElement* AsBase(TAbsElement* e) {
  return e && e->IsBaseElement() ? static_cast<TAbsBaseElement*>(e) : nullptr;
}
const TAbsBaseElement* AsBase(const TAbsElement* e) {
  return e && e->IsBaseElement() ? static_cast<const TAbsBaseElement*>(e) : nullptr;
}
TAbsSubprog* AsSubprog(TAbsElement* e) {
  auto* b = AsBase(e);
  return b && b->IsSubprog() ? static_cast<TAbsSubprog*>(b) : nullptr;
}
const TAbsSubprog* AsSubprog(const TAbsElement* e) {
  const auto* b = AsBase(e);
  return b && b->IsSubprog() ? static_cast<const TAbsSubprog*>(b) : nullptr;
}
TAbsTypedElement* AsTyped(TAbsElement* e) {
  auto* b = AsBase(e);
  return b && b->IsTypedElement() ? static_cast<TAbsTypedElement*>(b) : nullptr;
}
TAbsPascalVariable* AsPascalVariable(TAbsElement* e) {
  auto* b = AsBase(e);
  return b && b->IsPascalVariable() ? static_cast<TAbsPascalVariable*>(b) : nullptr;
}
const TAbsPascalVariable* AsPascalVariable(const TAbsElement* e) {
  const auto* b = AsBase(e);
  return b && b->IsPascalVariable() ? static_cast<const TAbsPascalVariable*>(b) : nullptr;
}

bool IsSupportsInSysUtils(const TAbsElement* element) {
  const auto* b = AsBase(element);
  if (!b) return false;
  switch (b->GetClass()) {
    case TElementClass::kFunction:
    case TElementClass::kStrucFunction:
    case TElementClass::kOperator:
    case TElementClass::kConstructor:
      break;
    default:
      return false;
  }
  if (b->IsPredefined() || !SameTextNoCase(TextOfId(b->GetNameId()), "supports")) return false;
  const std::string module = b->GetModuleName();
  return SameTextNoCase(module, "SysUtils") || SameTextNoCase(module, "System.SysUtils");
}

}  // namespace model
