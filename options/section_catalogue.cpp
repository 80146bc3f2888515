#include "options/section_catalogue.h"

#include <array>
#include <string_view>

#include "options/report_kinds.h"

namespace options {

namespace {

struct TCatalogueKind {
  int kind;
  std::vector<std::string_view> entries;
};

// Control Alignment (kind 45) is made at run time: its second title names a side.
const std::vector<TCatalogueKind>& Catalogue() {
  static const std::vector<TCatalogueKind> catalogue = {
    {3, {
        "Property access in read/write methods (STWA1)",
        "Ambiguous unit references (STWA2)",
        "Subprogram calls itself unconditionally (STWA3)",
        "Index error (STWA4)",
        "Possible bad pointer usage (STWA5)",
        "Possible bad typecast (consider using \"as\" for objects) (STWA6)",
        "For-loop with possible bad condition (STWA7)",
        "Bad parameter usage (same identifier passed for different parameters) (STWA8)",
        "Generic interface has GUID (STWA9)",
        "Out parameter is read before set (STWA10)",
    }},
    {4, {
        "Interfaced identifiers that are used, but not outside of unit (WARN1)",
        "Interfaced class identifiers that are public/published, but not used outside of unit (WARN2)",
        "Variables that are referenced, but never set (WARN3)",
        "Variables that are referenced, but possibly never set (ref/set by unknown subprograms) (WARN4)",
        "Variables that are set, but never referenced (WARN5)",
        "Variables that are set, but possibly never referenced (ref/set by unknown subprograms) (WARN6)",
        "Local variables that are referenced before they are set (WARN7)",
        "Local variables that may be referenced by unknown subprogram before they are set (WARN8)",
        "Var parameters that are used, but never set (WARN9)",
        "Var parameters that are used, but possibly never set (ref/set by unknown subprograms) (WARN10)",
        "Value parameters that are set (WARN11)",
        "Value parameters that are possibly set (ref/set by unknown subprogram) (WARN12)",
        "Interfaces passed as parameters without \"const\" directive (WARN13)",
        "Variables with absolute directive (WARN14)",
        "Constructors/destructors without calls to inherited (WARN15)",
        "Destructors without override directive (WARN16)",
        "Classes with more than one destructor (WARN17)",
        "Function result not set (WARN18)",
        "Recursive subprograms (WARN19)",
        "Dangerous Exit-statements (WARN20)",
        "Dangerous Raise (WARN21)",
        "Dangerous Label-locations inside for-loops (WARN22)",
        "Dangerous Label-locations inside repeat/while-loops (WARN23)",
        "Possible bad object creation (WARN24)",
        "Bad thread-local variables (WARN25)",
        "Instance created of class with abstract methods (WARN26)",
        "Empty begin/end-blocks (WARN27)",
        "Empty case labels (WARN28)",
        "Short-circuited for-statements (WARN29)",
        "Short-circuited if-statements (WARN30)",
        "Short-circuited on-statements (WARN31)",
        "Short-circuited repeat-statements (WARN32)",
        "Short-circuited while-statements (WARN33)",
        "Empty except-block (WARN34)",
        "Empty finally-block (WARN35)",
        "Forward directive in interface (WARN36)",
        "Empty subprogram parameter list (WARN37)",
        "Ambiguous references in with-blocks (WARN38)",
        "Classes without overrides of abstract methods (WARN39)",
        "Local for-loop variables read after loop (WARN40)",
        "Local for-loop variables possibly read after loop (WARN41)",
        "For-loop variables not used in loop (WARN42)",
        "Non-public constructors/destructors (WARN43)",
        "Functions called as procedures (WARN44)",
        "Mismatch property read/write specifiers (WARN45)",
        "Local variables that are set but not later used (WARN46)",
        "Duplicate lines (WARN47)",
        "Duplicate class types in except-block (WARN48)",
        "Redeclared identifiers from System unit (WARN49)",
        "Identifier with same name as keyword/directive (WARN50)",
        "Out parameter is read before set (WARN51)",
        "Possible bad assignment (WARN52)",
        "Mixing interface variables and objects (WARN53)",
        "Set before passed as out parameter (WARN54)",
        "Redeclares ancestor member (WARN55)",
        "Parameter to FreeAndNil is not an object (WARN56)",
        "Enumerated constant missing in case structure (WARN57)",
        "Mixed operator precedence levels (WARN58)",
        "Explicit float comparison (WARN59)",
        "Condition evaluates to constant value (WARN60)",
        "Assigned to itself (WARN61)",
        "Possible orphan event handler (WARN62)",
        "Mismatch parameter value (32/64-bits) (WARN63)",
    }},
    {5, {
        "Missing \"const\" for unmodified string parameter (OPTI1)",
        "Missing \"const\" for unmodified record parameter (OPTI2)",
        "Missing \"const\" for unmodified array parameter (OPTI3)",
        "Array properties that are referenced/set within methods (OPTI4)",
        "Virtual methods (procedures/functions) that are not overridden (OPTI5)",
        "Local subprograms with references to outer local variables (OPTI6)",
        "Subprograms with local subprograms (OPTI7)",
        "Parameter is \"var\", can be changed to \"out\" (OPTI8)",
        "Inlined subprograms not inlined because not yet implemented (OPTI9)",
        "Managed local variable can be declared inline (OPTI10)",
        "Managed local variable is inlined in loop (OPTI11)",
    }},
    {6, {
        "Local objects with unprotected calls to Free (MEMO1)",
        "Non-local objects with unprotected calls to Free (MEMO2)",
        "Objects created in try-structure (MEMO3)",
        "Unbalanced Create/Free (MEMO4)",
        "Local objects that are created more than once without being freed in-between (MEMO5)",
        "Local objects that are referenced before being created (MEMO6)",
        "Local objects that are referenced after being freed (MEMO7)",
    }},
    {7, {
        "Identifiers never used (REDU1)",
        "Local identifiers only used at a lower scope (REDU2)",
        "Local identifiers only used at a lower scope, but in more than one subprogram (REDU3)",
        "Local identifiers that are set and referenced once (REDU4)",
        "Local identifiers that possibly are set and referenced once (REDU5)",
        "Local identifiers that are set more than once without referencing in-between (REDU6)",
        "Local identifiers that possibly are set more than once without referencing in-between (REDU7)",
        "Class fields that are zero-initialized in constructor (REDU8)",
        "Class fields that possibly are zero-initialized in constructor (REDU9)",
        "Local long strings that are initialized to empty string (REDU10)",
        "Local long strings that possibly are initialized to empty strings (REDU11)",
        "Functions called only as procedures (result ignored) (REDU12)",
        "Functions/procedures (methods excluded) only called once (REDU13)",
        "Methods only called once from other method of the same class (REDU14)",
        "Unneeded boolean comparisons (REDU15)",
        "Boolean assignment can be shortened (REDU16)",
        "Fields only used in single method (REDU17)",
        "Consider using interface type (REDU18)",
        "Redundant parentheses (REDU19)",
        "Common subexpression, consider elimination (REDU20)",
        "Default parameter values that can be omitted (REDU21)",
        "Inconsistent conditions (REDU22)",
        "Typecasts that possibly can be omitted (REDU23)",
        "Local identifiers never used (REDU24)",
    }},
    {8, {
        "Ordinary types that do not start with \"T\" (CONV1)",
        "Exception types that do not start with \"E\" (CONV2)",
        "Pointer types that do not start with \"P\" (CONV3)",
        "Interface types that do not start with \"I\" (CONV4)",
        "Class fields that are not declared in the private section (CONV5)",
        "Class fields that are exposed by properties (read/write) but do not start with \"F\" (CONV6)",
        "Properties to method pointers that do not start with \"On/Before/After\" (CONV7)",
        "Functions that are exposed by properties (read) but do not start with \"Get\" (CONV8)",
        "Procedures that are exposed by properties (write) but do not start with \"Set\" (CONV9)",
        "Classes that have visible constructors with bad names (CONV10)",
        "Classes that have visible destructors with bad names (CONV11)",
        "Identifiers that have unsuitable names (CONV12)",
        "Multiple with-variables (CONV13)",
        "Property access methods that are not private/protected (CONV14)",
        "Hard to read identifier names (CONV15)",
        "Label usage (CONV16)",
        "Bad class visibility order (CONV17)",
        "Identifiers with numerals (CONV18)",
        "Local identifiers that \"shadow\" outer scope identifiers (CONV19)",
        "Local identifiers that \"shadow\" class members (CONV20)",
        "Class/member name collision (CONV21)",
        "Class fields that are not declared in the private/protected sections (CONV22)",
    }},
    {9, {
        "Inconsistent case for same identifier (INCA1)",
        "Inconsistent case for different identifiers with same name (INCA2)",
        "Mismatch unit name/file name (INCA3)",
    }},
    {11, {
        "Unsupported types (NEXT1)",
        "Except-block without call to non-inlined subprograms (NEXT2)",
        "Assembler code in these subprograms (NEXT3)",
    }},
    {14, {
        "Complexity per module/subprogram (COMP1)",
        "Long identifier names (COMP2)",
        "Largest Modules by Total Lines (COMP3)",
        "Largest Modules by LOC (COMP4)",
        "Most Complex Modules by DP (COMP5)",
        "Most Complex Modules by DP/LOC (COMP6)",
        "Most Complex Modules by Characters per LOC (COMP7)",
        "Most Commented Modules by Comment Lines (COMP8)",
        "Most Commented Modules by Comment Lines per Total Lines (COMP9)",
        "Most Commented Modules by Comment Lines per LOC (COMP10)",
        "Most Commented Modules by Comment Characters per Total Characters (COMP11)",
        "Largest Subprograms by Total Lines (COMP12)",
        "Largest Subprograms by LOC (COMP13)",
        "Most Complex Subprograms by DP (COMP14)",
        "Most Complex Subprograms by DP/LOC (COMP15)",
        "Most Complex Subprograms by Characters per LOC (COMP16)",
        "Most Commented Subprograms by Comment Lines (COMP17)",
        "Most Commented Subprograms by Comment Lines per Total Lines (COMP18)",
        "Most Commented Subprograms by Comment Lines per LOC (COMP19)",
        "Most Commented Subprograms by Comment Characters per Total Characters (COMP20)",
        "Most Parameters per Subprogram (COMP21)",
        "Most Methods per Class (COMP22)",
        "Most Fields per Class (COMP23)",
        "Most Properties per Class (COMP24)",
    }},
    {15, {
        "Weighted Methods per Class (WMC) (OOME1)",
        "Depth of Inheritance Tree (DIT) (OOME2)",
        "Number of Children (NOC) (OOME3)",
        "Coupling between Object Classes (CBO) (OOME4)",
        "Response for a Class (RFC) (OOME5)",
        "Lack of Cohesion in Methods (LCOM) (OOME6)",
    }},
    {16, {
        "Module information (MODU1)",
        "Last modified file (MODU2)",
        "Unique files (MODU3)",
        "Missing files (MODU4)",
        "Binary DFM/XFM files (MODU5)",
    }},
    {17, {
        "Identifiers (IDEN1)",
        "Global Variables (IDEN2)",
        "Module Global Variables (IDEN3)",
    }},
    {18, {
        "Duplicate Identifiers (DUPI1)",
        "Duplicate Identifiers in overlapping scope (DUPI2)",
    }},
    {19, {
        "Similarity by Soundex (SIMI1)",
    }},
    {20, {
        "Resourcestrings (LSTR1)",
        "Literal strings declared as constants, more than one character (LSTR2)",
        "Literal strings in code, more than one character (LSTR3)",
        "Literal strings that could be replaced with constants/resourcestrings, more than one character (LSTR4)",
        "Literal numbers in code (LSTR5)",
    }},
    {23, {
        "Third-party folders directly referenced (THPA1)",
        "Third-party modules directly referenced (THPA2)",
        "Third-party identifiers directly referenced (THPA3)",
        "Third-party identifiers directly referenced, with locations (THPA4)",
        "Third-party class and interface types directly referenced (THPA5)",
    }},
    {28, {
        "Exception Call Tree (EXCP1)",
        "Raised exceptions (EXCP2)",
    }},
    {31, {
        "Conditional symbols that were defined ($DEFINE) in code (COND1)",
        "Conditional symbols that were undefined ($UNDEF) in code (COND2)",
        "Conditional symbols/expressions that were evaluated as true (COND3)",
        "Conditional symbols/expressions that were evaluated as false (COND4)",
        "Unnecessary $DEFINE/$UNDEF (COND5)",
        "Unnecessary $IFDEF/$IFNDEF (COND6)",
        "$DEFINE/UNDEF used but no matching $IFDEF/$IFNDEF in code (COND7)",
    }},
    {32, {
        "Identifiers marked with the \"deprecated\" directive (DIRE1)",
        "Identifiers marked with the \"experimental\" directive (DIRE2)",
        "Identifiers marked with the \"library\" directive (DIRE3)",
        "Identifiers marked with the \"platform\" directive (DIRE4)",
        "Subprograms marked with the \"inline\" directive (DIRE5)",
    }},
    {33, {
        "Open To-Do items (TODO1)",
        "Closed To-Do items (TODO2)",
    }},
    {35, {
        "Usage (USES1)",
        "Modules that are referenced in the Delphi project file, but not used (USES2)",
        "Modules that are used but not added to the Delphi project file (USES3)",
        "References (USES4)",
        "Optimal uses list (USES5)",
        "Runtime initialization order (USES6)",
        "Mutual unit references (USES7)",
        "All modules (USES8)",
    }},
    {37, {
        "All help context values (HELP1)",
        "Help context values that are not set in DFM files (HELP2)",
        "Help topics missing (HELP3)",
    }},
    {38, {
        "Found strings (SEAR1)",
        "Not found strings (SEAR2)",
    }},
    {39, {
        "Linked modules (MAPF1)",
        "Linked modules by size (MAPF2)",
    }},
    {46, {
        "Horizontal size (COSI1)",
        "Vertical size (COSI2)",
    }},
    {47, {
        "TabOrder probably wrong (COTA1)",
        "TabOrder possibly wrong (COTA2)",
    }},
    {48, {
        "Controls that overlap visually (COWA1)",
        "Labels with Caption-property that does not end in \":\" (COWA2)",
        "Conflicting accelerators (COWA3)",
        "Labels (or static texts) that have accelerators but FocusControl is not set (COWA4)",
        "Conflicting shortcuts (COWA5)",
        "Buttons/menuitems with OnClick-event that is unassigned (COWA6)",
        "Menu items that have HelpContext=0 (COWA7)",
        "Hint is not activated (COWA8)",
    }},
    {52, {
        "Controls and linked events (EVEN1)",
        "Events and linked controls (EVEN2)",
    }},
    {53, {
        "Similar subprograms internally in module (CLON1)",
        "Similar subprograms over all modules (CLON2)",
    }},
    {54, {
        "Interfaced identifiers that are used, but not outside of unit (MWAR1)",
        "Interfaced class identifiers that are public/published, but not used outside of unit (MWAR2)",
    }},
    {56, {
        "Identifiers never used (MRED1)",
        "Functions called only as procedures (result ignored) (MRED2)",
        "Functions/procedures (methods excluded) only called once (MRED3)",
        "Methods only called once from other method of the same class (MRED4)",
    }},
    {57, {
        "Units used by the projects (MUSE1)",
        "Units used by all projects (MUSE2)",
        "Unit references (MUSE3)",
    }},
  };
  return catalogue;
}

constexpr int kControlAlignmentKind = Code(TReportKind::kControlAlignment);

}  // namespace

std::vector<std::string> SectionCatalogue(int kind, bool control_alignment_left) {
  if (kind == kControlAlignmentKind)
    return {"Horizontal alignment (max allowed space is 10 pixels) (COAL1)",
            std::string("Vertical alignment ") + (control_alignment_left ? "left" : "right") +
                " (max allowed space is 10 pixels) (COAL2)"};
  for (const auto& entry : Catalogue())
    if (entry.kind == kind) return {entry.entries.begin(), entry.entries.end()};
  return {};
}

std::optional<std::string> CatalogueSectionTitle(int kind, int section, bool control_alignment_left) {
  const std::vector<std::string> entries = SectionCatalogue(kind, control_alignment_left);
  if (section < 1 || section > static_cast<int>(entries.size())) return std::nullopt;
  const std::string& entry = entries[static_cast<std::size_t>(section - 1)];
  const auto code = entry.rfind(" (");
  return code == std::string::npos ? entry : entry.substr(0, code);
}

}  // namespace options
