// Findings that rest on how names resolve through aliases, helpers and the
// calls a statement makes without naming them, on fixtures whose findings
// are marked in the code.

#include <gtest/gtest.h>

#include "tests/reports/expected_findings.h"

namespace reports_test {
namespace {

constexpr int kWarnings = 4;
constexpr int kReduction = 7;
constexpr int kMemory = 6;

// Ancestors and interfaces named through type aliases (of aliases, through
// a unit) are the types they name: members are inherited, inherited calls
// and overrides bound, and the methods that meet an interface the class or
// an ancestor lists, directly or by interface inheritance, implement it.
TEST(ResolutionSections, AncestorsAndInterfacesThroughAliases) {
  TReportFixture run("alias_heritage", "Aliases.dpr");
  run.Kinds({kWarnings, kReduction}).Run();
  run.ExpectMarkedFindings({"WARN2", "REDU1", "REDU12"});
}

// A property line of a form file sets the property of its object's class
// (the one a republished property redeclares, a nested object's through
// its property's type, a collection item's through the collection's item
// class): it is used from the form's unit. The class it belongs to is a
// component's, no form.
TEST(ResolutionSections, PropertiesSetInAFormFileAreUsedThere) {
  TReportFixture run("forms_properties", "Props.dpr");
  run.Kinds({kWarnings, kReduction}).Run();
  run.ExpectMarkedFindings({"WARN2", "WARN62", "REDU1"});
}

// The enumerator a for..in loop uses (a class's own GetEnumerator or a
// helper's, a class or record enumerator; over a variable, Self or what a
// call returns) is used by the loop.
TEST(ResolutionSections, ForInLoopsUseTheirEnumerators) {
  TReportFixture run("for_in_enumerators", "ForIn.dpr");
  run.Kinds({kReduction}).Run();
  run.ExpectMarkedFindings({"REDU1"});
}

// A type named with the prefix of a unit is that unit's: of a unit the run
// did not find (also with or without its unit scope, through a unit alias)
// a type it does not know, never the same-named type declared here; of a
// unit found, its own type, nested ones too.
TEST(ResolutionSections, UnitPrefixedTypesAreTheUnits) {
  TReportFixture run("unit_prefix", "Main.dpr");
  run.Kinds({kWarnings, kReduction}).Run();
  run.ExpectMarkedFindings({"WARN19", "REDU1"});
}

// A helper applies only where its unit is in scope, only the nearest of
// several for one type, and a class's own members win over a helper's.
TEST(ResolutionSections, HelpersApplyWhereTheirUnitIsInScope) {
  TReportFixture run("helper_scope", "Helpers.dpr");
  run.Kinds({kReduction}).Run();
  run.ExpectMarkedFindings({"REDU1"});
}

// A helper for a type of a missing unit reaches the fields and properties of
// that type that other units declare.
TEST(ResolutionSections, AHelperOfAMissingTypeReachesOtherUnitsFields) {
  TReportFixture run("helper_missing_type", "Main.dpr");
  run.Kinds({kReduction}).Run();
  run.ExpectMarkedFindings({"REDU1"});
}

// Inside a generic, a value of a type parameter constrained to a class (of a
// unit not found too) or an interface has that type's members and the
// helpers for it in scope there, the nearest first; a generic method's and
// a group's ("A, B: TPair") constraints too.
TEST(ResolutionSections, ConstrainedTypeParametersHaveTheConstraintsMembers) {
  TReportFixture run("generic_constraint_members", "Main.dpr");
  run.Kinds({kReduction}).Run();
  run.ExpectMarkedFindings({"REDU1"});
}

// A Free of an object of an unknown class is the object's own, also where a
// helper for that class is in scope.
TEST(ResolutionSections, AHelperOfAnUnknownClassLeavesItsFreeAlone) {
  TReportFixture run("helper_unknown_free", "Frees.dpr");
  run.Kinds({kMemory}).Run();
  run.ExpectMarkedFindings({"MEMO1"});
}

}  // namespace
}  // namespace reports_test
