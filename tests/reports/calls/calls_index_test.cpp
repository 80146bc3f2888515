// The Call index, Most called, Exception and Bindings reports on small
// fixtures: block heads and padding, ranking by use count, protection
// summaries and raise lines, and the bindings a routine has to the rest.

#include <gtest/gtest.h>

#include <string>

#include "analysis/analysis_globals.h"
#include "analysis/clone_manager.h"
#include "tests/reports/expected_findings.h"
#include "reports/calls/clone_report.h"
#include "reports/framework/code_handler_run.h"
#include "reports/calls/exception_report.h"

namespace reports_test {
namespace {

constexpr int kBindings = 22, kMostCalled = 24, kCallIndex = 26, kException = 28;

void ExpectText(const std::string& text, const std::string& part) {
  EXPECT_NE(std::string::npos, text.find(part)) << part << "\n" << text;
}
void ExpectNoText(const std::string& text, const std::string& part) {
  EXPECT_EQ(std::string::npos, text.find(part)) << part << "\n" << text;
}

TEST(CallIndex, BlocksOfCalleesAndCallers) {
  TReportFixture run("calls", "Calls.dpr");
  run.Kinds({kCallIndex}).Format(0).Run();
  const std::string text = run.ReportBytes(kCallIndex);
  // The padding follows the longest key met so far, callers included.
  ExpectText(text, "Calls.dpr.First, Calls.dpr (11) calls 1:\r\n\r\n  Calls.dpr.Shared     Calls.dpr (6)\r\n\r\n");
  // A routine that calls itself is in both of its own blocks.
  ExpectText(text, "CallUtils.Recurse, CallUtils (6) calls 2:\r\n\r\n  CallUtils.Leaf       CallUtils (5)\r\n"
                   "  CallUtils.Recurse    CallUtils (6)\r\n");
  ExpectText(text, "CallUtils.Recurse, CallUtils (6) called by 2:\r\n\r\n  Calls.dpr.Second     Calls.dpr (17)\r\n"
                   "  CallUtils.Recurse    CallUtils (6)\r\n");
  // Only called: no calls block.
  ExpectNoText(text, "CallUtils.Leaf, CallUtils (5) calls");
  ExpectText(text, "CallUtils.Leaf, CallUtils (5) called by 2:");
}

TEST(CallIndex, WithoutSubprogramsOnlyNone) {
  TReportFixture run("calls", "Calls.dpr");
  run.Kinds({kCallIndex}).Format(0).Configure([](options::TProjectOptions& o) { o.ShowSubprograms = false; }).Run();
  ExpectText(run.ReportBytes(kCallIndex), "-\r\n\r\n            (none)\r\n");
}

TEST(MostCalled, RoutineCalledFromThreePlaces) {
  TReportFixture run("calls_bind", "Main.dpr");
  run.Kinds({kMostCalled}).Format(0).Run();
  const std::string text = run.ReportBytes(kMostCalled);
  ExpectText(text, "\r\n       3  DoIt                           Procedure               BindU (18)\r\n");
  ExpectNoText(text, "Once");
  ExpectNoText(text, "  Work ");
  EXPECT_EQ(1, run.Hits(kMostCalled, 1));
}

TEST(MostCalled, XmlGivesTheCount) {
  TReportFixture run("calls_bind", "Main.dpr");
  run.Kinds({kMostCalled}).Format(2).Run();
  ExpectText(run.ReportBytes(kMostCalled), "<id>DoIt</id>\r\n      <numcalled>3</numcalled>");
}

// An assembler routine holds instructions; a method that is only declared
// shows its declaration line; an anonymous method is named in locations.
TEST(Exception, AssemblerRoutinesDeclaredMethodsAndAnonymousMethods) {
  constexpr int kReduction = 7, kCallTree = 25;
  TReportFixture run("calls_asm", "P.dpr");
  run.Kinds({kException, kCallTree, kReduction}).Format(0).Run();
  const std::string text = run.ReportBytes(kException);
  ExpectText(text, "\r\n  P.dpr.AddOne (14i)\r\n  P.dpr.Call (20i)\r\n");
  ExpectText(text, "\r\n  P.dpr.IRunner.Go (7i)\r\n");
  ExpectText(text, "\r\n  P.dpr.TBase.Work (10i)\r\n");
  ExpectText(run.ReportBytes(kCallTree), "\r\n  P.dpr.IRunner.Go (7i)\r\n  P.dpr.TBase.Work (10i)\r\n");
  ExpectText(run.ReportBytes(kReduction), "Variable                P.dpr\\Run\\anonymous (32)");
}

TEST(Exception, ProtectionSummariesAndRaiseLines) {
  TReportFixture run("calls_exc", "P.dpr");
  run.Kinds({kException}).Format(0).Run();
  const std::string text = run.ReportBytes(kException);
  ExpectText(text, "\r\n U1.Work (7i)\r\n... Protected code\r\n   -- Line 11-12 EConvertError\r\n");
  // One statement line between try and except; handlers in name order;
  // code outside the try..except: no "Protected".
  ExpectText(text, "\r\n  U1.Mixed (22i)\r\n    -- Line 27 EAbort\r\n    -- Line 27 EConvertError\r\n");
  ExpectText(text, "\r\n  U1.Empty (18i)\r\n... no code\r\n");
  // try..finally protects nothing.
  ExpectText(text, "\r\n U1.Guarded (36i)\r\n  U1.Mixed");
  ExpectText(text, "\r\nre-raise in U1 (14)\r\n");
}

// The raised expression is shown as written, escaped once in HTML and by
// the XML writer; both sections store -1, "not counted", in every format.
TEST(Exception, RaisedExpressionsAsWrittenAndSectionsNotCounted) {
  const char* kExpected[] = {"\r\nException.Create('a;b < c') in U1 (33)\r\n",
                             "\r\nException.Create('a;b &lt; c') in U1 (33)<br>\r\n",
                             "<name>Exception.Create(&apos;a;b &lt; c&apos;)</name>"};
  for (int format = 0; format <= 2; ++format) {
    SCOPED_TRACE(format);
    TReportFixture run("calls_exc", "P.dpr");
    run.Kinds({kException}).Format(format).Run();
    ExpectText(run.ReportBytes(kException), kExpected[format]);
    for (int section : {1, 2}) {
      const int stored = run.Handler().ProjectOptions().Options().Hits.current[kException][section - 1];
      EXPECT_EQ(-1, stored) << section;
    }
  }
}

TEST(Exception, BodiesCoveredByEveryTryCountAsProtected) {
  TReportFixture run("calls_exc_ranges", "P.dpr");
  run.Kinds({kException}).Format(0).Run();
  const std::string text = run.ReportBytes(kException);
  // Two statements with only a comment and a blank line between them.
  ExpectText(text, "U2.Adjacent (10i)\r\n... Protected code\r\n");
  // A statement between the two: not protected.
  ExpectNoText(text, "U2.Gap (27i)\r\n... Protected code");
  ExpectText(text, "U2.Gap (27i)\r\n");
  // An inner statement inside an outer one.
  ExpectText(text, "U2.Nested (43i)\r\n... Protected code\r\n");
}

TEST(Exception, MainFileOnlyDropsIn) {
  TReportFixture run("calls_exc", "P.dpr");
  run.Kinds({kException}).Format(0).Configure([](options::TProjectOptions& o) {
    o.Parser.FilesParsed = options::Code(options::TFilesParsed::kMainOnly);
  }).Run();
  ExpectNoText(run.ReportBytes(kException), "re-raise in");
}

TEST(Exception, HtmlHasNoSummaries) {
  TReportFixture run("calls_exc", "P.dpr");
  run.Kinds({kException}).Format(1).Run();
  const std::string html = run.ReportBytes(kException);
  ExpectText(html, "U1.Work (7i)");
  ExpectNoText(html, "Protected code");
}

TEST(Exception, RaiseEntriesSplitFromTheRight) {
  using R = reports::TExceptionReport;
  const R::TRaise plain = R::SplitRaiseEntry("re-raise;U1;3;45");
  EXPECT_EQ("re-raise", plain.Raised);
  EXPECT_EQ("U1", plain.Module);
  EXPECT_EQ(45, plain.Line);
  // A ";" in the raised text stays in it.
  const R::TRaise odd = R::SplitRaiseEntry("Exception.Create('a;b');U2;4;12");
  EXPECT_EQ("Exception.Create('a;b')", odd.Raised);
  EXPECT_EQ("U2", odd.Module);
  EXPECT_EQ(12, odd.Line);
  reports::TExceptionReport lookup(reports::framework::TReportFormat::kText);
  EXPECT_EQ(11, lookup.FindSourceLine("Exception.Create('x') in Unit1 (12)"));
  EXPECT_EQ(5, lookup.FindSourceLine(" U1.Work (6i)"));
}

TEST(Bindings, ReadsAndSetsOncePerElement) {
  TReportFixture run("calls_bind", "Main.dpr");
  run.Kinds({kBindings}).Format(0).Run();
  const std::string text = run.ReportBytes(kBindings);
  ExpectText(text, "\r\nWork (P)............................................... BindU (20)\r\n"
                   "  ref DoIt                           Procedure               BindU (18)\r\n"
                   "  ref G : Integer                    Variable                BindU (15)\r\n"
                   "  ref Once                           Procedure               BindU (19)\r\n"
                   "  set G : Integer                    Variable                BindU (15)\r\n\r\n");
  // A member of an unrelated class is a binding; its own field is not.
  ExpectText(text, "  set X : Integer                    Field                   BindU\\TB (11)\r\n");
  ExpectNoText(text, "TA.M");
  // The only use of Quiet is on a suppressed line.
  ExpectNoText(text, "Quiet");
}

// The uses of G and H are met element by element, across the routines: each
// routine's block holds its own uses only, sorted, whatever the order found.
TEST(Bindings, EachRoutineGetsItsOwnUses) {
  TReportFixture run("calls_bind_many", "Main.dpr");
  run.Kinds({kBindings}).Format(0).Run();
  const std::string text = run.ReportBytes(kBindings);
  const char* const blocks[] = {
      "\r\nAlpha (P).............................................. ManyU (8)\r\n"
      "  ref H : Integer                    Variable                ManyU (6)\r\n"
      "  set G : Integer                    Variable                ManyU (6)\r\n\r\n",
      "\r\nBeta (P)............................................... ManyU (9)\r\n"
      "  ref Alpha                          Procedure               ManyU (8)\r\n"
      "  ref G : Integer                    Variable                ManyU (6)\r\n"
      "  set H : Integer                    Variable                ManyU (6)\r\n\r\n",
      "\r\nGamma (P).............................................. ManyU (10)\r\n"
      "  ref Beta                           Procedure               ManyU (9)\r\n"
      "  ref G : Integer                    Variable                ManyU (6)\r\n"
      "  ref H : Integer                    Variable                ManyU (6)\r\n"
      "  set G : Integer                    Variable                ManyU (6)\r\n"
      "  set H : Integer                    Variable                ManyU (6)\r\n\r\n",
      "\r\nMain (MB).............................................. Main.dpr (6)\r\n"
      "  ref Gamma                          Procedure               ManyU (10)\r\n\r\n",
  };
  std::size_t at = 0;
  for (const char* block : blocks) {
    const std::size_t found = text.find(block);
    ExpectText(text, block);
    EXPECT_LE(at, found) << "blocks in the order of the subprograms";
    if (found != std::string::npos) at = found;
  }
}

// The pairs of each fixture, with one thread and with eight (where the parse
// feeds the clone manager through a thread of its own): the same bytes.
TEST(Clone, PairsWithinAndAcrossModules) {
  struct TCase {
    const char* fixture;
    const char* main_file;
    std::vector<std::string> texts;
    int within, across;  // section hits
  };
  const TCase cases[] = {
      {"calls_clone", "Clones.dpr",
       {"\r\n0.0% CloneU1.Foo (17-24) CloneU1.Bar (31-38)\r\n...\r\n17      N := 0;\r\n",
        "\r\n0.0% CloneU1.Foo (17-24) CloneU2.Baz (16-23)\r\n"},
       1, 2},  // Bar-Baz counts, but Baz is covered already
      // Identifiers count as what they resolve to: Wide, whose variable is
      // of another type, pairs with neither.
      {"calls_clone_identity", "Identity.dpr", {"\r\n0.0% IdentityU.Foo (20-27) IdentityU.Bar (34-41)\r\n"}, 1, 0},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.fixture);
    std::string one_thread;
    for (int threads : {1, 8}) {
      SCOPED_TRACE(threads);
      TReportFixture run(c.fixture, c.main_file);
      run.Kinds({53}).Format(0).Threads(threads).Run();
      const std::string text = run.ReportBytes(53);
      for (const std::string& t : c.texts) ExpectText(text, t);
      EXPECT_EQ(c.within, run.Hits(53, 1));
      EXPECT_EQ(c.across, run.Hits(53, 2));
      if (threads == 1) one_thread = text;
      else EXPECT_EQ(one_thread, text);
    }
  }
}

TEST(Clone, BothSectionsOff) {
  TReportFixture run("calls_clone", "Clones.dpr");
  run.Kinds({53}).Format(2).Configure([](options::TProjectOptions& o) { o.SectionSets[53] = 0; }).Run();
  EXPECT_EQ(std::string::npos, run.ReportBytes(53).find("<section"));
  EXPECT_EQ(-1, run.Hits(53, 1));
}

// Clone tokens are collected only for a run whose Clone report reads them;
// the report's own output is pinned by the golden files below.
TEST(Clone, TokensKeptOnlyForTheCloneReport) {
  struct TCase {
    bool reports_wanted;
    int kind;
    bool kept;
  };
  const TCase cases[] = {{true, 53, true}, {true, kCallIndex, false}, {false, 53, false}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "reports " << c.reports_wanted << " kind " << c.kind);
    RunFixture f;
    TProjectHandler handler("", c.reports_wanted, CodeHandlerRunFactory(), f.table, f.app);
    f.Configure(handler.ProjectOptions().Options());
    handler.ProjectOptions().Options().Parser.Path = FixtureFolder("calls_clone") + "/Clones.dpr";
    handler.ProjectOptions().Options().ReportOn[c.kind] = true;
    handler.AnalyzeAndReport();
    ASSERT_EQ("", handler.GetErrorText());
    // The run's store outlives the reports; without a manager nothing was
    // kept, and the Clone report, their one reader, freed the tokens it read.
    const analysis::TAnalysisGlobals* globals = handler.CodeHandler()->GetAnalysisGlobals();
    ASSERT_NE(nullptr, globals);
    const analysis::TCloneCodeManager* clones = globals->CloneManager.get();
    EXPECT_EQ(c.kept, clones != nullptr);
    if (clones) {
      EXPECT_TRUE(clones->Released());
      EXPECT_EQ(0, clones->TokenCount());
      EXPECT_TRUE(clones->Tokens().empty() && clones->Modules().empty());
    }
  }
}

TEST(Clone, ParseLineAndLookups) {
  const auto p = reports::TCloneReport::ParseLine("12,5% Unit1.TA.Foo (10-25) Unit2.TB.Bar (40-55)");
  EXPECT_EQ("12,5", p.Percent);
  EXPECT_EQ("Unit1.TA.Foo", p.Path1);
  EXPECT_EQ("10", p.Sub1Start);
  EXPECT_EQ("25", p.Sub1Stop);
  EXPECT_EQ("Unit2.TB.Bar", p.Path2);
  EXPECT_EQ("40", p.Sub2Start);
  EXPECT_EQ("55", p.Sub2Stop);
  reports::TCloneReport lookup(reports::framework::TReportFormat::kText);
  const std::string line = "12.5% Unit1.TA.Foo (10-25) Unit2.TB.Bar (40-55)";
  EXPECT_EQ(9, lookup.FindSourceLine(line, 0));
  EXPECT_EQ(39, lookup.FindSourceLine(line, 30));
  EXPECT_EQ(-1, lookup.FindSourceLine("17      N := 0;", 0));
  EXPECT_EQ("Unit1.TA.Foo", lookup.FindIdentifierName(line, 8));
}

TEST(CallsGolden, IndexMostCalledExceptionBindingsClone) {
  const char* ext[] = {"txt", "htm", "xml"};
  struct TCase {
    const char* fixture;
    const char* main;
    int kind;
    const char* name;
  };
  const TCase cases[] = {
      {"calls", "Calls.dpr", kCallIndex, "CallIndex"},   {"calls_bind", "Main.dpr", kMostCalled, "MostCalled"},
      {"calls_exc", "P.dpr", kException, "Exception"},   {"calls_bind", "Main.dpr", kBindings, "Bindings"},
      {"calls_clone", "Clones.dpr", 53, "Clone"},
  };
  for (const TCase& c : cases)
    for (int format = 0; format <= 2; ++format) {
      SCOPED_TRACE(c.name);
      TReportFixture run(c.fixture, c.main);
      run.Kinds({c.kind}).Format(format).Run();
      ExpectGolden(run.PortableReport(c.kind), std::string("calls/") + c.name + "." + ext[format]);
    }
}

// An anonymous method has no name: it goes by its module's name, as every
// unnamed subprogram does, and its location names the routine holding it.
TEST(CallIndex, AnonymousMethodsGoByTheirModule) {
  TReportFixture run("calls_anonymous", "Main.dpr");
  run.Kinds({kCallIndex, 27}).Format(0).Run();
  const std::string text = run.ReportBytes(kCallIndex);
  ExpectText(text, "Main.dpr.Log, Main.dpr (12) called by 1:\r\n\r\n  Main.dpr Main.dpr\\Work (18)\r\n");
  ExpectNoText(text, "Main.dpr. ");
  ExpectNoText(run.ReportBytes(27), "Main.dpr. ");
}

}  // namespace
}  // namespace reports_test
