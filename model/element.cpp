/*
 * Implements the three root element classes: it packs a name into an interned id plus a case key,
 * rebuilds the spelling from them, and answers questions about links, flags and references.
 * SetName writes id and key together, and AppendNameTo is the one place that turns them back into
 * text, so the name queries above it add only owner, module or path parts. The reference queries
 * scan the element's own list and skip deleted entries, which stay in it. The setters keep derived
 * state in step with the links: the owner's member dictionaries, the type kind and the flag that
 * says where an element was declared.
 */
#include "model/element.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <stdexcept>
#include <type_traits>

#include "foundation/string_table.h"
#include "foundation/text_hash.h"
#include "model/code_elements.h"
#include "model/element_pools.h"
#include "model/member_owner_kind.h"
#include "model/text_util.h"

namespace model {

// ---------------------------------------------------------------- TAbsElement

TAbsElement::~TAbsElement() = default;

namespace {
using element_detail::CaseKeyOf;
using element_detail::UpperBitsOf8;

// Each letter upper case where its mask bit is set, lower case elsewhere;
// other bytes stay. Eight characters at a time: the reports ask for names
// by the hundred thousand.
// The name's characters are text[start..].
void ApplyCaseMask(std::string& text, std::size_t start, std::uint32_t mask) {
  // Taken after the text was appended, since an append may move the string's buffer. The name may
  // have at most 32 characters: the shifts of the 32-bit mask below are defined only for smaller
  // positions.
  char* const name = text.data() + start;
  const std::size_t size = text.size() - start;
  // The word version needs character k in byte k of the loaded word, counted from the low end,
  // which holds only on little-endian machines; others go letter by letter with the same result.
  if constexpr (std::endian::native != std::endian::little) {
    for (std::size_t i = 0; i < size; ++i)
      name[i] = ((mask >> i) & 1u) ? UpperChar(name[i]) : LowerChar(name[i]);
    return;
  }
  constexpr std::uint64_t kLow7 = 0x7f7f7f7f7f7f7f7full;
  constexpr std::uint64_t kHigh = 0x8080808080808080ull;
  constexpr std::uint64_t kCaseBits = 0x2020202020202020ull;
  constexpr std::uint64_t kFromA = 0x1f1f1f1f1f1f1f1full;  // 0x80 - 'a' in each byte
  constexpr std::uint64_t kPastZ = 0x0505050505050505ull;  // 0x80 - ('z' + 1)
  constexpr std::uint64_t kOnes = 0x0101010101010101ull;
  constexpr std::uint64_t kBitOfByte = 0x8040201008040201ull;  // byte k keeps bit k
  for (std::size_t at = 0; at < size; at += 8) {
    // The last round takes what is left: a name of 11 characters is done as 8 and then 3.
    const std::size_t k = std::min<std::size_t>(8, size - at);
    std::uint64_t w = k == 8 ? foundation::text_hash_detail::Load8(name + at)
                             : foundation::text_hash_detail::LoadTail(name + at, k);
    // 0x20 in each byte that is an ASCII letter of either case.
    const std::uint64_t folded = (w | kCaseBits) & kLow7;
    // After folding, adding 0x1f sets a byte's high bit from 'a' (0x61 + 0x1f = 0x80) and adding
    // 0x05 sets it only past 'z' (0x7a + 0x05 = 0x7f), so the first without the second means a
    // letter. ~w drops non-ASCII bytes, whose folded low bits could look like letters. The shift
    // by 2 moves 0x80 to 0x20, the ASCII case bit.
    const std::uint64_t letter = (((folded + kFromA) & ~(folded + kPastZ) & ~w & kHigh) >> 2);
    // 0x20 in each byte whose mask bit is set.
    const std::uint64_t bits = (mask >> at) & 0xffu;
    // The product copies the eight mask bits into every byte, and the AND leaves byte k only its
    // bit k. Adding 0x7f then raises the high bit of each non-zero byte without a carry (at most
    // 0x80 + 0x7f = 0xff). With bits = 3, bytes 0 and 1 become 0x20 and the rest 0.
    const std::uint64_t upper = (((((bits * kOnes) & kBitOfByte) + kLow7) >> 7) & kOnes) * 0x20;
    // First every letter is made lower case, then the case bit is cleared where the mask asks for
    // upper case: "tform1" with mask 3 gives "TForm1". The digit has 0x20 set as well, but is no
    // letter and so keeps it.
    w = (w | letter) & ~(letter & upper);
    // Stores k bytes, not 8, so a short last round does not write past the end of the string.
    std::memcpy(name + at, &w, k);
  }
}
}  // namespace

namespace element_detail {
// A declaration passes add = true, so that AppendNameTo can later fetch the spelling by its id. A
// mere comparison passes false and leaves the table as it is; a spelling not found there gives
// 0xffffffff.
std::uint32_t LongSpellingKey(std::string_view text, bool add) {
  const int id = add ? foundation::InternStringCS(text) : foundation::FindStringIdCS(text);
  return id < 0 ? ~std::uint32_t{0} : static_cast<std::uint32_t>(id);
}
}  // namespace element_detail

// -1 stands for "id not known", so the text is folded and interned.
void TAbsElement::SetName(std::string_view text) { SetName(text, -1); }

// known_id is taken without a check against text, so a wrong one would pair this spelling's case
// with another name's letters. An empty text returns before either field changes: id and key
// describe one spelling and must be replaced together.
void TAbsElement::SetName(std::string_view text, int known_id) {
  if (text.empty()) return;
  name_id_ = known_id >= 0 ? known_id : InternLower(text);
  case_mask_ = CaseKeyOf(text, true);
}

// When other has parameter elements, its full text such as "TList<T>" becomes this element's plain
// stored name, because the parameter list itself is not copied. Otherwise copying the two fields
// is enough, for long names too, where the key is the id of the spelling.
void TAbsElement::SetNameOf(const TAbsElement& other) {
  if (const auto* base = AsBase(&other); base && base->GetGenericParamElementCount() > 0) {
    SetName(other.GetName());
    return;
  }
  // The stored text matches other's letters in any case, so its id and
  // the mask are what folding and masking other's spelling again would give.
  if (TextOfId(other.name_id_).empty()) return;
  name_id_ = other.name_id_;
  case_mask_ = other.case_mask_;
}

std::string TAbsElement::GetName() const {
  std::string text;
  AppendNameTo(text);
  return text;
}

// Both conditions are needed: a flagged element that has been given a name goes by that name.
void TAbsElement::AppendPathNameTo(std::string& out) const {
  if (name_id_ == 0 && HasFlag(TElementFlag::kAnonymousMethod)) {
    out += "anonymous";
    return;
  }
  AppendNameTo(out);
}

void TAbsElement::AppendNameTo(std::string& out) const {
  // The string table keeps the first spelling it met of a name, in any
  // letter case: the mask alone decides the case of this element's letters.
  const std::size_t start = out.size();
  const std::string& stored = TextOfId(name_id_);
  // The limit must be the one CaseKeyOf used when the key was made. Above it case_mask_ holds a
  // string id, and reading that as a mask, or a mask as an id, would give a wrong name.
  if (stored.size() > kCaseMaskLength) [[unlikely]] {
    out.append(foundation::StringOfIdCS(static_cast<int>(case_mask_)));
  } else {
    out.append(stored);
    ApplyCaseMask(out, start, case_mask_);
  }
  if (!has_generic_params_) return;
  if (const auto* base = AsBase(this); base && base->GetGenericParamElementCount() > 0) {
    // The search begins at start, so a '<' that the caller already had in out is not cut. A stored
    // "TMap<>" with parameters K and V becomes "TMap<K,V>"; a stored name without brackets just
    // gets them added.
    const std::size_t lt = out.find('<', start);
    if (lt != std::string::npos) out.resize(lt);
    out += '<';
    out += base->GetGenericParamsText();
    out += '>';
  }
}

bool TAbsElement::IsOtherCaseOfSlowly(std::string_view text) const {
  if (const auto* base = AsBase(this); base && base->GetGenericParamElementCount() > 0) {
    // The stored key covers the name without the parameters' own spelling, so it cannot decide
    // here; the complete texts are compared instead. For "TList<T>", "tlist<t>" is another case,
    // while "TList<T>" itself and "TList<U>" are not.
    const std::string declared = GetName();  // holds the parameters' names
    return SameTextNoCase(declared, text) && declared != text;
  }
  // With equal keys the text is either the same spelling or another name altogether, and both
  // answers are false.
  if (CaseKeyOf(text, false) == case_mask_) return false;
  return IsOtherCaseOfName(text);
}

// Tells only whether the letters agree, so an exact match gives true as well; callers must first
// have found that the case keys differ.
bool TAbsElement::IsOtherCaseOfName(std::string_view text) const {
  const std::string& lower = TextOfId(name_id_);
  return lower.size() == text.size() && SameTextNoCase(lower, text);
}

std::string TAbsElement::GetFullName() const {
  std::string text;
  AppendTypeQualifiedNameTo(text);
  return text;
}

void TAbsElement::AppendTypeQualifiedNameTo(std::string& out) const {
  // Only a declaring type qualifies a name; a module owner would repeat the
  // module name that GetQualifiedName puts in front.
  if (const auto* base = AsBase(this)) {
    if (const TPascalType* owner = base->GetOwnerType()) {
      // The owner adds its bare name, not its own qualified one, so a name gets one level of
      // qualification, as in "TForm1.Save".
      owner->AppendNameTo(out);
      out += '.';
    }
  }
  AppendNameTo(out);
}

std::string TAbsElement::GetModuleName() const {
  // A module found by index wins; the fixed name serves predefined elements for which no module
  // object is found.
  if (const TModule* m = ModuleOfIndex(GetModuleIndex())) return m->GetName();
  if (IsPredefined()) return "System";
  return "";
}

std::string TAbsElement::GetQualifiedName() const {
  // A module is its own qualifier; without this test its name could appear twice.
  if (class_ == TElementClass::kModule) return GetName();
  std::string module = GetModuleName();
  // Without a known module the full name stands alone, with no leading dot.
  if (module.empty()) return GetFullName();
  return module + "." + GetFullName();
}

int TAbsElement::GetModuleKind() const {
  if (const TModule* m = ModuleOfIndex(GetModuleIndex())) return m->GetKind();
  return 0;
}

void TAbsElement::SetLocation(TCodeLocation location) {
  location_ = location;
  // Until the end is known, the element ends on the line where it starts. SetEndLine must
  // therefore be called after this, or its value is lost.
  end_line_ = location.Line;
  flags_.Set(TElementFlag::kDeclaredInProject,
             location.Module != source::kSystemModule && location.Module != source::kNoModule);
}

// The flag, not location_, decides: location_.Module is used only while SetLocation has marked the
// element as declared in the project. An element located in the System module but not flagged
// predefined gives kNoModule.
int TAbsElement::GetModuleIndex() const {
  if (flags_.Has(TElementFlag::kDeclaredInProject)) return location_.Module;
  if (flags_.Has(TElementFlag::kPredefined)) return source::kSystemModule;
  return source::kNoModule;
}

void TAbsElement::SetIntrinsic(bool value) {
  // The setting works one way only. An intrinsic is always made predefined too, which lets
  // GetModuleIndex place it in the System module when it has no declaration in the project.
  if (!value) throw std::logic_error("Intrinsic=FALSE set");
  flags_.Include(TElementFlag::kIntrinsic);
  flags_.Include(TElementFlag::kPredefined);
}

TCodeReferenceList& TAbsElement::GetOrCreateReferences() {
  // Comes before the list is made or handed out, because the caller may write through the returned
  // reference without a further notice.
  NoteChange();
  if (!references_.HasBlock()) {
    references_.MakeBlock();  // most elements have few references; growth is geometric
    NoteNewReferenceList(this);
  }
  return references_;
}

// Called by AddReference, which has already noted the change and found that there is no block. The
// result is the index of the new reference, 0 in a list that was empty.
int TAbsElement::AddFirstReference(TCodeLocation location, TCodeReferenceKinds kinds, void* objects) {
  // A new list's first append never grows a settled list.
  references_.AddFirst(TCodeReference{location, kinds, objects});
  NoteNewReferenceList(this);
  return 0;
}

const TCodeReference* TAbsElement::LastReference() const {
  return references_.Last();
}

int TAbsElement::IndexOfReferenceAt(TCodeLocation location) const {
  return references_.HasBlock() ? references_.FindByLocation(location) : -1;
}

bool TAbsElement::HasReferenceWithKind(TCodeReferenceKind kind) const {
  if (!references_.HasBlock()) return false;
  // A deleted reference keeps its place in the list, so each walk has to pass over it itself.
  for (const auto& r : references_)
    if (!r.IsDeleted() && r.Has(kind)) return true;
  return false;
}

int TAbsElement::CountReferencesWithKind(TCodeReferenceKind kind) const {
  if (!references_.HasBlock()) return 0;
  int n = 0;
  for (const auto& r : references_)
    if (!r.IsDeleted() && r.Has(kind)) ++n;
  return n;
}

// ---------------------------------------------------------------- TAbsBaseElement

TAbsBaseElement::~TAbsBaseElement() = default;

void TAbsBaseElement::SetScopeCode(int code) {
  // The codes of a range exclude one another. GetScopeCode reads the range back with FirstOf, so a
  // flag left from an earlier call could be returned in place of the new one. A code of
  // kElementFlagCount or more leaves the scope unset.
  flags_.ExcludeRange(Code(TScopeCode::kSystem), Code(TScopeCode::kLocal));
  if (code < kElementFlagCount) flags_.Include(code);
}

void TAbsBaseElement::SetVisibilityCode(int code) {
  // Same scheme as SetScopeCode, here for the visibility range.
  flags_.ExcludeRange(Code(TVisibilityCode::kPrivate), Code(TVisibilityCode::kPublicPublished));
  if (code < kElementFlagCount) flags_.Include(code);
}

void TAbsBaseElement::SetParamKind(int kind) {
  flags_.ExcludeRange(Code(TParamKind::kVal), Code(TParamKind::kUntypedOut));
  if (kind < kElementFlagCount) flags_.Include(kind);
}

int TAbsBaseElement::GetMemberVisibilityCode() const {
  // A field instance gets kNone here although IsTypeMember counts it as a member.
  switch (class_) {
    case TElementClass::kConstructor:
    case TElementClass::kDestructor:
    case TElementClass::kStrucFunction:
    case TElementClass::kStrucProcedure:
    case TElementClass::kField:
    case TElementClass::kProperty:
      return GetVisibilityCode();
    default:
      return Code(TVisibilityCode::kNone);
  }
}

bool TAbsBaseElement::IsUntypedParam() const {
  int k = GetParamKind();
  return k == Code(TParamKind::kUntypedConst) || k == Code(TParamKind::kUntypedVar) ||
         k == Code(TParamKind::kUntypedOut);
}

void TAbsBaseElement::SetFormFileReferenced(TAbsBaseElement* element, bool v) {
  if (element) element->flags_.Set(TElementFlag::kFormFileReferenced, v);
}

void TAbsBaseElement::SetOwnerLink(TAbsBaseElement* owner) {
  // Setting the same owner again must not enter the element in its dictionaries a second time.
  if (owner == owner_) return;
  // The link is set before AddMember runs, so the owner is handed an element that already points
  // to it. Members are filed by name, so the name should be set before the owner.
  LinkOwner(owner);
  if (TPascalType* type = AsType(owner); type && IsMemberOwnerKind(type->GetTypeKind(), false))
    type->AddMember(this);
}

// Walks up from the proposed encloser. If B lies in A, then A.SetEnclosing(B) visits B, reaches A
// itself and stores nullptr, which also drops any link A had. A chain of more than kMaxChainLength
// links is refused in the same way, so walks up these links come to an end.
void TAbsBaseElement::SetEnclosing(TAbsBaseElement* e) {
  int depth = 0;
  for (const TAbsBaseElement* s = e; s; s = s->enclosing_)
    if (s == this || ++depth > kMaxChainLength) {
      e = nullptr;
      break;
    }
  enclosing_ = e;
}

TPascalType* TAbsBaseElement::GetOwnerType() const {
  // The cast rests on owner_is_type_, which is true only if LinkOwner saw a type; writing owner_
  // directly would break it.
  return owner_is_type_ ? static_cast<TPascalType*>(owner_) : nullptr;
}

void TAbsBaseElement::SetTypeElement(TPascalType* type) {
  // A routine's result element has to carry the same type. This is done before the early return,
  // so the result is brought into line even when the routine already has that type.
  if (auto* sub = AsSubprog(this); sub && sub->GetResultElement()) {
    sub->GetResultElement()->SetTypeElement(type);
  }
  if (type == type_element_) return;
  type_element_ = type;
  // Only the kind is taken over; members come through the ancestor link.
  if (type && IsTypedElement()) type_kind_ = static_cast<std::uint8_t>(type->GetTypeKind());
}

void TAbsBaseElement::SetGenericParamCount(int count) {
  // A negative count is treated as 0. Storing 0 makes the count known and leaves the name as it
  // was.
  if (count < 0) count = 0;
  if (count == generic_count_) return;
  // Capped at 9998, one below the value that means "unknown".
  generic_count_ = static_cast<std::uint16_t>(std::min(count, kGenericCountUnknown - 1));
  if (count == 0) return;
  // Both "TList" and "TList<T>" end up as "TList<>"; cutting at the first '<' keeps brackets from
  // piling up when the count is set again.
  std::string text = GetName();
  std::size_t lt = text.find('<');
  if (lt != std::string::npos) text.resize(lt);
  text += "<>";
  // Saved before SetName replaces it: the owner still has the member filed under the old id, and
  // RemoveMember needs that id to find it.
  const int old_id = name_id_;
  SetName(text);
  // A member is filed under its name in its owner; a type's owner link is
  // its ancestor, which holds no entry for it.
  TPascalType* owner = IsType() ? nullptr : GetOwnerType();
  if (owner && IsMemberOwnerKind(owner->GetTypeKind(), true)) {
    owner->RemoveMember(old_id, this);
    owner->AddMember(this);
  }
}

void TAbsBaseElement::AddGenericParam(TAbsBaseElement* param) {
  std::vector<TAbsBaseElement*>* list = nullptr;
  if (TPascalType* type = AsType(this)) list = &type->GetExtra().generic_params;
  else if (TAbsSubprog* sub = AsSubprog(this)) list = &sub->GetExtra().generic_params;
  // Thrown before anything is changed, so a refused call leaves the element as it was.
  if (!list) throw std::logic_error("generic parameter on an element that is no type or routine");
  NoteChange();
  list->push_back(param);
  // GenericParamList and AppendNameTo test this flag first; without it the parameter just added
  // would stay unseen.
  has_generic_params_ = true;
}

const std::vector<TAbsBaseElement*>* TAbsBaseElement::GenericParamList() const {
  if (!has_generic_params_) return nullptr;
  // Looks at extra_ directly, and an element without that side block simply has no parameters.
  if (const TPascalType* type = AsType(this)) return type->extra_ ? &type->extra_->generic_params : nullptr;
  if (const TAbsSubprog* sub = AsSubprog(this)) return sub->extra_ ? &sub->extra_->generic_params : nullptr;
  return nullptr;
}

int TAbsBaseElement::GetGenericParamElementCount() const {
  const std::vector<TAbsBaseElement*>* list = GenericParamList();
  return list ? static_cast<int>(list->size()) : 0;
}

TAbsBaseElement* TAbsBaseElement::GetGenericParam(int index) const {
  // Neither the list nor the index is checked: the element must have parameters and index must lie
  // in 0..GetGenericParamElementCount() - 1.
  return (*GenericParamList())[static_cast<std::size_t>(index)];
}

std::string TAbsBaseElement::GetGenericParamsText() const {
  std::string text;
  const std::vector<TAbsBaseElement*>* list = GenericParamList();
  if (!list) return text;
  for (std::size_t i = 0; i < list->size(); ++i) {
    if (i > 0) text += ',';
    // GetName adds the parameter's own parameters in angle brackets.
    text += (*list)[i]->GetName();
  }
  return text;
}

bool TAbsBaseElement::IsFunction() const {
  return class_ == TElementClass::kFunction || class_ == TElementClass::kStrucFunction ||
         class_ == TElementClass::kOperator;
}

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
  // A typed constant counts as a variable here, whereas the pointer and enumeration tests below
  // exclude every constant.
  return IsPascalVariable() && (!IsConstant() || IsTypedConst()) && IsIntegerTypeKind(GetTypeKind());
}

bool TAbsBaseElement::IsPointerVariable() const {
  return IsPascalVariable() && !IsConstant() && IsPointerTypeKind(GetTypeKind());
}

bool TAbsBaseElement::IsEnumVariable() const {
  return IsPascalVariable() && !IsConstant() && GetTypeKind() == Code(TPasTypeKind::kEnumeration);
}

bool TAbsBaseElement::IsEnumConst() const {
  // A constant counts either by its flag as an enumeration value or by having an enumeration kind;
  // in the second case a typed constant is left out.
  return IsConstant() && (flags_.Has(TElementFlag::kEnumValue) ||
                          (GetTypeKind() == Code(TPasTypeKind::kEnumeration) && !IsTypedConst()));
}

bool TAbsBaseElement::IsClassLevelDeclaration() const {
  if (flags_.Has(TElementFlag::kClassMethod) || flags_.Has(TElementFlag::kClassField) ||
      flags_.Has(TElementFlag::kClassProperty) || IsOperator())
    return true;
  if (IsConstant() && flags_.Has(TElementFlag::kNestedConstant)) return true;
  // Among types only those of kind kClass qualify; records and interfaces do not.
  return IsType() && IsClassKind();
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
  return HasReferenceWithKind(TCodeReferenceKind::kOutArgument);
}

bool TAbsBaseElement::IsUsedViaClassReference() const {
  return flags_.Has(TElementFlag::kUsedViaClassReference) ||
         HasReferenceWithKind(TCodeReferenceKind::kViaClassReference);
}

bool TAbsBaseElement::IsSetBetween(TCodeLocation from, TCodeLocation to) const {
  if (!references_.HasBlock()) return false;
  for (const auto& r : references_)
    if (!r.IsDeleted() && r.IsSet() && source::InLocationRange(r.Location, from, to)) return true;
  return false;
}

int TAbsBaseElement::FindLastUnconditionalSet(int index) const {
  if (!references_.HasBlock()) return -1;
  // The search includes index itself. A value past the end is cut to the last entry, so with five
  // references an index of 9 starts at 4; a negative index finds nothing and gives -1.
  index = std::min(index, references_.GetCount() - 1);
  for (int i = index; i >= 0; --i) {
    const TCodeReference& r = references_.GetReference(i);
    // A set inside an if or case statement, or in a loop header, may not
    // have happened.
    if (!r.IsDeleted() && r.IsSet() && !r.IsInConditional() && !r.HasKind9()) return i;
  }
  return -1;
}

bool TAbsBaseElement::IsReferenced() const {
  // Having a list is enough here: its entries are not looked at, so deleted ones are not told
  // apart.
  return references_.HasBlock() || flags_.Has(TElementFlag::kMarkedUsed) ||
         flags_.Has(TElementFlag::kUsedByParser);
}

bool TAbsBaseElement::IsUsedOutsideModule() const {
  if (!references_.HasBlock()) return false;
  // For a predefined element this is the System module, so a use in a project module counts as
  // outside.
  const int own = GetModuleIndex();
  for (const auto& r : references_)
    if (!r.IsDeleted() && r.Location.Module != own) return true;
  return false;
}

bool TAbsBaseElement::IsUsedBeforeImplementation() const {
  if (!references_.HasBlock()) return false;
  const int own = GetModuleIndex();
  const TModule* module = ModuleOfIndex(own);
  // A negative line means that the module has no known implementation section, and then no use can
  // be placed before it.
  if (!module || module->GetImplementationLine() < 0) return false;
  const std::int32_t impl = module->GetImplementationLine();
  for (const auto& r : references_)
    if (!r.IsDeleted() && r.Location.Module == own && r.Location.Line <= impl) return true;
  return false;
}

bool TAbsBaseElement::SameOwner(const TAbsBaseElement* other) const {
  // The links are compared as pointers, so two elements without an owner count as having the same
  // one.
  return other != nullptr && owner_ == other->owner_;
}

// ---------------------------------------------------------------- TAbsTypedElement

void TAbsTypedElement::SetTypeKind(int kind) { type_kind_ = static_cast<std::uint8_t>(kind); }

TPascalType* TAbsTypedElement::GetElementType() const {
  // A type answers from its own field even when that is null; it does not fall back to its base
  // type.
  if (class_ == TElementClass::kType) return static_cast<const TPascalType*>(this)->element_type_;
  // An array property's own element type comes first. Without one, the property falls through to
  // the element type of its declared type, like a variable.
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

// Returns the address of the owning pointer rather than the vector, so that AddValueElement can
// create the vector. A null result means the element's class keeps no values; a result that points
// to an empty unique_ptr means no value has been added yet. The return type is deduced, so this
// definition must stay above its callers.
template <typename Self>
auto TAbsTypedElement::ValueListOf(Self* self) {
  constexpr bool kConst = std::is_const_v<Self>;
  using Constant = std::conditional_t<kConst, const TPascalConstant, TPascalConstant>;
  using Parameter = std::conditional_t<kConst, const TPascalParameter, TPascalParameter>;
  using List = std::conditional_t<kConst, const std::unique_ptr<std::vector<void*>>, std::unique_ptr<std::vector<void*>>>;
  List* list = nullptr;
  if (self->class_ == TElementClass::kConstant) list = &static_cast<Constant*>(self)->values_;
  else if (self->class_ == TElementClass::kParameter) list = &static_cast<Parameter*>(self)->values_;
  return list;
}

void TAbsTypedElement::AddValueElement(void* value) {
  auto* list = ValueListOf(this);
  if (!list) throw std::logic_error("value element on an element that is no constant or parameter");
  NoteChange();
  // The vector is made with the first value, so constants and parameters without values carry no
  // allocation for it.
  if (!*list) *list = std::make_unique<std::vector<void*>>();
  (*list)->push_back(value);
}

int TAbsTypedElement::GetValueElementCount() const {
  const auto* list = ValueListOf(this);
  // Both levels are tested, so an element of another class gives 0 instead of failing.
  return list && *list ? static_cast<int>((*list)->size()) : 0;
}

void* TAbsTypedElement::GetValueElement(int index) const {
  // Dereferences both levels unchecked: call it only with an index below GetValueElementCount().
  return (**ValueListOf(this))[static_cast<std::size_t>(index)];
}


// ---------------------------------------------------------------- casts

TPascalType* AsType(TAbsElement* e) {
  // The static_cast is valid because the tag names the exact class; a null element gives nullptr.
  return e && e->GetClass() == TElementClass::kType ? static_cast<TPascalType*>(e) : nullptr;
}
const TPascalType* AsType(const TAbsElement* e) {
  return e && e->GetClass() == TElementClass::kType ? static_cast<const TPascalType*>(e) : nullptr;
}
TAbsSubprog* AsSubprog(TAbsElement* e) {
  // The family test belongs to TAbsBaseElement, so AsBase must first turn away null and form
  // objects. Module blocks pass as routines, since IsSubprog includes them.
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

}  // namespace model
