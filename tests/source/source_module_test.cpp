#include "source/source_module.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/exceptions.h"
#include "foundation/path_utils.h"
#include "source/keywords.h"
#include "source_fixture.h"

namespace source {
namespace {

using source_test::DataDir;
using source_test::TempDir;

// A module built from text for a target, with its own directive handler.
struct Built {
  Built(std::string_view text, int target = 87, TSourceLoadSettings settings = {})
      : handler("", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, "", nullptr, target),
        module(0, "", "", "U", &handler, TModuleFileKind::kUnit) {
    module.SetModuleIndex(0);
    module.LoadFromText(text, settings);
  }
  // One letter per line: B blank, p part invalid, I invalid, C code, S code
  // suppressed, s partly suppressed, c comment, P code with comment.
  std::string Statuses() const {
    static constexpr char kLetters[] = "BpICSscP";
    std::string r;
    for (int i = 0; i < module.GetLineCount(); ++i) r += kLetters[static_cast<int>(module.GetLineStatus(i))];
    return r;
  }
  TDirectiveHandler handler;
  TSourceModule module;
};

TEST(SourceModule, NestedConditionalsGiveLineStatuses) {
  struct Case {
    int target;
    const char* statuses;
  } const kCases[] = {{87, "cCcIcCcCcIcC"}, {94, "cIcIcIcIcCcC"}};
  const char* text =
      "{$IFDEF MSWINDOWS}\n"
      "  a := 1;\n"
      "  {$IFDEF LINUX}\n"
      "  b := 2;\n"
      "  {$ELSE}\n"
      "  c := 3;\n"
      "  {$ENDIF}\n"
      "  d := 4;\n"
      "{$ELSE}\n"
      "  e := 5;\n"
      "{$ENDIF}\n"
      "f := 6;\n";
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.target);
    Built b(text, c.target);
    EXPECT_EQ(c.statuses, b.Statuses());
  }
}

TEST(SourceModule, ParseTextBlanksDirectivesAndRemovedCode) {
  Built b("x := 1; {$IFDEF NOPE} y := 2; {$ENDIF} z := 3;\n{$IFDEF NOPE}\nw := 4;\n{$ENDIF}\n"
          "// note\n");
  EXPECT_EQ("x := 1;" + std::string(32, ' ') + "z := 3;\n\n\n\n// note\n", b.module.GetParseText());
  EXPECT_EQ("pcIcc", b.Statuses());
  EXPECT_EQ(TCodeLineStatus::stPartInvalid, b.module.GetLineStatus(0));
  EXPECT_EQ(TCodeLineStatus::stInvalid, b.module.GetLineStatus(2));
  EXPECT_EQ(TCodeLineStatus::stComment, b.module.GetLineStatus(4));
}

TEST(SourceModule, DirectivesAcrossLinesAndParenStars) {
  Built b("{$IF Defined(NOPE) or\n   Defined(ALSO_NOPE)}\nx := 1;\n(*$ELSE*)\ny := 2;\n{$IFEND}\n");
  EXPECT_EQ("ccIcCc", b.Statuses());
  EXPECT_EQ("\n\n\n\ny := 2;\n\n", b.module.GetParseText());
}

TEST(SourceModule, CommentsStringsAndCounts) {
  Built b("a := '{not a comment}'; { real\n comment } b := 1;\n(* x *)\n\n  c := 2; // why\n");
  EXPECT_EQ("PPcBP", b.Statuses());
  EXPECT_EQ(3, b.module.GetCodeLineCount());
  EXPECT_EQ(4, b.module.GetCommentLineCount());
  EXPECT_EQ(5, b.module.GetLineCount());
  EXPECT_GT(b.module.GetCodeCharCount(), 0);
  EXPECT_GT(b.module.GetCommentCharCount(), 0);
  EXPECT_EQ(-1, Built("{ only }\n").module.GetAverageLineLength());
  EXPECT_EQ(8, Built("a := 1;\nbb := 2;\n").module.GetAverageLineLength());  // (7 + 8) / 2 rounded
}

// The average length of code lines counts each line without its blanks at
// either end, as the file has it (removed code and directives included),
// however long its indentation and trailing blanks are.
TEST(SourceModule, AverageLineLengthLeavesOutBlanksAtTheEnds) {
  const char* const kCores[] = {"x := 1;", "x := 1; {$IFDEF NOPE} y := 2; {$ENDIF}",
                                "{$IFDEF NOPE} y {$ENDIF} x := (1 + 2) * 3; // why"};
  for (const char* core : kCores) {
    for (std::size_t indent = 0; indent <= 40; ++indent) {
      for (std::size_t trail : {0, 1, 17}) {
        std::string text;
        for (std::size_t i = 0; i < indent; ++i) text += i % 3 == 2 ? '\t' : ' ';
        text += core + std::string(trail, ' ') + "\n";
        SCOPED_TRACE(text);
        EXPECT_EQ(static_cast<int>(std::string_view(core).size()), Built(text).module.GetAverageLineLength());
      }
    }
  }
}

// Counts of 255 and more are kept apart from the per-line bytes; past 65535
// they are capped. The other lines, and each line's status and kinds, are
// untouched by a long neighbour.
TEST(SourceModule, LongLinesKeepTheirCounts) {
  struct Case {
    std::size_t code, comment;
    int code_chars, comment_chars;
  } const kCases[] = {
      {254, 0, 254, 0},     {255, 0, 255, 0},         {256, 3, 256, 3},       {0, 254, 0, 254},
      {1, 255, 1, 255},     {300, 300, 300, 300},     {70000, 0, 65535, 0},   {2, 70000, 2, 65535},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::to_string(c.code) + "/" + std::to_string(c.comment));
    std::string line(c.code, 'x');
    if (c.comment > 0) line += " {" + std::string(c.comment - 2, 'c') + "}";
    Built b("a;\n" + line + "\n// z\n");
    ASSERT_EQ(3, b.module.GetLineCount());
    EXPECT_EQ(c.code_chars, b.module.GetLineCodeChars(1));
    EXPECT_EQ(c.comment_chars, b.module.GetLineCommentChars(1));
    EXPECT_EQ((c.code ? TSourceModule::kLineHasCode : 0) | (c.comment ? TSourceModule::kLineHasComment : 0),
              b.module.GetLineKinds(1));
    EXPECT_EQ(2, b.module.GetLineCodeChars(0));
    EXPECT_EQ(3, b.module.GetLineCommentChars(2));
    EXPECT_EQ(std::string("C") + (c.code ? (c.comment ? "P" : "C") : "c") + "c", b.Statuses());
  }
}

// The builder reads a line in 16-byte blocks: comments, strings and the
// line's end at every place in and around them count the same.
TEST(SourceModule, LineCountsWhereverCommentsAndStringsFall) {
  for (int k = 0; k <= 40; ++k) {
    SCOPED_TRACE(k);
    const std::string pad(static_cast<std::size_t>(k), 'x');
    struct Case {
      std::string line;
      int code_chars, comment_chars;
    } const kCases[] = {
        {pad + " { c }", k, 3},
        {pad + "// c d", k, 4},
        {pad + "'a b'  ", k + 4, 0},      // a string's blanks are no characters
        {pad + "(a)/2 ", k + 5, 0},       // "(" and "/" alone are code
        {pad + "a/(* c *)", k + 2, 5},    // a "/" before an opener, and the opener
        {pad + "f(x)//c", k + 4, 3},
        {pad + "\t (* c *)", k, 5},
        {" \t" + pad + "\t{c}" + pad, 2 * k, 3},
    };
    for (const auto& c : kCases) {
      SCOPED_TRACE(c.line);
      Built b(c.line + "\n");
      EXPECT_EQ(c.code_chars, b.module.GetLineCodeChars(0));
      EXPECT_EQ(c.comment_chars, b.module.GetLineCommentChars(0));
    }
    // Removed code is blanked and keeps its blanks; blanks at the end go.
    Built removed("{$IFDEF NOPE}" + pad + "\t'a b'{$ENDIF} y" + std::string(static_cast<std::size_t>(k), ' ') + "\n" +
                  "{$IFDEF NOPE}\n" + pad + " q (* c *) '{' z\t\n{$ENDIF}\n");
    EXPECT_EQ(std::string(13 + static_cast<std::size_t>(k), ' ') + "\t" + std::string(13, ' ') + " y\n\n\n\n",
              removed.module.GetParseText());
    EXPECT_EQ("pcIc", removed.Statuses());
    // A "(" or "/" that ends a line opens nothing with the next line's first byte.
    Built split(pad + "x := (\n*y) /\n/ 2;\n");
    EXPECT_EQ("CCC", split.Statuses());
    EXPECT_EQ(k + 4, split.module.GetLineCodeChars(0));
    EXPECT_EQ(0, split.module.GetLineCommentChars(0));
    // The text's last line has no line end to read after its last byte.
    struct Last {
      std::string text;
      int code_chars, comment_chars;
    } const kLast[] = {
        {pad + "a := (1)/2; (* c *)", k + 9, 5}, {pad + "x := (", k + 4, 0}, {pad + "x / y //", k + 3, 2},
        {"a;\n" + pad + "(*c*)", k, 5},
    };
    for (const auto& c : kLast) {
      SCOPED_TRACE(c.text);
      Built last(c.text);
      const int line = last.module.GetLineCount() - 1;
      EXPECT_EQ(c.code_chars, last.module.GetLineCodeChars(line));
      EXPECT_EQ(c.comment_chars, last.module.GetLineCommentChars(line));
    }
  }
}

TEST(SourceModule, SuppressionMarkers) {
  TSourceLoadSettings s;
  s.suppressed_lines = true;
  Built b("a := 1; // CVXOFF WARN5\nb := 2; { cvxoff }\nc := 3; // CVXOFFICE\nd := 4; // CVXOFF STWA, OPTI2\n", 87, s);
  EXPECT_EQ("sSPs", b.Statuses());
  const int warn = 4;  // WARN
  EXPECT_TRUE(b.module.LineSuppressedFor(0, warn, 5));
  EXPECT_FALSE(b.module.LineSuppressedFor(0, warn, 4));
  EXPECT_FALSE(b.module.LineSuppressedFor(0, 3, 7));
  EXPECT_FALSE(b.module.LineWhollySuppressed(0));
  EXPECT_TRUE(b.module.LineWhollySuppressed(1));
  EXPECT_TRUE(b.module.LineSuppressedFor(1, 17, 3));
  EXPECT_FALSE(b.module.LineSuppressedFor(2, warn, 5));
  EXPECT_TRUE(b.module.LineSuppressedFor(3, 3, 1));   // STWA: every section
  // Markers are honoured only when the option is on.
  Built off("a := 1; // CVXOFF\n");
  EXPECT_FALSE(off.module.LineWhollySuppressed(0));
}

TEST(SourceModule, IncludeFilesReportTheirOwnFileAndLine) {
  TDirectiveHandler handler("", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, "", nullptr, 87);
  std::string path = DataDir() + "/include/Host.pas";
  TSourceModule m(0, DataDir() + "/include", path, "Host", &handler, TModuleFileKind::kUnit);
  TSourceLoadSettings s;
  s.include_cache = std::make_shared<TIncludeFileCache>();
  m.Load(s);
  ASSERT_TRUE(m.IsSourceLoaded());
  ASSERT_EQ(10, m.GetLineCount());
  EXPECT_EQ(3, m.GetSourceFileCount());
  struct Row {
    int line;
    const char* file_end;
    int real;
  } const kRows[] = {{0, "Host.pas", 1}, {3, "defs.INC", 1}, {4, "defs.INC", 2},
                     {6, "nested/more.inc", 1}, {7, "Host.pas", 4}, {9, "Host.pas", 6}};
  for (const auto& r : kRows) {
    SCOPED_TRACE(r.line);
    EXPECT_TRUE(m.GetLineFilePath(r.line).ends_with(r.file_end)) << m.GetLineFilePath(r.line);
    EXPECT_EQ(r.real, m.GetRealLine(r.line));
  }
  EXPECT_EQ("Host", m.GetLineSourceName(0));
  EXPECT_TRUE(m.GetLineSourceName(4).ends_with("defs.INC"));
  EXPECT_EQ("???", m.GetLineSourceName(99));
  EXPECT_EQ("", m.GetLineFilePath(-1));
  EXPECT_EQ(7, m.GetExpandedLine(3));
  EXPECT_EQ(-1, m.GetExpandedLine(6));
  EXPECT_EQ(6 + 3 + 1, m.GetTotalLineCount());
  EXPECT_EQ("const FromInc = 2;", m.GetCodeString(4, false));
  auto files = m.GetSourceFiles();
  ASSERT_EQ(3, files->GetCount());
  EXPECT_EQ(3, static_cast<int>(reinterpret_cast<intptr_t>(files->GetObject(1))));
  EXPECT_EQ(3u, m.FileDates.size());
  EXPECT_EQ(2, s.include_cache->Count());
}

// One run's cache serves every module: each still gets the include file of
// its own folder, and a missing one stays missing for the next module too.
TEST(SourceModule, ModulesOfOneRunFindTheirOwnIncludes) {
  TempDir dir;
  const std::string a = dir.Write("a/UA.pas", "unit UA;\n{$I x.inc}\nend.\n");
  const std::string b = dir.Write("b/UB.pas", "unit UB;\n{$I x.inc}\nend.\n");
  const std::string c = dir.Write("c/UC.pas", "unit UC;\n{$I x.inc}\nend.\n");
  dir.Write("a/x.inc", "const FromA = 1;\n");
  dir.Write("b/X.INC", "const FromB = 2;\n");
  TDirectiveHandler handler("", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, "", nullptr, 87);
  TSourceLoadSettings s;
  s.include_cache = std::make_shared<TIncludeFileCache>();
  s.break_on_missing_include = false;
  struct Row {
    std::string path, name, included_line;
    std::size_t missing;
  } const kRows[] = {
      {a, "UA", "const FromA = 1;", 0}, {b, "UB", "const FromB = 2;", 0}, {c, "UC", "end.", 1},
      {a, "UA", "const FromA = 1;", 0}, {c, "UC", "end.", 1},
  };
  for (const auto& r : kRows) {
    SCOPED_TRACE(r.path);
    TSourceModule m(0, foundation::ExtractFilePath(r.path), r.path, r.name, &handler, TModuleFileKind::kUnit);
    m.Load(s);
    EXPECT_EQ(r.included_line, m.GetCodeString(2, false));
    EXPECT_EQ(r.missing, m.FilesNotFound().size());
  }
}

TEST(SourceModule, MissingAndSelfIncludes) {
  TempDir dir;
  std::string missing = dir.Write("Miss.pas", "unit Miss;\n{$I nothere.inc}\nend.\n");
  std::string self = dir.Write("Self.pas", "unit Self;\n{$I loop.inc}\nend.\n");
  dir.Write("loop.inc", "// again\n{$I LOOP.INC}\n");
  TDirectiveHandler handler("", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, "", nullptr, 87);
  TSourceLoadSettings s;
  {
    TSourceModule m(0, dir.Path(), missing, "Miss", &handler, TModuleFileKind::kUnit);
    try {
      m.Load(s);
      FAIL() << "no error";
    } catch (const foundation::EOwnHandledError& e) {
      std::string msg = e.what();
      EXPECT_NE(msg.find("\"nothere.inc\" not found"), std::string::npos) << msg;
      EXPECT_NE(msg.find("module Miss"), std::string::npos) << msg;
      EXPECT_NE(msg.find("row 2"), std::string::npos) << msg;
    }
    // Left as far as it was built, the module's own file still reads its lines.
    const TSourceFile* own = m.GetSourceFile(0);
    ASSERT_NE(nullptr, own);
    ASSERT_EQ(3, own->LineCount());
    EXPECT_EQ("{$I nothere.inc}", own->Line(1));
  }
  {
    s.break_on_missing_include = false;
    TSourceModule m(0, dir.Path(), missing, "Miss", &handler, TModuleFileKind::kUnit);
    m.Load(s);
    EXPECT_TRUE(m.IsSourceLoaded());
    ASSERT_EQ(1u, m.FilesNotFound().size());
    EXPECT_EQ("nothere.inc", m.FilesNotFound()[0]);
  }
  {
    TSourceModule m(0, dir.Path(), self, "Self", &handler, TModuleFileKind::kUnit);
    try {
      m.Load(s);
      FAIL() << "no error";
    } catch (const foundation::EOwnHandledError& e) {
      EXPECT_NE(std::string(e.what()).find("includes itself"), std::string::npos) << e.what();
    }
  }
}

// Every expanded line names its file and row, wherever includes fall: an
// empty or missing one, two on a line, one on the last line, one opening
// another at its first line.
TEST(SourceModule, ExpandedLinesKeepTheirFileAndRowAroundIncludes) {
  TempDir dir;
  dir.Write("empty.inc", "");
  dir.Write("one.inc", "const One = 1;\n");
  dir.Write("top.inc", "{$I one.inc}\nconst Outer = 2;\n");
  struct Case {
    const char* text;
    // Per expanded line: "file:row", the file given by its first letter
    // (U the unit, o one.inc, t top.inc).
    std::vector<std::string> lines;
    std::vector<int> own_expanded;  // the expanded line of each own row, -1 when an include took it over
  } const kCases[] = {
      {"unit U;\n{$I empty.inc}\nconst A = 1;\nend.\n", {"U:1", "U:2", "U:3", "U:4"}, {0, 1, 2, 3}},
      {"unit U;\n{$I missing.inc}\nconst A = 1;\nend.\n", {"U:1", "U:2", "U:3", "U:4"}, {0, 1, 2, 3}},
      {"unit U;\n{$I one.inc} {$I one.inc}\nend.\n", {"U:1", "U:2", "o:1", "o:1", "U:3"}, {0, 1, 4}},
      {"unit U;\nend.\n{$I one.inc}", {"U:1", "U:2", "U:3", "o:1"}, {0, 1, 2}},
      {"unit U;\n{$I top.inc}\n{$I empty.inc}\nend.\n",
       {"U:1", "U:2", "t:1", "o:1", "t:2", "U:3", "U:4"}, {0, 1, 5, 6}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.text);
    const std::string path = dir.Write("U.pas", c.text);
    TDirectiveHandler handler("", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, "", nullptr, 87);
    TSourceLoadSettings s;
    s.break_on_missing_include = false;
    TSourceModule m(0, dir.Path(), path, "U", &handler, TModuleFileKind::kUnit);
    m.Load(s);
    ASSERT_EQ(c.lines.size(), static_cast<std::size_t>(m.GetLineCount()));
    for (int i = 0; i < m.GetLineCount(); ++i) {
      const std::string file = foundation::ExtractFileName(m.GetLineFilePath(i));
      const std::string got = std::string(1, file.empty() ? '?' : file[0]) + ":" + std::to_string(m.GetRealLine(i));
      EXPECT_EQ(c.lines[static_cast<std::size_t>(i)], got) << i;
    }
    for (std::size_t r = 0; r < c.own_expanded.size(); ++r)
      EXPECT_EQ(c.own_expanded[r], m.GetExpandedLine(static_cast<int>(r))) << r;
  }
}

// A load that stops at a missing include leaves the lines read before it,
// and they still name their file and row (an error message points there).
TEST(SourceModule, LinesBeforeAMissingIncludeKeepTheirFileAndRow) {
  TempDir dir;
  dir.Write("one.inc", "const One = 1;\n");
  const std::string path = dir.Write("U.pas", "unit U;\n{$I one.inc}\nconst A = 1;\n{$I missing.inc}\nend.\n");
  TDirectiveHandler handler("", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, "", nullptr, 87);
  TSourceLoadSettings s;
  s.break_on_missing_include = true;
  TSourceModule m(0, dir.Path(), path, "U", &handler, TModuleFileKind::kUnit);
  EXPECT_THROW(m.Load(s), foundation::EOwnHandledError);
  const std::vector<std::string> kLines = {"U:1", "U:2", "o:1", "U:3"};
  ASSERT_GE(static_cast<std::size_t>(m.GetLineCount()), kLines.size());
  for (std::size_t i = 0; i < kLines.size(); ++i) {
    const int line = static_cast<int>(i);
    const std::string file = foundation::ExtractFileName(m.GetLineFilePath(line));
    EXPECT_EQ(kLines[i], std::string(1, file.empty() ? '?' : file[0]) + ":" + std::to_string(m.GetRealLine(line)))
        << i;
  }
}

TEST(SourceModule, EncodingsLoadWithTheRightText) {
  TempDir dir;
  const std::string expected = "s := 'Grüße €';";
  std::string utf16 = "\xFF\xFE";
  for (char16_t c : std::u16string(u"s := 'Grüße €';\r\n")) {
    utf16 += static_cast<char>(c & 0xFF);
    utf16 += static_cast<char>(c >> 8);
  }
  struct Case {
    const char* name;
    std::string bytes;
    const char* encoding;
  } const kCases[] = {
      {"u16.pas", utf16, "Little Endian UCS-2"},
      {"bom.pas", "\xEF\xBB\xBFs := 'Gr\xC3\xBC\xC3\x9F" "e \xE2\x82\xAC';\n", "UTF8"},
      {"plain.pas", "s := 'Gr\xC3\xBC\xC3\x9F" "e \xE2\x82\xAC';\n", "UTF8 (no BOM)"},
      {"ansi.pas", "s := 'Gr\xFC\xDF" "e \x80';\r\n", "ANSI"},
  };
  TDirectiveHandler handler("", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, "", nullptr, 87);
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    std::string path = dir.Write(c.name, c.bytes);
    TSourceModule m(0, dir.Path(), path, "M", &handler, TModuleFileKind::kUnit);
    m.Load({});
    ASSERT_EQ(1, m.GetLineCount());
    EXPECT_EQ(expected, m.GetLineText(0));
    EXPECT_EQ(c.encoding, m.GetEncoding());
  }
}

// The module keeps one copy of its own file's text (inside the parse
// stream): every line must still read as written, also where the parse
// stream blanked it (directives, removed code, trailing blanks), with tabs,
// line ends of every kind, an include file and the file's encoding.
TEST(SourceModule, LineTextsStayAsWrittenWhereTheParseStreamBlanks) {
  TempDir dir;
  dir.Write("part.inc", "b := 2;  \t\r\n{$IFDEF NOPE}hidden{$ENDIF}\n");
  dir.Write("ver.inc", "'2.2'");
  dir.Write("one.inc", "1 // one\n");
  dir.Write("two.inc", "2\n");
  dir.Write("none.inc", "");
  struct Case {
    const char* name;
    std::string bytes;
    std::vector<std::string> lines;  // expanded lines as GetLineText gives them
    std::string parse;              // the parse stream
  } const kCases[] = {
      {"tabs.pas", "a\t:= 1;\t\r\n\t{$IFDEF NOPE}\tx := 2;{$ENDIF}  \r\n\tc := 3;\r\n",
       {"a\t:= 1;\t", "\t{$IFDEF NOPE}\tx := 2;{$ENDIF}  ", "\tc := 3;"}, "a\t:= 1;\n\n\tc := 3;\n"},
      {"removed.pas", "{$IFDEF NOPE}\rold := 1;\r{$ENDIF}\rnew := 2; // kept\r",
       {"{$IFDEF NOPE}", "old := 1;", "{$ENDIF}", "new := 2; // kept"}, "\n\n\nnew := 2; // kept\n"},
      {"incl.pas", "a := 1;\n{$I part.inc}   \nz := 9;",
       {"a := 1;", "{$I part.inc}   ", "b := 2;  \t", "{$IFDEF NOPE}hidden{$ENDIF}", "z := 9;"},
       "a := 1;\n\nb := 2;\n\nz := 9;\n"},
      // The code after an include on its line is read after the included
      // lines, at its own column, before a line comment there.
      {"expr.pas", "const V = {$I ver.inc};\nz := 9;",
       {"const V = {$I ver.inc};", "'2.2'", "z := 9;"}, "const V =\n'2.2'" + std::string(17, ' ') + ";\nz := 9;\n"},
      {"exprs.pas", "N = {$I one.inc} + {$I two.inc}; // n\n",
       {"N = {$I one.inc} + {$I two.inc}; // n", "1 // one", "2"},
       "N =\n1" + std::string(16, ' ') + "+" + std::string(14, ' ') + "// one\n2" + std::string(30, ' ') + "; // n\n"},
      {"empty.pas", "E = 3 {$I none.inc};\n", {"E = 3 {$I none.inc};"}, "E = 3" + std::string(14, ' ') + ";\n"},
      {"utf8.pas", "s := 'Gr\xC3\xBC\xC3\x9F" "e';   \n{$DEFINE X} t := '\xE2\x82\xAC';\n",
       {"s := 'Gr\xC3\xBC\xC3\x9F" "e';   ", "{$DEFINE X} t := '\xE2\x82\xAC';"},
       "s := 'Gr\xC3\xBC\xC3\x9F" "e';\n            t := '\xE2\x82\xAC';\n"},
      {"ansi.pas", "s := 'Gr\xFC\xDF" "e'; \r\n{$IFDEF NOPE}\x80{$ENDIF}\r\n",
       {"s := 'Gr\xC3\xBC\xC3\x9F" "e'; ", "{$IFDEF NOPE}\xE2\x82\xAC{$ENDIF}"}, "s := 'Gr\xC3\xBC\xC3\x9F" "e';\n\n"},
  };
  TDirectiveHandler handler("", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, "", nullptr, 87);
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    TSourceModule m(0, dir.Path(), dir.Write(c.name, c.bytes), "M", &handler, TModuleFileKind::kUnit);
    m.Load({});
    ASSERT_EQ(static_cast<int>(c.lines.size()), m.GetLineCount());
    for (int i = 0; i < m.GetLineCount(); ++i) EXPECT_EQ(c.lines[static_cast<std::size_t>(i)], m.GetLineText(i)) << i;
    EXPECT_EQ(c.parse, m.GetParseText());
    // The own file reads the same lines as the module does.
    const TSourceFile& own = *m.GetSourceFile(0);
    for (int r = 0; r < own.LineCount(); ++r) EXPECT_EQ(m.GetLineText(m.GetExpandedLine(r)), own.Line(r)) << r;
  }
}

// The own file's lines are found while the module is built and then read
// from the parse stream, changed ones from after it: changed lines at the
// 16-line block edges and just after them, runs of them, every line (more
// than the room kept for them), lines around includes, and a last line
// without a line end all read as written.
TEST(SourceModule, OwnLinesReadAsWrittenWhereverChangedLinesFall) {
  TempDir dir;
  dir.Write("i.inc", "q := 0;  \n{$DEFINE Q}\n");
  struct Case {
    const char* name;
    int lines;
    int changed_every, changed_at;  // line i is changed when i % every == at
    int include_at;                 // -1: none
    const char* line_end;
    bool last_end;                  // the last line has a line end
  } const kCases[] = {
      {"none", 33, 0, 0, -1, "\n", true},
      {"block starts", 70, 16, 0, -1, "\n", true},
      {"block ends", 70, 16, 15, -1, "\r\n", false},
      {"every line", 40, 1, 0, -1, "\r\n", true},
      {"every third", 60, 3, 1, 20, "\r", false},
      {"includes", 50, 2, 0, 16, "\n", false},
  };
  TDirectiveHandler handler("", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, "", nullptr, 87);
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> lines;
    std::string bytes;
    for (int i = 0; i < c.lines; ++i) {
      std::string line = "x" + std::to_string(i) + " := " + std::to_string(i) + ";";
      if (i == c.include_at) line = "{$I i.inc}";
      else if (c.changed_every && i % c.changed_every == c.changed_at)
        line = i % 2 ? "{$DEFINE D" + std::to_string(i) + "}" : line + "   ";
      lines.push_back(line);
      bytes += line + (i + 1 < c.lines || c.last_end ? c.line_end : "");
    }
    TSourceModule m(0, dir.Path(), dir.Write(std::string(c.name) + ".pas", bytes), "M", &handler,
                    TModuleFileKind::kUnit);
    m.Load({});
    const TSourceFile& own = *m.GetSourceFile(0);
    ASSERT_EQ(c.lines, own.LineCount());
    EXPECT_EQ(c.lines + (c.include_at >= 0 ? 2 : 0), m.GetLineCount());
    for (int r = 0; r < c.lines; ++r) {
      EXPECT_EQ(lines[static_cast<std::size_t>(r)], own.Line(r)) << r;
      EXPECT_EQ(lines[static_cast<std::size_t>(r)], m.GetLineText(m.GetExpandedLine(r))) << r;
    }
  }
}

TEST(SourceModule, CodeStringSkipsElseAndBegin) {
  Built b("if a then\n  begin\n    x := 1;\n  end\nelse\n  y := 2;\n");
  EXPECT_EQ("x := 1;", b.module.GetCodeString(1, true));
  EXPECT_EQ("begin", b.module.GetCodeString(1, false));
  EXPECT_EQ("y := 2;", b.module.GetCodeString(4, true));
  EXPECT_EQ("", b.module.GetCodeString(42, true));
}

TEST(SourceModule, FileNamingDirectives) {
  TempDir dir;
  std::string path = dir.Write("Unit1.pas", "unit Unit1;\n{$R *.dfm}\n{$R Extra.res}\nend.\n");
  dir.Write("extra.RES", "x");
  TDirectiveHandler handler("", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, "", nullptr, 87);
  TSourceModule m(0, dir.Path(), path, "Unit1", &handler, TModuleFileKind::kUnit);
  m.Load({});
  EXPECT_EQ(".dfm", m.NamesFormFile());
  ASSERT_EQ(1u, m.ExtraFiles.size());
  EXPECT_TRUE(m.ExtraFiles[0].ends_with("extra.RES"));
  EXPECT_EQ(1, m.ExtraFileSizes[0]);
  EXPECT_FALSE(m.LoadFormFile());  // named, but no form file exists
}

}  // namespace
}  // namespace source

namespace source {
namespace {

TEST(SourceModule, IfSeesConstantsAndDeclarationsReadSoFar) {
  Built b(
      "const Level = 3; Debug = False;\n"
      "type TThing = class end;\n"
      "{$IF Level >= 3}\n"
      "a := 1;\n"
      "{$IFEND}\n"
      "{$IF Debug or not Declared(TThing)}\n"
      "b := 2;\n"
      "{$ENDIF}\n"
      "{$IF Declared(Later)}\n"
      "c := 3;\n"
      "{$ENDIF}\n"
      "const Later = 1;\n");
  EXPECT_EQ(TCodeLineStatus::stCode, b.module.GetLineStatus(3));
  EXPECT_EQ(TCodeLineStatus::stInvalid, b.module.GetLineStatus(6));
  EXPECT_EQ(TCodeLineStatus::stInvalid, b.module.GetLineStatus(9));  // not declared yet
}

}  // namespace
}  // namespace source

namespace source {
namespace {

TEST(SourceModule, ProgressReportsLinesNotDeltas) {
  std::string text;
  for (int i = 0; i < 250; ++i) text += "x := 1;\n";
  std::vector<std::pair<int, int>> calls;
  TSourceLoadSettings s;
  s.progress = [&](int a, int b) { calls.emplace_back(a, b); };
  SetParseLineNumber(77);
  Built b(text, 87, s);
  EXPECT_EQ((std::vector<std::pair<int, int>>{{100, 0}, {200, 0}, {250, 0}}), calls);
  EXPECT_EQ(200, GetParseLineNumber());
}

}  // namespace
}  // namespace source
