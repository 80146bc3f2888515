// Bad input ends with the clear error of the first fault: never a crash, a
// hang or an unbounded recursion, whatever the text.
#include "parser_fixture.h"

#include <filesystem>
#include <sstream>

namespace parser_test {
namespace {

// Parses a unit text on its own; returns the error text ("" when none).
std::string ParseAlone(std::string_view text, int target = 87) {
  parser::TProjectParse run(target);
  try {
    run.ParseText(text, "U", source::TModuleFileKind::kUnit);
  } catch (const foundation::EOwnHandledError& e) {
    return e.what();
  }
  return "";
}

std::string Repeat(std::string_view s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

TEST(RobustnessTest, DeepNestingIsBounded) {
  const std::string head = "unit U; interface implementation procedure P; begin\n";
  const std::string tail = "\nend; end.";
  struct Case {
    std::string body;
  };
  const Case kCases[] = {
      {Repeat("begin ", 20000) + Repeat("end; ", 20000)},
      {Repeat("if C then ", 20000) + "X := 1;"},
      {"X := " + Repeat("F(", 20000) + "1" + Repeat(")", 20000) + ";"},
      {"X := " + Repeat("A[", 20000) + "1" + Repeat("]", 20000) + ";"},
      {Repeat("while C do ", 20000) + ";"},
  };
  for (const Case& c : kCases) {
    const std::string error = ParseAlone(head + c.body + tail);
    EXPECT_NE(error.find("nested too deeply"), std::string::npos) << error.substr(0, 200);
  }
}

// Generic arguments longer than the lookahead are told as the nesting
// bound they pass, not as a syntax error at their "<".
TEST(RobustnessTest, GenericArgumentsPastTheLookaheadNameTheBound) {
  const std::string head = "unit U; interface type TFoo<T> = class end;\n";
  const std::string deep = Repeat("TFoo<", 3000) + "Integer" + Repeat(">", 3000);
  const std::string kBound =
      "Source nested too deeply (generic type arguments longer than 4001 tokens) at U row ";
  for (const std::string& text : {head + "  TBar = " + deep + ";\nimplementation end.",
                                  head + "var\n  X: " + deep + ";\nimplementation end."}) {
    const std::string error = ParseAlone(text);
    EXPECT_EQ(error.rfind(kBound, 0), 0u) << error.substr(0, 200);
  }
  // Within the bound they parse (or meet the level bound, as before).
  EXPECT_EQ(ParseAlone(head + "  TBar = " + Repeat("TFoo<", 100) + "Integer" + Repeat(">", 100) +
                       ";\nimplementation end."),
            "");
}

TEST(RobustnessTest, ModerateNestingAndLongStatementsParse) {
  const std::string head = "unit U; interface var X: Integer; C: Boolean; implementation procedure P; begin\n";
  const std::string tail = "\nend; end.";
  EXPECT_EQ(ParseAlone(head + Repeat("begin ", 100) + Repeat("end; ", 100) + tail), "");
  EXPECT_EQ(ParseAlone(head + "X := " + Repeat("(", 300) + "1" + Repeat(")", 300) + ";" + tail), "");
  // Groups nest under the bound of statements: the analyses of an
  // expression take a step a level, and a copy of the rest at each.
  EXPECT_EQ(ParseAlone(head + "X := " + Repeat("(", 5000) + "1" + Repeat(")", 5000) + ";" + tail),
            "Source nested too deeply (more than 400 levels) at U row 2");
  EXPECT_EQ(ParseAlone(head + "X := 1" + Repeat(" + X", 50000) + ";" + tail), "");
}

// Every prefix of real code ends in success or a syntax error.
TEST(RobustnessTest, TruncatedSourceNeverCrashes) {
  const std::string text =
      "unit U;\ninterface\nuses SysUtils;\ntype\n  TFoo = class(TObject)\n  private\n    FItems: array of Integer;\n"
      "    function GetItem(I: Integer): Integer;\n  public\n    property Items[I: Integer]: Integer read GetItem; default;\n"
      "  end;\nimplementation\nfunction TFoo.GetItem(I: Integer): Integer;\nvar J: Integer;\nbegin\n"
      "  Result := 0;\n  for J := 0 to High(FItems) do\n    case FItems[J] of\n      1..3: Inc(Result);\n"
      "    else\n      try\n        if J > I then raise Exception.Create('x') else Exit(J);\n"
      "      except\n        on E: Exception do raise;\n      end;\n    end;\n  with Self do Result := Items[0];\n"
      "  repeat Dec(J) until J < 0;\n  while J < 10 do J := J + 1;\nend;\nend.\n";
  for (std::size_t n = 0; n <= text.size(); ++n) {
    SCOPED_TRACE(n);
    ParseAlone(text.substr(0, n));
  }
  EXPECT_EQ(ParseAlone(text), "");
}

TEST(RobustnessTest, GarbageTokensRaiseSyntaxErrors) {
  const char* kTexts[] = {
      "unit U; interface implementation procedure P; begin ? end; end.",
      "unit U; interface implementation procedure P; begin X := 1 = ; end; end.",
      "unit U; interface implementation procedure P; begin ) ] , : . ; end; end.",
      "unit U; interface type ; implementation end.",
      "unit U; interface implementation procedure P; begin case of : end end; end.",
      "unit U; interface implementation procedure P; begin asm mov eax, 1",
  };
  for (const char* t : kTexts) {
    SCOPED_TRACE(t);
    ParseAlone(t);  // a syntax error or success, never a crash
  }
}

// Inputs the fuzzer once found hanging or crashing parse to an end.
TEST(RobustnessTest, FuzzRegressions) {
  const std::filesystem::path folder = std::filesystem::path(CVX_TEST_DATA_DIR) / "parser" / "regressions";
  int count = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    SCOPED_TRACE(entry.path().string());
    std::ifstream in(entry.path(), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    ParseAlone(text.str());
    parser::TProjectParse run(87);
    try {
      run.ParseText(text.str(), "P", source::TModuleFileKind::kProgram);
    } catch (const foundation::EOwnHandledError&) {
    }
    ++count;
  }
  EXPECT_GT(count, 0);
}

}  // namespace
}  // namespace parser_test
