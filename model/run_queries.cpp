#include "model/run_queries.h"

#include <algorithm>
#include <cstdio>
#include <limits>

#include "model/ref_registrator.h"
#include "model/text_util.h"
#include "source/source_module.h"

namespace model {
namespace {

constexpr int kMaxDepth = 4096;

// The line number left-aligned in six characters (longer numbers as they are).
std::string NumberColumn(std::int32_t number) {
  std::string s = std::to_string(number);
  if (s.size() < 6) s.append(6 - s.size(), ' ');
  return s;
}

const TIdListIndex kSubprogLists[] = {TIdListIndex::kProcedures,       TIdListIndex::kFunctions,
                                      TIdListIndex::kMethodProcedures, TIdListIndex::kMethodFunctions,
                                      TIdListIndex::kConstructors,     TIdListIndex::kDestructors,
                                      TIdListIndex::kOperators};

}  // namespace

std::string KindStr(const TAbsElement* element) {
  if (!element) return "";
  const auto* b = AsBase(element);
  switch (element->GetClass()) {
    case TElementClass::kModule:
      switch (static_cast<const TModule*>(element)->GetKind()) {
        case Code(TModuleKind::kProgram): return "Program";
        case Code(TModuleKind::kPackage): return "Package";
        case Code(TModuleKind::kLibrary): return "Library";
        default: return "Unit";
      }
    case TElementClass::kModuleBlock: {
      const auto* mb = static_cast<const TModuleBlock*>(element);
      return mb->IsInitialization() ? "Initialization" : mb->IsFinalization() ? "Finalization" : "Main Block";
    }
    case TElementClass::kLabel: return "Label";
    case TElementClass::kType: return "Type";
    case TElementClass::kVariable: return b->IsThreadvar() ? "Threadvar" : "Variable";
    case TElementClass::kField:
    case TElementClass::kFieldInstance: return b->HasFlag(TElementFlag::kClassField) ? "Class Field" : "Field";
    case TElementClass::kProperty:
    case TElementClass::kPropertyInstance:
      return b->HasFlag(TElementFlag::kClassProperty) ? "Class Property" : "Property";
    case TElementClass::kParameter: return "Parameter";
    case TElementClass::kConstant:
      return b->IsResourceString() ? "Resourcestring" : b->IsTypedConst() ? "Typed Constant" : "Constant";
    case TElementClass::kFunction: return "Function";
    case TElementClass::kProcedure: return "Procedure";
    case TElementClass::kConstructor: return "Constructor";
    case TElementClass::kDestructor: return "Destructor";
    case TElementClass::kStrucFunction: return b->IsClassMethod() ? "Class Func, Method" : "Func, Method";
    case TElementClass::kStrucProcedure: return b->IsClassMethod() ? "Class Proc, Method" : "Proc, Method";
    case TElementClass::kOperator: return "Operator";
    case TElementClass::kDfmObject: return "Form Object";
  }
  return "";
}

std::string SubProgTypeStr(const TAbsElement* subprog) {
  if (!subprog) return "";
  switch (subprog->GetClass()) {
    case TElementClass::kStrucFunction:
    case TElementClass::kOperator: return "FM";
    case TElementClass::kFunction: return "F";
    case TElementClass::kStrucProcedure: return "PM";
    case TElementClass::kProcedure: return "P";
    case TElementClass::kConstructor: return "C";
    case TElementClass::kDestructor: return "D";
    case TElementClass::kModuleBlock: {
      const auto* mb = static_cast<const TModuleBlock*>(subprog);
      return mb->IsInitialization() ? "UI" : mb->IsFinalization() ? "UF" : "MB";
    }
    default: return "";
  }
}

void AppendSubProgPath(std::string& out, const TAbsElement* element) {
  if (element) AppendSubProgPath(out, element, element->GetModuleName());
}

void AppendSubProgPath(std::string& out, const TAbsElement* element, std::string_view module_name) {
  if (!element) return;
  // The chain outward (a method's owner type, a nested routine's enclosing
  // routine), written innermost last; kept per thread so that a path makes
  // no list of its own.
  thread_local std::vector<const TAbsElement*> chain;
  chain.clear();
  chain.push_back(element);
  const TAbsBaseElement* b = AsBase(element);
  const TAbsBaseElement* outer = b ? (b->GetOwnerType() && !b->IsType() ? b->GetOwnerType() : b->GetEnclosing()) : nullptr;
  for (int depth = 0; outer && depth < kMaxDepth; ++depth) {
    chain.push_back(outer);
    outer = outer->GetOwnerType() && !outer->IsType() ? outer->GetOwnerType() : outer->GetEnclosing();
  }
  const std::size_t start = out.size();
  out += module_name;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    if (out.size() != start) out += '\\';
    (*it)->AppendPathNameTo(out);
  }
}

std::string SubProgLocationStr(const TAbsElement* element, std::int32_t line) {
  std::string text;
  if (!element) return text;
  AppendSubProgPath(text, element);
  if (line >= 0) text += " (" + std::to_string(line) + ")";
  return text;
}

std::string GetCodeLines(const ILineTextSource& source, int module_index, std::int32_t from_line,
                         std::int32_t to_line, bool with_ellipsis) {
  std::string text;
  if (with_ellipsis) text += "...\r\n";
  for (std::int32_t line = from_line; line <= to_line; ++line) {
    try {
      std::optional<std::string> t = source.LineText(module_index, line);
      if (!t) break;
      text += NumberColumn(source.FileLineNumber(module_index, line)) + *t + "\r\n";
    } catch (const std::exception&) {
      break;  // the excerpt ends at a line that cannot be read
    }
  }
  if (with_ellipsis) text += "...";
  return text;
}

std::string GetErrorLines(const ILineTextSource& source, TCodeLocation location) {
  const std::int32_t from = std::max<std::int32_t>(0, location.Line - 10);
  return GetCodeLines(source, location.Module, from, location.Line, true);
}

std::string MarkerToName(std::string_view m) {
  auto is = [&](std::initializer_list<unsigned char> bytes) {
    if (m.size() != bytes.size()) return false;
    std::size_t i = 0;
    for (unsigned char b : bytes)
      if (static_cast<unsigned char>(m[i++]) != b) return false;
    return true;
  };
  if (m.empty()) return "ANSI";
  if (is({0xEF, 0xBB, 0xBF})) return "UTF8";
  if (is({0xFF, 0xFE})) return "Little Endian UCS-2";
  if (is({0xFE, 0xFF})) return "Big Endian UCS-2";
  if (is({0xFF, 0xFE, 0x00, 0x00})) return "Little Endian UCS-4";
  if (is({0x00, 0x00, 0xFE, 0xFF})) return "Big Endian UCS-4";
  std::string bytes;
  for (char c : m) {
    char buf[4];
    std::snprintf(buf, sizeof buf, "%02X", static_cast<unsigned char>(c));
    if (!bytes.empty()) bytes += ' ';
    bytes += buf;
  }
  return "Unknown (" + bytes + ")";
}

std::string FixExcludeDirs(const std::vector<std::string>& folders) {
  std::string text;
  for (const auto& f : folders) {
    if (!text.empty()) text += ';';
    if (f.size() >= 3 && f.compare(f.size() - 3, 3, "<+>") == 0)
      text += f.substr(0, f.size() - 3) + " (and subfolders)";
    else
      text += f;
  }
  return text;
}

bool IsDescendant(const TPascalType* a, const TPascalType* b) { return a && b && TPascalType::InheritsFrom(a, b); }

bool IsAssignableTypes(int a, int b) {
  using T = TPasTypeKind;
  auto is = [](int k, T kind) { return k == Code(kind); };
  auto in = [](int k, std::initializer_list<T> set) {
    return std::any_of(set.begin(), set.end(), [k](T kind) { return k == Code(kind); });
  };
  if (a == b || is(a, T::kSimple) || is(b, T::kSimple) || is(a, T::kUntyped) || is(b, T::kUntyped)) return true;
  const bool int_a = IsIntegerTypeKind(a) || is(a, T::kSubrange), int_b = IsIntegerTypeKind(b) || is(b, T::kSubrange);
  if (int_a && int_b) return true;
  if (is(a, T::kFloat) && int_b) return true;  // integers widen to floats, not back
  const std::initializer_list<T> strings = {T::kAnsiString, T::kShortString, T::kUnicodeString, T::kWideString};
  const std::initializer_list<T> chars = {T::kAnsiChar, T::kWideChar};
  if (in(a, strings) && (in(b, strings) || in(b, chars) || in(b, {T::kPAnsiChar, T::kPWideChar}))) return true;
  if (in(a, chars) && in(b, chars)) return true;
  // Variant takes simple values.
  if (is(a, T::kVariant) &&
      !in(b, {T::kClass, T::kClassRef, T::kObject, T::kPointer, T::kProcedural, T::kRecord, T::kStaticArray}))
    return true;
  if (is(b, T::kVariant) && (int_a || is(a, T::kBoolean) || is(a, T::kFloat) || in(a, strings) || in(a, chars) ||
                             is(a, T::kEnumeration)))
    return true;
  // The reference kinds: pointers, classes, class references, interfaces,
  // procedural types and dynamic arrays.
  const std::initializer_list<T> references = {T::kClass, T::kClassRef, T::kInterface, T::kProcedural,
                                               T::kDynamicArray};
  if (IsPointerTypeKind(a) && (IsPointerTypeKind(b) || in(b, references))) return true;
  if (in(a, references) && is(b, T::kPointer)) return true;  // nil
  if (is(a, T::kInterface) && is(b, T::kClass)) return true;  // a class that implements it
  if ((is(a, T::kEnumeration) && is(b, T::kSubrange)) || (is(a, T::kSubrange) && is(b, T::kEnumeration))) return true;
  return false;
}

bool IsPointerType(const TAbsElement* element) {
  const auto* b = AsBase(element);
  return b && IsPointerTypeKind(b->GetTypeKind());
}

bool ValueOutOfRange(int type_kind, std::int64_t v) {
  switch (type_kind) {
    case Code(TPasTypeKind::kShortInt): return v < -128 || v > 127;
    case Code(TPasTypeKind::kSmallInt): return v < -32768 || v > 32767;
    case Code(TPasTypeKind::kInteger):
      return v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max();
    case Code(TPasTypeKind::kByte): return v < 0 || v > 255;
    case Code(TPasTypeKind::kWord): return v < 0 || v > 65535;
    case Code(TPasTypeKind::kCardinal): return v < 0 || v > 4294967295LL;
    case Code(TPasTypeKind::kUInt64): return v < 0;
    default: return false;
  }
}

bool IsCoClass(const TPascalType* type, const TIdList& method_functions) {
  if (!type || !type->IsClassKind()) return false;
  // The interned text keeps the first spelling met: compare without case.
  const std::string& name = TextOfId(type->GetNameId());
  if (name.size() < 2 || (name[0] != 'c' && name[0] != 'C') || (name[1] != 'o' && name[1] != 'O')) return false;
  const int create = FindLowerId("create");
  for (const TAbsElement* e : method_functions) {
    const auto* s = AsSubprog(e);
    if (s && s->GetNameId() == create && s->IsClassMethod() && s->GetOwnerLink() == type) return true;
  }
  return false;
}

namespace {
TAbsBaseElement* FindMapped(const TAbsBaseElement* member, bool want_property) {
  if (!member) return nullptr;
  int depth = 0;
  for (const TPascalType* t = member->GetOwnerType(); t && depth < kMaxDepth; t = t->GetAncestor(), ++depth) {
    if (const auto* intfs = t->GetInterfaces())
      for (const TPascalType* intf : *intfs)
        for (const TPascalType* i = intf; i && depth < kMaxDepth; i = i->GetAncestor(), ++depth)
          if (TAbsBaseElement* m = i->FindMember(member->GetNameId()))
            if ((want_property ? m->IsProperty() : m->IsSubprog()) && m->GetOwnerType() == i) return m;
  }
  return nullptr;
}
}  // namespace

TAbsBaseElement* FindMappedInterfaceMethod(const TAbsBaseElement* member) { return FindMapped(member, false); }
TAbsBaseElement* FindMappedInterfaceProp(const TAbsBaseElement* member) { return FindMapped(member, true); }

void GetSameNameInAncestors(const TAbsBaseElement* element, std::vector<TAbsBaseElement*>& out, const TIdList& list,
                            int start_index) {
  if (!element || !element->GetOwnerType()) return;
  for (int i = std::min(start_index, list.GetCount()) - 1; i >= 0; --i) {
    TAbsBaseElement* e = AsBase(list.GetItem(i));
    if (e && e != element && e->GetNameId() == element->GetNameId() && e->GetOwnerType() &&
        e->GetOwnerType() != element->GetOwnerType() &&
        TPascalType::InheritsFrom(element->GetOwnerType(), e->GetOwnerType()))
      out.push_back(e);
  }
}

void GetSameNameInDescendants(const TAbsBaseElement* element, std::vector<TAbsBaseElement*>& out,
                              const TIdList& list, int start_index) {
  if (!element || !element->GetOwnerType()) return;
  for (int i = std::max(start_index + 1, 0); i < list.GetCount(); ++i) {
    TAbsBaseElement* e = AsBase(list.GetItem(i));
    if (e && e != element && e->GetNameId() == element->GetNameId() && e->GetOwnerType() &&
        e->GetOwnerType() != element->GetOwnerType() &&
        TPascalType::InheritsFrom(e->GetOwnerType(), element->GetOwnerType()))
      out.push_back(e);
  }
}

bool MethodIsOverridden(const TAbsBaseElement* method, const TAbsBaseElement* ancestor_method, bool bp7) {
  if (!method || !ancestor_method) return false;
  const bool overridable = ancestor_method->IsVirtualOrDynamic() || ancestor_method->IsOverridingMethod(bp7);
  return overridable && method->IsOverridingMethod(bp7);
}

void LoadAncestorClasses(const TPascalType* type, std::vector<const TPascalType*>& list) {
  for (int depth = 0; type && depth < kMaxDepth; ++depth) {
    list.push_back(type);
    type = type->GetAncestor();
  }
}

TAbsBaseElement* MemberExistsInAncestors(const TAbsBaseElement* member, const std::vector<const TPascalType*>& types,
                                         int start_index, const TPascalType*& owner_type) {
  owner_type = nullptr;
  if (!member) return nullptr;
  for (std::size_t i = static_cast<std::size_t>(std::max(start_index, 0)); i < types.size(); ++i) {
    const TPascalType* t = types[i];
    TAbsBaseElement* m = nullptr;
    if (t->GetMembers()) m = t->GetMembers()->Find(member->GetNameId());
    if (!m && t->GetClassMembers()) m = t->GetClassMembers()->Find(member->GetNameId());
    if (m) {
      owner_type = t;
      return m;
    }
  }
  return nullptr;
}

bool InOverlappingScope(const TAbsBaseElement* a, const TAbsBaseElement* b) {
  if (!a || !b || a == b) return false;
  // A class member and a member of the same type or an ancestor of it.
  if (a->GetOwnerType() && b->GetOwnerType())
    return TPascalType::InheritsFrom(a->GetOwnerType(), b->GetOwnerType()) ||
           TPascalType::InheritsFrom(b->GetOwnerType(), a->GetOwnerType());
  if (a->GetModuleIndex() != b->GetModuleIndex())
    return a->IsInterfaced() || b->IsInterfaced();  // one unit uses the other's interface
  // Same module: one declaration's scope encloses the other's.
  auto encloses = [](const TAbsBaseElement* outer_scope, const TAbsBaseElement* e) {
    for (int depth = 0; e && depth < kMaxDepth; ++depth) {
      if (e == outer_scope) return true;
      e = e->GetEnclosing();
    }
    return outer_scope == nullptr;
  };
  return encloses(a->GetEnclosing(), b) || encloses(b->GetEnclosing(), a);
}

namespace {
bool IsInterfaceKind(int kind) {
  return kind == Code(TPasTypeKind::kInterface) || kind == Code(TPasTypeKind::kForwardInterface) ||
         kind == Code(TPasTypeKind::kDispinterface) || kind == Code(TPasTypeKind::kForwardDispinterface);
}

bool IsInterfaceMember(const TAbsBaseElement* e) {
  const TPascalType* owner = e->GetOwnerType();
  return owner && IsInterfaceKind(owner->GetTypeKind());
}

// A type named but never declared in the run (its unit was not found).
bool IsUnknownType(const TPascalType* type) {
  return type->GetTypeKind() == Code(TPasTypeKind::kSimple) && !type->IsPredefined() && !type->IsDeclaredInProject();
}
// A routine handed on as a value (to an event, a procedural variable or
// parameter) has its parameter list fixed by that type.
bool UsedAsValue(const TAbsBaseElement* routine) { return routine->HasFlag(TElementFlag::kEventHandler); }

// A parameter is used or not only in a body: external, abstract and
// interface routines, procedural types and routines whose body lies in no
// parsed code have none.
bool ParameterWithoutBody(const TAbsBaseElement* parameter) {
  const TAbsSubprog* routine = AsSubprog(parameter->GetEnclosing());
  if (!routine) return true;
  if (routine->IsExternal() || routine->IsAbstract()) return true;
  if (IsInterfaceMember(routine)) return true;
  return !routine->IsImplemented() && routine->GetBodyLocation().Line < 0;
}

// A virtual method's parameters are shared with its overrides, an interface
// method's with its implementations: one body not using one says nothing.
bool ParameterOfSharedSignature(const TAbsBaseElement* parameter) {
  const TAbsSubprog* routine = AsSubprog(parameter->GetEnclosing());
  if (!routine) return false;
  return routine->IsVirtualOrDynamic() || routine->HasDirective(TElementDirective::kOverride) ||
         routine->HasFlag(TElementFlag::kImplementsInterface) || FindMappedInterfaceMethod(routine) != nullptr ||
         MayImplementUnknownInterface(routine);
}

// An event handler: a method named in a form file, handed on as a value, or
// published; or one whose first parameter is Sender, unless the code only
// calls it. It is called through its event, which the code need not name,
// and its parameters are fixed by the event's type; a method called
// directly is an ordinary one, whatever its parameters are named.
bool IsEventHandlerMethod(const TAbsBaseElement* element) {
  const TAbsSubprog* routine = AsSubprog(element);
  if (!routine || !routine->GetOwnerType()) return false;
  if (routine->HasFlag(TElementFlag::kFormFileReferenced) || UsedAsValue(routine)) return true;
  const int sender = FindLowerId("sender");  // the name table is the run's
  if (sender < 0 || routine->GetParamCount() == 0 || routine->GetParam(0)->GetNameId() != sender) return false;
  return !routine->IsReferenced() || IsPublishedMember(routine);
}

bool ParameterOfEventHandler(const TAbsBaseElement* parameter) {
  return IsEventHandlerMethod(parameter->GetEnclosing());
}

}  // namespace

namespace {
// A field before any visibility word of a form whose form file was read:
// a component, which streaming finds only when the form file names it.
bool IsUnstreamedComponentField(const TAbsBaseElement* e) {
  if (!e->IsField() || e->GetVisibilityCode() != Code(TVisibilityCode::kPublicPublished)) return false;
  return IsClassWithFormRef(e->GetOwnerType());
}
}  // namespace

bool IsPublishedMember(const TAbsBaseElement* member) {
  if (!member) return false;
  const int visibility = member->GetVisibilityCode();
  if (visibility == Code(TVisibilityCode::kPublished)) return true;
  if (visibility != Code(TVisibilityCode::kPublicPublished)) return false;
  const TPascalType* owner = member->GetOwnerType();
  if (!owner) return false;
  if (owner->HasDirective(TElementDirective::kTypeInfo)) return true;
  // An ancestor of a unit the run did not find may have been compiled with
  // {$M+} (a test framework's test case, a VCL class): the members before any
  // visibility word may then be published, found by name at run time. A class
  // variable never is.
  if (member->HasFlag(TElementFlag::kClassField)) return false;
  int depth = 0;
  for (const TPascalType* a = owner->GetAncestor(); a && a != owner && depth < kMaxDepth; a = a->GetAncestor(), ++depth)
    if (IsUnknownType(a->AliasTarget())) return true;
  return false;
}

bool MayImplementUnknownInterface(const TAbsBaseElement* method) {
  if (!method || !method->IsSubprog() || method->IsConstructor() || method->IsDestructor() ||
      method->IsClassMethod())
    return false;
  // Only the class that lists an interface maps its methods: a descendant's
  // new method implements none of them (an override is left out anyway).
  const TPascalType* owner = method->GetOwnerType();
  if (!owner || !owner->IsClassKind()) return false;
  const auto* intfs = owner->GetInterfaces();
  if (!intfs) return false;
  int depth = 0;
  for (const TPascalType* intf : *intfs)
    for (const TPascalType* i = intf; i && depth < kMaxDepth; i = i->GetAncestor(), ++depth)
      if (IsUnknownType(i->AliasTarget())) return true;
  return false;
}

bool IsNeverUsed(const TAbsBaseElement* e, bool bp7) {
  if (!e || e->IsReferenced()) return false;
  if (e->HasFlag(TElementFlag::kImplementsInterface) || e->HasFlag(TElementFlag::kFormFileReferenced) ||
      e->HasFlag(TElementFlag::kEventHandler) || e->IsExternal() || e->IsOverridingMethod(bp7))
    return false;
  // An abstract method's calls are not kept (they reach its overrides); a
  // published member is found by name at run time (streaming, test runners);
  // an interface member is a contract that code outside the run may use.
  if (e->IsSubprog() && e->IsAbstract()) return false;
  // A message method is called by its message number (Dispatch), never by name.
  if (e->IsSubprog() && e->HasDirective(TElementDirective::kMessage)) return false;
  // A class constructor or destructor runs by itself, before the unit's
  // initialization and after its finalization; no code calls it.
  if ((e->IsConstructor() || e->IsDestructor()) && e->IsClassMethod()) return false;
  if ((IsPublishedMember(e) && !IsUnstreamedComponentField(e)) || IsEventHandlerMethod(e)) return false;
  if (IsInterfaceMember(e)) return false;
  if (e->IsParameter() && e->GetEnclosing() && e->GetEnclosing()->HasFlag(TElementFlag::kEventHandler)) return false;
  // An asm body reaches its parameters where the calling convention puts
  // them (EAX, EDX, ECX, the stack), without naming them.
  if (e->IsParameter() && e->GetEnclosing() && e->GetEnclosing()->HasDirective(TElementDirective::kAsmBody))
    return false;
  if (e->IsParameter() &&
      (ParameterWithoutBody(e) || ParameterOfEventHandler(e) || ParameterOfSharedSignature(e)))
    return false;
  // Operators are used through expressions, which are not resolved to them.
  if (e->GetClass() == TElementClass::kOperator) return false;
  // A value of an enumerated type cannot go without changing the others'
  // ordinal values; the type is used wherever one of its values is.
  if (e->HasFlag(TElementFlag::kEnumValue)) return false;
  if (const TPascalType* type = AsType(e)) {
    if (const auto* values = type->GetEnumConstants())
      for (const TAbsPascalVariable* value : *values)
        if (value->IsReferenced()) return false;
    // A helper is never named where it is used: its members are. An
    // operator it adds (class function &&op_Implicit) is used through
    // expressions, which are not resolved to it.
    if (type->GetHelpedType()) {
      bool member_used = false;
      auto note = [&](int, const TAbsBaseElement* m) {
        member_used = member_used || (m && (m->IsReferenced() || m->IsOperator()));
      };
      if (const TMembersDictionary* members = type->GetMembers()) members->ForEach(note);
      if (const TMembersDictionary* members = type->GetClassMembers()) members->ForEach(note);
      if (member_used) return false;
    }
  }
  return !FindMappedInterfaceMethod(e) && !MayImplementUnknownInterface(e);
}

namespace {
// The method a local element belongs to (walking out through nested routines).
const TAbsSubprog* EnclosingMethod(const TAbsBaseElement* e) {
  int depth = 0;
  for (const TAbsBaseElement* s = e->GetEnclosing(); s && depth < kMaxDepth; s = s->GetEnclosing(), ++depth) {
    if (s->IsType()) return nullptr;
    if (s->IsSubprog() && s->GetOwnerType()) return static_cast<const TAbsSubprog*>(s);
  }
  return nullptr;
}

bool IsNestedDeclaration(const TAbsBaseElement* e) {
  return e->HasFlag(TElementFlag::kNestedType) || e->HasFlag(TElementFlag::kNestedConstant);
}

// The type or constant of that name nested in a class whose methods enclose
// the element: its method's class (with the ancestors' members) and the
// classes that class is nested in.
const TAbsBaseElement* NestedInScopeOfMethod(const TAbsBaseElement* element, int name_id) {
  const TAbsSubprog* method = EnclosingMethod(element);
  int depth = 0;
  for (const TAbsBaseElement* t = method ? method->GetOwnerType() : nullptr; t && depth < kMaxDepth;
       t = t->GetEnclosing(), ++depth) {
    const TPascalType* type = AsType(t);
    if (!type) break;
    if (const TAbsBaseElement* m = type->FindMember(name_id); m && m != element && IsNestedDeclaration(m)) return m;
  }
  return nullptr;
}
}  // namespace

bool ShadowsClassMember(const TAbsBaseElement* element) {
  if (!element || element->GetScopeCode() != Code(TScopeCode::kLocal)) return false;
  const TAbsSubprog* method = EnclosingMethod(element);
  if (!method) return false;
  // The class's dictionaries hold the ancestors' members too.
  const TAbsBaseElement* m = method->GetOwnerType()->FindMember(element->GetNameId());
  if (!m || m == element) return false;
  return m->IsField() || m->IsSubprog() || m->IsProperty();
}

bool ShadowsOuterIdentifier(const TAbsBaseElement* element) {
  if (!element || element->GetScopeCode() != Code(TScopeCode::kLocal) || !element->GetEnclosing()) return false;
  const int id = element->GetNameId();
  int depth = 0;
  for (const TAbsBaseElement* s = element->GetEnclosing()->GetEnclosing(); s && depth < kMaxDepth;
       s = s->GetEnclosing(), ++depth) {
    if (const TAbsSubprog* sub = AsSubprog(s)) {
      if (sub->GetNameId() == id) return true;
      for (int i = 0; i < sub->GetParamCount(); ++i)
        if (sub->GetParam(i)->GetNameId() == id) return true;
    }
  }
  if (NestedInScopeOfMethod(element, id)) return true;
  if (const TModule* m = ModuleOfIndex(element->GetModuleIndex())) {
    const TAbsBaseElement* outer = m->FindDeclaration(id);
    // A declaration further down the module is not yet visible where the
    // local is declared: it hides nothing.
    const TCodeLocation at = element->GetLocation(), outer_at = outer ? outer->GetLocation() : TCodeLocation{};
    if (outer && outer_at.Module == at.Module && outer_at.Line > at.Line) return false;
    if (!outer || outer == element || outer->IsTypeMember()) return false;
    // A type or constant nested in a class is in scope only in the methods
    // of that class and its descendants (found above); elsewhere it is
    // named TOwner.TInner.
    return !IsNestedDeclaration(outer);
  }
  return false;
}

bool IsClassWithFormRef(const TPascalType* type) {
  if (!type || !type->IsClassKind() || !type->GetMembers()) return false;
  bool found = false;
  type->GetMembers()->ForEach([&](int, TAbsBaseElement* m) {
    // Components and handlers the class's own form file names; a property
    // set in a form file belongs to the component's class.
    if (m->GetOwnerLink() == type && m->HasFlag(TElementFlag::kFormFileReferenced) && !m->IsProperty()) found = true;
  });
  return found;
}

TModule* GetModuleByModIndex(const TIdentifierLists& lists, int module_index) {
  if (!lists.IsCreated()) return nullptr;
  for (TAbsElement* e : lists.Modules())
    if (e && e->IsBaseElement() && static_cast<TAbsBaseElement*>(e)->IsModule() && e->GetModuleIndex() == module_index)
      return static_cast<TModule*>(e);
  return nullptr;
}

TAbsElement* SrcModule2ModuleByName(std::string_view module_name, const TIdList& list) {
  const int id = FindLowerId(module_name);
  if (id < 0) return nullptr;
  for (TAbsElement* e : list)
    if (e && e->GetNameId() == id) return e;
  return nullptr;
}

TAbsElement* SrcModule2ModuleByName2(std::string_view module_name, const TIdList& list) {
  for (TAbsElement* e : list)
    if (e && SameTextNoCase(e->GetName(), module_name)) return e;
  return nullptr;
}

namespace {
bool ModuleHasBlock(const TModule& module, const TIdentifierLists& lists, TElementFlag flag) {
  if (!lists.IsCreated()) return false;
  for (const TAbsElement* e : lists.ModuleBlocks())
    if (e && e->HasFlag(flag) && e->GetModuleIndex() == module.GetModuleIndex()) return true;
  return false;
}
void ClearMarks(TAbsElement* e) {
  e->Flags().Exclude(TElementFlag::kReportMark1);
  e->Flags().Exclude(TElementFlag::kReportMark2);
  e->Flags().Exclude(TElementFlag::kMarked);
}
}  // namespace

bool CallsAnyReportedModules(const TModuleUsage& usage, const std::function<bool(int module_index)>& is_reported) {
  auto any = [&](const std::vector<int>& units, const std::vector<int>& status) {
    for (std::size_t i = 0; i < units.size() && i < status.size(); ++i)
      if (status[i] != source::Code(source::TUsesStatus::kUnreferenced) && units[i] >= 0 && is_reported(units[i]))
        return true;
    return false;
  };
  return any(usage.InterfaceUnits, usage.InterfaceUsage) || any(usage.ImplementationUnits, usage.ImplementationUsage);
}

bool ModuleHasInitialization(const TModule& module, const TIdentifierLists& lists) {
  return ModuleHasBlock(module, lists, TElementFlag::kInitializationBlock);
}
bool ModuleHasFinalization(const TModule& module, const TIdentifierLists& lists) {
  return ModuleHasBlock(module, lists, TElementFlag::kFinalizationBlock);
}

void ResetModFlags(const TIdentifierLists& lists) {
  if (!lists.IsCreated()) return;
  for (TAbsElement* e : lists.Modules())
    if (e) ClearMarks(e);
}

void ResetSubFlags(const TIdentifierLists& lists) {
  if (!lists.IsCreated()) return;
  auto reset = [](TAbsElement* e) {
    if (TAbsSubprog* s = AsSubprog(e)) {
      ClearMarks(s);
      s->BranchNumber = 0;
    }
  };
  for (TAbsElement* e : lists.ModuleBlocks()) reset(e);
  for (TIdListIndex li : kSubprogLists)
    for (TAbsElement* e : lists.Get(li)) reset(e);
}

void LoadRootSubs(const TIdentifierLists& lists, const std::function<bool(const TAbsElement*)>& is_reported,
                  std::vector<std::pair<std::string, TAbsSubprog*>>& out, bool only_reported, bool not_reverse,
                  bool name_first) {
  if (!lists.IsCreated()) return;
  for (TIdListIndex li : kSubprogLists) {
    for (TAbsElement* e : lists.Get(li)) {
      TAbsSubprog* s = AsSubprog(e);
      if (!s || (only_reported && !is_reported(s))) continue;
      bool root;
      if (not_reverse) {
        root = !s->HasCallers() && s->HasCalleeList();
      } else {
        root = s->HasCallers();
        if (root && s->GetCallees())
          for (const TAbsSubprog* c : *s->GetCallees())
            if (is_reported(c)) {
              root = false;
              break;
            }
      }
      if (!root) continue;
      out.emplace_back(name_first ? s->GetQualifiedName() : s->GetName() + "." + s->GetQualifiedName(), s);
    }
  }
}

}  // namespace model
