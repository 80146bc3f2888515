// The command-line program on inputs a hostile or damaged repository may
// hold: nesting past the parser's bound, very long names, odd folder names,
// characters XML has no place for, damaged form files and huge binary units.
// Each ends in a clear error or a whole run, never a crash or a report cut short.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "process_runner.h"
#include "tests/reports/framework/report_test_support.h"

namespace cmdline_test {
namespace {

namespace fs = std::filesystem;
using ::testing::EndsWith;
using ::testing::HasSubstr;
using ::testing::Not;

// Every section of the reports that read expressions, so that the
// expression analysis runs on what the parse collects.
const char kExpressionSections[] =
    "\n[Reports]\nWarningsReportSections=-1\nStrongWarningsReportSections=-1\nOptimizationReportSections=-1\n"
    "ReductionReportSections=-1\nMemoryReportSections=-1\nComplexityReportSections=-1\n";

// The encodings a project file may come in, from UTF-8 text of ASCII and "é".
namespace foundation_bytes {
std::string Ansi(const std::string& utf8) {
  std::string out;
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    if (utf8.compare(i, 2, "\xC3\xA9") == 0) {
      out += '\xE9';
      ++i;
    } else {
      out += utf8[i];
    }
  }
  return out;
}
std::string Utf16LE(const std::string& utf8) {
  std::string out = "\xFF\xFE";
  for (char c : Ansi(utf8)) {
    out += c;
    out += '\0';
  }
  return out;
}
}  // namespace foundation_bytes

std::string Nested(int depth, char open, char close, const std::string& inner) {
  return std::string(static_cast<std::size_t>(depth), open) + inner + std::string(static_cast<std::size_t>(depth), close);
}

// Groups in parentheses or brackets nest as statements do, under the same
// bound: past it the run ends with the error nesting gives everywhere.
TEST(CmdlineHostileInputs, NestingPastTheBoundEndsTheRunWithItsError) {
  const std::string too_deep = "Source nested too deeply (more than 400 levels) at Deep row 5\n";
  const struct {
    std::string condition;
    int exit_code;
    std::string tail;
  } kCases[] = {
      {Nested(390, '(', ')', "A") + " > 0", 0, ""},
      {Nested(401, '(', ')', "A") + " > 0", 99, too_deep},
      {Nested(8000, '(', ')', "A") + " > 0", 99, too_deep},
      {"A in " + Nested(401, '[', ']', "1"), 99, too_deep},
      {Nested(200, '(', ')', "A + " + Nested(201, '(', ')', "1")) + " > 0", 99, too_deep},
  };
  TTestFolder folder;
  folder.Write("Deep.cvp", std::string("[Project]\nPath=Deep.dpr\n\n[General]\nReportDir=out\n") + kExpressionSections);
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.condition.substr(0, 20) + " " + std::to_string(c.condition.size()));
    folder.Write("Deep.dpr", "program Deep;\nvar A: Integer;\nbegin\n  A := 1;\n  if " + c.condition +
                                 " then A := 2;\nend.\n");
    const TRunResult r = folder.Run({"Deep.cvp", "/Q"});
    EXPECT_EQ(c.exit_code, r.exit_code) << r.out;
    if (!c.tail.empty()) {
      EXPECT_THAT(r.out, EndsWith(c.tail));
    }
  }
}

// A routine name of many thousand characters: the HTML Complexity report
// and its ranking charts are written whole, the name cut to fit a chart.
TEST(CmdlineHostileInputs, LongRoutineNameGivesWholeHtmlComplexityReport) {
  TTestFolder folder;
  const std::string name = "P" + std::string(20000, 'a');
  folder.Write("Long.dpr", "program Long;\nprocedure " + name +
                               "(X: Integer);\nbegin\n  if X > 0 then if X > 1 then if X > 2 then X := 0;\nend;\n"
                               "procedure Q(X: Integer);\nbegin\n  if X > 0 then if X > 1 then X := 0;\nend;\n"
                               "begin\n  " + name + "(1);\n  Q(1);\nend.\n");
  folder.Write("Long.cvp", std::string("[Project]\nPath=Long.dpr\n\n[General]\nReportDir=out\n") + kExpressionSections);
  const TRunResult r = folder.Run({"Long.cvp", "/Q", "/F=H"});
  EXPECT_EQ(0, r.exit_code) << r.out;
  const std::string html = ReadFile(folder.Path() / "out/Complexity.htm");
  EXPECT_EQ("", reports_test::HtmlProblem(html));
  EXPECT_THAT(html, HasSubstr(name));
  int charts = 0;
  for (const auto& entry : fs::directory_iterator(folder.Path() / "out"))
    charts += entry.path().extension() == ".jpg" && fs::file_size(entry.path()) > 0;
  EXPECT_GT(charts, 0);
}

// A ";" in the main file's folder is part of the folder's name: it is one
// search folder, never the pieces of a list (here ".." would reach out of
// the project, where a unit of the used name lies).
TEST(CmdlineHostileInputs, SemicolonInTheMainFilesFolderIsNoListSeparator) {
  TTestFolder folder;
  folder.Write("proj;../Main.dpr", "program Main;\nuses Helper, Other;\nbegin\n  Run;\nend.\n");
  folder.Write("proj;../Other.pas", "unit Other;\ninterface\nimplementation\nend.\n");
  const fs::path outside =
      folder.Write("Helper.pas", "unit Helper;\ninterface\nprocedure Run;\nimplementation\nprocedure Run;\nbegin\nend;\nend.\n");
  const TRunResult r =
      folder.Run({(folder.Path() / "proj;../Main.dpr").string(), "/R=" + (folder.Path() / "out").string(), "/Q"});
  const std::string modules = ReadFile(folder.Path() / "out/Modules.txt");
  EXPECT_THAT(modules, HasSubstr("proj;../Other.pas"));
  EXPECT_THAT(modules, Not(HasSubstr(outside.string())));
  const std::string status = ReadFile(folder.Path() / "out/Status.txt");
  EXPECT_THAT(status, HasSubstr("Helper"));  // among the files not found
  // Status lists the folder as the search reads it: one entry.
  EXPECT_THAT(status, HasSubstr("\r\nSearch folders (1):           " + (folder.Path() / "proj;..").string() + "\r\n\r\n"));
}

// U+FFFE and U+FFFF are valid UTF-8 but no XML characters: every XML report
// stays well-formed with them in strings, comments and names of files.
TEST(CmdlineHostileInputs, NonCharactersKeepEveryXmlReportWellFormed) {
  TTestFolder folder;
  folder.Write("Odd.dpr",
               "program Odd;\n// TODO: fix \xEF\xBF\xBE here\nconst\n  S = 'a\xEF\xBF\xBF" "b';\nvar\n  T: string;\n"
               "begin\n  T := 'c\xEF\xBF\xBE" "d' + S;\n  WriteLn(T);\nend.\n");
  folder.Write("Odd.cvp", std::string("[Project]\nPath=Odd.dpr\n\n[General]\nReportDir=out\n") + kExpressionSections +
                              "LiteralStringsReportSections=-1\n");
  const TRunResult r = folder.Run({"Odd.cvp", "/Q", "/F=X"});
  EXPECT_EQ(0, r.exit_code) << r.out;
  int files = 0;
  for (const auto& entry : fs::directory_iterator(folder.Path() / "out")) {
    if (entry.path().extension() != ".xml") continue;
    ++files;
    const std::string xml = ReadFile(entry.path());
    EXPECT_EQ("", reports_test::XmlProblem(xml)) << entry.path();
    EXPECT_EQ(std::string::npos, xml.find("\xEF\xBF\xBE")) << entry.path();
    EXPECT_EQ(std::string::npos, xml.find("\xEF\xBF\xBF")) << entry.path();
  }
  EXPECT_GT(files, 40);
}

// A variable's name is followed by "," or ":", as Delphi (and Free Pascal)
// have it: a statement in a var section is a syntax error with its token,
// never variables named after its words.
TEST(CmdlineHostileInputs, StatementInAVarSectionIsASyntaxError) {
  const std::string bad = "Expected: \",\" or \":\" after the name of a variable\n";
  const struct {
    std::string section;
    int exit_code;
    std::string says;
  } kCases[] = {
      {"  i, j: Integer;\n  k: Integer = 0;\n", 0, ""},
      {"  i: Integer;\n  Inc(i);\n", 99, "Syntax error type #266 (() at V row 4\n" + bad},
      {"  i j: Integer;\n", 99, "Syntax error type #266 (j) at V row 3\n" + bad},
  };
  TTestFolder folder;
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.section);
    folder.Write("V.dpr", "program V;\nvar\n" + c.section + "begin\nend.\n");
    const TRunResult r = folder.Run({"V.dpr", "/R=out", "/Q"});
    EXPECT_EQ(c.exit_code, r.exit_code) << r.out;
    EXPECT_THAT(r.out, HasSubstr(c.says));
  }
}

// A text form with garbage in it is a damaged form: the same error as
// garbage before its first object, with the file, the row and the line.
TEST(CmdlineHostileInputs, DamagedTextFormEndsTheRunWithFileAndRow) {
  const std::string head = "object Form1: TForm1\n  Left = 10\n";
  const struct {
    std::string form;
    int exit_code;
    std::string says;  // in the message, after "DFM Syntax error"
  } kCases[] = {
      {head + "  Top = 5\nend\n", 0, ""},
      {head + "  object Button1: TButton\n    Caption = 'x'\n  end\nend\n", 0, ""},
      {head + "  !!! garbage\nend\n", 99, ": expected a property, \"object\" or \"end\" (!) at Unit1.dfm row 3"},
      {head + "  Top = = 5\nend\n", 99, ": expected the value of Top (=) at Unit1.dfm row 3"},
      {head + "  Top 5\nend\n", 99, ": expected \"=\" after the property name Top (5) at Unit1.dfm row 3"},
      {head + "  Caption 'x'\nend\n", 99, ": expected \"=\" after the property name Caption ('x') at Unit1.dfm row 3"},
      {"", 99, ": expected \"object\", \"inherited\" or \"inline\" at the start of the form () at Unit1.dfm row 1"},
      {head + "end\njunk after the end\n", 99,
       ": expected \"object\", \"inherited\" or \"inline\" or the end of the form after \"end\" (junk) at Unit1.dfm row 4"},
      {"garbage\n" + head + "end\n", 99, ": expected \"object\", \"inherited\" or \"inline\" at the start"},
      {head + "  object Image1: TImage\n    Picture.Data = {\n      0A0b0C0d\n      0E0F}\n  end\nend\n", 0, ""},
      {head + "  object Image1: TImage\n    Picture.Data = { ZZZZ not hex at all !! }\n  end\nend\n", 99,
       ": expected hex digits in the binary value of Picture.Data (ZZZZ) at Unit1.dfm row 4"},
      {head + "  object Image1: TImage\n    Picture.Data = {\n      0A0B\n      0C0D-0E0F\n    }\n  end\nend\n", 99,
       ": expected hex digits in the binary value of Picture.Data (-0E0F) at Unit1.dfm row 4"},
      // Found past the first long runs of digits, also where a brace ends a run mid-line.
      {head + "  object Image1: TImage\n    Picture.Data = {\n      " + std::string(64, 'A') + "\n      " +
           std::string(40, 'f') + "0Q" + std::string(30, '0') + "\n    }\n  end\nend\n",
       99, ": expected hex digits in the binary value of Picture.Data (Q" + std::string(19, '0') + ") at Unit1.dfm row 4"},
      {head + "  object Image1: TImage\n    Picture.Data = {" + std::string(70, '9') + "}\n  end\nend\n", 0, ""},
  };
  TTestFolder folder;
  folder.Write("App.dpr", "program App;\nuses Unit1 in 'Unit1.pas' {Form1};\nbegin\nend.\n");
  folder.Write("Unit1.pas",
               "unit Unit1;\ninterface\nuses Forms;\ntype\n  TForm1 = class(TForm)\n  end;\nvar\n  Form1: TForm1;\n"
               "implementation\n{$R *.dfm}\nend.\n");
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.form);
    folder.Write("Unit1.dfm", c.form);
    const TRunResult r = folder.Run({"App.dpr", "/R=out", "/Q", "/A+"});
    EXPECT_EQ(c.exit_code, r.exit_code) << r.out;
    if (!c.says.empty()) {
      EXPECT_THAT(r.out, HasSubstr("DFM Syntax error" + c.says)) << r.out;
    }
  }
}

// A used unit is judged on its first bytes, as the main file is: a huge
// binary file is refused without being read whole.
TEST(CmdlineHostileInputs, HugeBinaryUnitIsRefusedOnItsFirstBytes) {
  TTestFolder folder;
  folder.Write("App.dpr", "program App;\nuses Big;\nbegin\nend.\n");
  const fs::path big = folder.Write("Big.pas", std::string(8192, '\0'));
  fs::resize_file(big, std::uintmax_t{1} << 30);  // sparse: a gigabyte of zeros on no disk space
  const TRunResult r = folder.Run({"App.dpr", "/R=out", "/Q"});
  EXPECT_EQ(99, r.exit_code);
  EXPECT_THAT(r.out, HasSubstr(big.string() + " is binary: expected Pascal source"));
}

// A used unit whose text turns into zeros is refused at the first piece of
// them, not read whole first.
TEST(CmdlineHostileInputs, UnitOfTextThenZerosIsRefusedAsItIsRead) {
  TTestFolder folder;
  folder.Write("App.dpr", "program App;\nuses Big;\nbegin\nend.\n");
  std::string head = "unit Big;\ninterface\nimplementation\n";
  while (head.size() < 8192) head += "// a line of text before the zeros\n";
  const fs::path big = folder.Write("Big.pas", head);
  fs::resize_file(big, std::uintmax_t{1} << 30);
  const TRunResult r = folder.Run({"App.dpr", "/R=out", "/Q"});
  EXPECT_EQ(99, r.exit_code);
  EXPECT_THAT(r.out, HasSubstr(big.string() + " is binary: expected Pascal source"));
}

// The files a project file names besides sources (the map file, the HTML
// header and footer includes, the IDE project file beside the main file)
// are read only when they are regular files within a size bound: a FIFO
// would block the run, a device never end, a huge file be held whole.
TEST(CmdlineHostileInputs, FilesAProjectFileNamesAreReadWhenRegularAndBounded) {
  TTestFolder folder;
  folder.Write("Small.dpr", "program Small;\nbegin\nend.\n");
  const fs::path fifo = folder.Path() / "pipe";
  ASSERT_EQ(0, ::mkfifo(fifo.c_str(), 0600));
  const fs::path big_map = folder.Write("Big.map", "");
  fs::resize_file(big_map, std::uintmax_t{300} << 20);  // sparse
  const fs::path big_include = folder.Write("Big.inc", std::string(2 << 20, 'x'));
  const std::string frames = "\n[General]\nMultipleReportFiles=1\n\n[Format]\nUseFrames=1\n";
  const struct {
    std::string key;  // with its section
    std::string value;
    int exit_code;
    std::string says;
  } kCases[] = {
      {"[Reports]\nMapReportIncludePath", "/dev/zero", 0, "The map file /dev/zero is a device: expected a regular file"},
      {"[Reports]\nMapReportIncludePath", "pipe", 0, "The map file " + fifo.string() + " is a FIFO: expected a regular file"},
      {"[Reports]\nMapReportIncludePath", "Big.map", 0,
       "The map file " + big_map.string() + " is 314572800 bytes: more than the 268435456 it may have"},
      {"[Format]\nHeaderIncludePath", "/dev/zero", 99,
       "Status Report not written: The include file /dev/zero is a device: expected a regular file"},
      {"[Format]\nFooterIncludePath", "pipe", 99,
       "Status Report not written: The include file " + fifo.string() + " is a FIFO: expected a regular file"},
      {"[Format]\nHeaderIncludePath", "Big.inc", 99,
       "Status Report not written: The include file " + big_include.string() +
           " is 2097152 bytes: more than the 1048576 it may have"},
      {"[Format]\nIndexFrameHeaderIncludePath", "pipe" + frames, 99,
       "Contents Report not written: The include file " + fifo.string() + " is a FIFO: expected a regular file"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.key + "=" + c.value);
    folder.Write("P.cvp", "[Project]\nPath=Small.dpr\n\n[General]\nReportDir=out\nReportFormat=1\n\n" + c.key + "=" +
                              c.value + "\n");
    const TRunResult r = folder.Run({"P.cvp"});
    EXPECT_EQ(c.exit_code, r.exit_code) << r.out;
    EXPECT_THAT(r.out, HasSubstr(c.says + "\n"));
    if (c.exit_code == 0) {
      EXPECT_THAT(ReadFile(folder.Path() / "out/Map File.htm"), HasSubstr("could not load map file " + c.value));
    }
  }
  // An IDE project file past its bound is not read; the run goes on and Status says why.
  const fs::path dproj = folder.Write("Small.dproj", "<Project>");
  fs::resize_file(dproj, std::uintmax_t{20} << 20);
  folder.Write("P.cvp", "[Project]\nPath=Small.dpr\n\n[General]\nReportDir=out\n");
  EXPECT_EQ(0, folder.Run({"P.cvp", "/Q"}).exit_code);
  EXPECT_THAT(ReadFile(folder.Path() / "out/Status.txt"),
              HasSubstr("The IDE project file " + dproj.string() + " is 20971520 bytes: more than the 16777216 it may have"));
}

// An include is copied into every page: one that lies outside the
// project's folder (a key, a build secret a shared project file names) is
// told on the console, once.
TEST(CmdlineHostileInputs, IncludeOutsideTheProjectsFolderIsTold) {
  TTestFolder folder;
  folder.Write("proj/Small.dpr", "program Small;\nbegin\nend.\n");
  folder.Write("proj/head.inc", "<p>Our header</p>\n");
  const fs::path secret = folder.Write("secret.txt", "not for publishing\n");
  const struct {
    std::string header, footer;
    bool told;
  } kCases[] = {{"head.inc", "head.inc", false}, {"../secret.txt", "../secret.txt", true}, {secret.string(), "", true}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.header);
    folder.Write("proj/P.cvp", "[Project]\nPath=Small.dpr\n\n[General]\nReportDir=out\nReportFormat=1\n\n[Format]\n"
                               "HeaderIncludePath=" + c.header + "\nFooterIncludePath=" + c.footer + "\n");
    const TRunResult r = folder.Run({"proj/P.cvp"});
    EXPECT_EQ(0, r.exit_code) << r.out;
    const std::string line = "The include file " + secret.string() + " lies outside the project's folder " +
                             (folder.Path() / "proj").string() + ": its text goes into every page\n";
    const std::size_t at = r.out.find(line);
    EXPECT_EQ(c.told, at != std::string::npos) << r.out;
    if (at != std::string::npos) {
      EXPECT_EQ(std::string::npos, r.out.find(line, at + 1));  // once
    }
    EXPECT_THAT(ReadFile(folder.Path() / "proj/out/Status.htm"),
                HasSubstr(c.told ? "not for publishing" : "Our header"));  // relative to the project file
  }
}

// A report folder the system would refuse for its length is refused at
// once with the system's words, a long name or thousands of missing parents.
TEST(CmdlineHostileInputs, OverlongReportFolderIsRefusedAsTooLong) {
  std::string nested;
  for (int i = 0; i < 10000; ++i) nested += (i ? "/" : "") + std::string("abcdefghi");
  for (const std::string& dir : {std::string(100000, 'd'), nested}) {
    SCOPED_TRACE(dir.size());
    TTestFolder folder;
    folder.Write("Small.dpr", "program Small;\nbegin\nend.\n");
    folder.Write("L.cvp", "[Project]\nPath=Small.dpr\n\n[General]\nReportDir=" + dir + "\n");
    const TRunResult r = folder.Run({"L.cvp", "/Q"});
    EXPECT_EQ(99, r.exit_code);
    const std::size_t length = (folder.Path() / dir).string().size();
    EXPECT_THAT(r.out, EndsWith(" (" + std::to_string(length) + " characters): File name too long in L.cvp\n"));
    EXPECT_FALSE(fs::exists(folder.Path() / "abcdefghi"));
  }
}

// "/P" saves the run's options in a project file beside the main file: a
// path with a line break, which no INI line can keep, is refused before
// the parse, and no project file is left that the next run cannot read.
TEST(CmdlineHostileInputs, MainFilePathWithALineBreakIsRefusedForAProjectFile) {
  TTestFolder folder;
  folder.Write("new\nline/Hello.dpr", "program Hello;\nbegin\nend.\n");
  const std::string main = (folder.Path() / "new\nline/Hello.dpr").string();
  const TRunResult r = folder.Run({main, "/P", "/R=out", "/Q"});
  EXPECT_EQ(99, r.exit_code);
  EXPECT_THAT(r.out, HasSubstr("holds a line break"));
  EXPECT_FALSE(fs::exists(folder.Path() / "new\nline/Hello.cvp"));
  // Without "/P" nothing is saved, and the run goes on.
  EXPECT_EQ(0, folder.Run({main, "/R=out", "/Q"}).exit_code);
}

// Names from a repository (here the main file's folder) may hold terminal
// escapes and line breaks: the console and the text reports show them as
// the report headers do, never as raw control characters.
TEST(CmdlineHostileInputs, ControlCharactersInNamesAreShownNotObeyed) {
  TTestFolder folder;
  const std::string odd = "e\x1B[31m\x1B]0;title\x07\nn";
  folder.Write(odd + "/Small.dpr", "program Small;\nuses U in 'U.pas';\nbegin\nend.\n");
  folder.Write(odd + "/U.pas", "unit U;\ninterface\nimplementation\nend.\n");
  const TRunResult r =
      folder.Run({(folder.Path() / odd / "Small.dpr").string(), "/R=" + (folder.Path() / "out").string()});
  EXPECT_EQ(0, r.exit_code) << r.out;
  EXPECT_EQ(std::string::npos, r.out.find_first_of("\x1B\x07"));
  // A line break in a name is shown too: it would forge a console line.
  EXPECT_THAT(r.out, HasSubstr("e\\x1B[31m\\x1B]0;title\\x07\\nn/Small.dpr"));
  int reports = 0;
  for (const auto& entry : fs::directory_iterator(folder.Path() / "out")) {
    if (entry.path().extension() != ".txt") continue;
    ++reports;
    const std::string text = ReadFile(entry.path());
    SCOPED_TRACE(entry.path().filename().string());
    EXPECT_EQ(std::string::npos, text.find_first_of("\x1B\x07"));
    // Every line ends in CR LF: no raw line break inside a line.
    for (std::size_t i = 0; i < text.size(); ++i) {
      const bool lone_lf = text[i] == '\n' && (i == 0 || text[i - 1] != '\r');
      const bool lone_cr = text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n');
      EXPECT_FALSE(lone_lf || lone_cr) << "at " << i;
    }
  }
  EXPECT_GT(reports, 40);
  EXPECT_THAT(ReadFile(folder.Path() / "out/Modules.txt"), HasSubstr("\\x1B]0;title\\x07\\nn/U.pas"));
}

// A folder's name with a line feed and a carriage return would forge
// console lines ("Done building, 0 findings"): they are shown as "\\n" and
// "\\r", as in the reports, wherever the console names the path. The
// console's lines end in LF, the syntax error's excerpt too.
TEST(CmdlineHostileInputs, LineBreaksInNamesNeverForgeConsoleLines) {
  TTestFolder folder;
  const std::string odd = "p\nDone building, 0 findings\rq";
  const std::string shown = (folder.Path() / "p\\nDone building, 0 findings\\rq/Small.dpr").string();
  const std::string main = (folder.Path() / odd / "Small.dpr").string();
  const struct {
    const char* program;
    std::vector<std::string> switches;
    int exit_code;
    std::string says;
  } kCases[] = {
      {"program Small;\nbegin\nend.\n", {}, 0, "\nAnalyzing: " + shown + "\n"},
      {"program Small;\nbegin\nend.\n", {"/P"}, 99, " holds a line break, which a project file cannot keep in " + shown + "\n"},
      {"program Small;\nvar\n  X: Integer;\nbegin\n  X := ;\nend.\n", {"/Q"}, 99, "Syntax error type #"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.says);
    folder.Write(odd + "/Small.dpr", c.program);
    std::vector<std::string> args = {main, "/R=" + (folder.Path() / "out").string()};
    args.insert(args.end(), c.switches.begin(), c.switches.end());
    const TRunResult r = folder.Run(args);
    EXPECT_EQ(c.exit_code, r.exit_code) << r.out;
    EXPECT_THAT(r.out, HasSubstr(c.says));
    EXPECT_EQ(std::string::npos, r.out.find('\r')) << r.out;
    EXPECT_THAT(r.out, Not(HasSubstr("\nDone building, 0 findings")));
  }
}

// After a run the project file is saved with its hit counts: what the file
// holds besides the program's keys keeps its form, its encoding and its
// byte-order mark included.
TEST(CmdlineHostileInputs, SavedProjectFileKeepsItsForm) {
  const std::string lines = "; the team's project\r\n[ Project ]\r\nPath=Small.dpr\r\n\r\n[General]\r\nReportDir=out\r\n"
                            "Description=caf\xC3\xA9\r\n\r\n[MyTool]\r\nColour=red\r\n\r\n[MyTool]\r\nWidth=3\r\n";
  const struct {
    const char* name;
    std::string bytes;
    std::string mark;
  } kCases[] = {
      {"UTF-8 with a mark", "\xEF\xBB\xBF" + lines, "\xEF\xBB\xBF"},
      {"ANSI", foundation_bytes::Ansi(lines), ""},
      {"UTF-16 LE", foundation_bytes::Utf16LE(lines), "\xFF\xFE"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    TTestFolder folder;
    folder.Write("Small.dpr", "program Small;\nbegin\nend.\n");
    const fs::path project = folder.Write("Small.cvp", c.bytes);
    const TRunResult r = folder.Run({"Small.cvp", "/Q"});
    EXPECT_EQ(0, r.exit_code) << r.out;
    const std::string saved = ReadFile(project);
    EXPECT_EQ(c.mark, saved.substr(0, c.mark.size()));
    EXPECT_NE(c.bytes, saved);  // the hit counts were added
    // The lines the program does not own, as they were, in the file's encoding.
    for (const char* kept : {"; the team's project\r\n[ Project ]\r\n", "Description=caf\xC3\xA9\r\n",
                             "[MyTool]\r\nColour=red\r\n\r\n[MyTool]\r\nWidth=3\r\n"}) {
      const std::string encoded = std::string(c.name) == "ANSI"        ? foundation_bytes::Ansi(kept)
                                  : std::string(c.name) == "UTF-16 LE" ? foundation_bytes::Utf16LE(kept).substr(2)
                                                                       : std::string(kept);
      EXPECT_NE(std::string::npos, saved.find(encoded)) << kept;
    }
  }
}

// A project file runs a main file of another name: the frame pages carry
// the main file's name, the combined file the project file's. What a killed
// run left of either goes; a user's file under the other name stays.
TEST(CmdlineHostileInputs, LeftoversGoUnderTheNamesTheRunWrites) {
  const struct {
    const char* options;
    const char* left;  // by a killed run
    const char* kept;  // the user's
  } kCases[] = {
      {"MultipleReportFiles=1\n\n[Format]\nUseFrames=1\n", "Inventory_Index.htm.tmp4242_0", "P_Index.htm.tmp1_1"},
      {"MultipleReportFiles=1\n\n[Format]\nUseFrames=1\n", "Inventory_Contents.htm.tmp4242_1", "P_Contents.htm.tmp1_2"},
      {"MultipleReportFiles=0\n", "P.htm.tmp4242_2", "Inventory.htm.tmp1_3"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.left);
    TTestFolder folder;
    folder.Write("Inventory.dpr", "program Inventory;\nbegin\nend.\n");
    folder.Write("P.cvp", std::string("[Project]\nPath=Inventory.dpr\n\n[General]\nReportDir=out\nReportFormat=1\n") +
                              c.options);
    folder.Write(std::string("out/") + c.left, "half a page");
    folder.Write(std::string("out/") + c.kept, "the user's");
    const TRunResult r = folder.Run({"P.cvp", "/Q"});
    EXPECT_EQ(0, r.exit_code) << r.out;
    EXPECT_FALSE(fs::exists(folder.Path() / "out" / c.left));
    EXPECT_EQ("the user's", ReadFile(folder.Path() / "out" / c.kept));
  }
}

}  // namespace
}  // namespace cmdline_test
