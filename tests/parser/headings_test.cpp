// Module headings, uses clauses, module blocks and the declaration sections.
#include <cctype>
#include <string>

#include "parser/declaration_words.h"
#include "source/source_module_list.h"
#include "source/tokenizer.h"
#include "parser_fixture.h"

namespace parser_test {
namespace {

// Tests on this fixture parse small Delphi sources given as strings and read the result back
// through run_. Names and Lines flatten a uses clause into one comma-separated string, so a single
// comparison checks the count, the order and the content of its entries. A clause without entries
// gives an empty string.
class HeadingsTest : public ParserTest {
 protected:
  static std::string Names(const source::TUsesClause& clause) {
    std::string out;
    for (int i = 0; i < clause.GetCount(); ++i) out += (i ? "," : "") + std::string(clause.GetName(i));
    return out;
  }
  static std::string Lines(const source::TUsesClause& clause) {
    std::string out;
    for (int i = 0; i < clause.GetCount(); ++i) out += (i ? "," : "") + std::to_string(clause.GetLine(i));
    return out;
  }
  // Takes module 0 of whatever run_ holds at the moment of the call, so a parse must come first.
  // Call it again after another parse rather than keeping the reference.
  source::TSourceModule& Main() { return *run_->Modules()->GetModule(0); }
};

// The words that may follow a routine heading's ";", in any letter case.
TEST(HeadingDirectiveWords, DirectivesInAnyCaseAndNothingElse) {
  struct Case {
    const char* word;
    bool directive;
  };
  // The near misses each spoil a different shortcut. "assemblea" and "reintroducf" share their
  // first eight characters with a real directive, "fa" and "nea" are cut short, and "f@r",
  // "in_line" and "export\xC3" hold bytes that letter folding must not turn into a match.
  const Case kCases[] = {
      {"overload", true},  {"OVERLOAD", true},      {"Overload", true},      {"overloads", false},
      {"far", true},       {"fa", false},           {"experimental", true},  {"experimentals", false},
      {"winapi", true},    {"abstract", true},      {"abstrac", false},      {"reintroduce", true},
      {"StdCall", true},   {"begin", false},        {"", false},             {"procedure", false},
      // Words that differ only past their eighth character, or only in length.
      {"assembler", true}, {"assemblea", false},    {"reintroducf", false},  {"experimentaL", true},
      {"deprecatee", false}, {"platforn", false},   {"near", true},          {"nea", false},
      {"local", true},     {"locals", false},       {"DELAYED", true},       {"f@r", false},
      {"vararg_", false},  {"in_line", false},      {"experimentalx", false}, {"export\xC3", false},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.word);
    EXPECT_EQ(c.directive, parser::IsHeadingDirective(c.word));
  }
}

// A directive's number names the word in any letter case and gives the
// directive the heading receives.
TEST(HeadingDirectiveWords, NumbersNameTheWordAndGiveItsDirective) {
  struct Case {
    const char* word;
    const char* lower;
    int directive;  // the element directive code
  };
  // "WinApi" separates two results that are both written -1: its number is valid, so it is a
  // heading directive, yet its code is -1. Code that tests only the directive code would take it
  // for an ordinary word.
  const Case kCases[] = {
      {"OverLoad", "overload", 36}, {"INLINE", "inline", 33}, {"external", "external", 19},
      {"Forward", "forward", 22},   {"reintroduce", "reintroduce", 47}, {"WinApi", "winapi", -1},  // no directive of its own
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.word);
    const int number = parser::HeadingDirectiveNumber(c.word);
    // The mixed-case lookup must agree with the lookup by lower-case name. Two failed lookups
    // would agree as well, both giving -1, which is why the number is also required to be at least
    // 0 before it is used to fetch the code.
    EXPECT_EQ(number, parser::HeadingDirectiveNumberOf(c.lower));
    ASSERT_GE(number, 0);
    EXPECT_EQ(parser::HeadingDirectiveCode(number), c.directive);
  }
  EXPECT_EQ(parser::HeadingDirectiveNumber("begin"), -1);
  EXPECT_EQ(parser::HeadingDirectiveNumberOf("Overload"), -1);  // the list is in lower case
}

// A word after a heading's ";" is looked up from its token, which carries
// its folded first eight bytes: the answer must be the text's, for every
// length a directive has and for words that only nearly are one.
TEST(HeadingDirectiveWords, ATokenIsTheDirectiveItsTextIs) {
  std::string text;
  // Walking the parser's own list means a newly added directive is covered without touching this
  // test. Each word yields five tokens: for "overload" they are "overload", "OVERLOAD",
  // "oVeRlOaD", "overloads" and "verload", of which the first three must be recognised.
  for (std::string_view w : parser::declaration_words_detail::kHeadingDirectives) {
    std::string upper(w), mixed(w);
    for (std::size_t i = 0; i < w.size(); ++i) {
      upper[i] = static_cast<char>(std::toupper(static_cast<unsigned char>(w[i])));
      if (i % 2 == 1) mixed[i] = upper[i];
    }
    text += std::string(w) + " " + upper + " " + mixed + " " + std::string(w) + "s " + std::string(w).substr(1) + " ";
  }
  // None of these words may count as a directive, the escaped "&overload" included. "REINTRODUCEX"
  // agrees with a directive for eleven characters and differs only in length.
  text += "&overload Reintroduced REINTRODUCEX experimentals x";
  source::TAnsiTokenizer tokenizer;
  tokenizer.Reset(text);
  int directives = 0;
  // The loop ends at the first token that is not an identifier, normally the end of the text. If
  // it stopped early, the total after the loop would come out too small.
  for (source::TToken t = tokenizer.Next(); t.Kind == source::TLexKind::kIdentifier; t = tokenizer.Next()) {
    SCOPED_TRACE(std::string(t.Text));
    const int number = parser::HeadingDirectiveNumber(t);
    EXPECT_EQ(parser::HeadingDirectiveNumber(t.Text), number);
    if (number >= 0) ++directives;
  }
  // Comparing the two lookups inside the loop would also pass if both missed a word. The total
  // rules that out: exactly three spellings of every listed directive must be found, and none of
  // the altered words.
  EXPECT_EQ(3 * parser::kHeadingDirectiveCount, directives);
}

TEST_F(HeadingsTest, AUnitWithoutUsesHasTheImplicitSystemEntry) {
  ParseUnit("unit U; interface implementation end.");
  EXPECT_EQ(Names(Main().IntfUses), "System");
  // The implicit entry stands nowhere in the source, so its line is -1 instead of a real line
  // number.
  EXPECT_EQ(Lines(Main().IntfUses), "-1");
  EXPECT_EQ(Main().ImplUses.GetCount(), 0);
}

TEST_F(HeadingsTest, UsesEntriesWithInFilesAliasesAndNamespaces) {
  // WinTypes is expected back as Windows, the unit its alias stands for, while the dotted name
  // Vcl.Forms stays whole. Only B has a source here; the other units are still listed.
  Parse({{"P.dpr", "program P;\nuses\n  A,\n  B in 'sub\\b.pas',\n  WinTypes,\n  Vcl.Forms;\nbegin end."},
         {"sub/b.pas", "unit B; interface implementation end."}});
  EXPECT_EQ(Names(Main().IntfUses), "System,A,B,Windows,Vcl.Forms");
  // Uses lines count from 0: A stands on the third line of the text and is reported as 2. The
  // reference strings checked with Refs count from 1 instead.
  EXPECT_EQ(Lines(Main().IntfUses), "-1,2,3,4,5");
  // The path comes back as written in the clause, backslash included, although the fixture names
  // the same file with a forward slash.
  EXPECT_EQ(source::FindExplicitUnitFile("B").value_or(""), "sub\\b.pas");
  // The explicit file was found and parsed.
  const int b = run_->Modules()->IndexOf("B");
  ASSERT_GE(b, 0);
  EXPECT_TRUE(run_->Modules()->IsModuleLoaded(b));
}

// B is used first from A, in another folder: its "in" file still counts from the project file.
TEST_F(HeadingsTest, AnInFileCountsFromTheProjectFileWhoeverUsesTheUnitFirst) {
  // Seen from the folder of src/A.pas, 'lib\B.pas' would mean src/lib/B.pas, which is not among
  // the files. B can be loaded only if the path is taken from the folder of P.dpr.
  Parse({{"P.dpr", "program P;\nuses\n  A in 'src\\A.pas',\n  B in 'lib\\B.pas';\nbegin end."},
         {"src/A.pas", "unit A; interface uses B; implementation end."},
         {"lib/B.pas", "unit B; interface implementation end."}});
  for (const char* name : {"A", "B"}) {
    const int m = run_->Modules()->IndexOf(name);
    ASSERT_GE(m, 0) << name;
    EXPECT_TRUE(run_->Modules()->IsModuleLoaded(m)) << name;
  }
}

TEST_F(HeadingsTest, ImplementationUsesGoToTheirOwnLists) {
  Parse({{"U.pas", "unit U; interface uses A; implementation uses B, C; end."}});
  // The implicit System entry goes to the interface list only; the implementation list holds just
  // what the source names.
  EXPECT_EQ(Names(Main().IntfUses), "System,A");
  EXPECT_EQ(Names(Main().ImplUses), "B,C");
}

TEST_F(HeadingsTest, AMainFileWithoutHeadingBecomesAProgram) {
  Parse({{"Tool.dpr", "uses A;\nbegin\nend."}});
  // With no heading to name it, the module is found under the file's name without its extension.
  model::TAbsBaseElement* m = Find("Tool", model::TIdListIndex::kModules);
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(static_cast<model::TModule*>(m)->GetKind(), 12);
  EXPECT_EQ(run_->Lists().ModuleBlocks().GetCount(), 1);
}

TEST_F(HeadingsTest, ModuleBlocksAndEmptyBlocks) {
  struct Case {
    const char* file;
    const char* text;
    int blocks;
    int empty_blocks;
  };
  // An empty begin block counts as empty in a unit and in a program, but not in a library, where
  // the block itself is still counted. The second case gives two blocks, one for initialization
  // and one for finalization.
  const Case kCases[] = {
      {"U.pas", "unit U; interface implementation\nbegin\nend.", 1, 1},
      {"U.pas", "unit U; interface implementation\ninitialization\n  X := 1;\nfinalization\n  X := 2;\nend.", 2, 0},
      {"L.dpr", "library L;\nbegin\nend.", 1, 0},
      {"P.dpr", "program P;\nbegin\nend.", 1, 1},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.text);
    // Every case needs its own parse, because the counts are those of one run: the second case
    // expects 2 blocks, not 3.
    Parse({{c.file, c.text}});
    EXPECT_EQ(run_->Lists().ModuleBlocks().GetCount(), c.blocks);
    EXPECT_EQ(S().EmptyBlocks->GetCount(), c.empty_blocks);
  }
}

TEST_F(HeadingsTest, AnInterfaceDirectlyFollowedByImplementationIsMarkedEmpty) {
  ParseUnit("unit U; interface implementation end.");
  // The flag is checked in both directions, since one constant between the two keywords is enough
  // to clear it.
  EXPECT_TRUE(Main().EmptyInterface);
  ParseUnit("unit U; interface const C = 1; implementation end.");
  EXPECT_FALSE(Main().EmptyInterface);
}

TEST_F(HeadingsTest, VariableSections) {
  ParseUnit(
      "unit U;\ninterface\nvar\n  A, B: Integer;\n  X: Integer = 5;\n  D: Integer deprecated 'use A';\n"
      "threadvar\n  T: Integer;\nimplementation\nlabel 10, Done;\nend.");
  model::TAbsBaseElement* a = Var("A");
  model::TAbsBaseElement* b = Var("B");
  ASSERT_TRUE(a && b);
  EXPECT_EQ(a->GetTypeKind(), b->GetTypeKind());
  // Without this check the comparison below would also pass if neither variable had a type
  // element.
  EXPECT_NE(a->GetTypeElement(), nullptr);
  EXPECT_EQ(a->GetTypeElement(), b->GetTypeElement());
  EXPECT_EQ(Refs(Var("X")), "S5");
  EXPECT_TRUE(Var("D")->HasDirective(model::TElementDirective::kDeprecated));
  EXPECT_TRUE(Var("T")->IsThreadvar());
  // A numeric label and a named one are both listed.
  EXPECT_EQ(run_->Lists().Labels().GetCount(), 2);
}

TEST_F(HeadingsTest, TheInterfaceDeclarationsAreListedInOrder) {
  // W and the body of P belong to the implementation, so neither adds an entry and P appears once.
  ParseUnit("unit U; interface const C = 1; var V: Integer; procedure P; implementation var W: Integer;\n"
            "procedure P; begin end; end.");
  std::string names;
  for (void* e : Main().InterfaceDeclarations) names += static_cast<model::TAbsElement*>(e)->GetName() + " ";
  EXPECT_EQ(names, "C V P ");
}

TEST_F(HeadingsTest, HintDirectivesOfVariablesNeedTarget6) {
  // The second argument selects the target. The check below accepts either outcome, D missing or D
  // present without the directive.
  ParseUnit("unit U; interface var D: Integer deprecated; implementation end.", 5);
  // Target 5 knows no hint directives: "deprecated" is not read as one.
  EXPECT_FALSE(Var("D") && Var("D")->HasDirective(model::TElementDirective::kDeprecated));
}

TEST_F(HeadingsTest, ProgressReachesTheLastLine) {
  // final_delta starts at -1 so that the 0 expected at the end can only come from a call.
  int last = 0, total = 0, calls = 0, final_delta = -1;
  auto progress = [&](int line, int delta) {
    last = line;
    total += delta;
    final_delta = delta;
    ++calls;
  };
  // The run is built by hand because the callback must be in its settings before ParseText starts.
  run_ = std::make_unique<parser::TProjectParse>(87);
  run_->Settings().progress = progress;
  run_->ParseText("unit U;\ninterface\nconst A = 1;\nimplementation\nconst B = 2;\nend.\n", "U",
                  source::TModuleFileKind::kUnit);
  EXPECT_GT(calls, 2);
  // The end of file reports the last line (6, 1-based); the deltas add up to
  // the lines parsed over both passes, the first line included.
  EXPECT_EQ(last, 6);
  // The last report moves the position without adding lines. The six lines of the text are
  // therefore counted once in total, even though the parser makes two passes.
  EXPECT_EQ(final_delta, 0);
  EXPECT_EQ(total, 6);
}

TEST_F(HeadingsTest, ProgramHeadingSkipsItsFileList) {
  // An empty error string means that the parse succeeded.
  EXPECT_EQ(ParseError({{"P.dpr", "program P(Input, Output);\nbegin\nend."}}), "");
}

}  // namespace
}  // namespace parser_test
