// The command-line program as a build script sees it: its output and its
// exit code, run as a process in a private folder.

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <thread>

#include "foundation/app_version.h"
#include "process_runner.h"

namespace cmdline_test {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::StartsWith;

const char kSmallProgram[] =
    "program Small;\n"
    "\n"
    "begin\n"
    "  WriteLn('Hello');\n"
    "end.\n";

// Long enough that its parse takes measurable time, so the summary line
// (which needs a lines-per-second figure) is written.
std::string LongProgram() {
  std::string text = "program Long;\nvar\n  x: Integer;\nbegin\n  x := 0;\n";
  for (int i = 0; i < 20000; ++i) text += "  x := x + 1;\n";
  return text + "end.\n";
}

std::string Banner() {
  return "Corvexa (64-bits) version " + foundation::GetAppVersionText() + " " + foundation::GetAppCopyright();
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

TEST(CmdlineProgram, HelpTextWithoutArguments) {
  TTestFolder folder;
  const TRunResult r = folder.Run({});
  EXPECT_EQ(0, r.exit_code);
  const std::vector<std::string> lines = Lines(r.out);
  ASSERT_EQ(5u + 8 + 1 + 107 + 1 + 9, lines.size());
  EXPECT_EQ(Banner() + " (built " + foundation::GetAppBuildDate() + ")", lines[0]);
  EXPECT_EQ("Options are read from CVX.INI.", lines[1]);
  EXPECT_EQ("", lines[2]);
  EXPECT_EQ("Syntax: CVXCMD projectpath|sourcepath [options]", lines[3]);
  EXPECT_EQ("", lines[4]);
  EXPECT_EQ("        /A+            Parse both source/form files", lines[5]);
  EXPECT_EQ("        /Q             Quiet mode", lines[12]);
  EXPECT_EQ("", lines[13]);
  EXPECT_THAT(lines[14], StartsWith("        /CBP "));
  EXPECT_THAT(lines[14], HasSubstr("Borland Pascal 7 (or earlier)"));
  EXPECT_THAT(lines[14 + 106], StartsWith("        /CD11OSXARM64 "));
  EXPECT_EQ("", lines[121]);
  EXPECT_EQ("        /D=x           Conditional defines (/D=MyDef1;MyDef2)", lines[122]);
  EXPECT_EQ("        /R=path        Report root folder (/R=C:\\Out or \"/R=C:\\My Out\")", lines[127]);
  EXPECT_EQ("        /S=folders     Search folders (/S=\"C:\\CODE1;C:\\My Code\")", lines[128]);
  EXPECT_EQ("        /X=x           Excluded search folders (/X=C:\\DIR1<+>;C:\\DIR2)", lines[130]);
  EXPECT_FALSE(fs::exists(folder.DataFolder() / "CVX.INI"));  // no INI file is read or written
}

TEST(CmdlineProgram, OwnErrorsNameTheFirstArgumentAndExit99) {
  const std::string kCompilerValues = " (a compiler code such as /CD11Win64; cvxcmd without arguments lists them)";
  const struct {
    std::vector<std::string> args;
    std::string out;
  } kCases[] = {
      {{"App.cvp", "/T=0"}, "\nInvalid switch /T=0 (the number of report threads, 1 to 64) in App.cvp\n"},
      {{"App.cvp", "/T=65"}, "\nInvalid switch /T=65 (the number of report threads, 1 to 64) in App.cvp\n"},
      {{"App.cvp", "/T=x"}, "\nInvalid switch /T=x (the number of report threads, 1 to 64) in App.cvp\n"},
      {{"App.cvp", "/A"}, "\nInvalid switch /A (/A+ parses source and form files, /A- source files only) in App.cvp\n"},
      {{"App.cvp", "/F=HTML"}, "\nInvalid switch /F=HTML (/F=T text, /F=H HTML or /F=X XML) in App.cvp\n"},
      {{"App.cvp", "/Cxyz"}, "\nInvalid switch /Cxyz" + kCompilerValues + " in App.cvp\n"},
      {{"App.cvp", "/CD99"}, "\nInvalid switch /CD99" + kCompilerValues + " in App.cvp\n"},
      {{"App.cvp", "/Q", "/C"}, "\nInvalid switch /C" + kCompilerValues + " in App.cvp\n"},
      {{"-testError", "/Q"}, "\nException to test error handled by app itself in -testError\n"},
      {{"-TESTERROR", "/T=0"}, "\nException to test error handled by app itself in -TESTERROR\n"},
  };
  TTestFolder folder;
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.args[0] + " " + c.args.back());
    const TRunResult r = folder.Run(c.args);
    EXPECT_EQ(99, r.exit_code);
    EXPECT_EQ(c.out, r.out);  // an invalid switch comes before the banner
  }
}

TEST(CmdlineProgram, MissingFilesExit99WithTheArgument) {
  TTestFolder folder;
  const std::string here = folder.Path().string();
  struct Case {
    std::vector<std::string> args;
    std::string tail;
  };
  const Case kCases[] = {
      {{"App.cvp"}, "\nCannot find " + here + "/App.cvp in App.cvp\n"},
      {{"Missing.dpr"}, "\nCannot find " + here + "/Missing.dpr in Missing.dpr\n"},
      {{here + "/Missing.dpr"}, "\nCannot find " + here + "/Missing.dpr in " + here + "/Missing.dpr\n"},
      {{"Missing.dpr", "/I=nope.ini"}, "\nCannot find nope.ini in Missing.dpr\n"},
      // The main file of a project as the run looks for it.
      {{"Rel.cvp"}, "\nCannot find " + here + "/sub/Gone.dpr in Rel.cvp\n"},
      {{"Ide.cvp"}, "\nCannot find " + here + "/Win64/Gone.dpr in Ide.cvp\n"},
  };
  folder.Write("Rel.cvp", "[Project]\nPath=sub\\Gone.dpr\n");
  folder.Write("Ide.cvp", "[Project]\nPath=$(PLATFORM)\\Gone.dpr\n");
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.args[0]);
    const TRunResult r = folder.Run(c.args);
    EXPECT_EQ(99, r.exit_code);
    EXPECT_THAT(r.out, StartsWith(Banner() + "\n\n"));
    EXPECT_THAT(r.out, ::testing::EndsWith(c.tail));
  }
}

TEST(CmdlineProgram, UnexpectedExceptionIsLoggedAndExits99) {
  TTestFolder folder;
  const TRunResult r = folder.Run({"src/MRTKOLVANU827.pas", "/Q"});
  EXPECT_EQ(99, r.exit_code);
  const std::string first = "Exception: Just a test exception! for src/MRTKOLVANU827.pas";
  EXPECT_THAT(r.out, StartsWith(first + "\n"));
  std::vector<fs::path> logs;
  for (const auto& entry : fs::directory_iterator(folder.DataFolder()))
    if (entry.path().filename().string().rfind("CVX", 0) == 0 && entry.path().extension() == ".txt")
      logs.push_back(entry.path());
  ASSERT_EQ(1u, logs.size());
  EXPECT_EQ(22u, logs[0].filename().string().size());  // CVXyyyymmdd_hhmmss.txt
  EXPECT_THAT(ReadFile(logs[0]), StartsWith(first + "\n"));

  // The test word followed by a further extension is an ordinary file name.
  const TRunResult other = folder.Run({"mrtKolvanu827.x.pas", "/Q"});
  EXPECT_EQ(99, other.exit_code);
  EXPECT_THAT(other.out, HasSubstr("Cannot find"));
  EXPECT_THAT(other.out, Not(HasSubstr("Just a test exception!")));
}

TEST(CmdlineProgram, RunOfASourceFile) {
  TTestFolder folder;
  folder.Write("app/Long.dpr", LongProgram());
  const TRunResult r = folder.Run({"app/Long.dpr", "/R=out"});
  ASSERT_EQ(0, r.exit_code) << r.out;
  const std::vector<std::string> lines = Lines(r.out);
  ASSERT_GE(lines.size(), 10u);
  EXPECT_EQ(Banner(), lines[0]);
  EXPECT_EQ("", lines[1]);
  EXPECT_EQ("Analyzing: app/Long.dpr", lines[2]);
  EXPECT_EQ("Report root folder: out", lines[3]);
  EXPECT_EQ("Compiler: Delphi 10.4 (Win64)", lines[4]);
  EXPECT_EQ("Files parsed: All", lines[5]);
  EXPECT_EQ("", lines[6]);
  // Announced by the analysis and by the report run: printed once.
  EXPECT_EQ("Preparing for reports..", lines[7]);
  EXPECT_NE("Preparing for reports..", lines[8]);
  EXPECT_THAT(r.out, HasSubstr("\nDone building\n\nParsed "));
  EXPECT_THAT(lines[lines.size() - 2],
              ::testing::MatchesRegex("Parsed [0-9]+ lines in [0-9.]+ seconds \\([0-9]+ lines/sec\\)"));
  EXPECT_THAT(lines.back(), StartsWith("Time to generate: "));
  // A relative report folder lies beside the main file.
  EXPECT_TRUE(fs::exists(folder.Path() / "app/out/Status.txt"));
}

// Every progress line of a report run gives the number of reports the run
// writes, the Contents page's first one too.
TEST(CmdlineProgram, ProgressLinesCountTheReportsFromTheFirst) {
  TTestFolder folder;
  folder.Write("Small.dpr", kSmallProgram);
  const TRunResult r = folder.Run({"Small.dpr", "/R=out", "/F=H", "/T=1"});
  ASSERT_EQ(0, r.exit_code) << r.out;
  static const std::regex kCounted("^Building .* \\(([0-9]+)/([0-9]+) reports\\)$");
  std::set<std::string> totals;
  std::string first;
  for (const std::string& line : Lines(r.out)) {
    std::smatch m;
    if (!std::regex_match(line, m, kCounted)) continue;
    if (first.empty()) first = line;
    totals.insert(m[2]);
  }
  EXPECT_EQ("Building Contents Report (0/50 reports)", first);
  EXPECT_EQ(std::set<std::string>{"50"}, totals);
}

// The parsed-line figure of the summary and of Status counts every line of
// every file, as Totals does: the first line of a file too.
TEST(CmdlineProgram, ParsedLinesAgreeWithTotals) {
  TTestFolder folder;
  const std::string long_program = LongProgram();
  const std::string main = "program Long;\nuses U;" + long_program.substr(long_program.find('\n'));
  const std::string unit = "unit U;\ninterface\n{$I U.inc}\nimplementation\nend.\n";
  const std::string include = "const\n  C = 1;\n";
  folder.Write("Long.dpr", main);
  folder.Write("U.pas", unit);
  folder.Write("U.inc", include);
  const auto count = [](const std::string& text) { return std::count(text.begin(), text.end(), '\n'); };
  const std::string lines = std::to_string(count(main) + count(unit) + count(include));
  const TRunResult r = folder.Run({"Long.dpr", "/R=out"});
  ASSERT_EQ(0, r.exit_code) << r.out;
  // The line of a text that starts with label.
  const auto line_of = [](const std::string& text, const std::string& label) {
    const std::size_t at = text.find(label);
    return at == std::string::npos ? std::string() : text.substr(at, text.find_first_of("\r\n", at + 1) - at);
  };
  EXPECT_THAT(line_of(r.out, "\nParsed "), StartsWith("\nParsed " + lines + " lines in "));
  EXPECT_THAT(line_of(ReadFile(folder.Path() / "out/Status.txt"), "Parse speed:"),
              ::testing::MatchesRegex("Parse speed: +" + lines + " lines in .*"));
  EXPECT_THAT(line_of(ReadFile(folder.Path() / "out/Totals.txt"), "  Lines "),
              ::testing::MatchesRegex("  Lines +" + lines + " .*"));
}

TEST(CmdlineProgram, ParseErrorEndsTheRunWithExit99) {
  TTestFolder folder;
  folder.Write("Inc.dpr", "program Inc;\n{$I missing.inc}\nbegin\nend.\n");
  const TRunResult r = folder.Run({"Inc.dpr", "/R=out", "/P"});
  EXPECT_EQ(99, r.exit_code);
  const std::vector<std::string> lines = Lines(r.out);
  ASSERT_FALSE(lines.empty());
  EXPECT_THAT(lines.back(), HasSubstr("missing.inc"));  // the parse error, as one line
  EXPECT_THAT(r.out, Not(HasSubstr("Done building")));
  EXPECT_THAT(r.out, Not(HasSubstr("Parsed ")));
  EXPECT_FALSE(fs::exists(folder.Path() / "out"));     // no reports after a parse error
  EXPECT_TRUE(fs::exists(folder.Path() / "Inc.cvp"));  // but the project file to set its options in
}

// A syntax error says what was expected at its token, as a user meets it:
// a "$" whose hexadecimal digits were left out.
TEST(CmdlineProgram, SyntaxErrorSaysWhatWasExpected) {
  TTestFolder folder;
  folder.Write("App.dpr", "program App;\nuses HTMLColors;\nbegin\nend.\n");
  folder.Write("HTMLColors.pas",
               "unit HTMLColors;\ninterface\nimplementation\nfunction Dark(Color: Integer): Boolean;\nbegin\n"
               "  Result := False;\n  if Color <> $ then  // expect the syntax error\n    Result := True;\nend;\nend.\n");
  const TRunResult r = folder.Run({"App.dpr", "/R=out", "/Q"});
  EXPECT_EQ(99, r.exit_code);
  // The console ends the error's lines as its other lines, in LF.
  EXPECT_THAT(r.out, StartsWith("Syntax error type #118 ($) at HTMLColors row 7\n"
                                "Expected: hexadecimal digits after \"$\" (such as $FF)\n"));
}

// The IDE writes a binary form as a resource: a header, then the TPF0
// stream. The form is read and listed among the binary forms; a header cut
// short ends the run naming the file, the byte and what was expected.
TEST(CmdlineProgram, BinaryFormWithAResourceHeaderIsRead) {
  TTestFolder folder;
  folder.Write("App.dpr", "program App;\nuses Main;\nbegin\nend.\n");
  folder.Write("Main.pas",
               "unit Main;\ninterface\nuses Forms;\ntype\n  TForm1 = class(TForm)\n  end;\n"
               "implementation\n{$R *.dfm}  // expect MODU5\nend.\n");
  const std::string stream("TPF0\x06TForm1\x05" "Form1\x04Left\x02\x0A\x00\x00", 26);
  std::string header("\xFF\x0A\x00TFORM1\x00\x30\x10", 12);
  for (int i = 0; i < 4; ++i) header += static_cast<char>((stream.size() >> (8 * i)) & 0xFF);
  const fs::path form = folder.Write("Main.dfm", header + stream);
  const TRunResult r = folder.Run({"App.dpr", "/R=out", "/Q"});
  ASSERT_EQ(0, r.exit_code) << r.out;
  const std::string modules = ReadFile(folder.Path() / "out/Modules.txt");
  const std::size_t binary = modules.find("Binary DFM/XFM files");
  ASSERT_NE(std::string::npos, binary) << modules;
  EXPECT_THAT(modules.substr(binary), HasSubstr("Main.dfm"));

  folder.Write("Main.dfm", header.substr(0, 14));
  const TRunResult cut = folder.Run({"App.dpr", "/R=out", "/Q"});
  EXPECT_EQ(99, cut.exit_code);
  EXPECT_EQ("Invalid binary form file " + form.string() +
                ": the resource header is cut short, expected the size of the form data (a double word) at byte 12\n",
            cut.out);
}

// Units are loaded ahead on other threads from /T=2 on: an error in one
// comes out as with one thread, once the parse reaches that unit.
TEST(CmdlineProgram, ParseErrorInAUnitLoadedAheadReadsAsWithOneThread) {
  const struct {
    const char* title;
    const char* unit_b;  // between B's interface and implementation
    const char* b_form;  // B.dfm, when B names a form
    const char* message;
  } kCases[] = {
      {"missing include", "{$I missing.inc}\n", nullptr, "Include file \"missing.inc\" not found in module B"},
      {"conditional left open", "{$IFDEF NEVER}\n", nullptr, "Missing {$ENDIF} in "},
      {"malformed binary form", "{$R *.dfm}\n", "TPF0\x06TFormB\x05FormB", "Invalid binary form file "},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.title);
    TTestFolder folder;
    folder.Write("P.dpr", "program P;\nuses A, B, C;\nbegin\nend.\n");
    for (const char* name : {"A", "C"})
      folder.Write(std::string(name) + ".pas", "unit " + std::string(name) + ";\ninterface\nimplementation\nend.\n");
    folder.Write("B.pas", std::string("unit B;\ninterface\n") + c.unit_b + "implementation\nend.\n");
    if (c.b_form) folder.Write("B.dfm", c.b_form);
    const TRunResult one = folder.Run({"P.dpr", "/R=out", "/T=1"});
    EXPECT_EQ(99, one.exit_code);
    ASSERT_FALSE(Lines(one.out).empty());
    EXPECT_THAT(Lines(one.out).back(), HasSubstr(c.message));
    for (const char* threads : {"/T=2", "/T=8"}) {
      const TRunResult several = folder.Run({"P.dpr", "/R=out", threads});
      EXPECT_EQ(one.exit_code, several.exit_code) << threads;
      EXPECT_EQ(one.out, several.out) << threads;
    }
  }
}

TEST(CmdlineProgram, QuietRunWritesNothing) {
  TTestFolder folder;
  folder.Write("Small.dpr", kSmallProgram);
  const TRunResult r = folder.Run({"Small.dpr", "/Q", "/R=out"});
  EXPECT_EQ(0, r.exit_code);
  EXPECT_EQ("", r.out);
  EXPECT_TRUE(fs::exists(folder.Path() / "out/Status.txt"));
}

TEST(CmdlineProgram, CompilerSwitchSelectsTheTarget) {
  const struct {
    const char* code;
    const char* line;
  } kCases[] = {
      {"/CBP", "Compiler: Borland Pascal 7 and earlier"},
      {"/cd7", "Compiler: Delphi 7"},
      {"/CD104Win64", "Compiler: Delphi 10.4 (Win64)"},
      {"/CD11OSXARM64", "Compiler: Delphi 11 (OSX ARM 64-bits)"},
  };
  TTestFolder folder;
  folder.Write("Small.dpr", kSmallProgram);
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.code);
    const TRunResult r = folder.Run({"Small.dpr", c.code, "/noreports", "/FM"});
    EXPECT_EQ(0, r.exit_code);
    EXPECT_THAT(r.out, HasSubstr(std::string("\n") + c.line + "\nFiles parsed: Only main file\n"));
  }
}

// Constructs of Delphi 10.4 and 11 that real units use: local routines of an
// anonymous method, "type of", and attributes before nested types, inline
// constants and a routine's declarations.
TEST(CmdlineProgram, NewerDeclarationFormsAreAnalyzed) {
  TTestFolder folder;
  folder.Write("Newer.dpr",
               "program Newer;\n"
               "type\n"
               "  Tag = class(TCustomAttribute) end;\n"
               "  TWorker = class end;\n"
               "  TWorkerRef = type of TWorker;\n"
               "  TOuter = class\n  public type\n    [Tag] TInner = class end;\n  end;\n"
               "  TProc = reference to procedure;\n"
               "function Make: TProc;\n"
               "[Tag] var I: Integer;\n"
               "begin\n"
               "  const [Tag] Limit = 10;\n"
               "  I := Limit;\n"
               "  Result := procedure\n    procedure Step;\n    begin\n    end;\n  begin\n    Step;\n  end;\n"
               "end;\n"
               "begin\n  Make();\nend.\n");
  for (const char* target : {"/CD104Win64", "/CD11OSXARM64"}) {
    SCOPED_TRACE(target);
    const TRunResult r = folder.Run({"Newer.dpr", target, "/R=out"});
    EXPECT_EQ(0, r.exit_code) << r.out;
    EXPECT_THAT(r.out, HasSubstr("\nDone building\n"));
    EXPECT_TRUE(fs::exists(folder.Path() / "out/Status.txt"));
  }
}

TEST(CmdlineProgram, XmlFormatWritesWellFormedXml) {
  TTestFolder folder;
  folder.Write("Small.dpr", kSmallProgram);
  const TRunResult r = folder.Run({"Small.dpr", "/F=X", "/R=xml", "/Q"});
  ASSERT_EQ(0, r.exit_code) << r.out;
  const fs::path status = folder.Path() / "xml/Status.xml";
  ASSERT_TRUE(fs::exists(status));
  pugi::xml_document doc;
  EXPECT_TRUE(doc.load_file(status.c_str())) << ReadFile(status);
  EXPECT_FALSE(fs::exists(folder.Path() / "xml/Status.txt"));
}

// File names are bytes: one that is no UTF-8, or holds a line end, still
// gives well-formed XML and header lines that stay lines.
TEST(CmdlineProgram, OddFileNamesAreShownEscaped) {
  TTestFolder folder;
  const std::string main_name = "odd\xE9\nname.dpr";
  folder.Write(main_name, "program Odd;\nuses\n  U;\nbegin\n  Run;\nend.\n");
  folder.Write("lib\xFF/U.pas", "unit U;\ninterface\nprocedure Run;\nimplementation\nprocedure Run;\nbegin\nend;\nend.\n");
  const TRunResult xml = folder.Run({main_name, "/F=X", "/R=xml", "/S=lib\xFF", "/Q"});
  ASSERT_EQ(0, xml.exit_code) << xml.out;
  int files = 0;
  for (const auto& entry : fs::directory_iterator(folder.Path() / "xml")) {
    if (entry.path().extension() != ".xml") continue;
    ++files;
    pugi::xml_document doc;
    const pugi::xml_parse_result parsed = doc.load_file(entry.path().c_str());
    EXPECT_TRUE(parsed) << entry.path().filename() << ": " << parsed.description() << " at " << parsed.offset;
  }
  EXPECT_GT(files, 40);
  EXPECT_THAT(ReadFile(folder.Path() / "xml/Modules.xml"), HasSubstr("lib\\xFF/U.pas"));
  const TRunResult text = folder.Run({main_name, "/R=txt", "/S=lib\xFF", "/Q"});
  ASSERT_EQ(0, text.exit_code) << text.out;
  const std::vector<std::string> lines = Lines(ReadFile(folder.Path() / "txt/Warnings.txt"));
  ASSERT_GE(lines.size(), 5u);
  // The banner: stars, title, the file, stars; each line as wide as the others.
  EXPECT_THAT(lines[2], HasSubstr((folder.Path() / "odd\\xE9\\nname.dpr").string()));
  EXPECT_EQ(lines[3].size(), lines[2].size());
  EXPECT_EQ(lines[0], "\xEF\xBB\xBF" + lines[3]);
}

TEST(CmdlineProgram, NoReportsWritesNone) {
  TTestFolder folder;
  folder.Write("Long.dpr", LongProgram());
  const TRunResult r = folder.Run({"Long.dpr", "/noreports", "/R=none"});
  EXPECT_EQ(0, r.exit_code);
  EXPECT_FALSE(fs::exists(folder.Path() / "none"));
  EXPECT_THAT(r.out, HasSubstr("\nParsed "));
  EXPECT_THAT(r.out, Not(HasSubstr("Time to generate: ")));
  EXPECT_THAT(r.out, Not(HasSubstr("Done building")));
}

TEST(CmdlineProgram, ProjectFileBesideTheSource) {
  TTestFolder folder;
  folder.Write("src/Unit1.pas", "unit Unit1;\ninterface\nimplementation\nend.\n");
  const TRunResult first = folder.Run({"src/Unit1.pas", "/P", "/R=out", "/F=H"});
  ASSERT_EQ(0, first.exit_code) << first.out;
  EXPECT_THAT(first.out, HasSubstr("\nAnalyzing: src/Unit1.pas\n"));
  const fs::path cvp = folder.Path() / "src/Unit1.cvp";
  ASSERT_TRUE(fs::exists(cvp));
  const TRunResult second = folder.Run({"src/Unit1.pas", "/P"});
  ASSERT_EQ(0, second.exit_code) << second.out;
  EXPECT_THAT(second.out, HasSubstr("\nLoading CVX project: " + cvp.string() + "\n"));
  EXPECT_THAT(second.out, HasSubstr("\nAnalyzing: " + (folder.Path() / "src/Unit1.pas").string() + "\n"));
  // The switches of the first run were saved with the project.
  EXPECT_TRUE(fs::exists(folder.Path() / "src/out/Status.htm"));
}

// The value of a "Label:" line of a text report ("" when there is none).
std::string LabelValue(const std::string& report, const std::string& label) {
  for (std::string line : Lines(report))
    if (line.rfind(label, 0) == 0) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      const std::size_t start = line.find_first_not_of(' ', label.size());
      return start == std::string::npos ? std::string() : line.substr(start);
    }
  return {};
}

TEST(CmdlineProgram, ProjectSwitchNamesTheProjectFileFromTheFirstRun) {
  TTestFolder folder;
  folder.Write("src/Unit1.pas", "unit Unit1;\ninterface\nimplementation\nend.\n");
  const fs::path cvp = folder.Path() / "src/Unit1.cvp";
  for (const char* run : {"first", "second"}) {
    SCOPED_TRACE(run);
    const TRunResult r = folder.Run({"src/Unit1.pas", "/P", "/R=out", "/Q"});
    ASSERT_EQ(0, r.exit_code) << r.out;
    EXPECT_EQ(cvp.string(), LabelValue(ReadFile(folder.Path() / "src/out/Status.txt"), "Project:"));
    EXPECT_TRUE(fs::exists(cvp));
  }
  // Without "/P" a source file has no project file.
  ASSERT_EQ(0, folder.Run({"src/Unit1.pas", "/R=plain", "/Q"}).exit_code);
  EXPECT_EQ("", LabelValue(ReadFile(folder.Path() / "src/plain/Status.txt"), "Project:"));
}

TEST(CmdlineProgram, ApplicationIniIsReadFromSwitchElseDataFolder) {
  // AutoSave off in the INI: a "/P" run then writes no project file.
  const std::string no_auto_save = "[Common]\nAutoSave=0\n";
  TTestFolder folder;
  folder.Write("Unit1.pas", "unit Unit1;\ninterface\nimplementation\nend.\n");
  folder.Write("my.ini", no_auto_save);
  const TRunResult with_switch = folder.Run({"Unit1.pas", "/P", "/I=my.ini", "/R=out"});
  EXPECT_EQ(0, with_switch.exit_code) << with_switch.out;
  EXPECT_THAT(with_switch.out, HasSubstr("\nINI file: my.ini\n"));
  EXPECT_FALSE(fs::exists(folder.Path() / "Unit1.cvp"));

  folder.Write("data/Velmora/Corvexa/CVX.INI", no_auto_save);
  const TRunResult from_data = folder.Run({"Unit1.pas", "/P", "/R=out"});
  EXPECT_EQ(0, from_data.exit_code);
  EXPECT_THAT(from_data.out, Not(HasSubstr("INI file: ")));
  EXPECT_FALSE(fs::exists(folder.Path() / "Unit1.cvp"));

  fs::remove(folder.DataFolder() / "CVX.INI");
  EXPECT_EQ(0, folder.Run({"Unit1.pas", "/P", "/R=out", "/T=8"}).exit_code);
  EXPECT_TRUE(fs::exists(folder.Path() / "Unit1.cvp"));  // AutoSave is on by default
  EXPECT_FALSE(fs::exists(folder.DataFolder() / "CVX.INI"));  // "/T=" is for this run only
}

TEST(CmdlineProgram, MultiProjectPrintsNoCompilerOrParseLines) {
  TTestFolder folder;
  folder.Write("a/A.dpr", kSmallProgram);
  folder.Write("b/B.dpr", kSmallProgram);
  ASSERT_EQ(0, folder.Run({"a/A.dpr", "/P", "/Q"}).exit_code);
  ASSERT_EQ(0, folder.Run({"b/B.dpr", "/P", "/Q"}).exit_code);
  folder.Write("All.CVM", "[MultiGeneral]\nProjectPaths1=a/A.cvp\nProjectPaths2=b/B.cvp\n");
  const TRunResult r = folder.Run({"All.CVM", "/R=multi"});
  ASSERT_EQ(0, r.exit_code) << r.out;
  EXPECT_THAT(r.out, HasSubstr("\nLoading CVX project: " + (folder.Path() / "All.CVM").string() +
                               "\nReport root folder: multi\n\n"));
  EXPECT_THAT(r.out, HasSubstr("\nDone building\n"));
  EXPECT_THAT(r.out, Not(HasSubstr("Compiler: ")));
  EXPECT_THAT(r.out, Not(HasSubstr("Files parsed: ")));
  EXPECT_THAT(r.out, Not(HasSubstr("Parsed ")));
  EXPECT_THAT(r.out, Not(HasSubstr("\nBuilding ")));  // per-report lines are for single projects

  const TRunResult missing = folder.Run({"None.cvm", "/Q"});
  EXPECT_EQ(99, missing.exit_code);
  EXPECT_THAT(missing.out, ::testing::EndsWith(" in None.cvm\n"));
}

TEST(CmdlineProgram, MultiProjectChecksItsLimitsAndLocksItsReportFolder) {
  TTestFolder folder;
  folder.Write("a/A.dpr", kSmallProgram);
  ASSERT_EQ(0, folder.Run({"a/A.dpr", "/P", "/Q"}).exit_code);
  folder.Write("All.cvm", "[MultiGeneral]\nProjectPaths1=a/A.cvp\n");
  // WARN5 is no section of the multi-project's reports.
  folder.Write("l.txt", "WARN5=0\n");
  const TRunResult limited = folder.Run({"All.cvm", "/R=multi", "/L=l.txt", "/Q"});
  EXPECT_EQ(99, limited.exit_code);
  EXPECT_THAT(limited.out, HasSubstr("\nLimit on \"WARN5\" in line 1 of \"l.txt\": this run does not examine"));
  EXPECT_FALSE(fs::exists(folder.Path() / "multi"));

  ASSERT_EQ(0, folder.Run({"All.cvm", "/R=multi", "/Q"}).exit_code);
  std::vector<std::string> reports;
  for (const auto& entry : fs::directory_iterator(folder.Path() / "multi"))
    reports.push_back(entry.path().filename().string());
  ASSERT_FALSE(reports.empty());
  EXPECT_THAT(reports, Not(::testing::Contains(".corvexa.lock")));
  const std::string lock_file = (folder.Path() / "multi/.corvexa.lock").string();
  const int fd = ::open(lock_file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(0, ::flock(fd, LOCK_EX | LOCK_NB));
  const TRunResult held = folder.Run({"All.cvm", "/R=multi", "/Q"});
  ::close(fd);
  EXPECT_EQ(99, held.exit_code);
  EXPECT_THAT(held.out, HasSubstr(": another run is writing reports there (it holds " + lock_file + ")"));
}

// Two programs that share the unit Shared, each a member of All.cvm.
TEST(CmdlineProgram, MultiProjectRunsItsMembersAndWritesTheMultiReports) {
  TTestFolder folder;
  folder.Write("Shared.pas",
               "unit Shared;\ninterface\nprocedure SharedProc;\nimplementation\n"
               "procedure SharedProc;\nbegin\nend;\nend.\n");
  folder.Write("a/A.dpr", "program A;\nuses Shared;\nbegin\n  SharedProc;\nend.\n");
  folder.Write("b/B.dpr", "program B;\nuses Shared;\nbegin\n  SharedProc;\n  SharedProc;\nend.\n");
  const std::string search = "[Project]\nSearchDirs=" + folder.Path().string() + "\n";
  folder.Write("a/A.cvp", search + "Path=" + (folder.Path() / "a/A.dpr").string() + "\n");
  folder.Write("b/B.cvp", search + "Path=" + (folder.Path() / "b/B.dpr").string() + "\n");
  folder.Write("All.cvm",
               "[MultiGeneral]\nProjectPaths1=a/A.cvp\nProjectPaths2=b/B.cvp\nReportFormat=1\n"
               "[MultiReports]\nWarnings=1\nOptimization=1\nReduction=1\nUses=1\n");

  const TRunResult r = folder.Run({"All.cvm", "/R=multi"});
  ASSERT_EQ(0, r.exit_code) << r.out << r.err;
  // Each member is parsed and its identifiers merged.
  EXPECT_THAT(r.out, HasSubstr("\nChecking identifiers\n"));
  EXPECT_THAT(r.out, HasSubstr("\nUpdating identifiers (procedures) 1/"));
  EXPECT_THAT(r.out, HasSubstr("\nDone building\n"));
  const std::string cvm = (folder.Path() / "All.cvm").string();
  // Nothing to find in the shared unit: with empty sections hidden (the
  // multi-project default) the code reports say "(none)".
  const struct {
    const char* report;
    const char* last_section_title;
  } kFrames[] = {
      {"Warnings", "(none)<br>"},
      {"Optimization", "(none)<br>"},
      {"Reduction", "(none)<br>"},
      {"Uses", "Unit references"}};
  for (const auto& f : kFrames) {
    SCOPED_TRACE(f.report);
    const std::string text = ReadFile(folder.Path() / "multi" / (std::string(f.report) + ".htm"));
    EXPECT_THAT(text, HasSubstr(std::string(f.report) + " Report for " + cvm + "</font><br>"));
    EXPECT_THAT(text, HasSubstr(f.last_section_title));
    EXPECT_THAT(text, HasSubstr("</html>"));
  }
  // AutoSave keeps the modules of both members with the multi-project.
  const std::string saved = ReadFile(folder.Path() / "All.cvm");
  EXPECT_THAT(saved, HasSubstr("[MultiModules]"));
  EXPECT_THAT(saved, HasSubstr("Shared"));

  // A member whose main file is missing ends the run with exit code 99.
  folder.Write("b/B.cvp", search + "Path=" + (folder.Path() / "b/Gone.dpr").string() + "\n");
  const TRunResult broken = folder.Run({"All.cvm", "/R=broken", "/Q"});
  EXPECT_EQ(99, broken.exit_code);
  EXPECT_THAT(broken.out, HasSubstr("Gone.dpr"));
  EXPECT_FALSE(fs::exists(folder.Path() / "broken" / "Uses.htm"));
}

// The message for a limit written without "=".
std::string NoEquals(int line, const std::string& text, const std::string& code) {
  return "\nLimit without \"=\" in line " + std::to_string(line) + " of \"l.txt\": \"" + text + "\"; write it as " +
         code + "=n (a comment line must not begin with a section code and a number) in Small.dpr\n";
}

TEST(CmdlineProgram, LimitsFileThatHoldsAndMalformedOnes) {
  TTestFolder folder;
  folder.Write("Small.dpr", kSmallProgram);
  folder.Write("holds.txt", "; nightly limits\nWARN1=3\n");
  // Free comments, those that name a section among them, stay allowed.
  folder.Write("comments.txt",
               "nothing but comments\n# WARN5 0 is for the nightly build\nWARN5 is strict\nWARN 5\nWARN5\n"
               "WARN5x 0\nWin32 2\n");
  folder.Write("bad.txt", "WARN5=three\n");
  folder.Write("twice.txt", "WARN5=3\nwarn5=4\n");

  const TRunResult holds = folder.Run({"Small.dpr", "/L=holds.txt", "/R=out"});
  EXPECT_EQ(0, holds.exit_code) << holds.out;
  EXPECT_THAT(holds.out, HasSubstr("\nLimit file: holds.txt\n"));

  const TRunResult comments = folder.Run({"Small.dpr", "/L=comments.txt", "/R=out"});
  EXPECT_EQ(0, comments.exit_code);
  EXPECT_THAT(comments.out, HasSubstr("\nLimit file: comments.txt\n"));

  const TRunResult bad = folder.Run({"Small.dpr", "/L=bad.txt"});
  EXPECT_EQ(99, bad.exit_code);
  EXPECT_EQ("\nInvalid limit \"three\" of \"WARN5\" in line 1 of \"bad.txt\": expected a whole number in Small.dpr\n",
            bad.out);

  const TRunResult twice = folder.Run({"Small.dpr", "/L=twice.txt"});
  EXPECT_EQ(99, twice.exit_code);
  EXPECT_THAT(twice.out, HasSubstr("Duplicate node added to hash table"));

  // A line that could never be checked is an error too, not a silent pass.
  const struct {
    const char* text;
    std::string out;
  } kLines[] = {
      {"; c\nNOSUCH9=1\n",
       "\nUnknown report section \"NOSUCH9\" in line 2 of \"l.txt\": expected a section code such as WARN5 in "
       "Small.dpr\n"},
      {"WARN999=0\n",
       "\nUnknown report section \"WARN999\" in line 1 of \"l.txt\": expected a section code such as WARN5 in "
       "Small.dpr\n"},
      {"WARN5=-2\n", "\nInvalid limit \"-2\" of \"WARN5\" in line 1 of \"l.txt\": expected 0 or more in Small.dpr\n"},
      // A limit without "=" would pass the gate as a comment.
      {"; gate\nWARN5 0\n", NoEquals(2, "WARN5 0", "WARN5")},
      {"WARN5:0\n", NoEquals(1, "WARN5:0", "WARN5")},
      {"  stwa1 : 5  \n", NoEquals(1, "stwa1 : 5", "stwa1")},
      {"WARN5\t(3 findings)\n", NoEquals(1, "WARN5\t(3 findings)", "WARN5")},
      {"WARN999 0\n", NoEquals(1, "WARN999 0", "WARN999")},
  };
  for (const auto& c : kLines) {
    SCOPED_TRACE(c.text);
    folder.Write("l.txt", c.text);
    const TRunResult r = folder.Run({"Small.dpr", "/L=l.txt"});
    EXPECT_EQ(99, r.exit_code);
    EXPECT_EQ(c.out, r.out);
  }
}

TEST(CmdlineProgram, MainFileThatIsNoPascalFileExits99) {
  TTestFolder folder;
  const std::string here = folder.Path().string();
  folder.Write("dir.dpr/Unit1.pas", "unit Unit1;\ninterface\nimplementation\nend.\n");
  folder.Write("App.cvp/readme.txt", "");
  folder.Write("Notes.txt", kSmallProgram);
  folder.Write("src/Small.pas", kSmallProgram);
  folder.Write("Folder.cvp", "[Project]\nPath=src\n");
  const std::string expected = ": expected a Pascal source or project file (.pas, .pp, .dpr, .dpk, .lpr, .dproj, "
                               ".cvp or .cvm) in ";
  const struct {
    std::string arg;
    std::string tail;
  } kCases[] = {
      {"dir.dpr", "\n" + here + "/dir.dpr is a folder" + expected + "dir.dpr\n"},
      {"App.cvp", "\n" + here + "/App.cvp is a folder" + expected + "App.cvp\n"},
      {"Folder.cvp", "\n" + here + "/src is a folder" + expected + "Folder.cvp\n"},
      {"Notes.txt", "\n" + here + "/Notes.txt is not a Pascal file" + expected + "Notes.txt\n"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.arg);
    const TRunResult r = folder.Run({c.arg, "/R=out"});
    EXPECT_EQ(99, r.exit_code);
    EXPECT_THAT(r.out, ::testing::EndsWith(c.tail));
    EXPECT_THAT(r.out, Not(HasSubstr("Done building")));
    EXPECT_FALSE(fs::exists(folder.Path() / "out"));
  }
  // Free Pascal's sources are Pascal sources too.
  folder.Write("Small.pp", kSmallProgram);
  folder.Write("Small.lpr", kSmallProgram);
  EXPECT_EQ(0, folder.Run({"Small.pp", "/Q", "/noreports"}).exit_code);
  EXPECT_EQ(0, folder.Run({"Small.lpr", "/Q", "/noreports"}).exit_code);
}

// A main file with a Pascal name whose content is no Pascal text fails with
// the file named; a FIFO or device is never opened (the run would block).
TEST(CmdlineProgram, MainFileThatHoldsNoPascalTextExits99) {
  TTestFolder folder;
  const std::string here = folder.Path().string();
  ASSERT_EQ(0, ::mkfifo((folder.Path() / "Fifo.dpr").c_str(), 0600));
  std::error_code ec;
  fs::create_symlink("/dev/zero", folder.Path() / "Zero.dpr", ec);
  std::string bytes;
  for (int i = 0; i < 3000; ++i) bytes += static_cast<char>((i * 7919 + 13) % 256);
  folder.Write("Random.dpr", bytes);
  folder.Write("Empty.pas", "");
  folder.Write("Blank.pas", "  \n\t\n");
  std::string utf16;
  for (char c : std::string("unit U;\ninterface\nimplementation\nend.\n")) utf16 += std::string(1, c) + '\0';
  folder.Write("Wide.pas", utf16);
  folder.Write("Garbage.pas", "unit Garbage;\ninterface\n@@ ## $$ garbage here\nimplementation\nend.\n");
  folder.Write("Comment.pas", "unit Comment;\ninterface\n{ never closed\nimplementation\nend.\n");
  const struct {
    std::string arg;
    std::string tail;
  } kCases[] = {
      {"Fifo.dpr", "\n" + here + "/Fifo.dpr is a FIFO: expected Pascal source in Fifo.dpr\n"},
      {"Zero.dpr", "\n" + here + "/Zero.dpr is a device: expected Pascal source in Zero.dpr\n"},
      {"Random.dpr", "\n" + here + "/Random.dpr is binary: expected Pascal source in Random.dpr\n"},
      {"Empty.pas", "\n" + here + "/Empty.pas is empty: expected Pascal source in Empty.pas\n"},
      {"Blank.pas", "\n" + here + "/Blank.pas is empty: expected Pascal source in Blank.pas\n"},
      {"Wide.pas",
       "\n" + here + "/Wide.pas is UTF-16 without a byte-order mark: expected Pascal source in Wide.pas\n"},
      {"Comment.pas", "\nImplementation expected in Comment\n"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.arg);
    const TRunResult r = folder.Run({c.arg, "/R=out"});
    EXPECT_EQ(99, r.exit_code);
    EXPECT_THAT(r.out, ::testing::EndsWith(c.tail));
    EXPECT_THAT(r.out, Not(HasSubstr("Done building")));
    EXPECT_FALSE(fs::exists(folder.Path() / "out"));  // a failed run leaves no report folder
    EXPECT_EQ("", r.err);
  }
  // Text that is no Pascal fails with the syntax error of its first token,
  // which names the module and row.
  folder.Write("OpenString.dpr", "program OpenString;\nbegin\n  WriteLn('hello);\nend.\n");
  folder.Write("Words.pas", "unit Words;\ninterface\nthese are plain words\nimplementation\nend.\n");
  folder.Write("Letter.dpr", "Dear John,\nthis is a letter.\n");
  folder.Write("OpenComment.dpr", "program OpenComment;\n{ never closed\nbegin\nend.\n");
  const struct {
    std::string arg;
    std::string first_line;
  } kSyntaxCases[] = {
      {"Garbage.pas", "\nSyntax error type #230 (#) at Garbage row 3\n"},
      {"OpenString.dpr", "\nSyntax error type #230 ('hello);) at OpenString row 3\n"},
      {"Words.pas", "\nSyntax error type #230 (these) at Words row 3\n"},
      {"Letter.dpr", "\nSyntax error type #230 (Dear) at Letter row 1\n"},
      {"OpenComment.dpr", "\nSyntax error type #3 () at OpenComment row 4\n"},
  };
  for (const auto& c : kSyntaxCases) {
    SCOPED_TRACE(c.arg);
    const TRunResult r = folder.Run({c.arg, "/R=out"});
    EXPECT_EQ(99, r.exit_code);
    EXPECT_THAT(r.out, HasSubstr(c.first_line));
    EXPECT_THAT(r.out, Not(HasSubstr("Done building")));
    EXPECT_FALSE(fs::exists(folder.Path() / "out"));
  }
  // A byte-order mark, a stray control character and UTF-16 with its mark still read.
  folder.Write("Bom.dpr", "\xEF\xBB\xBF" + std::string(kSmallProgram));
  folder.Write("Ctrl.dpr", std::string(kSmallProgram) + "\x1A");
  EXPECT_EQ(0, folder.Run({"Bom.dpr", "/Q", "/noreports"}).exit_code);
  EXPECT_EQ(0, folder.Run({"Ctrl.dpr", "/Q", "/noreports"}).exit_code);
}

// A file that is there but is no file to read is not "not found"; nor is a
// path the system cannot take; nor a switch given where the file belongs.
TEST(CmdlineProgram, FilesThatAreNoFilesAreToldForWhatTheyAre) {
  TTestFolder folder;
  const std::string here = folder.Path().string();
  folder.Write("Small.dpr", kSmallProgram);
  fs::create_directories(folder.Path() / "adir");
  fs::create_directories(folder.Path() / "Dir.cvp");
  ASSERT_EQ(0, ::mkfifo((folder.Path() / "fifo").c_str(), 0600));
  ASSERT_EQ(0, ::mkfifo((folder.Path() / "Fifo.cvp").c_str(), 0600));
  const std::string long_name(5000, 'a');
  const struct {
    std::vector<std::string> args;
    std::string tail;
  } kCases[] = {
      {{"Small.dpr", "/I=/dev/null"}, "\n/dev/null is a device, not a file in Small.dpr\n"},
      {{"Small.dpr", "/I=adir"}, "\nadir is a folder, not a file in Small.dpr\n"},
      {{"Small.dpr", "/I=fifo"}, "\nfifo is a FIFO, not a file in Small.dpr\n"},
      {{"Small.dpr", "/L=adir"}, "\nadir is a folder, not a file in Small.dpr\n"},
      {{"Small.dpr", "/L=/dev/zero"}, "\n/dev/zero is a device, not a file in Small.dpr\n"},
      {{"Small.dpr", "/L=fifo"}, "\nfifo is a FIFO, not a file in Small.dpr\n"},
      {{"Fifo.cvp"}, "\n" + here + "/Fifo.cvp is a FIFO, not a file in Fifo.cvp\n"},
      {{"Small.dpr", "/L=" + long_name}, "\nCannot read " + long_name + ": File name too long in Small.dpr\n"},
      {{long_name + ".dpr"}, ": File name too long in " + long_name + ".dpr\n"},
      {{"/T=1"},
       "No project, multi-project or source file is named: the first argument is the switch /T=1 (run cvxcmd "
       "without arguments for the syntax)\n"},
      {{"/R=/tmp/out", "/Q"},
       "No project, multi-project or source file is named: the first argument is the switch /R=/tmp/out (run "
       "cvxcmd without arguments for the syntax)\n"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.args[0].substr(0, 40) + " " + c.args.back().substr(0, 40));
    const TRunResult r = folder.Run(c.args);
    EXPECT_EQ(99, r.exit_code);
    EXPECT_THAT(r.out, ::testing::EndsWith(c.tail));
    EXPECT_THAT(r.out, Not(HasSubstr("Cannot find")));
  }
  // A file named like a switch is still a file.
  folder.Write("Q", kSmallProgram);
  EXPECT_THAT(folder.Run({here + "/Q", "/noreports"}).out, Not(HasSubstr("the switch")));
}

// Every message names what it is about, never an empty path.
TEST(CmdlineProgram, MessagesNameWhatTheyAreAbout) {
  TTestFolder folder;
  const std::string here = folder.Path().string();
  folder.Write("Small.dpr", kSmallProgram);
  folder.Write("Self.cvm", "[MultiGeneral]\nProjectPaths1=Self.cvm\n");
  folder.Write("Source.cvm", "[MultiGeneral]\nProjectPaths1=Small.dpr\n");
  folder.Write("None.cvm", "[MultiGeneral]\n");
  folder.Write("NoPath.cvp", "[Project]\nPath=\n");
  const struct {
    std::vector<std::string> args;
    std::string tail;
  } kCases[] = {
      {{"Self.cvm"}, "\n" + here + "/Self.cvm names itself as a member project in Self.cvm\n"},
      {{"Source.cvm"},
       "\n" + here + "/Small.dpr is not a project file: a multi-project names project files (.cvp) in Source.cvm\n"},
      {{"None.cvm"}, "\n" + here + "/None.cvm names no member projects in None.cvm\n"},
      {{"NoPath.cvp"}, "\n" + here + "/NoPath.cvp names no main file: expected a Pascal source or project file (.pas, "
                       ".pp, .dpr, .dpk, .lpr, .dproj, .cvp or .cvm) in NoPath.cvp\n"},
      {{"Small.dpr", "/L="}, "\nThe /L= switch names no limits file in Small.dpr\n"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.args.front());
    std::vector<std::string> args = c.args;
    args.push_back("/R=out");
    const TRunResult r = folder.Run(args);
    EXPECT_EQ(99, r.exit_code);
    EXPECT_THAT(r.out, ::testing::EndsWith(c.tail));
    EXPECT_THAT(r.out, Not(HasSubstr("Cannot find \n")));
    EXPECT_THAT(r.out, Not(HasSubstr("Cannot find  ")));
  }
}

// A report path the system refuses is told in one line before the parse,
// without stack traces, and leaves no folder behind.
TEST(CmdlineProgram, ReportPathTheSystemRefusesExits99WithOneMessage) {
  TTestFolder folder;
  const std::string here = folder.Path().string();
  folder.Write("Small.dpr", kSmallProgram);
  const std::string long_name(5000, 'd');
  const struct {
    std::string arg;
    std::string tail;
  } kCases[] = {
      {"/R=" + long_name, "\nCannot write the reports to " + here + "/ddd"},
      {"/R=" + long_name, "d (" + std::to_string(here.size() + 5001) + " characters): File name too long"},
      {"/R=/proc/x", "\nCannot write the reports to /proc/x: cannot make the folder /proc/x: "},
      {"/R=/proc/nope/deeper", "\nCannot write the reports to /proc/nope/deeper: cannot make the folder /proc/nope: "},
      {"/R=/dev/null/x", "\nCannot write the reports to /dev/null/x: /dev/null is not a folder in Small.dpr\n"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.arg.substr(0, 40));
    const TRunResult r = folder.Run({"Small.dpr", c.arg});
    EXPECT_EQ(99, r.exit_code);
    EXPECT_THAT(r.out, HasSubstr(c.tail));
    EXPECT_THAT(r.out, ::testing::EndsWith(" in Small.dpr\n"));
    EXPECT_THAT(r.out, Not(HasSubstr("Building")));
    EXPECT_EQ("", r.err);  // no stack traces
    EXPECT_EQ(1u, Lines(r.out.substr(r.out.rfind("\n\n") + 2)).size());  // one line
  }
  EXPECT_FALSE(fs::exists(folder.Path() / long_name.substr(0, 200)));
}

// A project and a multi-project check their report folder the same way, in
// every format: one message, exit 99, nothing on standard error.
TEST(CmdlineProgram, ReportPathTheSystemRefusesEndsProjectsAndMultiProjectsAlike) {
  TTestFolder folder;
  folder.Write("a/A.dpr", kSmallProgram);
  folder.Write("a/A.cvp", "[Project]\nPath=A.dpr\n");
  folder.Write("All.cvm", "[MultiGeneral]\nProjectPaths1=a/A.cvp\n");
  for (const char* first : {"a/A.cvp", "All.cvm"}) {
    for (const char* format : {"/F=T", "/F=H", "/F=X"}) {
      SCOPED_TRACE(std::string(first) + " " + format);
      const TRunResult r = folder.Run({first, "/R=/proc/nope", format});
      EXPECT_EQ(99, r.exit_code);
      const std::string message = r.out.substr(r.out.rfind("\n\n") + 2);
      EXPECT_THAT(message, StartsWith("Cannot write the reports to /proc/nope: cannot make the folder /proc/nope: "));
      EXPECT_THAT(message, ::testing::EndsWith(" in " + std::string(first) + "\n"));
      EXPECT_EQ(1u, Lines(message).size());
      EXPECT_THAT(r.out, Not(HasSubstr("Building")));
      EXPECT_EQ("", r.err);
    }
  }
}

TEST(CmdlineProgram, ReportFolderThatCannotBeWrittenExits99BeforeTheParse) {
  TTestFolder folder;
  const std::string here = folder.Path().string();
  folder.Write("Small.dpr", kSmallProgram);
  folder.Write("afile", "not a folder");
  const struct {
    const char* arg;
    std::string tail;
  } kCases[] = {
      {"/R=afile", "\nCannot write the reports to " + here + "/afile: " + here + "/afile is not a folder in Small.dpr\n"},
      {"/R=afile/sub/deeper",
       "\nCannot write the reports to " + here + "/afile/sub/deeper: " + here + "/afile is not a folder in Small.dpr\n"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.arg);
    const TRunResult r = folder.Run({"Small.dpr", c.arg});
    EXPECT_EQ(99, r.exit_code);
    EXPECT_THAT(r.out, ::testing::EndsWith(c.tail));
    EXPECT_THAT(r.out, Not(HasSubstr("Building")));
    EXPECT_EQ("", r.err);  // no stack traces
  }
  // Without reports no folder is needed.
  EXPECT_EQ(0, folder.Run({"Small.dpr", "/R=afile", "/noreports", "/Q"}).exit_code);
}

TEST(CmdlineProgram, ReportFolderWithoutWritePermissionExits99) {
  if (geteuid() == 0) GTEST_SKIP() << "root may write to any folder";
  TTestFolder folder;
  folder.Write("Small.dpr", kSmallProgram);
  fs::create_directories(folder.Path() / "locked");
  fs::permissions(folder.Path() / "locked", fs::perms::owner_read | fs::perms::owner_exec);
  const TRunResult r = folder.Run({"Small.dpr", "/R=locked/out"});
  fs::permissions(folder.Path() / "locked", fs::perms::owner_all);
  EXPECT_EQ(99, r.exit_code);
  EXPECT_THAT(r.out, ::testing::EndsWith(": no permission to write to " + (folder.Path() / "locked").string() +
                                         " in Small.dpr\n"));
}

TEST(CmdlineProgram, FailedReportIsLoggedTheOthersWrittenAndTheRunExits99) {
  TTestFolder folder;
  folder.Write("Small.dpr", kSmallProgram);
  fs::create_directories(folder.Path() / "out/Warnings.txt");  // a folder where the report goes
  const TRunResult r = folder.Run({"Small.dpr", "/R=out"});
  EXPECT_EQ(99, r.exit_code);
  EXPECT_THAT(r.out, HasSubstr("\nDone building\n"));
  const std::string told = "\nWarnings Report not written: Cannot create file \"" +
                           (folder.Path() / "out/Warnings.txt").string() + "\". Is a directory\nDetails: " +
                           folder.DataFolder().string() + "/CVX";
  EXPECT_THAT(r.out, HasSubstr(told));
  EXPECT_THAT(r.out, ::testing::EndsWith("\n\n1 report not written: the reports are incomplete in Small.dpr\n"));
  // The stack trace is in the log file only.
  EXPECT_EQ("", r.err);
  EXPECT_THAT(r.out, Not(HasSubstr("  at ")));
  EXPECT_TRUE(fs::exists(folder.Path() / "out/Strong Warnings.txt"));
  EXPECT_TRUE(fs::exists(folder.Path() / "out/Status.txt"));
  bool logged = false;
  for (const auto& entry : fs::directory_iterator(folder.DataFolder()))
    logged = logged || ReadFile(entry.path()).find("Warnings Report: Cannot create file") != std::string::npos;
  EXPECT_TRUE(logged);
  // Quiet, the failure is still told.
  const TRunResult quiet = folder.Run({"Small.dpr", "/R=out", "/Q"});
  EXPECT_EQ(99, quiet.exit_code);
  EXPECT_THAT(quiet.out, StartsWith(told));
  EXPECT_THAT(quiet.out, ::testing::EndsWith("\n\n1 report not written: the reports are incomplete in Small.dpr\n"));
}

TEST(CmdlineProgram, StatusNamesTheReportsThisRunDidNotWrite) {
  TTestFolder folder;
  folder.Write("Small.dpr", kSmallProgram);
  ASSERT_EQ(0, folder.Run({"Small.dpr", "/R=out", "/Q"}).exit_code);
  EXPECT_THAT(ReadFile(folder.Path() / "out/Status.txt"), Not(HasSubstr("Not written")));
  // As on a full disk: one report cannot be saved, the earlier file of
  // another one stays beside the new ones.
  fs::remove(folder.Path() / "out/Warnings.txt");
  fs::create_directories(folder.Path() / "out/Warnings.txt");
  EXPECT_EQ(99, folder.Run({"Small.dpr", "/R=out", "/Q"}).exit_code);
  const std::string status = ReadFile(folder.Path() / "out/Status.txt");
  EXPECT_THAT(status, HasSubstr("\r\nNot written by this run:      Their files in the output folder, if any, are "
                                "from an earlier run\r\nReports not written (1):      Warnings Report\r\n"));
}

TEST(CmdlineProgram, LimitOnASectionTheRunDoesNotExamineExits99) {
  TTestFolder folder;
  folder.Write("Small.dpr", kSmallProgram);
  // WARN5 is off by default: its limit could never fail.
  const struct {
    const char* text;
    const char* out;
  } kCases[] = {
      {"WARN5=0\n",
       "\nLimit on \"WARN5\" in line 1 of \"l.txt\": this run does not examine that section (the Warnings report or "
       "the section is switched off), so the limit could never fail in Small.dpr\n"},
      {"; checked\nWARN1=100\nwarn5=3\n",
       "\nLimit on \"warn5\" in line 3 of \"l.txt\": this run does not examine that section (the Warnings report or "
       "the section is switched off), so the limit could never fail in Small.dpr\n"},
      // The Map File report is on, but the project names no map file.
      {"MAPF1=0\n",
       "\nLimit on \"MAPF1\" in line 1 of \"l.txt\": this run does not examine that section (not examined "
       "because map file not set), so the limit could never fail in Small.dpr\n"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.text);
    folder.Write("l.txt", c.text);
    const TRunResult r = folder.Run({"Small.dpr", "/L=l.txt", "/R=out"});
    EXPECT_EQ(99, r.exit_code);
    EXPECT_THAT(r.out, ::testing::EndsWith(c.out));
    EXPECT_THAT(r.out, Not(HasSubstr("Done building")));  // told before the parse
  }
  folder.Write("l.txt", "WARN1=100\n");
  EXPECT_EQ(0, folder.Run({"Small.dpr", "/L=l.txt", "/R=out", "/Q"}).exit_code);
}

// Every section of the Optimization report on, for Delphi 10.2 (Win32): OPTI10
// looks for inline variables, which came with Delphi 10.3.
TEST(CmdlineProgram, LimitOnASectionTheTargetDoesNotExamineExits99) {
  TTestFolder folder;
  folder.Write("Small.dpr", kSmallProgram);
  const char kProject[] = "[Project]\nPath=Small.dpr\n[Reports]\nOptimizationReportSections=-1\n";
  folder.Write("Small.cvp", kProject);
  folder.Write("l.txt", "OPTI1=100\n OPTI10 = 0\n");
  const TRunResult old_target = folder.Run({"Small.cvp", "/CD102Win32", "/L=l.txt", "/R=out"});
  EXPECT_EQ(99, old_target.exit_code);
  EXPECT_THAT(old_target.out,
              ::testing::EndsWith("\nLimit on \"OPTI10\" in line 2 of \"l.txt\": this run does not examine that "
                                  "section (not examined for Delphi 10.2 (Win32)), so the limit could never "
                                  "fail in Small.cvp\n"));
  EXPECT_THAT(old_target.out, Not(HasSubstr("Done building")));
  // Without the limit the section writes why and counts nothing.
  ASSERT_EQ(0, folder.Run({"Small.cvp", "/CD102Win32", "/R=out", "/F=T", "/Q"}).exit_code);
  EXPECT_THAT(ReadFile(folder.Path() / "out/Optimization.txt"),
              HasSubstr("Managed local variable can be declared inline (unknown, was unknown):\r\n" +
                        std::string(76, '-') + "\r\n\r\n            (not examined for Delphi 10.2 (Win32))\r\n"));
  EXPECT_THAT(ReadFile(folder.Path() / "Small.cvp"), HasSubstr("\nOPTI10=-1,"));
  EXPECT_EQ(0, folder.Run({"Small.cvp", "/CD103Win32", "/L=l.txt", "/R=out", "/Q"}).exit_code);
  // WARN1 says "used only in its unit" only when every unit was parsed.
  folder.Write("w.txt", "WARN1=0\n");
  const TRunResult direct = folder.Run({"Small.dpr", "/FR", "/L=w.txt", "/R=out"});
  EXPECT_EQ(99, direct.exit_code);
  EXPECT_THAT(direct.out, ::testing::EndsWith("\nLimit on \"WARN1\" in line 1 of \"w.txt\": this run does not examine "
                                              "that section (not examined when only main file and directly used are "
                                              "parsed), so the limit could never fail in Small.dpr\n"));
  EXPECT_EQ(0, folder.Run({"Small.dpr", "/FA", "/L=w.txt", "/R=out", "/Q"}).exit_code);
}

// Limits that could never fail: sections whose count is no number of findings.
TEST(CmdlineProgram, LimitOnASectionThatCountsNoFindingsExits99) {
  TTestFolder folder;
  folder.Write("Small.dpr", kSmallProgram);
  for (const char* code : {"COMP1", "TOTA1"}) {
    SCOPED_TRACE(code);
    folder.Write("l.txt", std::string(code) + "=0\n");
    const TRunResult r = folder.Run({"Small.dpr", "/L=l.txt", "/R=out"});
    EXPECT_EQ(99, r.exit_code);
    EXPECT_THAT(r.out, ::testing::EndsWith("\nLimit on \"" + std::string(code) +
                                           "\" in line 1 of \"l.txt\": that section counts no findings, so the "
                                           "limit could never fail in Small.dpr\n"));
  }
}

// A run over in microseconds still gives its time and rate.
TEST(CmdlineProgram, TinyProgramGetsParseTimeAndRate) {
  TTestFolder folder;
  folder.Write("Tiny.dpr", "program Tiny;\nbegin end.\n");
  const TRunResult r = folder.Run({"Tiny.dpr", "/R=out", "/F=T"});
  ASSERT_EQ(0, r.exit_code) << r.out;
  EXPECT_THAT(r.out, ::testing::ContainsRegex("\nParsed 2 lines in [0-9]+\\.[0-9]+ seconds \\([0-9]+ lines/sec\\)\n"));
  EXPECT_THAT(r.out, Not(HasSubstr(" in 0.00 seconds")));
  const std::string status = ReadFile(folder.Path() / "out/Status.txt");
  EXPECT_THAT(status, ::testing::ContainsRegex("Parse speed: +2 lines in [0-9]+\\.[0-9]+ seconds \\([0-9]+ lines/sec\\)"));
  EXPECT_THAT(status, Not(HasSubstr(" in 0.00 seconds")));
}

TEST(CmdlineProgram, ReportFolderHeldByAnotherRunExits99AtOnce) {
  TTestFolder folder;
  folder.Write("Small.dpr", kSmallProgram);
  fs::create_directories(folder.Path() / "out");
  // This test's process stands for the other run.
  const std::string lock_file = (folder.Path() / "out/.corvexa.lock").string();
  const int fd = ::open(lock_file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(0, ::flock(fd, LOCK_EX | LOCK_NB));
  folder.Write("out/Warnings.txt.tmp4242_0", "the other run's half-written report");
  const TRunResult held = folder.Run({"Small.dpr", "/R=out"});
  EXPECT_EQ(99, held.exit_code);
  const std::string here = (folder.Path() / "out").string();
  EXPECT_THAT(held.out, ::testing::EndsWith("\nCannot write the reports to " + here +
                                            ": another run is writing reports there (it holds " + lock_file +
                                            "); wait for it to end or choose another report folder in Small.dpr\n"));
  EXPECT_THAT(held.out, Not(HasSubstr("Building")));
  EXPECT_FALSE(fs::exists(folder.Path() / "out/Status.txt"));
  EXPECT_TRUE(fs::exists(folder.Path() / "out/Warnings.txt.tmp4242_0"));  // not this run's to remove
  // Another folder is free; once the other run ends, this one is too.
  EXPECT_EQ(0, folder.Run({"Small.dpr", "/R=other", "/Q"}).exit_code);
  ::close(fd);
  EXPECT_EQ(0, folder.Run({"Small.dpr", "/R=out", "/Q"}).exit_code);
  EXPECT_TRUE(fs::exists(folder.Path() / "out/Status.txt"));
  EXPECT_FALSE(fs::exists(lock_file));  // a finished run leaves no lock file
  EXPECT_FALSE(fs::exists(folder.Path() / "out/Warnings.txt.tmp4242_0"));
}

TEST(CmdlineProgram, LeftoversOfAKilledRunAreRemovedByTheNextRun) {
  TTestFolder folder;
  folder.Write("Small.dpr", kSmallProgram);
  ASSERT_EQ(0, folder.Run({"Small.dpr", "/R=out", "/Q"}).exit_code);
  const std::string finished = ReadFile(folder.Path() / "out/Uses.txt");
  // What a run killed while writing leaves: temporary files beside the reports.
  const char* const kLeftovers[] = {"Warnings.txt.tmp31337_0", "Uses.txt.tmp7_12", "Status.txt.tmp1_0",
                                    "Lattix.xml.tmp5_5", "Small.txt.tmp9_1"};
  for (const char* name : kLeftovers) folder.Write(std::string("out/") + name, "half a report");
  // Only the temporary files of the program's own files go: a user's file
  // of the same form stays.
  const char* const kKept[] = {"notes.tmp", "Uses.txt.tmp", "a.tmp1_x", "sub/Uses.txt.tmp7_12",
                               "notes.txt.tmp1_1", "backup.tmp2024_12", "Uses.tmp1_1"};
  for (const char* name : kKept) folder.Write(std::string("out/") + name, "the user's");
  fs::remove(folder.Path() / "out/Uses.txt");
  folder.Write("out/Uses.txt", finished);
  EXPECT_EQ(0, folder.Run({"Small.dpr", "/R=out", "/Q"}).exit_code);
  for (const char* name : kLeftovers) EXPECT_FALSE(fs::exists(folder.Path() / "out" / name)) << name;
  for (const char* name : kKept) EXPECT_TRUE(fs::exists(folder.Path() / "out" / name)) << name;
  EXPECT_EQ(finished, ReadFile(folder.Path() / "out/Uses.txt"));
}

TEST(CmdlineProgram, ClosedOutputStopsThePrintingNotTheRun) {
  TTestFolder folder;
  folder.Write("Small.dpr", kSmallProgram);
  const TRunResult r = folder.RunWithClosedOutput({"Small.dpr", "/R=out"});
  EXPECT_EQ(0, r.exit_code);
  EXPECT_TRUE(fs::exists(folder.Path() / "out/Status.txt"));
  EXPECT_TRUE(fs::exists(folder.Path() / "out/Warnings.txt"));
  EXPECT_EQ(99, folder.RunWithClosedOutput({"Missing.dpr"}).exit_code);
}

TEST(CmdlineProgram, StatusListsTheUnitsAndInFilesNotFound) {
  TTestFolder folder;
  folder.Write("Uses.dpr",
               "program Uses;\nuses\n  Here,\n  NotAnywhere,\n  Gone in 'lib\\Gone.pas';\nbegin\nend.\n");
  folder.Write("Here.pas", "unit Here;\ninterface\nimplementation\nend.\n");
  ASSERT_EQ(0, folder.Run({"Uses.dpr", "/R=out", "/Q"}).exit_code);
  const std::string status = ReadFile(folder.Path() / "out/Status.txt");
  EXPECT_THAT(status, HasSubstr("Not found files (2):          " + folder.Path().string() + "/lib/Gone.pas\r\n"
                                "                              NotAnywhere\r\n"));
}

// The reports a console names as not written, from its
// "<name> Report not written: <reason>" lines, and the count of its last line.
struct TNotWrittenLines {
  std::set<std::string> names;
  std::vector<std::string> reasons;
  int count = -1;
};

TNotWrittenLines NotWrittenOf(const std::string& out) {
  TNotWrittenLines told;
  static const std::regex kLine("^(.*) Report not written: (.*)$");
  static const std::regex kCount("^([0-9]+) reports? not written: the reports are incomplete in .*$");
  for (const std::string& line : Lines(out)) {
    std::smatch m;
    if (std::regex_match(line, m, kLine)) {
      told.names.insert(m[1]);
      told.reasons.push_back(m[2]);
    } else if (std::regex_match(line, m, kCount)) {
      told.count = std::stoi(m[1]);
    }
  }
  return told;
}

// Status's "Reports not written (n):" count; 0 when it lists none.
int StatusNotWrittenCount(const std::string& status) {
  std::smatch m;
  static const std::regex kCount("Reports not written \\(([0-9]+)\\):");
  return std::regex_search(status, m, kCount) ? std::stoi(m[1]) : 0;
}

// What a run leaves beside the reports that it should not: its lock and
// temporary files.
std::vector<std::string> Leftovers(const fs::path& folder) {
  std::vector<std::string> left;
  for (const auto& entry : fs::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    if (name == ".corvexa.lock" || name.find(".tmp") != std::string::npos) left.push_back(name);
  }
  return left;
}

// A small file system of its own, unmounted at the end; empty Path() when
// the test may not mount one.
class TSmallFileSystem {
 public:
  TSmallFileSystem(const fs::path& where, const char* size) : path_(where) {
    fs::create_directories(where);
    const std::string options = std::string("size=") + size;
    if (::mount("tmpfs", where.c_str(), "tmpfs", 0, options.c_str()) != 0) {
      why_ = std::strerror(errno);
      path_.clear();
    }
  }
  ~TSmallFileSystem() {
    if (!path_.empty()) ::umount2(path_.c_str(), MNT_DETACH);
  }
  TSmallFileSystem(const TSmallFileSystem&) = delete;
  TSmallFileSystem& operator=(const TSmallFileSystem&) = delete;
  const fs::path& Path() const { return path_; }
  const std::string& Why() const { return why_; }

 private:
  fs::path path_;
  std::string why_;
};

// The Uses report writes Uses.txt and its export Lattix.xml as one pair:
// when either cannot be written, both keep the earlier run's files.
TEST(CmdlineProgram, ReportWithTwoFilesCommitsBothOrNeither) {
  const struct {
    const char* blocked;  // made a folder, so that it cannot be written
    const char* kept;
  } kCases[] = {{"Lattix.xml", "Uses.txt"}, {"Uses.txt", "Lattix.xml"}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.blocked);
    TTestFolder folder;
    folder.Write("Small.dpr", kSmallProgram);
    ASSERT_EQ(0, folder.Run({"Small.dpr", "/R=out", "/Q"}).exit_code);
    const fs::path out = folder.Path() / "out";
    folder.Write(std::string("out/") + c.kept, "the earlier run's file");
    fs::remove(out / c.blocked);
    fs::create_directories(out / c.blocked);
    const TRunResult r = folder.Run({"Small.dpr", "/R=out", "/Q"});
    EXPECT_EQ(99, r.exit_code);
    EXPECT_THAT(r.out, StartsWith("\nUses Report not written: Cannot create file \"" + (out / c.blocked).string() +
                                  "\". Is a directory\n"));
    EXPECT_EQ("the earlier run's file", ReadFile(out / c.kept));
    EXPECT_EQ(1, StatusNotWrittenCount(ReadFile(out / "Status.txt")));
    EXPECT_THAT(Leftovers(out), ::testing::IsEmpty());
  }
}

// A report folder is the program's own: a link planted there (a hostile
// repository's "reports/Status.txt -> ~/.profile") is replaced by the
// report, never written through, and a dangling lock link makes no file
// outside the folder.
TEST(CmdlineProgram, LinksInTheReportFolderAreReplacedNeverFollowed) {
  const struct {
    const char* link;
    const char* target;
    const char* format;
  } kCases[] = {
      {"Status.txt", "../victim", "/F=T"},   {"Warnings.txt", "../victim", "/F=T"},
      {"Lattix.xml", "../victim", "/F=T"},   {"Status.xml", "../victim", "/F=X"},
      {"Small_Index.htm", "../victim", "/F=H"}, {"Status.htm", "../victim", "/F=H"},
      {".corvexa.lock", "../made", "/F=T"},  {".corvexa.lock", "../victim", "/F=T"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::string(c.link) + " " + c.format);
    TTestFolder folder;
    folder.Write("Small.dpr", kSmallProgram);
    folder.Write("victim", "the user's file");
    fs::create_directories(folder.Path() / "out");
    fs::create_symlink(c.target, folder.Path() / "out" / c.link);
    const TRunResult r = folder.Run({"Small.dpr", "/R=out", "/Q", c.format});
    EXPECT_EQ(0, r.exit_code) << r.out;
    EXPECT_EQ("the user's file", ReadFile(folder.Path() / "victim"));
    EXPECT_FALSE(fs::exists(folder.Path() / "made"));
    const fs::path placed = folder.Path() / "out" / c.link;
    if (std::string_view(c.link) == ".corvexa.lock") {
      EXPECT_FALSE(fs::exists(fs::symlink_status(placed)));  // the run's own lock file, gone with the run
    } else {
      EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(placed)));
      EXPECT_THAT(ReadFile(placed), Not(HasSubstr("the user's file")));
    }
  }
}

TEST(CmdlineProgram, FullDiskTellsOneLinePerReportNotWrittenAndStatusAgrees) {
  TTestFolder folder;
  TSmallFileSystem disk(folder.Path() / "disk", "256k");
  if (disk.Path().empty()) GTEST_SKIP() << "cannot mount a small tmpfs here: " << disk.Why();
  folder.Write("Small.dpr", kSmallProgram);
  // 56 KiB left: some reports fit, then the disk is full.
  folder.Write("disk/fill", std::string(200 * 1024, 'x'));
  for (const char* threads : {"/T=1", "/T=4"}) {
    SCOPED_TRACE(threads);
    const fs::path out = disk.Path() / (std::string("out") + threads[3]);
    const TRunResult r = folder.Run({"Small.dpr", "/R=" + out.string(), threads});
    EXPECT_EQ(99, r.exit_code);
    EXPECT_EQ("", r.err);
    EXPECT_THAT(r.out, Not(HasSubstr("  at ")));
    EXPECT_THAT(r.out, Not(HasSubstr("already closed")));
    const TNotWrittenLines told = NotWrittenOf(r.out);
    ASSERT_FALSE(told.names.empty());
    EXPECT_EQ(static_cast<int>(told.names.size()), told.count);
    EXPECT_EQ(told.names.size(), told.reasons.size());  // each report once
    for (const std::string& reason : told.reasons) EXPECT_THAT(reason, HasSubstr("No space left on device"));
    // Every report told is missing, every other one is there.
    const fs::path probe = folder.Path() / "probe";
    ASSERT_EQ(0, folder.Run({"Small.dpr", "/R=" + probe.string(), "/Q"}).exit_code);
    for (const auto& entry : fs::directory_iterator(probe)) {
      const std::string name = entry.path().stem().string();
      if (entry.path().extension() != ".txt") continue;
      EXPECT_EQ(told.names.count(name) == 1, !fs::exists(out / entry.path().filename())) << name;
    }
    if (fs::exists(out / "Status.txt")) {
      EXPECT_EQ(told.count, StatusNotWrittenCount(ReadFile(out / "Status.txt")));
    }
    EXPECT_THAT(Leftovers(out), ::testing::IsEmpty());
    fs::remove_all(out);
  }
}

TEST(CmdlineProgram, FileSizeLimitFailsTheReportsAboveIt) {
  TTestFolder folder;
  folder.Write("Small.dpr", kSmallProgram);
  TSpawnOptions options;
  options.file_size_limit = 8 * 1024;  // Totals is about 15 KB, the others fit
  const TRunResult r = folder.RunWith({"Small.dpr", "/R=out", "/Q"}, options);
  EXPECT_EQ(99, r.exit_code);  // not 128 + SIGXFSZ
  EXPECT_THAT(r.out, StartsWith("\nTotals Report not written: Cannot create file \"" +
                                (folder.Path() / "out/Totals.txt").string() + "\". File too large\n"));
  EXPECT_THAT(r.out, ::testing::EndsWith("\n1 report not written: the reports are incomplete in Small.dpr\n"));
  EXPECT_FALSE(fs::exists(folder.Path() / "out/Totals.txt"));
  EXPECT_EQ(1, StatusNotWrittenCount(ReadFile(folder.Path() / "out/Status.txt")));
  EXPECT_THAT(Leftovers(folder.Path() / "out"), ::testing::IsEmpty());
}

// Long enough that its reports take a good part of a second.
std::string ManyRoutinesProgram() {
  std::string text = "program Many;\n";
  for (int i = 0; i < 3000; ++i)
    text += "procedure P" + std::to_string(i) + "(const S: string; var N: Integer);\nvar L: Integer;\nbegin\n"
            "  L := Length(S);\n  if L > N then N := L" + (i > 0 ? "; P" + std::to_string(i - 1) + "(S, N)" : "") +
            ";\nend;\n";
  return text + "var N: Integer;\nbegin\n  N := 0;\n  P2999('x', N);\nend.\n";
}

TEST(CmdlineProgram, StopSignalEndsTheRunInOrder) {
  TTestFolder folder;
  folder.Write("Many.dpr", ManyRoutinesProgram());
  const struct {
    int signal_number;
    const char* name;
    const char* threads;
  } kCases[] = {{SIGTERM, "SIGTERM", "/T=1"}, {SIGINT, "SIGINT", "/T=4"}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    const fs::path out = folder.Path() / (std::string("out_") + c.name);
    TSpawnOptions options;
    // Stopped once the first report is under way.
    options.while_running = [&c](pid_t pid, const fs::path& console) {
      for (int i = 0; i < 20000 && ReadFile(console).find("Building ") == std::string::npos; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      ::kill(pid, c.signal_number);
    };
    const TRunResult r = folder.RunWith({"Many.dpr", "/R=" + out.string(), c.threads}, options);
    EXPECT_EQ(99, r.exit_code);
    std::smatch m;
    const std::regex stopped(std::string("\nStopped by ") + c.name +
                             ": ([0-9]+) reports? not written \\(Status lists them\\) in Many.dpr\n$");
    ASSERT_TRUE(std::regex_search(r.out, m, stopped)) << r.out.substr(r.out.size() > 400 ? r.out.size() - 400 : 0);
    const int not_written = std::stoi(m[1]);
    EXPECT_GT(not_written, 0);
    const std::string status = ReadFile(out / "Status.txt");
    EXPECT_EQ(not_written, StatusNotWrittenCount(status));
    EXPECT_THAT(Leftovers(out), ::testing::IsEmpty());
    // No report cut short stands under its name: each file there is whole.
    for (const auto& entry : fs::directory_iterator(out))
      EXPECT_THAT(ReadFile(entry.path()), Not(HasSubstr("Cancelled by user"))) << entry.path();
    EXPECT_EQ("", r.err);
  }
}

// Under a file-size limit every report above it fails with the system's
// reason, the call trees too, whose sections are closed after the failure
// (a later write once said only "The file is already closed.").
TEST(CmdlineProgram, ReportsAboveAFileSizeLimitTellTheSystemsReason) {
  TTestFolder folder;
  folder.Write("Many.dpr", ManyRoutinesProgram());
  // Each routine calls the next three: call trees of some 20 MB.
  std::string wide = "program Wide;\n";
  for (int i = 0; i < 3000; ++i) wide += "procedure P" + std::to_string(i) + "; forward;\n";
  for (int i = 0; i < 3000; ++i) {
    wide += "procedure P" + std::to_string(i) + ";\nbegin\n";
    for (int j = i + 1; j < std::min(3000, i + 4); ++j) wide += "  P" + std::to_string(j) + ";\n";
    wide += "end;\n";
  }
  folder.Write("Wide.dpr", wide + "begin\n  P0;\nend.\n");
  const struct {
    const char* main;
    long long limit;
  } kCases[] = {{"Many.dpr", 64 * 1024}, {"Many.dpr", 1024 * 1024}, {"Wide.dpr", 200 * 1024}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::string(c.main) + " " + std::to_string(c.limit));
    TSpawnOptions options;
    options.file_size_limit = c.limit;
    const fs::path out = folder.Path() / (std::string(c.main) + std::to_string(c.limit));
    const TRunResult r = folder.RunWith({c.main, "/R=" + out.string(), "/Q"}, options);
    EXPECT_EQ(99, r.exit_code);
    const TNotWrittenLines told = NotWrittenOf(r.out);
    for (const char* name : {"Call Tree", "Reverse Call Tree", "Exception"}) EXPECT_EQ(1u, told.names.count(name)) << name;
    for (const std::string& reason : told.reasons) EXPECT_THAT(reason, HasSubstr("File too large"));
    EXPECT_THAT(r.out, Not(HasSubstr("already closed")));
    EXPECT_THAT(Leftovers(out), ::testing::IsEmpty());
  }
}

// A failed write of an HTML report (its lines spilled ahead, the copy, the
// close) never replaces the earlier run's file, and the report's line names
// the system's reason. Under a file-size limit, and on a disk with little
// left, where several reports fail at once and free their space as they go
// (a report once went out torn, cut inside its table, told as not written).
TEST(CmdlineProgram, FailedHtmlWritesKeepTheEarlierReportsWhole) {
  TTestFolder folder;
  folder.Write("Many.dpr", ManyRoutinesProgram());
  // Without the call trees (50 MB each) the pages take some 8 MB.
  folder.Write("Many.cvp", "[Project]\nPath=Many.dpr\n\n[General]\nReportFormat=1\n\n"
                           "[Reports]\nCallTree=0\nReverseCallTree=0\nException=0\n");
  TSmallFileSystem disk(folder.Path() / "disk", "16m");
  const struct {
    const char* name;
    long long file_size_limit;  // or -1: on the small disk, 1 MB left
    const char* reason;
    int rounds;
  } kCases[] = {{"file-size limit", 256 * 1024, "File too large", 1},
                {"full disk", -1, "No space left on device", 4}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    const bool on_disk = c.file_size_limit < 0;
    if (on_disk && disk.Path().empty()) {
      std::cout << "[  SKIPPED ] full disk: cannot mount a small tmpfs here: " << disk.Why() << "\n";
      continue;
    }
    const fs::path out = on_disk ? disk.Path() / "out" : folder.Path() / "out";
    ASSERT_EQ(0, folder.Run({"Many.cvp", "/R=" + out.string(), "/Q"}).exit_code);
    for (int round = 0; round < c.rounds; ++round) {
      SCOPED_TRACE(round);
      // What the rounds before wrote: a report written in one is the earlier file of the next.
      std::map<std::string, std::string> earlier;
      for (const auto& entry : fs::directory_iterator(out)) earlier[entry.path().filename().string()] = ReadFile(entry.path());
      TSpawnOptions options;
      options.file_size_limit = c.file_size_limit;
      if (on_disk) {
        const fs::space_info space = fs::space(disk.Path());
        const std::uintmax_t fill = space.available > (1u << 20) ? space.available - (1u << 20) : 0;
        folder.Write("disk/fill", std::string(fill, 'x'));
      }
      const TRunResult r = folder.RunWith({"Many.cvp", "/R=" + out.string(), "/Q", "/T=8"}, options);
      if (on_disk) fs::remove(disk.Path() / "fill");
      EXPECT_EQ(99, r.exit_code);
      const TNotWrittenLines told = NotWrittenOf(r.out);
      EXPECT_FALSE(told.names.empty());
      for (const std::string& reason : told.reasons) EXPECT_THAT(reason, HasSubstr(c.reason));
      // Each report not written is the earlier run's, byte for byte.
      for (const std::string& name : told.names) {
        const std::string file = name == "Uses" ? "Lattix.xml" : name + ".htm";
        if (!earlier.count(file)) continue;
        EXPECT_EQ(earlier[file].size(), fs::file_size(out / file)) << file;
        EXPECT_TRUE(earlier[file] == ReadFile(out / file)) << file;
      }
      EXPECT_THAT(Leftovers(out), ::testing::IsEmpty());
    }
  }
}

// A stop during the parse writes no report: the earlier run's Status, which
// would read as this run's, goes, and the message says so.
TEST(CmdlineProgram, StopDuringTheParseRemovesTheEarlierStatus) {
  TTestFolder folder;
  folder.Write("Small.dpr", kSmallProgram);
  std::string text = "program Long;\nvar\n  x: Integer;\nbegin\n  x := 0;\n";
  for (int i = 0; i < 1000000; ++i) text += "  x := x + 1;\n";
  folder.Write("Long.dpr", text + "end.\n");
  ASSERT_EQ(0, folder.Run({"Small.dpr", "/R=out", "/Q"}).exit_code);
  ASSERT_TRUE(fs::exists(folder.Path() / "out/Status.txt"));
  TSpawnOptions options;
  options.while_running = [](pid_t pid, const fs::path& console) {
    for (int i = 0; i < 20000 && ReadFile(console).find("Files parsed") == std::string::npos; ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ::kill(pid, SIGTERM);
  };
  const TRunResult r = folder.RunWith({"Long.dpr", "/R=out"}, options);
  EXPECT_EQ(99, r.exit_code);
  EXPECT_THAT(r.out, ::testing::EndsWith("\nStopped by SIGTERM before any report was written (the earlier run's "
                                         "Status report was removed) in Long.dpr\n"));
  EXPECT_FALSE(fs::exists(folder.Path() / "out/Status.txt"));
  EXPECT_TRUE(fs::exists(folder.Path() / "out/Warnings.txt"));  // the other reports say which run they are from
  EXPECT_THAT(Leftovers(folder.Path() / "out"), ::testing::IsEmpty());
}

}  // namespace
}  // namespace cmdline_test
