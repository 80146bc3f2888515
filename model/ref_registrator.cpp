#include "model/ref_registrator.h"

#include <algorithm>

#include "model/expression_types.h"
#include "model/text_util.h"
#include "source/source_module.h"

namespace model {
namespace {

using K = TCodeReferenceKind;
using source::TUsesStatus;

// The usual Windows API routines that write into a caller's buffer.
const std::vector<TBufferFunc> kBufferFuncs = {
    {"DragQueryFile", 2, 3},          {"ExpandEnvironmentStrings", 1, 2},
    {"FormatMessage", 4, 5},          {"GetClassName", 1, 2},
    {"GetComputerName", 0, 1},        {"GetCurrentDirectory", 1, 0},
    {"GetDateFormat", 4, 5},          {"GetDlgItemText", 2, 3},
    {"GetEnvironmentVariable", 1, 2}, {"GetFullPathName", 2, 1},
    {"GetKeyNameText", 1, 2},         {"GetLocaleInfo", 2, 3},
    {"GetLogicalDriveStrings", 1, 0}, {"GetLongPathName", 1, 2},
    {"GetModuleBaseName", 2, 3},      {"GetModuleFileName", 1, 2},
    {"GetModuleFileNameEx", 2, 3},    {"GetPrivateProfileString", 3, 4},
    {"GetShortPathName", 1, 2},       {"GetSystemDirectory", 0, 1},
    {"GetSystemWindowsDirectory", 0, 1}, {"GetTempFileName", 3, -1},
    {"GetTempPath", 1, 0},            {"GetTimeFormat", 4, 5},
    {"GetUserName", 0, 1},            {"GetVolumeInformation", 1, 2},
    {"GetWindowText", 1, 2},          {"GetWindowsDirectory", 0, 1},
    {"InternetReadFile", 1, 2},       {"LoadString", 2, 3},
    {"MultiByteToWideChar", 4, 5},    {"ReadFile", 1, 2},
    {"RegEnumKeyEx", 2, 3},           {"RegEnumValue", 2, 3},
    {"RegQueryValueEx", 4, 5},        {"SHGetFolderPath", 4, -1},
    {"SHGetSpecialFolderPath", 1, -1}, {"WideCharToMultiByte", 4, 5},
    {"recv", 1, 2},
};

// Through a class reference (C.Create with C: class of TFoo) a method
// that is not virtual is bound when compiled: one TFoo inherits from an
// ancestor (TObject.Create) is that very method, whatever class C holds,
// never a same-named method of another class. So is one of System's
// classes reached through TClass (class of TObject): C.Create is
// TObject.Create, none of the project's constructors named Create.
bool BoundWhenCompiled(const TAbsBaseElement& member, const TAbsBaseElement& through) {
  const TPascalType* owner = member.GetOwnerType();
  if (!owner || !member.IsSubprog() || member.IsVirtualOrDynamic() || member.IsOverridingMethod()) return false;
  if (member.IsPredefined()) return true;
  const TPascalType* ref = AsType(&through);
  ref = FollowAliases(ref ? ref : through.GetTypeElement());
  const TPascalType* target = ref ? FollowAliases(ref->GetTypeElement()) : nullptr;
  return target && target != owner && TPascalType::InheritsFrom(target, owner);
}

}  // namespace

const std::vector<TBufferFunc>& InitializeBufferFuncs() { return kBufferFuncs; }

namespace {
// Per lower-case first letter, bit n set when a routine of the table, or
// its A or W form, is n characters long: most names are rejected by it.
struct TBufferFuncLengths {
  std::uint64_t by_letter[26] = {};
  TBufferFuncLengths() {
    for (const auto& f : kBufferFuncs) {
      const int letter = LowerChar(f.Name[0]) - 'a';
      by_letter[letter] |= (std::uint64_t{1} << f.Name.size()) | (std::uint64_t{1} << (f.Name.size() + 1));
    }
  }
  bool MayName(std::string_view name) const {
    if (name.empty() || name.size() > 63) return false;
    const int letter = LowerChar(name[0]) - 'a';
    return letter >= 0 && letter < 26 && ((by_letter[letter] >> name.size()) & 1u);
  }
};
}  // namespace

const TBufferFunc* FindBufferFunc(std::string_view name) {
  static const TBufferFuncLengths lengths;
  if (!lengths.MayName(name)) return nullptr;
  for (int pass = 0; pass < 2; ++pass) {
    for (const auto& f : kBufferFuncs)
      if (SameTextNoCase(f.Name, name)) return &f;
    // GetModuleFileNameA / GetWindowTextW name the same routine.
    if (pass == 0 && name.size() > 1 && (LowerChar(name.back()) == 'a' || LowerChar(name.back()) == 'w'))
      name.remove_suffix(1);
    else
      break;
  }
  return nullptr;
}

int ParamTypeToKind(int param_kind) {
  auto kind = [](TCodeReferenceKind k) { return static_cast<int>(k); };
  switch (param_kind) {
    case Code(TParamKind::kVal): return kind(K::kValueArgument);
    case Code(TParamKind::kConst):
    case Code(TParamKind::kUntypedConst): return kind(K::kConstArgument);
    case Code(TParamKind::kVar):
    case Code(TParamKind::kUntypedVar): return kind(K::kVarArgument);
    case Code(TParamKind::kOut):
    case Code(TParamKind::kUntypedOut): return kind(K::kOutArgument);
    default: return kind(K::kUnknownParamArgument);
  }
}

TCodeReferenceKinds CheckComplementKind(TCodeReferenceKinds kinds, int param_kind) {
  switch (param_kind) {
    case Code(TParamKind::kVar):
    case Code(TParamKind::kUntypedVar):  // the routine may read and change the argument
      kinds.Include(K::kRead);
      kinds.Include(K::kSet);
      break;
    case Code(TParamKind::kOut):
    case Code(TParamKind::kUntypedOut):  // only written
      kinds.Exclude(K::kRead);
      kinds.Include(K::kSet);
      break;
    case Code(TParamKind::kVal):
    case Code(TParamKind::kConst):
    case Code(TParamKind::kUntypedConst):  // value and const: only read
      kinds.Exclude(K::kSet);
      kinds.Include(K::kRead);
      break;
    default:
      break;
  }
  return kinds;
}

TRefRegistrator::TRefRegistrator(TParserContext& context, TModuleUsage* usage, TCodeStructures* structures,
                                 bool reported, int module_index, TOverloadCallsStack* overload_calls,
                                 TAllSourceObjects* source_objects)
    : context_(context),
      usage_(usage),
      structures_(structures),
      reported_(reported),
      module_index_(module_index),
      overload_calls_(overload_calls),
      source_objects_(source_objects) {}

void TRefRegistrator::NoteOtherCase(TCodeLocation location, TAbsBaseElement* element, std::string_view text) {
  structures_->BadCaseElements.Add(element, location, std::string(text));
}

// Inline into the Register calls: one call per reference.
[[gnu::always_inline]] inline int TRefRegistrator::Add(TCodeLocation location, TAbsBaseElement* element, TCodeReferenceKinds kinds,
                         std::string_view text) {
  // The editor finds a used identifier by its place, as a declared one.
  if (source_objects_) source_objects_->Add(element, location);
  NoteLetterCase(location, element, text);
  NoteModuleUse(element->GetModuleIndex());
  // A set that a branch or a loop may skip gives no value later code can
  // count on.
  if (kinds.Has(K::kSet) && (context_.InIfOrCase() || context_.InLoop())) kinds.Include(K::kInConditional);
  // A name not found through the with's object may still be its member.
  if (context_.OpenWithDepth > 0 && !kinds.Has(K::kOtherObjectMember)) kinds.Include(K::kInOpenWith);
  if (flow_ && flow_->Active())
    flow_->Note(element, kinds, location, context_.HasStatementState(TStatementState::kAssignmentTarget),
                context_.WithDepth > 0);
  if (element->IsProperty()) NoteRepublishedUse(static_cast<const TPascalProperty*>(element), location, kinds);
  return element->AddReference(location, kinds);
}

void TRefRegistrator::NoteRepublishedUse(const TPascalProperty* property, TCodeLocation location,
                                         TCodeReferenceKinds kinds) {
  // A use of a republished property (property OnClick; in a descendant) is
  // one of the property it republishes, up the redeclarations.
  int depth = 0;
  for (TPascalProperty* p = property->GetRepublished(); p && depth < kMaxChainLength; p = p->GetRepublished(), ++depth)
    p->AddReference(location, kinds);
}

int TRefRegistrator::RegisterRead(TCodeLocation location, TAbsBaseElement* element, TCodeReferenceKinds kinds,
                                  const TAbsBaseElement* current_element, std::string_view text) {
  if (!element) return -1;
  if (overload_calls_ && element->IsOverload()) {
    if (TAbsSubprog* sub = AsSubprog(element)) {
      TOverloadCall& call = overload_calls_->Push(sub, context_.GetCurrentSubprogram());
      call.Location = location;
      NoteModuleUse(element->GetModuleIndex());
      return -1;
    }
  }
  kinds.Include(K::kRead);
  if (current_element && current_element->GetTypeKind() == Code(TPasTypeKind::kClassRef) &&
      !BoundWhenCompiled(*element, *current_element))
    kinds.Include(K::kViaClassReference);
  return Add(location, element, kinds, text);
}

int TRefRegistrator::RegisterImplicitRead(TCodeLocation location, TAbsBaseElement* element) {
  if (!element) return -1;
  return Add(location, element, {K::kRead}, {});
}

int TRefRegistrator::RegisterWrite(TCodeLocation location, TAbsBaseElement* element, TCodeReferenceKinds kinds,
                                   std::string_view text) {
  if (!element) return -1;
  kinds.Include(K::kSet);
  if (TAbsSubprog* sub = AsSubprog(element); sub && sub->GetResultElement()) {
    // "Foo := x" inside function Foo sets its result: of the innermost
    // enclosing Foo, which the name's lookup need not give when Foo is
    // overloaded.
    if (sub->IsOverload()) {
      int depth = 0;
      for (TAbsBaseElement* e = context_.GetCurrentSubprogram(); e && depth < kMaxChainLength;
           e = e->GetEnclosing(), ++depth) {
        TAbsSubprog* own = AsSubprog(e);
        if (own && own != sub && own->IsOverload() && own->GetNameId() == sub->GetNameId() &&
            own->GetResultElement()) {
          sub = own;
          break;
        }
        if (own == sub) break;
      }
    }
    NoteLetterCase(location, element, text);
    if (context_.InIfOrCase() || context_.InLoop()) kinds.Include(K::kInConditional);
    return sub->GetResultElement()->AddReference(location, kinds);
  }
  return Add(location, element, kinds, text);
}

int TRefRegistrator::RegisterArgument(TCodeLocation location, TAbsBaseElement* element, int arg_index,
                                      std::string_view text, const TPascalParameter* parameter,
                                      TCodeReferenceKinds extra) {
  if (!element) return -1;
  TCodeReferenceKinds kinds = extra;
  if (!parameter) {
    kinds.Include(K::kUnknownParamArgument);
    return Add(location, element, kinds, text);
  }
  const int param_kind = parameter->GetParamKind();
  kinds.Include(ParamTypeToKind(param_kind));
  if (const TAbsBaseElement* routine = parameter->GetEnclosing()) {
    const TBufferFunc* f = BufferFuncOf(routine->GetNameId());
    if (f && f->BufferArg == arg_index) kinds.Include(K::kOutArgument);
  }
  kinds = CheckComplementKind(kinds, param_kind);
  return Add(location, element, kinds, text);
}

const TBufferFunc* TRefRegistrator::BufferFuncOf(int name_id) {
  auto [at, added] = buffer_funcs_.try_emplace(name_id, nullptr);
  if (added) at->second = FindBufferFunc(TextOfId(name_id));
  return at->second;
}

int TRefRegistrator::RegisterTypeReference(TCodeLocation location, TPascalType* type) {
  if (!type) return -1;
  return Add(location, type, TCodeReferenceKinds{K::kRead}, {});
}

void TRefRegistrator::RegisterImplementation(TCodeLocation location, TAbsSubprog* subprog) {
  if (!subprog) return;
  subprog->SetImplemented(true);
  subprog->SetImplementationLine(location.Line);
  if (source_objects_) source_objects_->Add(subprog, location);
}

void TRefRegistrator::RegisterDeclaration(TCodeLocation location, TAbsBaseElement* element) {
  if (!element) return;
  element->SetLocation(location);
  if (source_objects_) source_objects_->Add(element, location);
}

void TRefRegistrator::NoteDeclaration(TAbsBaseElement* element, TCodeLocation location) {
  if (source_objects_ && element && source::ValidLocation(location)) source_objects_->Add(element, location);
}

void TRefRegistrator::MarkModuleUse(int module_index) {
  const bool from_interface = context_.GetSection() == TModuleSection::kInterface;
  auto mark = [&](const std::vector<int>& units, std::vector<int>& status, int value) {
    for (std::size_t i = 0; i < units.size(); ++i) {
      if (units[i] != module_index) continue;
      if (status.size() < units.size()) status.resize(units.size(), Code(TUsesStatus::kUnreferenced));
      // A use from the interface part outranks one from the implementation.
      if (status[i] == Code(TUsesStatus::kUnreferenced) || value == Code(TUsesStatus::kInterface)) status[i] = value;
      return true;
    }
    return false;
  };
  const TUsesStatus use = from_interface ? TUsesStatus::kInterface : TUsesStatus::kImplementation;
  if (!mark(usage_->InterfaceUnits, usage_->InterfaceUsage, Code(use)))
    mark(usage_->ImplementationUnits, usage_->ImplementationUsage, Code(TUsesStatus::kImplementation));
}

}  // namespace model
