// The text of syntax errors: the first one ends the run with its message.
#include "options/compiler_targets.h"
#include "parser_fixture.h"

namespace parser_test {
namespace {

class SyntaxErrorTest : public ParserTest {};

TEST_F(SyntaxErrorTest, MessageNamesTokenFileRowFormatCompilerAndExcerpt) {
  const std::string error = ParseError({{"U.pas",
                                         "unit U;\r\n"
                                         "interface\r\n"
                                         "implementation\r\n"
                                         "initialization\r\n"
                                         "  X = 1;\r\n"
                                         "end.\r\n"}});
  const std::string expected = "Syntax error type #230 (=) at U row 5\r\n"
                               "\r\n"
                               "Format: ANSI\r\n"
                               "Compiler: " + options::GetCompilerTargetName(87) + "\r\n"
                               "Token: 9\r\n"
                               "\r\n"
                               "...\r\n"
                               "1     unit U;\r\n"
                               "2     interface\r\n"
                               "3     implementation\r\n"
                               "4     initialization\r\n"
                               "5       X = 1;\r\n"
                               "...";
  EXPECT_EQ(error, expected);
}

TEST_F(SyntaxErrorTest, ErrorInAnIncludeFileNamesThatFileAndItsRow) {
  const std::string error = ParseError({{"U.pas",
                                         "unit U;\n"
                                         "interface\n"
                                         "implementation\n"
                                         "{$I bad.inc}\n"
                                         "end.\n"},
                                        {"bad.inc",
                                         "procedure P;\n"
                                         "begin\n"
                                         "  X = 1;\n"
                                         "end;\n"}});
  const std::string include = dir_.Path() + "/bad.inc";
  // The excerpt numbers each line within its own file.
  const std::string expected = "Syntax error type #230 (=) at " + include + " row 3\r\n"
                               "\r\n"
                               "Format: ANSI\r\n"
                               "Compiler: " + options::GetCompilerTargetName(87) + "\r\n"
                               "Token: 9\r\n"
                               "\r\n"
                               "...\r\n"
                               "1     unit U;\r\n"
                               "2     interface\r\n"
                               "3     implementation\r\n"
                               "4     {$I bad.inc}\r\n"
                               "1     procedure P;\r\n"
                               "2     begin\r\n"
                               "3       X = 1;\r\n"
                               "...";
  EXPECT_EQ(error, expected);
}

TEST_F(SyntaxErrorTest, ErrorAtTheEndOfFileReportsTheLastLine) {
  const std::string error = ParseError({{"U.pas", "unit U;\ninterface\nimplementation\nprocedure P;\nbegin\n  X := ("}});
  EXPECT_NE(error.find(" row 6\r\n"), std::string::npos) << error;
}

TEST_F(SyntaxErrorTest, AUnitWithoutHeadingCannotBeLoaded) {
  EXPECT_EQ(ParseError({{"P.dpr", "uses A;\nbegin end."}, {"A.pas", "begin end."}}),
            "Error loading module A.\r\nCheck that the file format is ANSI or UTF8.");
}

// Numbered errors of the outline, headings and sections: fixture -> number.
TEST_F(SyntaxErrorTest, NumberedErrors) {
  struct Case {
    const char* file;
    const char* text;
    int target;
    int number;
  };
  const Case kCases[] = {
      {"U.pas", "unit U; interface uses U; implementation end.", 87, 16},
      {"U.pas", "unit U; interface uses A; implementation uses B in 'b.pas'; end.", 87, 20},
      {"U.pas", "unit U; interface uses A B; implementation end.", 87, 22},
      {"U.pas", "unit U; interface uses A begin; implementation end.", 87, 21},
      {"U.pas", "unit U; interface uses A.B; implementation end.", 6, 15},
      {"U.pas", "unit A.B; interface implementation end.", 6, 4},
      {"U.pas", "unit U; interface implementation procedure P; threadvar X: Integer; begin end; end.", 87, 257},
      {"U.pas", "unit U; interface implementation class operator Add; end.", 9, 5},
      {"U.pas", "unit U; interface implementation procedure P; var X: Integer = 5; begin end; end.", 87, 251},
      {"U.pas", "unit U; interface threadvar T: Integer = 1; implementation end.", 87, 251},
      {"U.pas", "unit U; interface var X: Integer; threadvar T: Integer absolute X; implementation end.", 87, 252},
      {"U.pas", "unit U; interface implementation label begin; end.", 87, 157},
      {"U.pas", "unit U; interface implementation procedure P; begin except end; end.", 87, 222},
      {"U.pas", "unit U; interface implementation procedure P; begin := 1; end; end.", 87, 229},
      {"U.pas", "unit U; interface implementation procedure P; begin for 1 do; end; end.", 87, 220},
      {"U.pas", "unit U; interface implementation procedure P; begin for var I := 1 to 2 do; end; end.", 75, 261},
      {"P.dpr", "program P Input; begin end.", 87, 176},
      {"P.dpr", "program P(Input; begin end.", 87, 175},
      {"U.pas", "unit U platform begin; interface implementation end.", 87, 249},
      {"X.dpk", "unit X; interface implementation end.", 87, 11},
      {"U.pas", "unit U; interface implementation procedure P; begin asm end; end; end.", 8, 224},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.text);
    const std::string error = ParseError({{c.file, c.text}}, c.target);
    EXPECT_EQ(error.rfind("Syntax error type #" + std::to_string(c.number) + " (", 0), 0u) << error;
  }
}

TEST_F(SyntaxErrorTest, ClassOperatorIsAcceptedOnTheDotNetTarget8) {
  EXPECT_EQ(ParseError({{"U.pas", "unit U; interface implementation class operator TFoo.Add; begin end; end."}}, 8)
                .find("#5 "),
            std::string::npos);
}

}  // namespace
}  // namespace parser_test
