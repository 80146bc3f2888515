// The Status report: its labelled lines in text, HTML and XML, the counts of
// ";" lists, the error block, the target-dependent rows.

#include <functional>

#include <gtest/gtest.h>

#include "foundation/path_utils.h"
#include "run_fixture.h"

namespace reports_test {
namespace {

// The label must not be longer than 30 characters: the subtraction is unsigned, so a longer one
// would ask for a huge run of blanks. The longest used here, "Excluded search folders (0):", has
// 28 and gets 2.
std::string Pad(const std::string& label) { return label + std::string(30 - label.size(), ' '); }

// The constructor does the whole run, so a test only builds a StatusRun and then reads the report
// file back through Bytes, Lines, LineOf or BlockOf. Each of these reads the file again.
class StatusRun {
 public:
  using TFacts = decltype(RunFixture().script.Facts);
  // The facts get their defaults first and adjust changes them afterwards, so a test states only
  // what differs. Facts, loaded files and error text must all be in the script before Make hands
  // it to the stub factory.
  explicit StatusRun(int format, int target = 87, std::string error = "",
                     const std::function<void(TFacts&)>& adjust = {})
      : format_(format) {
    const std::string d = f.dir.Path();
    auto& facts = f.script.Facts;
    facts.VariableLog = {"BDS=/opt/delphi"};
    // The leading ";" here and the trailing one in ExcludedFiles leave an empty entry, which the
    // report must neither count nor show.
    facts.LibraryPath = ";lib/a;lib/b";
    facts.ExcludedFiles = "z.pas;a.pas;";
    facts.Defines = "RELEASE;DEBUG";
    facts.UnitAliases = "WinTypes=Winapi.Windows";
    facts.Namespaces = "System;Vcl";
    facts.PredefinedSymbols = {"VER340", "MSWINDOWS"};
    facts.GlobalSwitches = {"A8", "B-"};
    facts.ExcludedForReports = "lib<+>";
    // Given out of alphabetical order, like the excluded files and the defines, so that the
    // expected rows show the report sorting them.
    f.script.Loaded = {d + "/src/Unit1.pas", d + "/src/App.dpr"};
    f.script.NotFound = {"Missing.pas"};
    f.script.ErrorText = std::move(error);
    if (adjust) adjust(facts);
    // Make calls Configure only for an unsaved project. With a project file the output folder and
    // the switched-off reports have to come from that file, so they are set here and written out.
    options::TProjectOptionsHandler saved;
    f.Configure(saved.Options());
    // Must follow Configure, which sets Parser.Path too. The path is relative to the project
    // file's folder: from Prj, "..\src\App.dpr" becomes src/App.dpr under the temporary folder, as
    // the "Main file:" row expects.
    saved.Options().Parser.Path = "..\\src\\App.dpr";
    saved.Options().Parser.Compiler = static_cast<options::TCompilerTarget>(target);
    saved.Options().Description = "Inventory program";
    saved.Options().ReportFormat = format;
    // The search folders are there: one that is not is marked.
    foundation::ForceDirectories(d + "/Prj/lib/a");
    foundation::ForceDirectories(d + "/Prj/lib/b");
    saved.WriteProjectFile(d + "/Prj/App.cvp");
    h = f.Make(d + "/Prj/App.cvp");
    h->AnalyzeAndReport();
  }

  std::string Bytes() const {
    // Indexed by the report format: 0 is text, 1 HTML, 2 XML. No other value may be passed to the
    // constructor.
    const char* ext[] = {"txt", "htm", "xml"};
    return ReadFile(f.Out(std::string("Status.") + ext[format_]));
  }
  std::vector<std::string> Lines() const {
    const char* ext[] = {"txt", "htm", "xml"};
    return ReadLines(f.Out(std::string("Status.") + ext[format_]));
  }
  // The line that starts with label, "" when none.
  std::string LineOf(const std::string& label) const {
    // A match at position 0 is enough, so a label may be given without its count: "Unit aliases"
    // finds "Unit aliases (1):". The first such line wins.
    for (const std::string& line : Lines())
      if (line.rfind(label, 0) == 0) return line;
    return {};
  }
  // The lines from the one starting with label up to (not including) the next empty line.
  std::vector<std::string> BlockOf(const std::string& label) const {
    std::vector<std::string> block;
    bool in = false;
    for (const std::string& line : Lines()) {
      // Set before the test for an empty line, so that the labelled line itself is part of the
      // block. Empty lines ahead of it are passed over, and a label that is not found gives an
      // empty vector.
      if (line.rfind(label, 0) == 0) in = true;
      if (in && line.empty()) break;
      if (in) block.push_back(line);
    }
    return block;
  }

  // Declared before h, so that the handler is destroyed first, while the temporary folder and the
  // options passed to it still exist.
  RunFixture f;
  std::unique_ptr<TProjectHandler> h;

 private:
  int format_;
};

TEST(ReportsStatus, TextLines) {
  StatusRun run(0);
  const std::string d = run.f.dir.Path();
  const std::string blank(30, ' ');
  EXPECT_EQ(Pad("Analyzed by:") + "CVX - Corvexa (64-bits) version 1.0.0.1", run.LineOf("Analyzed by:"));
  EXPECT_EQ(Pad("Parse speed:") + "1200 lines in 0.50 seconds (2400 lines/sec)", run.LineOf("Parse speed:"));
  // The times differ from run to run, so only the fixed part is compared. It says 0 reports
  // because Configure switches every kind off.
  EXPECT_NE(run.LineOf("Time for reports:").find(" seconds (for 0 reports in 2 threads)"), std::string::npos);
  EXPECT_EQ(0u, run.LineOf("Total time:").find(Pad("Total time:")));
  EXPECT_EQ(Pad("Project:") + d + "/Prj/App.cvp", run.LineOf("Project:"));
  EXPECT_EQ(Pad("Description:") + "Inventory program", run.LineOf("Description:"));
  EXPECT_EQ(Pad("Main file:") + d + "/src/App.dpr", run.LineOf("Main file:"));
  EXPECT_EQ(Pad("Output folder:") + run.f.out, run.LineOf("Output folder:"));
  EXPECT_EQ(Pad("Compiler:") + options::GetCompilerTargetName(87), run.LineOf("Compiler:"));
  EXPECT_EQ(Pad("File types parsed:") + "Both source and form files", run.LineOf("File types parsed:"));
  EXPECT_EQ(Pad("Files parsed:") + "All files", run.LineOf("Files parsed:"));
  EXPECT_EQ((std::vector<std::string>{Pad("Env. variables (1):") + "BDS=/opt/delphi"}),
            run.BlockOf("Env. variables"));
  // ";lib/a;lib/b" counts 2 and shows both folders.
  EXPECT_EQ((std::vector<std::string>{Pad("Search folders (2):") + "lib/a", blank + "lib/b"}),
            run.BlockOf("Search folders"));
  // An empty list keeps its row, with a count of 0 and "(none)" as its value.
  EXPECT_EQ((std::vector<std::string>{Pad("Excluded search folders (0):") + "(none)"}),
            run.BlockOf("Excluded search folders"));
  EXPECT_EQ((std::vector<std::string>{Pad("Excluded files (2):") + "a.pas", blank + "z.pas"}),
            run.BlockOf("Excluded files"));
  EXPECT_EQ((std::vector<std::string>{Pad("Unit aliases (1):") + "WinTypes=Winapi.Windows"}),
            run.BlockOf("Unit aliases"));
  // Predefined symbols and global switches share one line, joined by ";" in the order given,
  // unlike the lists with one entry per line.
  EXPECT_EQ((std::vector<std::string>{Pad("Predefined (2):") + "VER340;MSWINDOWS"}), run.BlockOf("Predefined"));
  EXPECT_EQ((std::vector<std::string>{Pad("Conditional defines (2):") + "DEBUG", blank + "RELEASE"}),
            run.BlockOf("Conditional defines"));
  EXPECT_EQ((std::vector<std::string>{Pad("Excluded for reports (1):") + "lib<+>"}),
            run.BlockOf("Excluded for reports"));
  EXPECT_EQ((std::vector<std::string>{Pad("Unit scopes (2):") + "System", blank + "Vcl"}),
            run.BlockOf("Unit scopes"));
  EXPECT_EQ((std::vector<std::string>{Pad("Global switches (2):") + "A8;B-"}), run.BlockOf("Global switches"));
  EXPECT_EQ((std::vector<std::string>{Pad("Loaded files (2):") + d + "/src/App.dpr", blank + d + "/src/Unit1.pas"}),
            run.BlockOf("Loaded files"));
  EXPECT_EQ((std::vector<std::string>{Pad("Not found files (1):") + "Missing.pas"}), run.BlockOf("Not found files"));
  EXPECT_EQ("", run.LineOf("Error:"));
}

// A folder that still names a variable after the expansion says that the
// variable is not set, rather than pass for a folder of that name.
TEST(ReportsStatus, FoldersNamingAVariableThatIsNotSet) {
  for (int format : {0, 2}) {
    SCOPED_TRACE(format);
    StatusRun run(format, 87, "", [](StatusRun::TFacts& facts) {
      // The BDS entry in the constructor's VariableLog does not make $(BDS) count as set: the last
      // expected text names it beside $(CVXNONE), joined by "and" with "are" for "is".
      facts.LibraryPath = "lib/a;$(CVXUNSET)/lib";
      facts.ExcludedSearchDirs = {"$(CVXUNSET)/source"};
      facts.ExcludedForReports = "$(CVXUNSET) (and subfolders);$(BDS)/x/$(CVXNONE)";
    });
    const std::string bytes = run.Bytes();
    for (const char* text : {"lib/a", "$(CVXUNSET)/lib ($(CVXUNSET) is not set)",
                             "$(CVXUNSET)/source ($(CVXUNSET) is not set)",
                             "$(CVXUNSET) (and subfolders) ($(CVXUNSET) is not set)",
                             "$(BDS)/x/$(CVXNONE) ($(BDS) and $(CVXNONE) are not set)"})
      EXPECT_NE(std::string::npos, bytes.find(text)) << text << "\n" << bytes;
  }
}

TEST(ReportsStatus, SectionHeaderAndErrorBlock) {
  StatusRun run(0, 87, "Syntax error type 4 in App.dpr (3)");
  const auto lines = run.Lines();
  // Stops the test here if the report is too short, since lines[5] and lines[6] are read without a
  // check.
  ASSERT_GT(lines.size(), 8u);
  EXPECT_EQ("Overview:", lines[5]);
  EXPECT_EQ(std::string(76, '-'), lines[6]);
  EXPECT_EQ("", run.LineOf("Parse speed:"));
  // The rule is 76 wide for a main file path of up to 74 characters, otherwise the path's length
  // plus 2: a path of 80 gives 82.
  const std::string rule(run.h->GetMainFile().size() < 75 ? 76 : run.h->GetMainFile().size() + 2, '=');
  auto at = std::find(lines.begin(), lines.end(), Pad("Error:") + "Syntax error type 4 in App.dpr (3)");
  ASSERT_NE(at, lines.end());
  EXPECT_EQ(rule, *(at - 1));
  EXPECT_EQ(rule, *(at + 1));
}

TEST(ReportsStatus, NamespaceRowsFollowTheTarget) {
  struct Case {
    int target;
    const char* label;
  };
  // A null label means that neither row may appear. The stub supplies two namespaces for every
  // target, so a missing row is due to the target and not to an empty list.
  for (const Case c : {Case{8, "Namespaces (2):"}, Case{87, "Unit scopes (2):"}, Case{7, nullptr}, Case{17, nullptr}}) {
    SCOPED_TRACE(c.target);
    StatusRun run(0, c.target);
    // Compares expected with actual presence, so each case also checks that the other row is
    // absent. For target 8 this line compares true with true and the next false with false.
    EXPECT_EQ(c.label != nullptr && std::string(c.label) == "Namespaces (2):", !run.LineOf("Namespaces").empty());
    EXPECT_EQ(c.label != nullptr && std::string(c.label) == "Unit scopes (2):", !run.LineOf("Unit scopes").empty());
  }
  StatusRun bp1(0, 1);
  EXPECT_EQ("", bp1.LineOf("Unit aliases")) << "no unit aliases up to Delphi 1";
}

TEST(ReportsStatus, HtmlRows) {
  StatusRun run(1);
  const std::string page = run.Bytes();
  EXPECT_EQ("", HtmlProblem(page));
  EXPECT_NE(page.find("<tr><td class=\"Label\">Analyzed by:</td><td>CVX - Corvexa (64-bits) version 1.0.0.1</td></tr>"),
            std::string::npos);
  // Only the first folder's row carries the label; the next has a blank cell in its place.
  EXPECT_NE(page.find("<tr><td class=\"Label\">Search folders (2):</td><td>lib/a</td></tr>\r\n"
                      "<tr><td>&nbsp;</td><td>lib/b</td></tr>"),
            std::string::npos);
  EXPECT_NE(page.find("<table class=\"TableBorder\">"), std::string::npos);
}

TEST(ReportsStatus, XmlElements) {
  StatusRun run(2);
  const std::string text = run.Bytes();
  EXPECT_EQ("", XmlProblem(text)) << text;
  // The element name comes from the label: lower case, with the blank and each bracket turned into
  // "_" and the colon dropped, so "Search folders (2):" gives search_folders__2_. Item ids count
  // from 1, which makes lib/b number 2.
  for (const char* part : {"<report name=\"Status Report\">", "<section name=\"Overview\">",
                           "<analyzed_by>CVX - Corvexa</analyzed_by>", "<version>1.0.0.1</version>",
                           "<sourcelines>1200</sourcelines>", "<outout_folder>", "<main_file>",
                           "<search_folders__2_>", "<item id=\"2\">lib/b</item>", "<predefined>",
                           "<global_switches>", "<loaded_files>", "<not_found_files>"}) {
    EXPECT_NE(text.find(part), std::string::npos) << part;
  }
}

}  // namespace
}  // namespace reports_test
