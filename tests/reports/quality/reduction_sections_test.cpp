// The Code reduction sections past the first, on fixtures whose findings are
// marked in the code.

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "tests/reports/expected_findings.h"

namespace reports_test {
namespace {

constexpr int kReduction = 7;
constexpr int kWarnings = 4;

TEST(ReductionSections, CallsAndLocalDeclarations) {
  TReportFixture run("reduction_calls", "Calls.dpr");
  run.Kinds({kReduction}).Run();
  run.ExpectMarkedFindings({"REDU12", "REDU13", "REDU24"});
}

// Methods of an ancestor that meet an interface a descendant lists are used.
TEST(ReductionSections, InheritedMethodsImplementingAnInterface) {
  TReportFixture run("reduction_inherited_intf", "Inherited.dpr");
  run.Kinds({kReduction}).Run();
  run.ExpectMarkedFindings({"REDU1"});
}

TEST(ReductionSections, ScopesMethodsAndFields) {
  TReportFixture run("reduction_scopes", "Scopes.dpr");
  run.Kinds({kReduction}).Run();
  run.ExpectMarkedFindings({"REDU2", "REDU3", "REDU14", "REDU17"});
}

TEST(ReductionSections, SetsAndReadsInOrder) {
  TReportFixture run("reduction_flow", "Flow.dpr");
  run.Kinds({kReduction}).Run();
  run.ExpectMarkedFindings({"REDU4", "REDU5", "REDU6"});
}

// A variable passed to a routine the run does not know between two
// assignments: that routine may read it, so the finding is only possible.
TEST(ReductionSections, SetTwicePassedToUnknownRoutine) {
  TReportFixture run("reduction_possibly", "Main.dpr");
  run.Kinds({kReduction}).Run();
  run.ExpectMarkedFindings({"REDU6", "REDU7"});
}

// A nil that releases an interface, a record method's Self, a variable an
// anonymous method uses: none of them is a set nothing reads.
TEST(ReductionSections, ReleasesSelfAndCapturesAreNoRedundantSets) {
  TReportFixture run("reduction_releases", "Main.dpr");
  run.Kinds({kReduction}).Run();
  run.ExpectMarkedFindings({"REDU6", "REDU7"});
}

// A routine handed on as a value (to an event, a procedural variable or
// array element, a procedural parameter, or with @) is not called there.
TEST(ReductionSections, RoutinesHandedOnAsValuesAreNoCalls) {
  TReportFixture run("reduction_values", "Values.dpr");
  run.Kinds({kReduction}).Run();
  run.ExpectMarkedFindings({"REDU12", "REDU13", "REDU14"});
}

// Declarations of a file that two units include are one declaration each:
// used when either copy is, listed once at the include file's line.
TEST(ReductionSections, IncludeFileDeclarationsAreOne) {
  TReportFixture run("reduction_include", "Main.dpr");
  run.Kinds({kReduction, 4}).Run();
  run.ExpectMarkedFindings({"REDU1", "REDU24", "WARN1", "WARN2"});
}

// A unit as the main file: only what its own unit can call is judged.
TEST(ReductionSections, UnitOnItsOwn) {
  TReportFixture run("reduction_unit_calls", "Shared.pas");
  run.Kinds({kReduction, 5}).Run();
  run.ExpectMarkedFindings({"REDU12", "REDU13", "REDU14", "OPTI5"});
}

// The call sections follow each item by its calls.
TEST(ReductionSections, CallSectionsListTheCalls) {
  TReportFixture run("reduction_calls", "Calls.dpr");
  run.Kinds({kReduction}).Format(0).Run();
  const std::string text = run.ReportBytes(kReduction);
  const std::size_t section = text.find("Functions/procedures (methods excluded) only called once");
  ASSERT_NE(std::string::npos, section) << text;
  const std::size_t called = text.find("Called", section);
  ASSERT_NE(std::string::npos, called) << text;
  EXPECT_LT(called, text.find("Methods only called once", section)) << text;
}

// Comparisons with True or False, one item per line; a marked line is left out.
TEST(ReductionSections, BooleanComparisons) {
  TReportFixture run("reduction_structures", "Main.dpr");
  run.Kinds({kReduction}).Run();
  run.ExpectMarkedFindings({"REDU15"});
  EXPECT_EQ(3, run.Hits(kReduction, 15));
}

TEST(ReductionSections, BooleanComparisonLinesNameTheirRoutine) {
  TReportFixture run("reduction_structures", "Main.dpr");
  run.Kinds({kReduction}).Format(0).Run();
  const std::string text = run.ReportBytes(kReduction);
  const std::size_t section = text.find("Unneeded boolean comparisons");
  ASSERT_NE(std::string::npos, section) << text;
  const std::string body = text.substr(section, text.find("REDU16", section) - section);
  // The line holding a location, blanks collapsed.
  const auto line_of = [&body](const std::string& location) {
    const std::size_t at = body.find(location);
    if (at == std::string::npos) return std::string();
    const std::size_t begin = body.rfind('\n', at) + 1;
    const std::size_t end = body.find("\r\n", at);
    std::istringstream words(body.substr(begin, end - begin));
    std::string word, line;
    while (words >> word) line += (line.empty() ? "" : " ") + word;
    return line;
  };
  EXPECT_EQ("Check Main (14)", line_of("Main (14)")) << body;
  EXPECT_EQ("Check Main (16)", line_of("Main (16)")) << body;
  EXPECT_EQ("main block Main (31)", line_of("Main (31)")) << body;
  EXPECT_EQ(std::string::npos, body.find("Main (21)")) << "a suppressed line is left out";
}

// Units of the VCL that the run did not find: a form's event handlers are
// called through their events, and names of those units may be properties.
TEST(ReductionSections, WithUnitsTheRunDidNotRead) {
  TReportFixture run("reduction_unread", "Main.dpr");
  run.Kinds({kReduction}).Run();
  run.ExpectMarkedFindings({"REDU1", "REDU20"});
}

// A default array property used by indexing its object, an inherited one,
// the item's (Table[0][1]), an interface's and a record's, is used.
TEST(ReductionSections, DefaultPropertiesUsedByIndexing) {
  TReportFixture run("reduction_default_property", "Defaults.dpr");
  run.Kinds({kReduction}).Run();
  run.ExpectMarkedFindings({"REDU1"});
}

// A field reached through a typed pointer, with or without "^", is used.
TEST(ReductionSections, FieldsReachedThroughPointersAreUsed) {
  TReportFixture run("reduction_pointers", "Pointers.dpr");
  run.Kinds({kReduction}).Run();
  run.ExpectMarkedFindings({"REDU1"});
}

// A type nested in a record or class and named through its owner
// (THelper.PN, TPairHelper<K, V>.PPair) uses the owner, and an alias of it,
// or of a pointer type, reaches the members of what it points to, as does a
// function of a pointer type (Head.Rank).
TEST(ReductionSections, NestedTypesNamedThroughTheirOwner) {
  TReportFixture run("reduction_nested_types", "Nested.dpr");
  run.Kinds({kReduction}).Run();
  run.ExpectMarkedFindings({"REDU1"});
}

// Where only a type can stand (a field's, a local's, a result's type), a
// field or method of the class named like a type does not hide the type.
TEST(ReductionSections, MembersDoNotHideTypesInTypePositions) {
  TReportFixture run("reduction_type_names", "Names.dpr");
  run.Kinds({kReduction}).Run();
  run.ExpectMarkedFindings({"REDU1"});
}

// [Default(42)] is an object of DefaultAttribute, made by its constructor.
TEST(ReductionSections, AttributesNameTheirClass) {
  TReportFixture run("reduction_attributes", "Attr.dpr");
  run.Kinds({kReduction}).Run();
  run.ExpectMarkedFindings({"REDU1"});
}

// An attribute's constructor is chosen by its arguments, whether the class
// is named with its "Attribute" or without.
TEST(ReductionSections, AttributesCallTheConstructorTheirArgumentsChoose) {
  TReportFixture run("reduction_attribute_constructors", "Main.dpr");
  run.Kinds({kReduction}).Run();
  run.ExpectMarkedFindings({"REDU1"});
}

// A constructor called through a class reference, chained with "Create;" or
// named alone as an argument is the one the compiler binds: the others of
// that name stay unused.
TEST(ReductionSections, ConstructorCallsBindAsCompiled) {
  TReportFixture run("reduction_constructors", "Main.dpr");
  run.Kinds({kReduction}).Run();
  run.ExpectMarkedFindings({"REDU1"});
}

// Through System's TClass, C.Create is TObject's own constructor and the
// members of TObject have their types, which choose the overload called.
TEST(ReductionSections, TClassReachesTObjectsMembers) {
  TReportFixture run("reduction_tclass", "Main.dpr");
  run.Kinds({kReduction, kWarnings}).Run();
  run.ExpectMarkedFindings({"REDU1", "WARN12"});
}

// Total([Item]) calls the overload of the open array, not the one of an item.
TEST(ReductionSections, BracketedArgumentsChooseTheirOverload) {
  TReportFixture run("reduction_overloads", "Main.dpr");
  run.Kinds({kReduction}).Run();
  run.ExpectMarkedFindings({"REDU1"});
}

// An integer for a float, an alias of Extended, [42] for array of const, a
// parameterless constructor, types of a unit not found and an inline
// variable of a function's result: each call uses the overload Delphi calls.
TEST(ReductionSections, CallsUseTheOverloadTheCompilerCalls) {
  TReportFixture run("reduction_overload_choice", "Main.dpr");
  run.Kinds({kReduction}).Run();
  run.ExpectMarkedFindings({"REDU1"});
}

// A routine, a method, an object and a method reference each call the
// overload of their own kind of procedural or interface parameter.
TEST(ReductionSections, RoutinesChooseTheOverloadOfTheirKind) {
  TReportFixture run("reduction_procedural_overloads", "Main.dpr");
  run.Kinds({kReduction}).Run();
  run.ExpectMarkedFindings({"REDU1", "REDU13", "REDU14"});
}

// The default section of a class with run-time type information ({$M+} or
// {$TYPEINFO ON}, TPersistent and its descendants, forms and frames) is
// published: found by name at run time, its members are used.
TEST(ReductionSections, DefaultSectionOfTypeInfoClassesIsPublished) {
  TReportFixture run("published_default", "Main.dpr");
  run.Kinds({kReduction, 4}).Run();
  run.ExpectMarkedFindings({"REDU1", "WARN2"});
}

// Uses that no statement makes: the parameter types of procedural types, the
// names in property specifiers' values, a property republished by a
// descendant (used through it), and a class constructor and destructor. An
// interfaced constant or type named so in the interface part is used there.
TEST(ReductionSections, UsesOutsideStatements) {
  TReportFixture run("reduction_implicit_uses", "Main.dpr");
  run.Kinds({kReduction, 4}).Run();
  run.ExpectMarkedFindings({"REDU1", "WARN1"});
}

// A class whose interfaces (or their ancestors) come from a unit the run did
// not find: its methods and their parameters may be an interface's.
TEST(ReductionSections, MethodsThatMayImplementAnUnknownInterface) {
  TReportFixture run("reduction_unknown_intf", "Main.dpr");
  run.Kinds({kReduction}).Run();
  run.ExpectMarkedFindings({"REDU1"});
}

// TArray<TPointF> before a helper for TPointF, a type of a unit not found:
// the array's elements have the helper's members.
TEST(ReductionSections, HelperForUnknownTypeAfterAnArrayOfIt) {
  TReportFixture run("reduction_helper_unknown", "Main.dpr");
  run.Kinds({kReduction}).Run();
  run.ExpectMarkedFindings({"REDU1"});
}

// Fields named in an initialized variable's value are set there, as in a
// typed constant's.
TEST(ReductionSections, RecordFieldsNamedInInitialValues) {
  TReportFixture run("reduction_record_values", "Main.dpr");
  run.Kinds({kReduction}).Run();
  run.ExpectMarkedFindings({"REDU1"});
}

// Sender as the first parameter makes no event handler of a method the code
// only calls: its unused parameters are listed.
TEST(ReductionSections, SenderMethodsCalledDirectly) {
  TReportFixture run("reduction_sender", "Main.dpr");
  run.Kinds({kReduction}).Run();
  run.ExpectMarkedFindings({"REDU1"});
}

}  // namespace
}  // namespace reports_test
