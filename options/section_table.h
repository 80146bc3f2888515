/*
 * Builds the section table at compile time and answers lookups on it. One constant array of rows
 * exists per kind, and kKindSections ties each array to its kind. EntryByKind inverts that list
 * into an index by kind code, through which SectionsOfKind finds a kind's rows and FindSectionRow
 * then takes a row by its number. Both rely on the numbering that WellFormed proves in a
 * static_assert, so a misplaced row stops the build instead of shifting lookups. TSectionCode goes
 * the other way, from code text to kind and number, and RowsInSectionOrder checks a list of such
 * codes.
 */
#pragma once
// Every numbered section of every report kind, written once: its number, its
// code ("WARN5"), its title and flags. The section counts of the report
// kinds, the sections dialog's catalogue, the reports' own titles, the report
// addresses, the hit-count rules and the default section sets all read these
// rows, and a report's rule rows name their section by its code
// (TSectionCode). Whether the sections dialog lists a kind's sections is the
// kind's in_dialog. A new section is a row here, the report's rule row with
// its code, and its line in the report's rule sheet under docs/reports/.

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "options/compiler_targets.h"
#include "options/report_kinds.h"

namespace options {

// What a section's row says beyond its title.
enum TSectionFlag : std::uint8_t {
  // The flags are separate bits, so a row can join them with | and a reader tests one with &.
  // kOnByDefault | kNoHitCount is 3, which still fits the std::uint8_t field; as a constant it
  // passes brace initialization without a cast. A further flag has to take the next free bit, 8.
  kOnByDefault = 1,  // in the kind's default section set
  // Independent of the default set: COMP3 keeps no hit count and is off by default, while MODU2
  // keeps none and is on.
  kNoHitCount = 2,   // keeps no hit count: it lists no findings
  // The report's title (not the dialog's) ends with the conditional
  // directives the compiler target has: " ($IFDEF)" or " ($IF/$IFDEF/$ELSEIF)".
  kNamesTargetDirectives = 4,
};

// A section. "{side}" in a title stands for "left" or "right", the edge the
// project's Control Alignment report compares.
struct TSectionRow {
  // Counts from 1 and equals the row's place in its array plus one. FindSectionRow indexes by that
  // rule and never searches for the number, so a new row goes at the end; one put in the middle
  // would renumber the sections after it, and their codes with them.
  int number;
  // Four characters shared by the kind's rows, then the number without leading zeros. The prefix
  // should differ from that of every other kind, because TSectionCode searches the kinds in turn
  // and takes the first row whose code matches. The view points at a string literal, so it stays
  // valid for the whole program.
  std::string_view code;
  // Not a key: TOTA1 and MTOT1 are both "Metrics", and several multi-project rows repeat the title
  // of a single-project row. The text is raw, too. A reader that wants "{side}" replaced or the
  // directives added has to go through SectionTitle.
  std::string_view title;
  // A row that leaves this out gets 0: it is off by default, keeps a hit count and has a fixed
  // title.
  std::uint8_t flags = 0;
  // The first compiler target that has what the section looks for (older
  // targets do not examine it); kBorlandPascal7 for every target.
  int first_target = kBorlandPascal7;
};

// Ties a kind to its rows. The span does not own them and takes its length from the array, so a
// row added to an array reaches every lookup without a count to update. The arrays have static
// storage, which keeps the spans and row pointers handed out valid for the whole program.
struct TKindSections {
  TReportKind kind;
  std::span<const TSectionRow> rows;
  // Has no default value on purpose of the lookups: SectionsOfKind and FindSectionRow ignore it
  // and return rows for kinds the dialog leaves out as well. Only the catalogue functions test it.
  bool in_dialog;  // the sections dialog lists them
};

// The rows use designated initializers, which C++ wants in the order the fields are declared:
// .first_target comes after .flags. A field left out takes its default, so STWA2 has no flags and
// applies from kBorlandPascal7 on. STWA1 is the only default section here, and it has a later
// first target, so a kBorlandPascal7 run does not examine the kind's one default section.
inline constexpr TSectionRow kStrongWarningsSections[] = {
    // Borland Pascal 7 has no properties.
    {.number = 1, .code = "STWA1", .title = "Property access in read/write methods", .flags = kOnByDefault, .first_target = kDelphi1},
    {.number = 2, .code = "STWA2", .title = "Ambiguous unit references"},
    {.number = 3, .code = "STWA3", .title = "Subprogram calls itself unconditionally"},
    {.number = 4, .code = "STWA4", .title = "Index error"},
    {.number = 5, .code = "STWA5", .title = "Possible bad pointer usage"},
    {.number = 6, .code = "STWA6", .title = "Possible bad typecast (consider using \"as\" for objects)"},
    {.number = 7, .code = "STWA7", .title = "For-loop with possible bad condition"},
    {.number = 8, .code = "STWA8", .title = "Bad parameter usage (same identifier passed for different parameters)"},
    // Generics came with Delphi 2009.
    {.number = 9, .code = "STWA9", .title = "Generic interface has GUID", .first_target = kDelphi2009},
    // Out parameters came with Delphi 3.
    {.number = 10, .code = "STWA10", .title = "Out parameter is read before set", .first_target = kDelphi3},
};
// The longest list, with 63 rows. WellFormed allows kMaxSections of them, 64 by the wording of its
// assertion, so one more row fits; a second would stop the build until section sets can hold more.
// WARN1 is the only section on by default, and WARN53 the only one with a first target of its own.
inline constexpr TSectionRow kWarningsSections[] = {
    {.number = 1, .code = "WARN1", .title = "Interfaced identifiers that are used, but not outside of unit", .flags = kOnByDefault},
    {.number = 2, .code = "WARN2", .title = "Interfaced class identifiers that are public/published, but not used outside of unit"},
    {.number = 3, .code = "WARN3", .title = "Variables that are referenced, but never set"},
    {.number = 4, .code = "WARN4", .title = "Variables that are referenced, but possibly never set (ref/set by unknown subprograms)"},
    {.number = 5, .code = "WARN5", .title = "Variables that are set, but never referenced"},
    {.number = 6, .code = "WARN6", .title = "Variables that are set, but possibly never referenced (ref/set by unknown subprograms)"},
    {.number = 7, .code = "WARN7", .title = "Local variables that are referenced before they are set"},
    {.number = 8, .code = "WARN8", .title = "Local variables that may be referenced by unknown subprogram before they are set"},
    {.number = 9, .code = "WARN9", .title = "Var parameters that are used, but never set"},
    {.number = 10, .code = "WARN10", .title = "Var parameters that are used, but possibly never set (ref/set by unknown subprograms)"},
    {.number = 11, .code = "WARN11", .title = "Value parameters that are set"},
    {.number = 12, .code = "WARN12", .title = "Value parameters that are possibly set (ref/set by unknown subprogram)"},
    {.number = 13, .code = "WARN13", .title = "Interfaces passed as parameters without \"const\" directive"},
    {.number = 14, .code = "WARN14", .title = "Variables with absolute directive"},
    {.number = 15, .code = "WARN15", .title = "Constructors/destructors without calls to inherited"},
    {.number = 16, .code = "WARN16", .title = "Destructors without override directive"},
    {.number = 17, .code = "WARN17", .title = "Classes with more than one destructor"},
    {.number = 18, .code = "WARN18", .title = "Function result not set"},
    {.number = 19, .code = "WARN19", .title = "Recursive subprograms"},
    {.number = 20, .code = "WARN20", .title = "Dangerous Exit-statements"},
    {.number = 21, .code = "WARN21", .title = "Dangerous Raise"},
    {.number = 22, .code = "WARN22", .title = "Dangerous Label-locations inside for-loops"},
    {.number = 23, .code = "WARN23", .title = "Dangerous Label-locations inside repeat/while-loops"},
    {.number = 24, .code = "WARN24", .title = "Possible bad object creation"},
    {.number = 25, .code = "WARN25", .title = "Bad thread-local variables"},
    {.number = 26, .code = "WARN26", .title = "Instance created of class with abstract methods"},
    {.number = 27, .code = "WARN27", .title = "Empty begin/end-blocks"},
    {.number = 28, .code = "WARN28", .title = "Empty case labels"},
    {.number = 29, .code = "WARN29", .title = "Short-circuited for-statements"},
    {.number = 30, .code = "WARN30", .title = "Short-circuited if-statements"},
    {.number = 31, .code = "WARN31", .title = "Short-circuited on-statements"},
    {.number = 32, .code = "WARN32", .title = "Short-circuited repeat-statements"},
    {.number = 33, .code = "WARN33", .title = "Short-circuited while-statements"},
    {.number = 34, .code = "WARN34", .title = "Empty except-block"},
    {.number = 35, .code = "WARN35", .title = "Empty finally-block"},
    {.number = 36, .code = "WARN36", .title = "Forward directive in interface"},
    {.number = 37, .code = "WARN37", .title = "Empty subprogram parameter list"},
    {.number = 38, .code = "WARN38", .title = "Ambiguous references in with-blocks"},
    {.number = 39, .code = "WARN39", .title = "Classes without overrides of abstract methods"},
    {.number = 40, .code = "WARN40", .title = "Local for-loop variables read after loop"},
    {.number = 41, .code = "WARN41", .title = "Local for-loop variables possibly read after loop"},
    {.number = 42, .code = "WARN42", .title = "For-loop variables not used in loop"},
    {.number = 43, .code = "WARN43", .title = "Non-public constructors/destructors"},
    {.number = 44, .code = "WARN44", .title = "Functions called as procedures"},
    {.number = 45, .code = "WARN45", .title = "Mismatch property read/write specifiers"},
    {.number = 46, .code = "WARN46", .title = "Local variables that are set but not later used"},
    {.number = 47, .code = "WARN47", .title = "Duplicate lines"},
    {.number = 48, .code = "WARN48", .title = "Duplicate class types in except-block"},
    {.number = 49, .code = "WARN49", .title = "Redeclared identifiers from System unit"},
    {.number = 50, .code = "WARN50", .title = "Identifier with same name as keyword/directive"},
    {.number = 51, .code = "WARN51", .title = "Out parameter is read before set"},
    {.number = 52, .code = "WARN52", .title = "Possible bad assignment"},
    // Interfaces came with Delphi 3.
    {.number = 53, .code = "WARN53", .title = "Mixing interface variables and objects", .first_target = kDelphi3},
    {.number = 54, .code = "WARN54", .title = "Set before passed as out parameter"},
    {.number = 55, .code = "WARN55", .title = "Redeclares ancestor member"},
    {.number = 56, .code = "WARN56", .title = "Parameter to FreeAndNil is not an object"},
    {.number = 57, .code = "WARN57", .title = "Enumerated constant missing in case structure"},
    {.number = 58, .code = "WARN58", .title = "Mixed operator precedence levels"},
    {.number = 59, .code = "WARN59", .title = "Explicit float comparison"},
    {.number = 60, .code = "WARN60", .title = "Condition evaluates to constant value"},
    {.number = 61, .code = "WARN61", .title = "Assigned to itself"},
    {.number = 62, .code = "WARN62", .title = "Possible orphan event handler"},
    {.number = 63, .code = "WARN63", .title = "Mismatch parameter value (32/64-bits)"},
};
// Only OPTI1 is on by default. The first target is a property of the row and not of the kind:
// OPTI1 to OPTI9 apply to every target, while OPTI10 and OPTI11 start at kDelphi10_3.
inline constexpr TSectionRow kOptimizationSections[] = {
    {.number = 1, .code = "OPTI1", .title = "Missing \"const\" for unmodified string parameter", .flags = kOnByDefault},
    {.number = 2, .code = "OPTI2", .title = "Missing \"const\" for unmodified record parameter"},
    {.number = 3, .code = "OPTI3", .title = "Missing \"const\" for unmodified array parameter"},
    {.number = 4, .code = "OPTI4", .title = "Array properties that are referenced/set within methods"},
    {.number = 5, .code = "OPTI5", .title = "Virtual methods (procedures/functions) that are not overridden"},
    {.number = 6, .code = "OPTI6", .title = "Local subprograms with references to outer local variables"},
    {.number = 7, .code = "OPTI7", .title = "Subprograms with local subprograms"},
    {.number = 8, .code = "OPTI8", .title = "Parameter is \"var\", can be changed to \"out\""},
    {.number = 9, .code = "OPTI9", .title = "Inlined subprograms not inlined because not yet implemented"},
    // Inline variables came with Delphi 10.3.
    {.number = 10, .code = "OPTI10", .title = "Managed local variable can be declared inline", .first_target = kDelphi10_3},
    {.number = 11, .code = "OPTI11", .title = "Managed local variable is inlined in loop", .first_target = kDelphi10_3},
};
// MEMO1 to MEMO3 start at kDelphi1, while MEMO4 to MEMO7 look for things that need no try
// statement and so apply to every target. As MEMO1 is the only default section, a kBorlandPascal7
// run examines something here only when one of the last four is chosen.
inline constexpr TSectionRow kMemorySections[] = {
    // Borland Pascal 7 has no try statements: nothing there can be protected.
    {.number = 1, .code = "MEMO1", .title = "Local objects with unprotected calls to Free", .flags = kOnByDefault, .first_target = kDelphi1},
    {.number = 2, .code = "MEMO2", .title = "Non-local objects with unprotected calls to Free", .first_target = kDelphi1},
    {.number = 3, .code = "MEMO3", .title = "Objects created in try-structure", .first_target = kDelphi1},
    {.number = 4, .code = "MEMO4", .title = "Unbalanced Create/Free"},
    {.number = 5, .code = "MEMO5", .title = "Local objects that are created more than once without being freed in-between"},
    {.number = 6, .code = "MEMO6", .title = "Local objects that are referenced before being created"},
    {.number = 7, .code = "MEMO7", .title = "Local objects that are referenced after being freed"},
};
// Many rows come in pairs, a certain finding and then its "possibly" form, such as REDU4 and
// REDU5. They are separate sections with separate numbers, so each can be chosen without the
// other. Only REDU1 is on by default.
inline constexpr TSectionRow kCodeReductionSections[] = {
    {.number = 1, .code = "REDU1", .title = "Identifiers never used", .flags = kOnByDefault},
    {.number = 2, .code = "REDU2", .title = "Local identifiers only used at a lower scope"},
    {.number = 3, .code = "REDU3", .title = "Local identifiers only used at a lower scope, but in more than one subprogram"},
    {.number = 4, .code = "REDU4", .title = "Local identifiers that are set and referenced once"},
    {.number = 5, .code = "REDU5", .title = "Local identifiers that possibly are set and referenced once"},
    {.number = 6, .code = "REDU6", .title = "Local identifiers that are set more than once without referencing in-between"},
    {.number = 7, .code = "REDU7", .title = "Local identifiers that possibly are set more than once without referencing in-between"},
    {.number = 8, .code = "REDU8", .title = "Class fields that are zero-initialized in constructor"},
    {.number = 9, .code = "REDU9", .title = "Class fields that possibly are zero-initialized in constructor"},
    {.number = 10, .code = "REDU10", .title = "Local long strings that are initialized to empty string"},
    {.number = 11, .code = "REDU11", .title = "Local long strings that possibly are initialized to empty strings"},
    {.number = 12, .code = "REDU12", .title = "Functions called only as procedures (result ignored)"},
    {.number = 13, .code = "REDU13", .title = "Functions/procedures (methods excluded) only called once"},
    {.number = 14, .code = "REDU14", .title = "Methods only called once from other method of the same class"},
    {.number = 15, .code = "REDU15", .title = "Unneeded boolean comparisons"},
    {.number = 16, .code = "REDU16", .title = "Boolean assignment can be shortened"},
    {.number = 17, .code = "REDU17", .title = "Fields only used in single method"},
    // Interfaces came with Delphi 3.
    {.number = 18, .code = "REDU18", .title = "Consider using interface type", .first_target = kDelphi3},
    {.number = 19, .code = "REDU19", .title = "Redundant parentheses"},
    {.number = 20, .code = "REDU20", .title = "Common subexpression, consider elimination"},
    {.number = 21, .code = "REDU21", .title = "Default parameter values that can be omitted"},
    {.number = 22, .code = "REDU22", .title = "Inconsistent conditions"},
    {.number = 23, .code = "REDU23", .title = "Typecasts that possibly can be omitted"},
    {.number = 24, .code = "REDU24", .title = "Local identifiers never used"},
};
// Here every row is on by default, unlike the warning kinds, where only the first is. A row added
// without .flags would therefore be the single one left out of the default set. By their titles
// CONV5 and CONV22 overlap: a public field falls under both, a protected one only under CONV5.
inline constexpr TSectionRow kConventionComplianceSections[] = {
    {.number = 1, .code = "CONV1", .title = "Ordinary types that do not start with \"T\"", .flags = kOnByDefault},
    {.number = 2, .code = "CONV2", .title = "Exception types that do not start with \"E\"", .flags = kOnByDefault},
    {.number = 3, .code = "CONV3", .title = "Pointer types that do not start with \"P\"", .flags = kOnByDefault},
    {.number = 4, .code = "CONV4", .title = "Interface types that do not start with \"I\"", .flags = kOnByDefault},
    {.number = 5, .code = "CONV5", .title = "Class fields that are not declared in the private section", .flags = kOnByDefault},
    {.number = 6, .code = "CONV6", .title = "Class fields that are exposed by properties (read/write) but do not start with \"F\"", .flags = kOnByDefault},
    {.number = 7, .code = "CONV7", .title = "Properties to method pointers that do not start with \"On/Before/After\"", .flags = kOnByDefault},
    {.number = 8, .code = "CONV8", .title = "Functions that are exposed by properties (read) but do not start with \"Get\"", .flags = kOnByDefault},
    {.number = 9, .code = "CONV9", .title = "Procedures that are exposed by properties (write) but do not start with \"Set\"", .flags = kOnByDefault},
    {.number = 10, .code = "CONV10", .title = "Classes that have visible constructors with bad names", .flags = kOnByDefault},
    {.number = 11, .code = "CONV11", .title = "Classes that have visible destructors with bad names", .flags = kOnByDefault},
    {.number = 12, .code = "CONV12", .title = "Identifiers that have unsuitable names", .flags = kOnByDefault},
    {.number = 13, .code = "CONV13", .title = "Multiple with-variables", .flags = kOnByDefault},
    {.number = 14, .code = "CONV14", .title = "Property access methods that are not private/protected", .flags = kOnByDefault},
    {.number = 15, .code = "CONV15", .title = "Hard to read identifier names", .flags = kOnByDefault},
    {.number = 16, .code = "CONV16", .title = "Label usage", .flags = kOnByDefault},
    {.number = 17, .code = "CONV17", .title = "Bad class visibility order", .flags = kOnByDefault},
    {.number = 18, .code = "CONV18", .title = "Identifiers with numerals", .flags = kOnByDefault},
    {.number = 19, .code = "CONV19", .title = "Local identifiers that \"shadow\" outer scope identifiers", .flags = kOnByDefault},
    {.number = 20, .code = "CONV20", .title = "Local identifiers that \"shadow\" class members", .flags = kOnByDefault},
    {.number = 21, .code = "CONV21", .title = "Class/member name collision", .flags = kOnByDefault},
    {.number = 22, .code = "CONV22", .title = "Class fields that are not declared in the private/protected sections", .flags = kOnByDefault},
};
// All three rows are in the default set and keep hit counts.
inline constexpr TSectionRow kInconsistentCaseSections[] = {
    {.number = 1, .code = "INCA1", .title = "Inconsistent case for same identifier", .flags = kOnByDefault},
    {.number = 2, .code = "INCA2", .title = "Inconsistent case for different identifiers with same name", .flags = kOnByDefault},
    {.number = 3, .code = "INCA3", .title = "Mismatch unit name/file name", .flags = kOnByDefault},
};
// NEXT1 alone is on by default. NEXT2 and NEXT3 have no flags at all, which still means that they
// keep hit counts.
inline constexpr TSectionRow kNextGenReadinessSections[] = {
    {.number = 1, .code = "NEXT1", .title = "Unsupported types", .flags = kOnByDefault},
    {.number = 2, .code = "NEXT2", .title = "Except-block without call to non-inlined subprograms"},
    {.number = 3, .code = "NEXT3", .title = "Assembler code in these subprograms"},
};
// A kind with numbered sections that the dialog does not list. SectionTitle still gives "Metrics"
// for section 1, but SectionCatalogue returns an empty list and CatalogueSectionTitle gives
// nullopt, because both test in_dialog first.
inline constexpr TSectionRow kTotalsSections[] = {
    {.number = 1, .code = "TOTA1", .title = "Metrics", .flags = kOnByDefault | kNoHitCount},
};
// Shares its title with TOTA1; only the kind and the code tell the two apart. Like that kind, it
// is outside the dialog.
inline constexpr TSectionRow kModuleTotalsSections[] = {
    {.number = 1, .code = "MTOT1", .title = "Metrics", .flags = kOnByDefault | kNoHitCount},
};
// A list of rankings and figures, so the rows carry kNoHitCount, with one exception: COMP2 lists
// findings and keeps its count. COMP1 is the only default section and joins both flags. A new
// ranking needs kNoHitCount written out, since a row without flags is taken to have a count.
inline constexpr TSectionRow kComplexitySections[] = {
    {.number = 1, .code = "COMP1", .title = "Complexity per module/subprogram", .flags = kOnByDefault | kNoHitCount},
    {.number = 2, .code = "COMP2", .title = "Long identifier names"},
    {.number = 3, .code = "COMP3", .title = "Largest Modules by Total Lines", .flags = kNoHitCount},
    {.number = 4, .code = "COMP4", .title = "Largest Modules by LOC", .flags = kNoHitCount},
    {.number = 5, .code = "COMP5", .title = "Most Complex Modules by DP", .flags = kNoHitCount},
    {.number = 6, .code = "COMP6", .title = "Most Complex Modules by DP/LOC", .flags = kNoHitCount},
    {.number = 7, .code = "COMP7", .title = "Most Complex Modules by Characters per LOC", .flags = kNoHitCount},
    {.number = 8, .code = "COMP8", .title = "Most Commented Modules by Comment Lines", .flags = kNoHitCount},
    {.number = 9, .code = "COMP9", .title = "Most Commented Modules by Comment Lines per Total Lines", .flags = kNoHitCount},
    {.number = 10, .code = "COMP10", .title = "Most Commented Modules by Comment Lines per LOC", .flags = kNoHitCount},
    {.number = 11, .code = "COMP11", .title = "Most Commented Modules by Comment Characters per Total Characters", .flags = kNoHitCount},
    {.number = 12, .code = "COMP12", .title = "Largest Subprograms by Total Lines", .flags = kNoHitCount},
    {.number = 13, .code = "COMP13", .title = "Largest Subprograms by LOC", .flags = kNoHitCount},
    {.number = 14, .code = "COMP14", .title = "Most Complex Subprograms by DP", .flags = kNoHitCount},
    {.number = 15, .code = "COMP15", .title = "Most Complex Subprograms by DP/LOC", .flags = kNoHitCount},
    {.number = 16, .code = "COMP16", .title = "Most Complex Subprograms by Characters per LOC", .flags = kNoHitCount},
    {.number = 17, .code = "COMP17", .title = "Most Commented Subprograms by Comment Lines", .flags = kNoHitCount},
    {.number = 18, .code = "COMP18", .title = "Most Commented Subprograms by Comment Lines per Total Lines", .flags = kNoHitCount},
    {.number = 19, .code = "COMP19", .title = "Most Commented Subprograms by Comment Lines per LOC", .flags = kNoHitCount},
    {.number = 20, .code = "COMP20", .title = "Most Commented Subprograms by Comment Characters per Total Characters", .flags = kNoHitCount},
    {.number = 21, .code = "COMP21", .title = "Most Parameters per Subprogram", .flags = kNoHitCount},
    {.number = 22, .code = "COMP22", .title = "Most Methods per Class", .flags = kNoHitCount},
    {.number = 23, .code = "COMP23", .title = "Most Fields per Class", .flags = kNoHitCount},
    {.number = 24, .code = "COMP24", .title = "Most Properties per Class", .flags = kNoHitCount},
};
// No row keeps a hit count, and only OOME1 is on by default. The abbreviation in parentheses is
// part of the title, so a catalogue entry ends in two groups, as in "Weighted Methods per Class
// (WMC) (OOME1)". The code is the last group.
inline constexpr TSectionRow kOOMetricsSections[] = {
    {.number = 1, .code = "OOME1", .title = "Weighted Methods per Class (WMC)", .flags = kOnByDefault | kNoHitCount},
    {.number = 2, .code = "OOME2", .title = "Depth of Inheritance Tree (DIT)", .flags = kNoHitCount},
    {.number = 3, .code = "OOME3", .title = "Number of Children (NOC)", .flags = kNoHitCount},
    {.number = 4, .code = "OOME4", .title = "Coupling between Object Classes (CBO)", .flags = kNoHitCount},
    {.number = 5, .code = "OOME5", .title = "Response for a Class (RFC)", .flags = kNoHitCount},
    {.number = 6, .code = "OOME6", .title = "Lack of Cohesion in Methods (LCOM)", .flags = kNoHitCount},
};
// Every row is on by default. MODU2 is the only one without a hit count, so the count rules differ
// inside one kind and have to be read from the row.
inline constexpr TSectionRow kModulesSections[] = {
    {.number = 1, .code = "MODU1", .title = "Module information", .flags = kOnByDefault},
    {.number = 2, .code = "MODU2", .title = "Last modified file", .flags = kOnByDefault | kNoHitCount},
    {.number = 3, .code = "MODU3", .title = "Unique files", .flags = kOnByDefault},
    {.number = 4, .code = "MODU4", .title = "Missing files", .flags = kOnByDefault},
    {.number = 5, .code = "MODU5", .title = "Binary DFM/XFM files", .flags = kOnByDefault},
};
// The three rows are all on by default and keep hit counts.
inline constexpr TSectionRow kIdentifiersSections[] = {
    {.number = 1, .code = "IDEN1", .title = "Identifiers", .flags = kOnByDefault},
    {.number = 2, .code = "IDEN2", .title = "Global Variables", .flags = kOnByDefault},
    {.number = 3, .code = "IDEN3", .title = "Module Global Variables", .flags = kOnByDefault},
};
// Both rows are on by default, so a run with the default set gives the two lists side by side.
inline constexpr TSectionRow kDuplicateIdentifiersSections[] = {
    {.number = 1, .code = "DUPI1", .title = "Duplicate Identifiers", .flags = kOnByDefault},
    {.number = 2, .code = "DUPI2", .title = "Duplicate Identifiers in overlapping scope", .flags = kOnByDefault},
};
// A kind with a single section still needs its number and code: WellFormed rejects an empty list,
// and SectionsOfKind then returns a span of one row.
inline constexpr TSectionRow kSimilaritySections[] = {
    {.number = 1, .code = "SIMI1", .title = "Similarity by Soundex", .flags = kOnByDefault},
};
// LSTR1 to LSTR4 are on by default and LSTR5, the one about numbers, is off. The default set is
// thus not always the first row or the whole list; it has to be collected from the flags.
inline constexpr TSectionRow kLiteralStringsSections[] = {
    {.number = 1, .code = "LSTR1", .title = "Resourcestrings", .flags = kOnByDefault},
    {.number = 2, .code = "LSTR2", .title = "Literal strings declared as constants, more than one character", .flags = kOnByDefault},
    {.number = 3, .code = "LSTR3", .title = "Literal strings in code, more than one character", .flags = kOnByDefault},
    {.number = 4, .code = "LSTR4", .title = "Literal strings that could be replaced with constants/resourcestrings, more than one character", .flags = kOnByDefault},
    {.number = 5, .code = "LSTR5", .title = "Literal numbers in code"},
};
// Only the folder list, THPA1, is on by default; the finer lists of modules, identifiers and types
// have to be chosen.
inline constexpr TSectionRow kThirdPartySections[] = {
    {.number = 1, .code = "THPA1", .title = "Third-party folders directly referenced", .flags = kOnByDefault},
    {.number = 2, .code = "THPA2", .title = "Third-party modules directly referenced"},
    {.number = 3, .code = "THPA3", .title = "Third-party identifiers directly referenced"},
    {.number = 4, .code = "THPA4", .title = "Third-party identifiers directly referenced, with locations"},
    {.number = 5, .code = "THPA5", .title = "Third-party class and interface types directly referenced"},
};
// The one kind in which no row has kOnByDefault. A default set collected from the flags is empty
// here, so code that uses such a set must not assume that it holds at least section 1. The kind is
// outside the dialog as well.
inline constexpr TSectionRow kMostCalledSections[] = {
    {.number = 1, .code = "MOCA1", .title = "These subprograms are called from two or more locations"},
};
// Both sections are on by default and neither keeps a hit count, so no section of this kind has
// one.
inline constexpr TSectionRow kExceptionSections[] = {
    {.number = 1, .code = "EXCP1", .title = "Exception Call Tree", .flags = kOnByDefault | kNoHitCount},
    {.number = 2, .code = "EXCP2", .title = "Raised exceptions", .flags = kOnByDefault | kNoHitCount},
};
// COND3 and COND4 are the only rows with kNamesTargetDirectives. SectionTitle adds the ending when
// the context has a compiler target: with kDelphi6, COND3 ends in "evaluated as true
// ($IF/$IFDEF/$ELSEIF)". Without a target the title stays as written here. The directives named in
// the other titles are fixed text and do not follow the target.
inline constexpr TSectionRow kConditionalSymbolsSections[] = {
    {.number = 1, .code = "COND1", .title = "Conditional symbols that were defined ($DEFINE) in code", .flags = kOnByDefault},
    {.number = 2, .code = "COND2", .title = "Conditional symbols that were undefined ($UNDEF) in code"},
    {.number = 3, .code = "COND3", .title = "Conditional symbols/expressions that were evaluated as true", .flags = kNamesTargetDirectives},
    {.number = 4, .code = "COND4", .title = "Conditional symbols/expressions that were evaluated as false", .flags = kNamesTargetDirectives},
    {.number = 5, .code = "COND5", .title = "Unnecessary $DEFINE/$UNDEF"},
    {.number = 6, .code = "COND6", .title = "Unnecessary $IFDEF/$IFNDEF"},
    {.number = 7, .code = "COND7", .title = "$DEFINE/UNDEF used but no matching $IFDEF/$IFNDEF in code"},
};
// Every row has a first target, so a kBorlandPascal7 run examines nothing in this kind. The rows
// are not sorted by target: DIRE2 starts later than DIRE3 and DIRE4. A reader has to test each row
// and cannot stop at the first one that is too new.
inline constexpr TSectionRow kDirectivesSections[] = {
    // The hint directives came with Delphi 6, experimental with Delphi 2006
    // and inline routines with Delphi 2005.
    {.number = 1, .code = "DIRE1", .title = "Identifiers marked with the \"deprecated\" directive", .flags = kOnByDefault, .first_target = kDelphi6},
    {.number = 2, .code = "DIRE2", .title = "Identifiers marked with the \"experimental\" directive", .first_target = kDelphi2006},
    {.number = 3, .code = "DIRE3", .title = "Identifiers marked with the \"library\" directive", .first_target = kDelphi6},
    {.number = 4, .code = "DIRE4", .title = "Identifiers marked with the \"platform\" directive", .first_target = kDelphi6},
    {.number = 5, .code = "DIRE5", .title = "Subprograms marked with the \"inline\" directive", .first_target = kDelphi2005},
};
// Both rows start at kDelphi5 and both are on by default. Being on by default and applying to the
// target are separate questions, and a section has to pass both to be examined in a default run.
inline constexpr TSectionRow kToDoSections[] = {
    // Delphi 5 brought the IDE's to-do list.
    {.number = 1, .code = "TODO1", .title = "Open To-Do items", .flags = kOnByDefault, .first_target = kDelphi5},
    {.number = 2, .code = "TODO2", .title = "Closed To-Do items", .flags = kOnByDefault, .first_target = kDelphi5},
};
// Has a section and a default set but is not listed by the dialog, so its title is reached through
// SectionTitle and not through CatalogueSectionTitle.
inline constexpr TSectionRow kUsedOutsideUnitSections[] = {
    {.number = 1, .code = "UOUT1", .title = "Interfaced identifiers that are used outside their units", .flags = kOnByDefault},
};
// All rows are on by default. USES4, USES5 and USES6 keep no hit count, while the rows before and
// after them do, so the sections with counts are 1, 2, 3, 7 and 8 and do not form one range.
inline constexpr TSectionRow kUsesSections[] = {
    {.number = 1, .code = "USES1", .title = "Usage", .flags = kOnByDefault},
    {.number = 2, .code = "USES2", .title = "Modules that are referenced in the Delphi project file, but not used", .flags = kOnByDefault},
    {.number = 3, .code = "USES3", .title = "Modules that are used but not added to the Delphi project file", .flags = kOnByDefault},
    {.number = 4, .code = "USES4", .title = "References", .flags = kOnByDefault | kNoHitCount},
    {.number = 5, .code = "USES5", .title = "Optimal uses list", .flags = kOnByDefault | kNoHitCount},
    {.number = 6, .code = "USES6", .title = "Runtime initialization order", .flags = kOnByDefault | kNoHitCount},
    {.number = 7, .code = "USES7", .title = "Mutual unit references", .flags = kOnByDefault},
    {.number = 8, .code = "USES8", .title = "All modules", .flags = kOnByDefault},
};
// HELP1 lists all values and is the default; HELP2 and HELP3, which look for something missing,
// have to be chosen.
inline constexpr TSectionRow kHelpSections[] = {
    {.number = 1, .code = "HELP1", .title = "All help context values", .flags = kOnByDefault},
    {.number = 2, .code = "HELP2", .title = "Help context values that are not set in DFM files"},
    {.number = 3, .code = "HELP3", .title = "Help topics missing"},
};
// The two rows complement each other and are both on by default.
inline constexpr TSectionRow kSearchedStringsSections[] = {
    {.number = 1, .code = "SEAR1", .title = "Found strings", .flags = kOnByDefault},
    {.number = 2, .code = "SEAR2", .title = "Not found strings", .flags = kOnByDefault},
};
// Both rows are in the default set; by their titles they cover the same modules, the second
// ordered by size.
inline constexpr TSectionRow kMapFileSections[] = {
    {.number = 1, .code = "MAPF1", .title = "Linked modules", .flags = kOnByDefault},
    {.number = 2, .code = "MAPF2", .title = "Linked modules by size", .flags = kOnByDefault},
};
// One section, on by default, in a kind that the dialog does not list.
inline constexpr TSectionRow kControlIndexSections[] = {
    {.number = 1, .code = "COIN1", .title = "List of all controls", .flags = kOnByDefault},
};
// COAL2 is the only title with "{side}". With control_alignment_left false, SectionTitle gives
// "Vertical alignment right (max allowed space is 10 pixels)", and the catalogue entry adds "
// (COAL2)". SectionTitle replaces one occurrence and counts on the placeholder's six characters,
// so a new title should use it once and spelled the same. The 10 pixels are plain text that
// follows no setting.
inline constexpr TSectionRow kControlAlignmentSections[] = {
    {.number = 1, .code = "COAL1", .title = "Horizontal alignment (max allowed space is 10 pixels)", .flags = kOnByDefault},
    {.number = 2, .code = "COAL2", .title = "Vertical alignment {side} (max allowed space is 10 pixels)"},
};
// COSI1 is on by default and COSI2 is not, the same split between horizontal and vertical as in
// the alignment rows above.
inline constexpr TSectionRow kControlSizeSections[] = {
    {.number = 1, .code = "COSI1", .title = "Horizontal size", .flags = kOnByDefault},
    {.number = 2, .code = "COSI2", .title = "Vertical size"},
};
// The stronger finding, COTA1, is on by default; the "possibly" form has to be chosen.
inline constexpr TSectionRow kControlTabOrderSections[] = {
    {.number = 1, .code = "COTA1", .title = "TabOrder probably wrong", .flags = kOnByDefault},
    {.number = 2, .code = "COTA2", .title = "TabOrder possibly wrong"},
};
// Only COWA1 is on by default. The quotes around the colon in COWA2 are part of the title and
// reach the reader as they stand.
inline constexpr TSectionRow kControlWarningsSections[] = {
    {.number = 1, .code = "COWA1", .title = "Controls that overlap visually", .flags = kOnByDefault},
    {.number = 2, .code = "COWA2", .title = "Labels with Caption-property that does not end in \":\""},
    {.number = 3, .code = "COWA3", .title = "Conflicting accelerators"},
    {.number = 4, .code = "COWA4", .title = "Labels (or static texts) that have accelerators but FocusControl is not set"},
    {.number = 5, .code = "COWA5", .title = "Conflicting shortcuts"},
    {.number = 6, .code = "COWA6", .title = "Buttons/menuitems with OnClick-event that is unassigned"},
    {.number = 7, .code = "COWA7", .title = "Menu items that have HelpContext=0"},
    {.number = 8, .code = "COWA8", .title = "Hint is not activated"},
};
// Outside the dialog, although the section is on by default: the dialog's list and the default set
// come from different fields.
inline constexpr TSectionRow kPropertyValueSections[] = {
    {.number = 1, .code = "PRVA1", .title = "Property Value", .flags = kOnByDefault},
};
// A kind of its own with its own prefix, and not a second section of the property values above, so
// each of the two is numbered from 1.
inline constexpr TSectionRow kMissingPropertyValueSections[] = {
    {.number = 1, .code = "MIPR1", .title = "Missing Property", .flags = kOnByDefault},
};
// Both rows are on by default and present the same links from opposite ends, from control to event
// and from event to control.
inline constexpr TSectionRow kEventsSections[] = {
    {.number = 1, .code = "EVEN1", .title = "Controls and linked events", .flags = kOnByDefault},
    {.number = 2, .code = "EVEN2", .title = "Events and linked controls", .flags = kOnByDefault},
};
// The two sections differ in reach, inside one module or across all of them, and both are on by
// default.
inline constexpr TSectionRow kCloneSections[] = {
    {.number = 1, .code = "CLON1", .title = "Similar subprograms internally in module", .flags = kOnByDefault},
    {.number = 2, .code = "CLON2", .title = "Similar subprograms over all modules", .flags = kOnByDefault},
};
// The titles repeat those of WARN1 and WARN2 word for word but are written separately, so
// rewording one leaves the other as it was. The defaults differ: MWAR2 is on by default and WARN2
// is not.
inline constexpr TSectionRow kMultiWarningsSections[] = {
    {.number = 1, .code = "MWAR1", .title = "Interfaced identifiers that are used, but not outside of unit", .flags = kOnByDefault},
    {.number = 2, .code = "MWAR2", .title = "Interfaced class identifiers that are public/published, but not used outside of unit", .flags = kOnByDefault},
};
// Carries the title of OPTI5, yet it is on by default here and off there. The kind is the only
// multi-project one that the dialog leaves out.
inline constexpr TSectionRow kMultiOptimizationSections[] = {
    {.number = 1, .code = "MOPT1", .title = "Virtual methods (procedures/functions) that are not overridden", .flags = kOnByDefault},
};
// The titles are those of REDU1, REDU12, REDU13 and REDU14, numbered afresh from 1. A section
// number therefore means nothing without its kind: section 2 is REDU2 in one and the counterpart
// of REDU12 in the other.
inline constexpr TSectionRow kMultiReductionSections[] = {
    {.number = 1, .code = "MRED1", .title = "Identifiers never used", .flags = kOnByDefault},
    {.number = 2, .code = "MRED2", .title = "Functions called only as procedures (result ignored)", .flags = kOnByDefault},
    {.number = 3, .code = "MRED3", .title = "Functions/procedures (methods excluded) only called once", .flags = kOnByDefault},
    {.number = 4, .code = "MRED4", .title = "Methods only called once from other method of the same class", .flags = kOnByDefault},
};
// All three rows are on by default and keep hit counts.
inline constexpr TSectionRow kMultiUsesSections[] = {
    {.number = 1, .code = "MUSE1", .title = "Units used by the projects", .flags = kOnByDefault},
    {.number = 2, .code = "MUSE2", .title = "Units used by all projects", .flags = kOnByDefault},
    {.number = 3, .code = "MUSE3", .title = "Unit references", .flags = kOnByDefault},
};

// Every array above needs an entry here, or no lookup can reach it. The order of the entries does
// not matter to SectionsOfKind, which goes through kEntryByKind, but TSectionCode searches in this
// order. Of the 41 entries 33 have in_dialog true; a change to that number also needs a new
// kCataloguedKindCount, which section_catalogue.cpp compares with the sum. A kind must not be
// entered twice.
inline constexpr TKindSections kKindSections[] = {
    {.kind = TReportKind::kStrongWarnings, .rows = kStrongWarningsSections, .in_dialog = true},
    {.kind = TReportKind::kWarnings, .rows = kWarningsSections, .in_dialog = true},
    {.kind = TReportKind::kOptimization, .rows = kOptimizationSections, .in_dialog = true},
    {.kind = TReportKind::kMemory, .rows = kMemorySections, .in_dialog = true},
    {.kind = TReportKind::kCodeReduction, .rows = kCodeReductionSections, .in_dialog = true},
    {.kind = TReportKind::kConventionCompliance, .rows = kConventionComplianceSections, .in_dialog = true},
    {.kind = TReportKind::kInconsistentCase, .rows = kInconsistentCaseSections, .in_dialog = true},
    {.kind = TReportKind::kNextGenReadiness, .rows = kNextGenReadinessSections, .in_dialog = true},
    {.kind = TReportKind::kTotals, .rows = kTotalsSections, .in_dialog = false},
    {.kind = TReportKind::kModuleTotals, .rows = kModuleTotalsSections, .in_dialog = false},
    {.kind = TReportKind::kComplexity, .rows = kComplexitySections, .in_dialog = true},
    {.kind = TReportKind::kOOMetrics, .rows = kOOMetricsSections, .in_dialog = true},
    {.kind = TReportKind::kModules, .rows = kModulesSections, .in_dialog = true},
    {.kind = TReportKind::kIdentifiers, .rows = kIdentifiersSections, .in_dialog = true},
    {.kind = TReportKind::kDuplicateIdentifiers, .rows = kDuplicateIdentifiersSections, .in_dialog = true},
    {.kind = TReportKind::kSimilarity, .rows = kSimilaritySections, .in_dialog = true},
    {.kind = TReportKind::kLiteralStrings, .rows = kLiteralStringsSections, .in_dialog = true},
    {.kind = TReportKind::kThirdParty, .rows = kThirdPartySections, .in_dialog = true},
    {.kind = TReportKind::kMostCalled, .rows = kMostCalledSections, .in_dialog = false},
    {.kind = TReportKind::kException, .rows = kExceptionSections, .in_dialog = true},
    {.kind = TReportKind::kConditionalSymbols, .rows = kConditionalSymbolsSections, .in_dialog = true},
    {.kind = TReportKind::kDirectives, .rows = kDirectivesSections, .in_dialog = true},
    {.kind = TReportKind::kToDo, .rows = kToDoSections, .in_dialog = true},
    {.kind = TReportKind::kUsedOutsideUnit, .rows = kUsedOutsideUnitSections, .in_dialog = false},
    {.kind = TReportKind::kUses, .rows = kUsesSections, .in_dialog = true},
    {.kind = TReportKind::kHelp, .rows = kHelpSections, .in_dialog = true},
    {.kind = TReportKind::kSearchedStrings, .rows = kSearchedStringsSections, .in_dialog = true},
    {.kind = TReportKind::kMapFile, .rows = kMapFileSections, .in_dialog = true},
    {.kind = TReportKind::kControlIndex, .rows = kControlIndexSections, .in_dialog = false},
    {.kind = TReportKind::kControlAlignment, .rows = kControlAlignmentSections, .in_dialog = true},
    {.kind = TReportKind::kControlSize, .rows = kControlSizeSections, .in_dialog = true},
    {.kind = TReportKind::kControlTabOrder, .rows = kControlTabOrderSections, .in_dialog = true},
    {.kind = TReportKind::kControlWarnings, .rows = kControlWarningsSections, .in_dialog = true},
    {.kind = TReportKind::kPropertyValue, .rows = kPropertyValueSections, .in_dialog = false},
    {.kind = TReportKind::kMissingPropertyValue, .rows = kMissingPropertyValueSections, .in_dialog = false},
    {.kind = TReportKind::kEvents, .rows = kEventsSections, .in_dialog = true},
    {.kind = TReportKind::kClone, .rows = kCloneSections, .in_dialog = true},
    {.kind = TReportKind::kMultiWarnings, .rows = kMultiWarningsSections, .in_dialog = true},
    {.kind = TReportKind::kMultiOptimization, .rows = kMultiOptimizationSections, .in_dialog = false},
    {.kind = TReportKind::kMultiReduction, .rows = kMultiReductionSections, .in_dialog = true},
    {.kind = TReportKind::kMultiUses, .rows = kMultiUsesSections, .in_dialog = true},
};

namespace section_table_detail {

// Kind -> its entry in kKindSections, -1 for none.
constexpr std::array<int, kReportKindCount + 1> EntryByKind() {
  // One slot more than there are kinds, because kind codes start at 1 and are used as the index
  // directly. Slot 0 belongs to no kind and keeps -1.
  std::array<int, kReportKindCount + 1> by_kind{};
  // The braces above set the slots to 0, which is a real entry, that of kStrongWarnings. Without
  // the fill, a kind that has no entry would get the sections of that kind.
  by_kind.fill(-1);
  // Stores the position and not a pointer. If a kind stood in the list twice the later entry would
  // win here, but WellFormed rejects such a list. A kind code beyond the array would not compile,
  // since the function runs in a constant expression.
  for (std::size_t i = 0; i < std::size(kKindSections); ++i)
    by_kind[static_cast<std::size_t>(Code(kKindSections[i].kind))] = static_cast<int>(i);
  return by_kind;
}
// Computed once by the compiler, so a lookup at run time costs one array read and needs no
// start-up code or locking. Being constexpr, it also lets SectionsOfKind be used in other constant
// expressions.
inline constexpr std::array<int, kReportKindCount + 1> kEntryByKind = EntryByKind();

// True for a decimal number of at least 1 in its one usual spelling: "7" and "12" pass, while "",
// "0", "07" and "1a" fail.
constexpr bool IsDigits(std::string_view text) {
  // The empty test has to come first, since front() must not be called on an empty view. Refusing
  // a leading zero keeps "WARN05" from being a second spelling of "WARN5", which the text
  // comparison in TSectionCode would treat as another code.
  if (text.empty() || text.front() == '0') return false;
  for (char c : text)
    if (c < '0' || c > '9') return false;
  return true;
}
// Expects text that IsDigits has accepted; any other character would be added in as if it were a
// digit. "63" goes from 0 to 6 and then to 6 * 10 + 3 = 63. A number too large for int would end
// the constant evaluation with an error and not wrap.
constexpr int ToInt(std::string_view digits) {
  int value = 0;
  for (char c : digits) value = value * 10 + (c - '0');
  return value;
}

// Each kind once; its rows numbered 1, 2, ... with codes of one four-letter
// prefix followed by the row's number; no more rows than a section set holds.
constexpr bool WellFormed() {
  // Marks the kinds met so far, indexed by kind code like the array in EntryByKind.
  std::array<bool, kReportKindCount + 1> seen{};
  for (const TKindSections& k : kKindSections) {
    const int kind = Code(k.kind);
    // The range is tested before the array is read, so a bad code gives false and no access
    // outside seen. The last test finds a kind that is entered twice, where EntryByKind would
    // silently keep the later entry.
    if (kind < 1 || kind > kReportKindCount || seen[static_cast<std::size_t>(kind)]) return false;
    seen[static_cast<std::size_t>(kind)] = true;
    // A kind without sections is left out of kKindSections and not entered with an empty list.
    // SectionsOfKind gives an empty span for it either way, and here the check guarantees that
    // rows[0] exists.
    if (k.rows.empty() || static_cast<int>(k.rows.size()) > kMaxSections) return false;
    for (std::size_t i = 0; i < k.rows.size(); ++i) {
      const TSectionRow& row = k.rows[i];
      // Five characters are the least a code can have, four for the prefix and one digit. The test
      // has to precede the substr calls below, as substr throws when it starts past the end of the
      // text. The comparison with i + 1 rules out gaps, repeated numbers and swapped rows in one
      // step.
      if (row.number != static_cast<int>(i) + 1 || row.code.size() < 5 || row.title.empty()) return false;
      // The first row sets the prefix for the kind and is compared with itself. This catches a row
      // copied from another kind's list with its old code.
      if (row.code.substr(0, 4) != k.rows[0].code.substr(0, 4)) return false;
      const std::string_view digits = row.code.substr(4);
      // ToInt runs only when IsDigits has passed. For "WARN12" the rest is "12", which gives 12
      // and has to equal the number of the row at index 11. A row whose number was changed but not
      // its code fails here.
      if (!IsDigits(digits) || ToInt(digits) != row.number) return false;
    }
  }
  return true;
}
// Checked in every source file that includes this header. The one message stands for each way
// WellFormed can fail, so a repeated kind, an empty list or an empty title shows up under it too.
static_assert(WellFormed(), "a section row is out of order, misnamed, or past the 64 sections of a section set");

}  // namespace section_table_detail

// The rows of a kind; empty for a kind without numbered sections.
constexpr std::span<const TSectionRow> SectionsOfKind(int kind) {
  // Takes a plain int, so any value may come in, and the range has to be tested before it is used
  // as an index. Both 0 and kReportKindCount + 1 give an empty span.
  if (kind < 1 || kind > kReportKindCount) return {};
  // Holds a position in kKindSections or -1, so it has to be tested before it is cast to an
  // unsigned index.
  const int entry = section_table_detail::kEntryByKind[static_cast<std::size_t>(kind)];
  // Both branches have to be spans; the empty one is spelled out with its type for that reason.
  // Callers can loop over the result without a test, because a kind without an entry just gives no
  // rows.
  return entry < 0 ? std::span<const TSectionRow>{} : kKindSections[static_cast<std::size_t>(entry)].rows;
}
// Gives 0 for a kind without an entry. The cast to int loses nothing, as WellFormed limits the
// number of rows.
constexpr int SectionCount(TReportKind kind) { return static_cast<int>(SectionsOfKind(Code(kind)).size()); }

// A section's row; nullptr outside the kind's sections.
constexpr const TSectionRow* FindSectionRow(int kind, int section) {
  // An unknown kind gives an empty span here, so the range test below turns it into nullptr with
  // no test of its own.
  const std::span<const TSectionRow> rows = SectionsOfKind(kind);
  // Reads the row at section - 1 with no search, which is right only because WellFormed has proved
  // that row i has the number i + 1. Section 4 of the strong warnings is rows[3], STWA4; sections
  // 0 and 11 of that kind give nullptr. The pointer leads into the constant array, so it needs no
  // release.
  return section >= 1 && section <= static_cast<int>(rows.size()) ? &rows[static_cast<std::size_t>(section - 1)]
                                                                   : nullptr;
}

// A section named by its code, as a report's rule rows name theirs: only a
// code of the table compiles ({.code = "WARN5", ...}).
struct TSectionCode {
  // Not explicit, so that a row gives the code alone.
  consteval TSectionCode(const char* code) : kind(), number(0) {
    // Makes == below compare the text; two const char* would be compared by address. The match is
    // exact, so case counts and "warn5" is not found.
    const std::string_view wanted(code);
    // A search through every row of every kind, which costs nothing at run time because a
    // consteval constructor runs in the compiler.
    for (const TKindSections& k : kKindSections)
      for (const TSectionRow& row : k.rows)
        if (row.code == wanted) {
          // Kind and number are set together, so the pair always names a row of the table. "WARN5"
          // gives kWarnings and 5.
          kind = k.kind;
          number = row.number;
          // Leaves both loops at once, which also keeps the throw below from being reached after a
          // match.
          return;
        }
    // Never thrown at run time. Reaching a throw during constant evaluation makes the call
    // ill-formed, so a mistyped code such as "WARN99" becomes a compile error at the row that uses
    // it.
    throw "no section has this code";
  }
  // Kept beside the number because numbers start again at 1 in each kind; RowsInSectionOrder uses
  // it to find a code from another report.
  TReportKind kind;
  int number;
};

// Whether a report's rule rows name sections of its own kind, in ascending
// order, each at most once (the order the report writes them in).
template <typename Row, std::size_t N>
constexpr bool RowsInSectionOrder(const Row (&rows)[N], TReportKind kind) {
  // Works for any row type that has a TSectionCode member named code. The array is taken by
  // reference so that N comes from the array itself, and being constexpr the check can stand in a
  // static_assert next to the rows.
  for (std::size_t i = 0; i < N; ++i) {
    // This test comes first because numbers of different kinds cannot be compared in a useful way:
    // STWA3 followed by WARN5 would look ascending.
    if (rows[i].code.kind != kind) return false;
    // The first row has none before it, hence i > 0. With <= an equal number fails as well, which
    // gives the "at most once". WARN3, WARN5, WARN10 passes, gaps included, while WARN3, WARN3
    // fails at i = 1. Numbers are compared and not texts, so WARN10 may follow WARN9.
    if (i > 0 && rows[i].code.number <= rows[i - 1].code.number) return false;
  }
  // Says nothing about completeness: sections that no rule row names are accepted.
  return true;
}

}  // namespace options
