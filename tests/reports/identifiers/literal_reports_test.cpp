// The literal, to-do, conditional-symbol, directive, searched-string and
// similarity reports on the literals fixture.

#include <gtest/gtest.h>

#include <random>

#include "tests/reports/expected_findings.h"
#include "reports/identifiers/cond_symbols_report.h"
#include "reports/identifiers/similarity_report.h"
#include "reports/identifiers/todo_report.h"

namespace reports_test {
namespace {

// Runs one report at a time over a small fixture project and compares its text, hit counts or
// marked findings with fixed expectations. The numbers name the reports and index SectionSets,
// Kinds, Hits and ReportBytes alike. RunKind is the short way: it configures a fixture, runs it
// and hands back the report bytes in a TText, while tests that need hit counts or other options
// drive TReportFixture themselves. Options must be set before Run, and results are read after it.
// The wrapping, Soundex and grouping tests call the report helpers directly, without a project.
constexpr int kSimilarity = 19, kLiterals = 20, kCond = 31, kDirectives = 32, kTodo = 33, kSearched = 38;

void AllSections(options::TProjectOptions& o) {
  // Setting every bit of the mask switches on every section; SectionsAreSwitchedByTheirOwnBits
  // shows the lowest bit standing for section 1.
  for (int kind : {kSimilarity, kLiterals, kCond, kDirectives, kTodo, kSearched}) o.SectionSets[kind] = ~0ULL;
}

struct TText {
  std::string bytes;
  // The searched text may span several lines, so a match also proves that those lines are adjacent
  // and in that order.
  bool Has(const std::string& lines) const { return bytes.find(lines) != std::string::npos; }
};

// Old targets parse the plain fixture: the literals one uses inline and hint directives.
TText RunKind(int kind, int target = 87, std::function<void(options::TProjectOptions&)> more = {}) {
  // The target picks the project as well: 4 and 5 parse Old.dpr, the default 87 parses Lits.dpr.
  const bool old = target < 9;
  TReportFixture run(old ? "classes_old" : "literals", old ? "Old.dpr" : "Lits.dpr");
  run.Kinds({kind}).Format(0).Target(target).Configure([more](options::TProjectOptions& o) {
    AllSections(o);
    // Runs after AllSections, so a caller's changes win over the full masks. An empty
    // std::function throws when called, hence the test.
    if (more) more(o);
  });
  run.Run();
  return {run.ReportBytes(kind)};
}

// Builds one expected entry line. 'Hello' with its quotes takes 7 characters, is filled with
// blanks to 70 and gets one more, so the place starts at offset 71. A quoted text longer than 70
// would be cut by the resize.
std::string Padded(const std::string& quoted, const std::string& where) {
  std::string text = quoted;
  text.resize(70, ' ');
  return text + " " + where + "\r\n";
}

TEST(LiteralReport, SectionsCutsAndReplaceableLiterals) {
  const TText t = RunKind(kLiterals);
  EXPECT_TRUE(t.Has("\r\n" + Padded("'Caption text'", "LitUnit (10)"))) << t.bytes;
  // In code, in the order met: the exact text of a constant is replaceable, another letter case is not.
  EXPECT_TRUE(t.Has(Padded("'Hello'", "LitUnit (29)") + Padded("'hello'", "LitUnit (30)") +
                    Padded("'123456789012345678901234567890123456789012345678901234567890..'", "LitUnit (31)")))
      << t.bytes;
  // This heading splits the report in two: in_code is what stands before it, tail what follows.
  // The same literal can occur in both, so each half is searched on its own.
  const std::size_t replaceable = t.bytes.find("could be replaced");
  ASSERT_NE(std::string::npos, replaceable);
  const std::string tail = t.bytes.substr(replaceable);
  EXPECT_NE(std::string::npos, tail.find(Padded("'Hello'", "LitUnit (29)")));
  EXPECT_EQ(std::string::npos, tail.find("'hello'"));
  // A marker hides the entry from its section; it still counts.
  const std::string in_code = t.bytes.substr(0, replaceable);
  EXPECT_EQ(std::string::npos, in_code.find("LitUnit (45)")) << in_code;
  // The entry hidden above is still listed among the replaceable literals.
  EXPECT_NE(std::string::npos, tail.find(Padded("'Caption text'", "LitUnit (45)"))) << tail;
  EXPECT_TRUE(t.Has(Padded("'42'", "LitUnit (27)"))) << t.bytes;
}

TEST(LiteralReport, HitCountsAndOldTargets) {
  TReportFixture run("literals", "Lits.dpr");
  run.Kinds({kLiterals}).Format(0).Configure(AllSections).Run();
  EXPECT_EQ(1, run.Hits(kLiterals, 1));
  EXPECT_EQ(4, run.Hits(kLiterals, 3));  // the hidden one included
  EXPECT_EQ(2, run.Hits(kLiterals, 4));
  TReportFixture d2("classes_old", "Old.dpr");
  d2.Kinds({kLiterals}).Format(0).Target(2).Configure(AllSections).Run();
  // -1 marks a section that was not examined, which differs from a count of 0; its heading is left
  // out too.
  EXPECT_EQ(-1, d2.Hits(kLiterals, 1));
  EXPECT_EQ(std::string::npos, d2.ReportBytes(kLiterals).find("Resourcestrings ("));
}

TEST(TodoReport, CommentsAndTheTodoFile) {
  const TText t = RunKind(kTodo);
  // The heading line is 48 characters long, and so is the rule beneath it. The item's text and an
  // empty line follow.
  EXPECT_TRUE(t.Has("Module: Lits Priority: 2 Owner: Ann Category: UI\r\n" + std::string(48, '-') + "\r\nfix\r\n\r\n"))
      << t.bytes;
  // The .todo file's item has no module and sorts first.
  EXPECT_TRUE(t.Has("----\r\n\r\nModule: - Priority: 3 Owner: Carl Category: Docs\r\n")) << t.bytes;
  // The first line has 73 characters and "sixth" would make it 78, so the break falls after the
  // hyphen, which stays at the end of the line.
  EXPECT_TRUE(t.Has("a very long text that has to be wrapped because it runs past the seventy-\r\n"
                    "sixth column of the line\r\n"))
      << t.bytes;
  EXPECT_TRUE(t.Has("Closed To-Do items (1, was unknown):")) << t.bytes;
  // Fields the comment does not give are written as "-".
  EXPECT_TRUE(t.Has("Module: Lits Priority: - Owner: Bob Category: -\r\n")) << t.bytes;
  // Delphi 4 had no to-do list.
  const TText d4 = RunKind(kTodo, 4);
  EXPECT_TRUE(d4.Has("            (not examined for Delphi 4)")) << d4.bytes;
}

TEST(TodoReport, SectionsAreSwitchedByTheirOwnBits) {
  TReportFixture run("literals", "Lits.dpr");
  // A mask of 1 leaves only section 1 on. The fixture does have a closed item, so its absence
  // below comes from the mask.
  run.Kinds({kTodo}).Format(0).Configure([](options::TProjectOptions& o) { o.SectionSets[kTodo] = 1; }).Run();
  const std::string text = run.ReportBytes(kTodo);
  EXPECT_NE(std::string::npos, text.find("Open To-Do items")) << text;
  EXPECT_EQ(std::string::npos, text.find("Closed To-Do items")) << text;
  EXPECT_EQ(-1, run.Hits(kTodo, 2));
}

TEST(TodoReport, WrapsAtBlanksHyphensAndTabs) {
  struct Case {
    const char* text;
    std::size_t width;
    std::vector<std::string> lines;
  };
  // At width 8, "well-" has 5 characters and "known" would make 10, so the break comes after the
  // hyphen; "known fact" is 10 as well and breaks at the blank. A word longer than the width stays
  // whole on its own line.
  const Case kCases[] = {
      {"short", 10, {"short"}},
      {"one two three", 8, {"one two", "three"}},
      {"well-known fact", 8, {"well-", "known", "fact"}},
      {"unbreakableword tail", 8, {"unbreakableword", "tail"}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(c.lines, reports::WrapTodoText(c.text, c.width));
  }
}

TEST(CondSymbolsReport, DefinesConditionsAndRedundantDirectives) {
  const TText t = RunKind(kCond);
  // Matching from the count down to the names shows that the two symbols come directly under the
  // heading, in alphabetical order.
  EXPECT_TRUE(t.Has("(2, was unknown):\r\n" + std::string(76, '-') + "\r\n\r\nDEBUG\r\nUNTESTED\r\n")) << t.bytes;
  EXPECT_TRUE(t.Has("$UNDEF) in code (1, was unknown):")) << t.bytes;
  EXPECT_TRUE(t.Has("\r\nCompilerVersion > 100\r\n")) << t.bytes;
  // The second {$define debug} and the $UNDEF of a symbol never defined change nothing.
  EXPECT_TRUE(t.Has("\r\ndebug                          Lits.dpr (4)\r\nGONE                           Lits.dpr (6)\r\n"))
      << t.bytes;
  EXPECT_TRUE(t.Has("\r\nDEBUG                          Lits.dpr (16)\r\n")) << t.bytes;
  // Defined or undefined, never tested.
  EXPECT_TRUE(t.Has("IFNDEF in code (2, was unknown):\r\n" + std::string(76, '-') + "\r\n\r\nGONE\r\nUNTESTED\r\n"))
      << t.bytes;
  EXPECT_TRUE(t.Has("evaluated as true ($IF/$IFDEF/$ELSEIF)"));
  // The heading depends on the target: $IF and $ELSEIF are named for 87 but not for 5.
  EXPECT_TRUE(RunKind(kCond, 5).Has("evaluated as true ($IFDEF)"));
}

TEST(DirectivesReport, HintDirectivesAndInline) {
  TReportFixture run("literals", "Lits.dpr");
  run.Kinds({kDirectives}).Configure(AllSections).Run();
  run.ExpectMarkedFindings({"DIRE*"});
  const TText d5 = RunKind(kDirectives, 5);
  EXPECT_TRUE(d5.Has("            (not examined for Delphi 5)")) << d5.bytes;
}

TEST(SearchedStringsReport, FoundAndNotFound) {
  EXPECT_TRUE(RunKind(kSearched).Has("            (not examined because no search strings set)"));
  const TText t = RunKind(kSearched, 87, [](options::TProjectOptions& o) {
    o.SearchStrings->Add("hello");
    o.SearchStrings->Add("begin");
  });
  // Files in name order, lines in number order.
  EXPECT_TRUE(t.Has("Results for \"begin\"\r\n\r\nLits.dpr(14)\r\nLitUnit.pas(26)\r\nLitUnit.pas(38)\r\n"
                    "LitUnit.pas(44)\r\n\r\nResults for \"hello\"\r\n\r\nLitUnit.pas(6)\r\nLitUnit.pas(29)\r\n"
                    "LitUnit.pas(30)\r\n"))
      << t.bytes;
  // The second list names, for each string, the files without it. Lits.dpr contains "begin" but
  // not "hello", so it appears under "hello" only.
  EXPECT_TRUE(t.Has("Results for \"begin\"\r\n\r\nOther.pas\r\n\r\nResults for \"hello\"\r\n\r\nLits.dpr\r\nOther.pas\r\n"))
      << t.bytes;
}

TEST(SimilarityReport, SoundexCodes) {
  // In "Ashcraft" the s and c share a digit and the h between them does not separate them, giving
  // one 2. In "Pfister" the f has the digit of the leading P and is dropped. Short codes are
  // filled with zeros, a leading "_" is kept, and an empty name has an empty code.
  const std::pair<const char*, const char*> kCases[] = {
      {"Robert", "R163"}, {"Rupert", "R163"}, {"Ashcraft", "A261"}, {"Pfister", "P236"},
      {"Count", "C530"},  {"Cnt", "C530"},    {"x", "X000"},        {"FileName", "F455"},
      {"_a", "_000"},     {"", ""},
  };
  for (const auto& [name, code] : kCases) EXPECT_EQ(code, reports::SoundexCode(name)) << name;
}

TEST(SimilarityReport, GroupsOfOneModule) {
  TReportFixture run("literals", "Lits.dpr");
  run.Kinds({kSimilarity}).Configure(AllSections).Run();
  run.ExpectMarkedFindings({"SIMI*"});
}

// With fewer than two names there is nothing to compare: the none line
// alone, no header, and no count: the section reads "never counted".
TEST(SimilarityReport, FewerThanTwoNamesRecordNoCount) {
  for (int format = 0; format <= 2; ++format) {
    SCOPED_TRACE(format);
    TReportFixture run("similarity_one", "One.dpr");
    run.Kinds({kSimilarity})
        .Format(format)
        .Configure([](options::TProjectOptions& o) { o.Hits.Set(kSimilarity, 1, 7, false); })
        .Run();
    // The 7 put into Hits before the run must not show through. -2 is distinct from the -1 of a
    // section that is switched off or not examined.
    EXPECT_EQ(-2, run.Hits(kSimilarity, 1));
    const std::string text = run.ReportBytes(kSimilarity);
    EXPECT_EQ(std::string::npos, text.find("Similarity by Soundex")) << text;
    if (format == 0) EXPECT_NE(std::string::npos, text.find("\r\n            (none)\r\n")) << text;
    if (format == 1) EXPECT_NE(std::string::npos, text.find("(none)<br>")) << text;
  }
}

// Names of one code declared on one line keep their declaration order: the
// first declared heads the group, the others follow as declared.
TEST(SimilarityReport, EqualCodesOnOneLineInDeclarationOrder) {
  TReportFixture run("similarity_ties", "Ties.dpr");
  run.Kinds({kSimilarity}).Configure(AllSections).Format(0).Run();
  const std::string text = run.ReportBytes(kSimilarity);
  const std::size_t group = text.find("Soundex: R163");
  ASSERT_NE(std::string::npos, group) << text;
  std::size_t after = group;
  // The declared order is not alphabetical, so sorting the names within the group would fail here.
  // Each search starts just past the previous match, which enforces the order.
  for (const char* name : {"Rupert", "Robert", "Ruperd"}) {
    const std::size_t at = text.find(std::string("\r\n") + name + " ", after);
    ASSERT_NE(std::string::npos, at) << name << " missing or out of order\n" << text;
    after = at + 1;
  }
}

// The grouping by runs of equal codes gives what comparing every item with
// every later one gives.
TEST(SimilarityReport, RunsGroupLikeAllPairs) {
  // A fixed seed, with % instead of a library distribution, gives the same keys on every platform.
  std::mt19937 random(29);
  for (int round = 0; round < 50; ++round) {
    std::vector<reports::TSimilarityKey> keys(200);
    for (auto& key : keys) {
      // The small ranges make collisions frequent among the 200 keys. Braces evaluate their values
      // left to right, so the random numbers always land in the same fields.
      key = {static_cast<int>(random() % 12), static_cast<int>(random() % 3), static_cast<int>(random() % 20),
             random() % 10 == 0};
    }
    // Equal codes must be adjacent for grouping by runs. The stable sort also keeps their
    // generated order, so the input does not vary between libraries.
    std::stable_sort(keys.begin(), keys.end(), [](const auto& a, const auto& b) { return a.CodeId < b.CodeId; });
    std::vector<std::size_t> pairwise;
    std::vector<bool> taken(keys.size());
    // Key i heads a group unless it is an instance or already belongs to one. With one code and
    // module and NameIds 4, 4, 9, the first key takes the third and the result is {0, 2}; the
    // second then finds no free partner and is left out.
    for (std::size_t i = 0; i + 1 < keys.size(); ++i) {
      if (taken[i] || keys[i].Instance) continue;
      bool first = true;
      for (std::size_t j = i + 1; j < keys.size(); ++j) {
        if (taken[j] || keys[j].CodeId != keys[i].CodeId || keys[j].Instance || keys[j].Module != keys[i].Module ||
            keys[j].NameId == keys[i].NameId)
          continue;
        // The head is written only once a partner turns up, so a name without one adds nothing.
        if (first) pairwise.push_back(i);
        first = false;
        pairwise.push_back(j);
        taken[j] = true;
      }
      taken[i] = true;
    }
    ASSERT_EQ(pairwise, reports::GroupSimilarNames(keys)) << round;
  }
}

}  // namespace
}  // namespace reports_test
