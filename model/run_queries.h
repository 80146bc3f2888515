// Queries over the elements of a whole run that the reports and the parser
// share: kind texts, location texts, code excerpts, type tests, ancestor
// walks and the per-report marks. None of them changes the model except the
// Reset...Flags routines, which clear the report marks.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "model/code_elements.h"
#include "model/identifier_lists.h"

namespace model {

// Kind text for reports ("Func, Method", "Constructor", "Class Field" ...).
std::string KindStr(const TAbsElement* element);
// FM, F, PM, P, C, D, MB, UI or UF ("" for a non-subprogram).
std::string SubProgTypeStr(const TAbsElement* subprog);
// "Unit1\TForm1\Save (12)": module, enclosing subprograms or owner types,
// the name, and the line when line >= 0.
std::string SubProgLocationStr(const TAbsElement* element, std::int32_t line);
// The same path without the line, appended to out (nothing for nullptr).
void AppendSubProgPath(std::string& out, const TAbsElement* element);
// The same with the element's module name already taken (GetModuleName).
void AppendSubProgPath(std::string& out, const TAbsElement* element, std::string_view module_name);

// Source lines of modules, as the source layer gives them.
class ILineTextSource {
 public:
  virtual ~ILineTextSource() = default;
  // Text of an expanded line; throws or returns nullopt when it cannot be read.
  virtual std::optional<std::string> LineText(int module_index, std::int32_t line) const = 0;
  // 1-based line number of the expanded line in its file.
  virtual std::int32_t FileLineNumber(int module_index, std::int32_t line) const = 0;
};
// The lines from..to (expanded indexes): number left-aligned in six
// characters, text, CR LF; with_ellipsis frames the text with "..." lines.
// A line that cannot be read ends the text there.
std::string GetCodeLines(const ILineTextSource& source, int module_index, std::int32_t from_line,
                         std::int32_t to_line, bool with_ellipsis);
// "...", the location's line with up to ten lines before it, "...".
std::string GetErrorLines(const ILineTextSource& source, TCodeLocation location);

// Name of a byte-order mark given as its bytes ("" is ANSI).
std::string MarkerToName(std::string_view marker);
// The exclusion folders as one ";" text; a folder ending in "<+>" includes
// its subfolders and is written "folder (and subfolders)".
std::string FixExcludeDirs(const std::vector<std::string>& folders);

// a descends from b (or is b).
bool IsDescendant(const TPascalType* a, const TPascalType* b);
// A value of kind b can be assigned to a variable of kind a.
bool IsAssignableTypes(int kind_a, int kind_b);
// The typed element's kind is 26, 27 or 28.
bool IsPointerType(const TAbsElement* element);
// The value lies outside the range of an integer type kind (17..24).
bool ValueOutOfRange(int type_kind, std::int64_t value);
// A class whose name begins with "Co" and that has a class method "Create"
// in method_functions.
bool IsCoClass(const TPascalType* type, const TIdList& method_functions);
// The interface method or property that a class member implements (by
// name, through the class's and its ancestors' interfaces); nullptr when none.
TAbsBaseElement* FindMappedInterfaceMethod(const TAbsBaseElement* member);
TAbsBaseElement* FindMappedInterfaceProp(const TAbsBaseElement* member);
// Same-named elements of list whose owner is an ancestor (searching back
// from start_index - 1) or a descendant (forward from start_index + 1) of
// the element's owner.
void GetSameNameInAncestors(const TAbsBaseElement* element, std::vector<TAbsBaseElement*>& out, const TIdList& list,
                            int start_index);
void GetSameNameInDescendants(const TAbsBaseElement* element, std::vector<TAbsBaseElement*>& out,
                              const TIdList& list, int start_index);
// The ancestor method is virtual, dynamic or overriding and method overrides
// it (bp7: the Borland Pascal 7 target, where virtual or dynamic overrides).
bool MethodIsOverridden(const TAbsBaseElement* method, const TAbsBaseElement* ancestor_method, bool bp7 = false);
// The type and its ancestors, nearest first.
void LoadAncestorClasses(const TPascalType* type, std::vector<const TPascalType*>& list);
// The member under member's name id in the first type from start_index on
// that holds it, and that type; nullptr when none.
TAbsBaseElement* MemberExistsInAncestors(const TAbsBaseElement* member, const std::vector<const TPascalType*>& types,
                                         int start_index, const TPascalType*& owner_type);
// Two same-named elements visible in overlapping scopes.
bool InOverlappingScope(const TAbsBaseElement* a, const TAbsBaseElement* b);
// Qualifies as never used (no uses; interface implementations, form-file
// names, event handlers and their parameters, overriding and external
// routines excluded).
bool IsNeverUsed(const TAbsBaseElement* element, bool bp7 = false);
// A member of a published section, or of the default section of a class
// with run-time type information ({$M+}, TPersistent and its descendants).
bool IsPublishedMember(const TAbsBaseElement* member);
// A method of a class whose interface list names an interface the run never
// saw, or one descended from such an interface: it may implement a method of it.
bool MayImplementUnknownInterface(const TAbsBaseElement* method);

// A local element of a method named like a field, method, constructor,
// destructor, property or operator of the method's class or its ancestors.
bool ShadowsClassMember(const TAbsBaseElement* element);
// A local element named like a variable, type, constant, label, parameter,
// procedure or function of an outer scope (enclosing routines' parameters
// and the module's declarations).
bool ShadowsOuterIdentifier(const TAbsBaseElement* element);
// A class with a member named in a form file.
bool IsClassWithFormRef(const TPascalType* type);

TModule* GetModuleByModIndex(const TIdentifierLists& lists, int module_index);
// By interned name id / by display name ignoring case; nullptr when none.
TAbsElement* SrcModule2ModuleByName(std::string_view module_name, const TIdList& list);
TAbsElement* SrcModule2ModuleByName2(std::string_view module_name, const TIdList& list);
struct TModuleUsage;
// Some interface or implementation uses entry of the module is used (status
// not 0) and names a reported module.
bool CallsAnyReportedModules(const TModuleUsage& usage, const std::function<bool(int module_index)>& is_reported);
bool ModuleHasInitialization(const TModule& module, const TIdentifierLists& lists);
bool ModuleHasFinalization(const TModule& module, const TIdentifierLists& lists);
// Clear the report marks 1, 2 and 3 (and BranchNumber of subprograms).
void ResetModFlags(const TIdentifierLists& lists);
void ResetSubFlags(const TIdentifierLists& lists);
// The root subprograms of the call graph (see the reports), keyed for a sorted list.
void LoadRootSubs(const TIdentifierLists& lists, const std::function<bool(const TAbsElement*)>& is_reported,
                  std::vector<std::pair<std::string, TAbsSubprog*>>& out, bool only_reported, bool not_reverse,
                  bool name_first);

}  // namespace model
