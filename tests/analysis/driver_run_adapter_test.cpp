// The code handler behind the report framework's view of a run.
#include "reports/framework/code_handler_run.h"
#include "driver_fixture.h"

namespace analysis::testing {
namespace {

// Takes a code handler run through its life on a two-file project written to disk: set up, parse,
// read the file lists and the facts, clear. The order matters, because the parser options are
// handed over by address and the lists and facts come from the finished parse.
TEST(DriverRunAdapter, SetupParseAndTheFactsOfTheRun) {
  TTempProject dir;
  const std::string main = dir.Write("p.dpr", "program p;\nuses u;\nbegin\nend.\n");
  const std::string unit = dir.Write("u.pas", "unit u;\ninterface\nimplementation\nend.\n");
  auto run = reports::framework::CodeHandlerRunFactory([](const std::string&, const std::string&) {}, [](int, int) {})();
  options::TParserOptions po = OptionsFor(main);
  po.IdExcludeDirs = "/lib<+>;/other";
  po.Defines = "A;B";
  reports::framework::TAnalysisSetup setup;
  setup.ProjectFile = dir.Path("p.cvp");
  setup.SuppressedLineMarker = "CVXOFF";
  setup.Parser = &po;
  run->Setup(setup);
  // The cast relies on the factory building a TCodeHandlerRun. The stub parser goes in after Setup
  // and before ParseProject, so that the parse runs with it.
  auto* adapter = static_cast<reports::framework::TCodeHandlerRun*>(run.get());
  UseStubParser(*adapter->CodeHandler());
  run->ParseProject();
  EXPECT_EQ("", run->GetErrorText());

  foundation::TAutoStringList loaded, not_found;
  run->GatherFileLists(loaded, not_found);
  EXPECT_EQ(2, loaded.GetCount());
  EXPECT_GE(loaded.IndexOf(main), 0);
  EXPECT_GE(loaded.IndexOf(unit), 0);
  EXPECT_EQ(0, not_found.GetCount());

  const reports::framework::TRunFacts facts = run->GetRunFacts();
  EXPECT_EQ(87, facts.CompilerTarget);
  EXPECT_EQ(10, facts.ParsedLines);
  EXPECT_EQ("A;B", facts.Defines);
  // The mark after /lib turns into the words about subfolders, while /other, which has none,
  // passes unchanged.
  EXPECT_EQ("/lib (and subfolders);/other", facts.ExcludedForReports);
  EXPECT_NE(facts.PredefinedSymbols.end(),
            std::find(facts.PredefinedSymbols.begin(), facts.PredefinedSymbols.end(), "MSWINDOWS"));
  run->ClearRun();
}

}  // namespace
}  // namespace analysis::testing
