// The code handler: set-up from the options and the Delphi installation,
// the parse run with its summary, its failures and the Stop request.
#include <regex>

#include "analysis/code_handler.h"
#include "driver_fixture.h"
#include "foundation/exceptions.h"
#include "model/identifier_lists.h"
#include "options/compiler_targets.h"

namespace analysis::testing {
namespace {

// Keeps what a handler passes to its two callbacks, in call order, so a test can ask for the last
// call with back() or for the absence of calls with empty().
struct TCalls {
  std::vector<std::pair<int, int>> progress;
  std::vector<std::pair<std::string, std::string>> status;
};

// The lambdas hold the caller's TCalls by reference, so it must outlive the handler. The tests
// declare it before the handler, which makes the handler go first at the end of the scope.
std::unique_ptr<TCodeHandler> RecordingHandler(TCalls& calls) {
  return std::make_unique<TCodeHandler>(
      false, true, [&calls](const std::string& a, const std::string& b) { calls.status.emplace_back(a, b); },
      [&calls](int a, int b) { calls.progress.emplace_back(a, b); }, nullptr);
}

// A main file that does not exist ends the run before the first progress call. Not even the
// closing (0, 0) is sent, unlike a failure inside a parse, which ParseErrorBecomesTheErrorText
// covers.
TEST(DriverParse, MissingMainFileIsCannotFindWithoutProgress) {
  TTempProject dir;
  TCalls calls;
  auto handler = RecordingHandler(calls);
  UseStubParser(*handler);
  // Path only builds the name and creates nothing, so the folder is there but the file is not.
  const std::string main = dir.Path("nothere.dpr");
  SetupFor(*handler, OptionsFor(main));
  try {
    handler->ParseProject();
    FAIL() << "no exception";
  } catch (const foundation::EOwnHandledError& e) {
    EXPECT_EQ("Cannot find " + main, e.what());
  }
  // The message must be the same in the exception and in ErrorText, so a caller can show either.
  EXPECT_EQ("Cannot find " + main, handler->ErrorText);
  EXPECT_TRUE(calls.progress.empty());
}

// Both files end in a line break, so splitting gives one empty line more than the visible ones:
// P.DPR counts 4 + 1 and U.pas 4 + 1, which makes 10. Gone has no file and adds nothing.
TEST(DriverParse, SummaryCountsEveryReportedLine) {
  TTempProject dir;
  const std::string main = dir.Write("P.DPR", "program P;\nuses U, Gone;\nbegin\nend.\n");
  dir.Write("U.pas", "unit U;\ninterface\nimplementation\nend.\n");
  TCalls calls;
  auto handler = RecordingHandler(calls);
  UseStubParser(*handler);
  SetupFor(*handler, OptionsFor(main));
  handler->ParseProject();

  // The stub reports each line of the parse text, whose last line is empty.
  EXPECT_EQ(10, handler->GetParsedLineCount());
  // The time differs from run to run, so the expected sentence is put together from the handler's
  // own ParseSeconds and ParseRate. The checks after it fix the form of those two values.
  const std::string& s = handler->ParseSummary;
  // However fast the parse, the time has a digit that is not 0 and a rate.
  EXPECT_EQ("Parsed 10 lines in " + handler->ParseSeconds + " seconds (" + handler->ParseRate + " lines/sec)", s);
  // Two to nine decimals are accepted, because a very short parse needs more than two before a
  // digit other than 0 appears.
  EXPECT_TRUE(std::regex_match(handler->ParseSeconds, std::regex("[0-9]+\\.[0-9]{2,9}"))) << handler->ParseSeconds;
  EXPECT_NE("0.00", handler->ParseSeconds);
  EXPECT_TRUE(std::regex_match(handler->ParseRate, std::regex("[0-9]+"))) << handler->ParseRate;
  ASSERT_FALSE(calls.progress.empty());
  // (0, 0) is the last progress call of a finished run, so a window can take it as the end.
  EXPECT_EQ(std::make_pair(0, 0), calls.progress.back());
  EXPECT_EQ("Preparing for reports..", calls.status.back().first);

  // A main file with the extension in capitals is a program; a used unit
  // without a file stays without source.
  const auto& modules = *handler->Globals().SourceModules;
  EXPECT_EQ(source::TModuleFileKind::kProgram, modules.GetModule(0)->GetKind());
  // Gone stays in the module list although no file was found. This has to be an ASSERT, because
  // the index is used on the next line.
  ASSERT_GE(modules.IndexOf("Gone"), 0);
  EXPECT_FALSE(modules.IsModuleLoaded(modules.IndexOf("Gone")));
  EXPECT_TRUE(modules.IsModuleLoaded(modules.IndexOf("U")));
}

// FormatParseSummary splits the timer text at its separator: "1.25", the separator and "8000" give
// seconds 1.25 and rate 8000. Without a separator the rate is empty and the part in brackets is
// left out of the sentence.
TEST(DriverParse, SummaryText) {
  struct Case {
    const char* timer;
    const char* summary;
    const char* seconds;
    const char* rate;
  };
  // The first timer text is written as two adjacent literals because a hex escape takes in every
  // hex digit that follows it. In one piece, the digits of 8000 would become part of the escape.
  const Case cases[] = {
      {"1.25\xC2\xB0" "8000", "Parsed 10000 lines in 1.25 seconds (8000 lines/sec)", "1.25", "8000"},
      {"0.50", "Parsed 10000 lines in 0.50 seconds", "0.50", ""},
      // Below one millisecond the timer gives nothing: two blanks, no rate.
      {"", "Parsed 10000 lines in  seconds", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.timer);
    std::string seconds, rate;
    EXPECT_EQ(c.summary, FormatParseSummary(10000, c.timer, seconds, rate));
    EXPECT_EQ(c.seconds, seconds);
    EXPECT_EQ(c.rate, rate);
  }
}

// The chain is p uses a, a uses b. A limit of 0 loads both units, 1 loads only a, which the main
// file names itself, and 2 loads neither.
TEST(DriverParse, FilesParsedLimitsTheUnitsLoaded) {
  TTempProject dir;
  const std::string main = dir.Write("p.dpr", "program p;\nuses a;\nbegin\nend.\n");
  dir.Write("a.pas", "unit a;\ninterface\nuses b;\nimplementation\nend.\n");
  dir.Write("b.pas", "unit b;\ninterface\nimplementation\nend.\n");
  struct Case {
    int files_parsed;
    bool a_loaded, b_loaded;
  };
  for (const Case& c : {Case{0, true, true}, Case{1, true, false}, Case{2, false, false}}) {
    SCOPED_TRACE(c.files_parsed);
    TCodeHandler handler(false, true, [](const std::string&, const std::string&) {}, [](int, int) {}, nullptr);
    UseStubParser(handler);
    options::TParserOptions po = OptionsFor(main);
    po.FilesParsed = static_cast<std::uint8_t>(c.files_parsed);
    SetupFor(handler, po);
    handler.ParseProject();
    const auto& modules = *handler.Globals().SourceModules;
    EXPECT_EQ(c.a_loaded, modules.IsModuleLoaded(modules.IndexOf("a")));
    // Only a's uses clause names b, so b may not be in the list when a is not loaded. The index is
    // checked first, and an absent b counts as not loaded.
    EXPECT_EQ(c.b_loaded, modules.IndexOf("b") >= 0 && modules.IsModuleLoaded(modules.IndexOf("b")));
  }
}

// Main uses Form1 (with a form file) and Lib, which lies in a folder whose
// identifiers are not reported; only Lib's implementation uses Deep, only
// Form1's (reported, so always parsed) uses Helper.
TEST(DriverParse, FormsAndUnreportedImplementationsFollowTheOptions) {
  TTempProject dir;
  const std::string main = dir.Write("proj/Main.dpr", "program Main;\nuses Form1, Lib;\nbegin\nend.\n");
  dir.Write("proj/Form1.pas", "unit Form1;\ninterface\nimplementation\nuses Helper;\n{$R *.dfm}\nend.\n");
  dir.Write("proj/Form1.dfm", "object Form1: TForm1\nend\n");
  dir.Write("proj/Helper.pas", "unit Helper;\ninterface\nimplementation\nend.\n");
  dir.Write("lib/Lib.pas", "unit Lib;\ninterface\nimplementation\nuses Deep;\nend.\n");
  dir.Write("lib/Deep.pas", "unit Deep;\ninterface\nimplementation\nend.\n");
  struct Case {
    int files_parsed_mode;
    bool complete_parsing;
    bool forms, deep_loaded;
  };
  // The rows combine two independent switches: the mode decides whether the form file is loaded,
  // complete parsing whether Lib's implementation is read. Deep is named only there, so it is
  // loaded exactly in the two rows with complete parsing.
  const Case kCases[] = {
      {0, false, true, false},  // the defaults: forms parsed, library implementations skipped
      {0, true, true, true},
      {1, true, false, true},   // only source files
      {1, false, false, false},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::to_string(c.files_parsed_mode) + (c.complete_parsing ? " complete" : ""));
    TCodeHandler handler(false, true, [](const std::string&, const std::string&) {}, [](int, int) {}, nullptr);
    UseStubParser(handler);
    options::TParserOptions po = OptionsFor(main);
    // The same folder is given twice for different ends: as a search folder so that Lib is found
    // at all, and as an excluded one so that its identifiers are not reported.
    po.SearchDirs = dir.Path("lib");
    po.IdExcludeDirs = dir.Path("lib");
    po.FilesParsedMode = static_cast<std::uint8_t>(c.files_parsed_mode);
    po.CompleteParsing = c.complete_parsing;
    SetupFor(handler, po);
    handler.ParseProject();
    const auto& modules = *handler.Globals().SourceModules;
    const source::TSourceModule* form1 = modules.GetModule(modules.IndexOf("Form1"));
    const source::TSourceModule* lib = modules.GetModule(modules.IndexOf("Lib"));
    ASSERT_NE(nullptr, form1);
    ASSERT_NE(nullptr, lib);
    EXPECT_EQ(c.forms, form1->FormLoaded);
    // Form1.dfm is on disk in every row, so HasFormFiles has to follow what was loaded and not
    // what exists.
    EXPECT_EQ(c.forms, handler.HasFormFiles());
    EXPECT_FALSE(lib->Reported);
    EXPECT_EQ(c.deep_loaded, modules.IndexOf("Deep") >= 0 && modules.IsModuleLoaded(modules.IndexOf("Deep")));
    // A skipped implementation leaves ImplUses empty. When it is read, the count is 1, for Deep.
    EXPECT_EQ(c.deep_loaded ? 1 : 0, lib->ImplUses.GetCount());
    EXPECT_TRUE(modules.IsModuleLoaded(modules.IndexOf("Helper")));
  }
}

// A Stop during the parse must raise once, leave its message in ErrorText and clear the request,
// so that later callbacks of the same handler work normally.
TEST(DriverParse, StopRaisesCancelledOnceAndClearsTheFlag) {
  TTempProject dir;
  const std::string main = dir.Write("p.dpr", "program p;\nuses u;\nbegin\nend.\n");
  dir.Write("u.pas", "unit u;\ninterface\nimplementation\nend.\n");
  TCodeHandler handler(false, true, nullptr, nullptr, nullptr);
  std::vector<std::pair<int, int>> window;
  // The constructor got no callbacks here. The window sinks are set afterwards, and progress must
  // reach them all the same.
  handler.SetWindowSinks(nullptr, [&](int a, int b) { window.emplace_back(a, b); });
  // The stub calls the builder after it has reported the lines of the module's interface, so the
  // request is only noticed at a later point of the run. The builder also runs for p, hence the
  // test of the name.
  UseStubParser(handler, [](source::TSourceModule& m, TCodeHandler&) {
    if (m.GetName() == "u") {
      RequestCancel();
      RequestCancel();  // a second Stop before the next callback changes nothing
    }
  });
  SetupFor(handler, OptionsFor(main));
  try {
    handler.ParseProject();
    FAIL() << "no exception";
  } catch (const foundation::ECancelled& e) {
    EXPECT_STREQ("Cancelled by user", e.what());
  }
  EXPECT_EQ("Cancelled by user", handler.ErrorText);
  EXPECT_FALSE(IsCancelRequested());
  // With the request still set, this call would raise again. It must go through and arrive at the
  // window sink as (1, 1).
  EXPECT_NO_THROW(handler.DoProgress(1, 1));
  EXPECT_EQ(std::make_pair(1, 1), window.back());
}

// A request made between Setup and ParseProject is kept and not dropped when the parse begins.
// Raising uses it up, so the second Setup and parse run to the end with an empty ErrorText.
TEST(DriverParse, StopBeforeTheParseBeginsStopsItAndTheNextParseIsWhole) {
  TTempProject dir;
  const std::string main = dir.Write("p.dpr", "program p;\nuses u;\nbegin\nend.\n");
  dir.Write("u.pas", "unit u;\ninterface\nimplementation\nend.\n");
  TCodeHandler handler(false, true, nullptr, nullptr, nullptr);
  // No stub is installed in this test, so the handler works with its own parser.
  SetupFor(handler, OptionsFor(main));
  RequestCancel();
  EXPECT_THROW(handler.ParseProject(), foundation::ECancelled);
  EXPECT_FALSE(IsCancelRequested());
  SetupFor(handler, OptionsFor(main));
  EXPECT_NO_THROW(handler.ParseProject());
  EXPECT_TRUE(handler.ErrorText.empty());
}

// The first text has 300 characters and arrives with 255. The second is shorter than the limit and
// arrives unchanged.
TEST(DriverParse, StatusTextsReachTheWindowCutTo255Characters) {
  TCodeHandler handler(false, true, nullptr, nullptr, nullptr);
  std::string a, b;
  handler.SetWindowSinks([&](const std::string& x, const std::string& y) { a = x, b = y; }, nullptr);
  handler.DoStatus(std::string(300, 'x'), "short");
  EXPECT_EQ(std::string(255, 'x'), a);
  EXPECT_EQ("short", b);
}

// An exception thrown inside the parser reaches the caller with its type, and its message is
// copied to ErrorText word for word. The closing (0, 0) is still sent, so a progress display is
// ended after a failure too.
TEST(DriverParse, ParseErrorBecomesTheErrorText) {
  TTempProject dir;
  const std::string main = dir.Write("p.dpr", "program p;\nbegin\nend.\n");
  TCalls calls;
  auto handler = RecordingHandler(calls);
  UseStubParser(*handler, [](source::TSourceModule&, TCodeHandler&) {
    throw foundation::EOwnHandledError("Syntax error type #6 (x) at p row 2");
  });
  SetupFor(*handler, OptionsFor(main));
  EXPECT_THROW(handler->ParseProject(), foundation::EOwnHandledError);
  EXPECT_EQ("Syntax error type #6 (x) at p row 2", handler->ErrorText);
  EXPECT_EQ(std::make_pair(0, 0), calls.progress.back());
}

// The inner block ends the handler's life before the last two checks: constructing a handler makes
// it and its globals the current ones, and destroying it must set both pointers back to null.
TEST(DriverParse, CurrentHandlerAndGlobalsFollowTheHandler) {
  {
    TCodeHandler handler(false, true, nullptr, nullptr, nullptr);
    EXPECT_EQ(&handler, CurrentCodeHandler());
    EXPECT_EQ(&handler.Globals(), CurrentAnalysisGlobals());
  }
  EXPECT_EQ(nullptr, CurrentCodeHandler());
  EXPECT_EQ(nullptr, CurrentAnalysisGlobals());
}

// Gives each test a made-up Delphi installation: a registry file that names its root folder and an
// rsvars.bat in it. The order of the fields matters. The registry and bds are initialised from
// dir, and the registry setting is put back before dir deletes the folder.
class DriverSetup : public ::testing::Test {
 protected:
  TTempProject dir;
  TTestRegistry registry{dir.Path("registry.ini")};
  std::string bds = dir.Path("bds");

  void SetUp() override {
    // The key is that of target 87, the default of OptionsFor, so the handlers of these tests find
    // this installation. The root is stored with a backslash at its end.
    registry.Set(options::GetDelphiVersionKey(87), "RootDir", bds + "\\");
    // Beside the BDS line the batch file has an echo, a PATH and a remark line, none of which may
    // turn up in IdeEnvironment.
    dir.Write("bds/bin/rsvars.bat", "@ECHO off\r\n@SET BDS=" + bds + "\r\n@SET PATH=x;%PATH%\r\nrem nothing\r\n");
  }
};

TEST_F(DriverSetup, BdsExpandsFromTheInstallationInSearchPaths) {
  const std::string main = dir.Write("app/p.dpr", "program p;\nbegin\nend.\n");
  TCodeHandler handler(false, true, nullptr, nullptr, nullptr);
  options::TParserOptions po = OptionsFor(main);
  // Three entries test three rules: a known variable is expanded, an unknown one stays as written
  // but without the blanks around it, and a repeated folder is kept once. The main file's folder
  // comes first in the result.
  po.SearchDirs = "$(BDS)/lib; $(NOPE)/x ;$(BDS)/lib";
  SetupFor(handler, po);
  // A count of 1 shows that the PATH line was not taken over. GetString(0) below relies on it.
  ASSERT_EQ(1, handler.IdeEnvironment->GetCount());
  EXPECT_EQ("BDS=" + bds, handler.IdeEnvironment->GetString(0));
  EXPECT_EQ(dir.Path("app") + ";" + bds + "/lib;$(NOPE)/x", handler.Globals().LibraryPath);
  EXPECT_GE(handler.VariableLog->IndexOf("Not found: $(NOPE)"), 0);
  EXPECT_EQ(main, handler.MainFile);
}

TEST_F(DriverSetup, ExclusionFoldersKeepTheSubfolderMark) {
  const std::string main = dir.Write("p.dpr", "program p;\nbegin\nend.\n");
  TCodeHandler handler(false, true, nullptr, nullptr, nullptr);
  options::TParserOptions po = OptionsFor(main);
  // Four entries become three: the second "$(BDS)<+>" is dropped, while the repeated "/x" without
  // a mark stays. The mark is cut from the text and kept as a non-null object beside the string.
  po.IdExcludeDirs = "$(BDS)<+>;/x;/x;$(BDS)<+>";
  po.ExcludedSearchDirs = "sub<+>";
  SetupFor(handler, po, dir.Path("p.cvp"));
  const auto& ex = *handler.Globals().IdExcludeDirs;
  ASSERT_EQ(3, ex.GetCount());
  EXPECT_EQ(bds, ex.GetString(0));
  EXPECT_NE(nullptr, ex.GetObject(0));
  EXPECT_EQ("/x", ex.GetString(1));
  EXPECT_EQ(nullptr, ex.GetObject(1));
  EXPECT_EQ("/x", ex.GetString(2));
  const auto& search = *handler.Globals().ExcludedSearchDirs;
  ASSERT_EQ(1, search.GetCount());
  EXPECT_EQ(dir.Path("sub"), search.GetString(0));  // relative to the project file
}

TEST_F(DriverSetup, AliasesDefinesAndTheIdeProjectFile) {
  const std::string main = dir.Write("p.dpr", "program p;\nbegin\nend.\n");
  // The define refers to itself with no earlier value, so $(DCC_Define) expands to nothing and
  // only FROMDPROJ is left.
  dir.Write("p.dproj",
            "<Project><PropertyGroup><MainSource>p.dpr</MainSource>"
            "<DCC_Define>FROMDPROJ;$(DCC_Define)</DCC_Define>"
            "<DCC_UnitSearchPath>lib</DCC_UnitSearchPath></PropertyGroup></Project>");
  TCodeHandler handler(false, true, nullptr, nullptr, nullptr);
  options::TParserOptions po = OptionsFor(dir.Path("p.dproj"));
  // Names and targets go to two parallel lists that share an index, trimmed and in lower case.
  // "Odd" has no equals sign and gets an empty target, which keeps the lists the same length.
  po.UnitAliases = " WinTypes=Windows; WinProcs=Windows;Odd";
  po.Defines = "MINE; MINE;";
  SetupFor(handler, po, dir.Path("p.cvp"));
  EXPECT_EQ(main, handler.MainFile);  // the IDE project file stands for its main source
  // The defines of the IDE project file come before those of the options. MINE is given twice and
  // with an empty entry after it, and appears once.
  EXPECT_EQ("FROMDPROJ;MINE", handler.Defines);
  EXPECT_EQ(dir.Root() + ";" + dir.Path("lib"), handler.Globals().LibraryPath);
  const auto& names = *handler.Globals().UnitAliasNames;
  const auto& targets = *handler.Globals().UnitAliasTargets;
  ASSERT_EQ(3, names.GetCount());
  EXPECT_EQ("wintypes", names.GetString(0));
  EXPECT_EQ("windows", targets.GetString(0));
  EXPECT_EQ("odd", names.GetString(2));
  EXPECT_EQ("", targets.GetString(2));
}

// An IDE project file that cannot be read is told, on the status line and
// to the reports, naming the file and why; the run goes on with the options
// of the project itself.
TEST_F(DriverSetup, UnreadableIdeProjectFileIsToldAndTheRunGoesOn) {
  // Each definition doubles the value and adds a semicolon, so n of them turn the single X into
  // 2^(n+1) - 1 characters. After 19 that is 1048575, just within the bound, and the 20th goes
  // over it, so 24 are enough.
  std::string doubling;
  for (int i = 0; i < 24; ++i) doubling += "<DCC_Define>$(DCC_Define);$(DCC_Define)</DCC_Define>";
  const struct {
    const char* name;
    std::string dproj, reason;
  } kCases[] = {
      {"broken XML", "<Project><PropertyGroup><DCC_Define>X</DCC_Define>", "not well-formed XML, line 1: "},
      {"property over the bound",
       "<Project><PropertyGroup><DCC_Define>X</DCC_Define>" + doubling + "</PropertyGroup></Project>",
       "Property DCC_Define grows beyond 1048576 characters"},
      {"no project", "<Other/>", "not an IDE project file (no Project element)"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    const std::string main = dir.Write("q.dpr", "program q;\nbegin\nend.\n");
    // The options name only q.dpr. The IDE project file is found beside it by its name, and each
    // case overwrites it with its own text.
    const std::string dproj = dir.Write("q.dproj", c.dproj);
    std::vector<std::string> told;
    TCodeHandler handler(false, true, [&told](const std::string& a, const std::string& b) { told.push_back(a + b); },
                         [](int, int) {}, nullptr);
    options::TParserOptions po = OptionsFor(main);
    po.Defines = "MINE";
    SetupFor(handler, po, dir.Path("q.cvp"));
    // Finding the text at position 0 means that the error starts with it. The detail of the XML
    // message after the line number is left open.
    EXPECT_EQ(handler.IdeOptionsFileError.find(dproj + ": " + c.reason), 0u) << handler.IdeOptionsFileError;
    // Comparing the whole list also checks that the failure is told exactly once.
    EXPECT_EQ(told, std::vector<std::string>{std::string(kIdeOptionsFileNotRead) + handler.IdeOptionsFileError});
    // The X defined in the first two files must not get through, although it comes before the
    // point of failure.
    EXPECT_EQ("MINE", handler.Defines);
    EXPECT_EQ(dir.Root(), handler.Globals().LibraryPath);
  }
}

// Only Setup runs here, because the main file and the defines are settled before any parse. If
// u.dproj were read, NOTREAD would show up in Defines.
TEST_F(DriverSetup, IdeProjectFileRules) {
  dir.Write("u.pas", "unit u;\ninterface\nimplementation\nend.\n");
  dir.Write("u.dproj", "<Project><PropertyGroup><DCC_Define>NOTREAD</DCC_Define></PropertyGroup></Project>");
  dir.Write("P.DPROJ", "<Project><PropertyGroup><MainSource>p.dpr</MainSource></PropertyGroup></Project>");
  struct Case {
    std::string path;
    int target;
    std::string main_file, defines;
  };
  const Case cases[] = {
      {"u.pas", 87, dir.Path("u.pas"), ""},            // a unit never reads the IDE options file
      {"P.DPROJ", 87, dir.Path("P.DPROJ"), ""},        // only ".dproj" in lower case is replaced
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    TCodeHandler handler(false, true, nullptr, nullptr, nullptr);
    SetupFor(handler, OptionsFor(dir.Path(c.path), c.target), dir.Path("p.cvp"));
    EXPECT_EQ(c.main_file, handler.MainFile);
    EXPECT_EQ(c.defines, handler.Defines);
  }
}

}  // namespace
}  // namespace analysis::testing
