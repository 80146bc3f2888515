// The Warnings report's sections that read declarations and references, on
// fixtures whose findings (and near misses) are marked in the code.

#include <gtest/gtest.h>

#include <string>

#include "tests/reports/expected_findings.h"

namespace reports_test {
namespace {

constexpr int kWarnings = 4;
constexpr int kReduction = 7;

// Reads and sets of variables and parameters, function results, absolute.
TEST(WarningSections, VariablesAndParameters) {
  TReportFixture run("warnings_variables", "Vars.dpr");
  run.Kinds({kWarnings}).Run();
  run.ExpectMarkedFindings({"WARN*"});
  EXPECT_EQ(3, run.Hits(kWarnings, 5));
}

// Reads of locals that a path reaches before any set: branches, loops, try
// parts, exits and raises, and the locals no body can judge (set by a local
// routine, through a pointer, by a var argument, or managed).
TEST(WarningSections, LocalsReadBeforeSetAlongThePaths) {
  TReportFixture run("warnings_paths", "Paths.dpr");
  run.Kinds({kWarnings}).Run();
  run.ExpectMarkedFindings({"WARN7", "WARN51"});
  EXPECT_EQ(16, run.Hits(kWarnings, 7));
}

// A variable of a type the run does not know may hold an interface for its
// lifetime: set and never read, it is only possibly never referenced; let go
// (set to nil) at the end, it is no local set but not later used.
TEST(WarningSections, UnknownTypesArePossibly) {
  TReportFixture run("warnings_unknown", "Main.dpr");
  run.Kinds({kWarnings}).Run();
  run.ExpectMarkedFindings({"WARN3", "WARN4", "WARN5", "WARN6", "WARN8", "WARN46"});
}

// A var argument that is a field reached through a value parameter
// (Dest.A, TFoo(Dest).A, P^) sets the field, not the parameter.
TEST(WarningSections, VarArgumentsThroughAParameterSetItsField) {
  TReportFixture run("warnings_var_fields", "Fields.dpr");
  run.Kinds({kWarnings}).Run();
  run.ExpectMarkedFindings({"WARN11", "WARN12"});
}

// T(X) with T of a unit not found that a type position names (in this unit
// or in one parsed before) is a cast: X is read, not possibly set.
TEST(WarningSections, CastsToTypesOfUnitsNotFoundReadTheirOperand) {
  TReportFixture run("warnings_unknown_casts", "Main.dpr");
  run.Kinds({kWarnings}).Run();
  run.ExpectMarkedFindings({"WARN11", "WARN12"});
}

// Constructors, destructors, overrides, visibility and property accessors.
TEST(WarningSections, ClassesAndRoutines) {
  TReportFixture run("warnings_classes", "Classes.dpr");
  run.Kinds({kWarnings}).Run();
  run.ExpectMarkedFindings({"WARN*"});
}

// Names that hide a System identifier or read like a keyword or directive;
// members, plain-noun directives (Name, Message, Index) and longer names
// pass. Public members used only in their unit, but not those the program
// calls or that exist for descendants.
TEST(WarningSections, DeclaredNamesAndPublicMembers) {
  TReportFixture run("warnings_names", "Names.dpr");
  run.Kinds({kWarnings}).Run();
  run.ExpectMarkedFindings({"WARN2", "WARN49", "WARN50"});
}

// Whether a public member is used outside its unit needs every user parsed.
TEST(WarningSections, PublicMembersNeedEveryUser) {
  TReportFixture run("warnings_names", "Names.dpr");
  run.Kinds({kWarnings})
      .Configure([](options::TProjectOptions& o) {
        o.Parser.FilesParsed = options::Code(options::TFilesParsed::kMainAndDirect);
      })
      .Run();
  for (const TFinding& f : run.Findings()) EXPECT_NE("WARN2", f.Code) << ToString(f);
  EXPECT_EQ(run.Hits(kWarnings, 1), run.Hits(kWarnings, 2)) << "not examined, as section 1";
}

// An interfaced variable may be read in a unit that was not parsed: with
// only the main file parsed it is not judged, a local one still is.
TEST(WarningSections, InterfacedVariablesNeedEveryUser) {
  TReportFixture run("warnings_variables", "Vars.dpr");
  run.Kinds({kWarnings})
      .Configure([](options::TProjectOptions& o) {
        o.Parser.FilesParsed = options::Code(options::TFilesParsed::kMainAndDirect);
      })
      .Run();
  for (const TFinding& f : run.Findings()) EXPECT_NE("Shared", f.Name) << ToString(f);
  EXPECT_EQ(2, run.Hits(kWarnings, 5));
}

// Items of the reference sections are followed by their Read and Set lines.
TEST(WarningSections, ReadSetLinesFollowTheItem) {
  TReportFixture run("warnings_variables", "Vars.dpr");
  run.Kinds({kWarnings}).Format(0).Run();
  const std::string text = run.ReportBytes(kWarnings);
  const std::size_t section = text.find("Variables that are set, but never referenced");
  ASSERT_NE(std::string::npos, section) << text;
  const std::size_t item = text.find("SetOnly", section);
  ASSERT_NE(std::string::npos, item);
  EXPECT_NE(std::string::npos, text.find("Set", item + 7));
  // Every section has its rule now: none writes a bare "(not examined)".
  for (const char* bare : {"(not examined)\n", "(not examined)\r"}) EXPECT_EQ(std::string::npos, text.find(bare)) << text;
}

// A suppression marker for one section leaves the others alone.
TEST(WarningSections, SuppressionBySection) {
  TReportFixture run("warnings_variables", "Vars.dpr");
  run.Kinds({kWarnings}).Run();
  bool late = false;
  for (const TFinding& f : run.Findings()) {
    EXPECT_NE("Suppressed", f.Name) << ToString(f);
    late = late || (f.Code == "WARN46" && f.Name == "Late");
  }
  EXPECT_TRUE(late);
}

// A call nested in a call of a routine the run does not know: only the
// outer argument, the inner call's result, may be set by that routine.
TEST(WarningSections, CallsNestedInUnknownCalls) {
  TReportFixture run("warnings_unknown_calls", "Main.dpr");
  run.Kinds({4}).Run();
  run.ExpectMarkedFindings({"WARN3", "WARN4", "WARN5", "WARN6", "WARN8"});
}

// An operand of an argument's expression (Path + 'x', Base + 1, Items[I],
// Resp.Code) is read, not handed to the routine the run does not know;
// Inc and Dec read their variable before they set it.
TEST(WarningSections, OperandsOfUnknownCallsAreRead) {
  TReportFixture run("warnings_operands", "Main.dpr");
  run.Kinds({kWarnings}).Run();
  run.ExpectMarkedFindings({"WARN3", "WARN4", "WARN5", "WARN6", "WARN7", "WARN8", "WARN11", "WARN12"});
}

// A variable reached through a member inside an argument of a routine the
// run does not know (Tup.Value1, Plain.IsEmpty, Boxed.IsEmpty with Boxed
// of a type never seen) is read; a record's field handed over is still a
// part of it, and a variable handed to a member call it does not know
// either (Boxed.TryAsType<Int64>(Got)) may be set by it. A var parameter of
// a type never seen is never certain to stay unset.
TEST(WarningSections, MembersInUnknownCallsAreRead) {
  TReportFixture run("warnings_member_arguments", "Main.dpr");
  run.Kinds({kWarnings}).Run();
  run.ExpectMarkedFindings({"WARN3", "WARN4", "WARN5", "WARN6", "WARN7", "WARN8", "WARN9", "WARN10", "WARN11", "WARN12"});
}

// An overloaded call that is another call's argument (DoLog(TEvent.Create(
// Level, Msg, nil))) is chosen by its own arguments: its parameters, not an
// unknown routine's, take the names passed.
TEST(WarningSections, OverloadedCallsAsArguments) {
  TReportFixture run("warnings_nested_overloads", "Main.dpr");
  run.Kinds({kWarnings}).Run();
  run.ExpectMarkedFindings({"WARN3", "WARN4", "WARN5", "WARN6", "WARN7", "WARN8", "WARN11", "WARN12"});
}

// An override of an overloaded method hides none of the ancestor's other
// overloads; a method without overload hides them all: each call takes the
// overload Delphi calls, and the arguments its parameters.
TEST(WarningSections, OverridesOfOverloadedMethodsAndHiddenOnes) {
  TReportFixture run("warnings_override_overloads", "Main.dpr");
  run.Kinds({kWarnings, kReduction}).Run();
  run.ExpectMarkedFindings({"REDU1", "WARN*"});
}

// A method called on a record or object variable (or a property written
// through it) gets Self by reference and may set the variable; a class or
// static method, a dynamic array's item and a class instance do not.
TEST(WarningSections, RecordMethodsMaySetTheirVariable) {
  TReportFixture run("warnings_record_methods", "Main.dpr");
  run.Kinds({kWarnings}).Run();
  run.ExpectMarkedFindings({"WARN3", "WARN4", "WARN5", "WARN6", "WARN7", "WARN8", "WARN11", "WARN12"});
  // The call's line under the item reads and sets, as a var argument's does.
  TReportFixture text_run("warnings_record_methods", "Main.dpr");
  text_run.Kinds({kWarnings}).Format(0).Run();
  const std::string text = text_run.ReportBytes(kWarnings);
  const std::size_t item = text.find("Late : TBlob");
  ASSERT_NE(std::string::npos, item) << text;
  const std::size_t call = text.find("Read+Set", item);
  ASSERT_NE(std::string::npos, call) << text;
  EXPECT_NE(std::string::npos, text.substr(call, 60).find("(88)")) << text.substr(item, 400);
}

// An overloaded generic method called with its type arguments, even inside
// a routine the run does not know, hands its arguments to the parameters of
// the overload chosen; a property or a function's result handed whole to an
// unknown routine is only read.
TEST(WarningSections, ArgumentsOfGenericOverloadsAndUnknownRoutines) {
  TReportFixture run("warnings_generic_calls", "Main.dpr");
  run.Kinds({kWarnings}).Run();
  run.ExpectMarkedFindings({"WARN3", "WARN4", "WARN5", "WARN6", "WARN7", "WARN8", "WARN11", "WARN12"});
}

// Assert is System's, its parameters known: with every unit found nothing
// is possibly read or set.
TEST(WarningSections, AssertIsKnown) {
  TReportFixture run("warnings_assert", "Main.dpr");
  run.Kinds({kWarnings}).Run();
  run.ExpectMarkedFindings({"WARN3", "WARN4", "WARN5", "WARN6", "WARN7", "WARN8"});
}

// A member inherited from a class of a unit not found (E.Message) may be
// of any type: the call binds by its other arguments, which it reads.
TEST(WarningSections, MembersOfAnAncestorNotFoundLeaveTheCallBound) {
  TReportFixture run("warnings_unseen_members", "Main.dpr");
  run.Kinds({kWarnings}).Run();
  run.ExpectMarkedFindings({"WARN3", "WARN4", "WARN5", "WARN6", "WARN7", "WARN8", "WARN11", "WARN12"});
}

// Where a unit of the uses clause is not found, Assert.AreEqual is a
// routine of that unit: what it is given is read.
TEST(WarningSections, AssertWithMembersNamesAUnitNotFound) {
  TReportFixture run("warnings_assert_unit", "Main.dpr");
  run.Kinds({kWarnings}).Run();
  run.ExpectMarkedFindings({"WARN3", "WARN4", "WARN5", "WARN6", "WARN7", "WARN8", "WARN12"});
}

}  // namespace
}  // namespace reports_test
