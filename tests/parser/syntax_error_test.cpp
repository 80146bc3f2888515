// The text of syntax errors: the first one ends the run with its message.
#include "options/compiler_targets.h"
#include "parser_fixture.h"

namespace parser_test {
namespace {

// Nothing is added to ParserTest here. The tests hand ParseError pairs of file name and source
// text, the main file first, and read the text it returns: an empty string means the parse went
// through, anything else is the message of the error that ended it. An optional second argument
// picks the compiler target; calls without it get messages that name target 87. Some tests compare
// the whole message, others its start or its second line, so a changed wording can break one test
// and leave another passing.
class SyntaxErrorTest : public ParserTest {};

// The whole message is compared here, so a change to any of its lines, blank ones and "..." marks
// included, has to be made in this test too.
TEST_F(SyntaxErrorTest, MessageNamesTokenFileRowFormatCompilerAndExcerpt) {
  // X alone is accepted on row 5 and the error falls on the "=" after it. The source uses CR LF
  // line ends, and each pair must count as one row, or the row number would come out too high.
  const std::string error = ParseError({{"U.pas",
                                         "unit U;\r\n"
                                         "interface\r\n"
                                         "implementation\r\n"
                                         "initialization\r\n"
                                         "  X = 1;\r\n"
                                         "end.\r\n"}});
  // The compiler name is looked up, so the expected text follows the target table, while the rest
  // is literal. The main unit is named U, without path or extension. The excerpt stops at the row
  // of the error: "end." on row 6 is not part of it, and the "..." marks appear even though the
  // excerpt starts at row 1.
  const std::string expected = "Syntax error type #230 (=) at U row 5\r\n"
                               "Expected: a statement or a declaration, which \"=\" does not start\r\n"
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

// Two row counts are at work: the directive stands on row 4 of U.pas, and the error on row 3 of
// bad.inc. The message must give the second, and the excerpt must run from one file into the
// other.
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
  // An include file is named by its full path with the extension, unlike the main unit, so the
  // expected text needs the directory this test wrote its files to.
  const std::string include = dir_.Path() + "/bad.inc";
  // The excerpt numbers each line within its own file.
  const std::string expected = "Syntax error type #230 (=) at " + include + " row 3\r\n"
                               "Expected: a statement or a declaration, which \"=\" does not start\r\n"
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

// The included tokens stand where the directive does: they continue the
// expression around it.
TEST_F(SyntaxErrorTest, AnIncludeInsideAnExpressionContinuesIt) {
  // The line comment in num.inc must end with the included text. If it ran on into P.dpr it would
  // swallow the "+ 1;" behind the directive. As it is, Next reads as 42 + 1. The same file is
  // included a second time as an argument of Writeln, and ver.inc has no line end at all, so the
  // token after the directive must still be read as a separate one.
  EXPECT_EQ(ParseError({{"P.dpr",
                         "program P;\n"
                         "const\n"
                         "  Version = {$I ver.inc};\n"
                         "  Next = {$I num.inc} + 1; // the next\n"
                         "begin\n"
                         "  Writeln(Version, Next, {$I num.inc});\n"
                         "end.\n"},
                        {"ver.inc", "'2.2.7423'"},
                        {"num.inc", "42 // the answer\n"}}),
            "");
  // An empty error alone does not show that the declaration was kept, so the constant is looked up
  // as well.
  EXPECT_NE(Find("Next", model::TIdListIndex::kConstants), nullptr);
}

// The source breaks off inside an open parenthesis and without a final line end. There is no token
// left to take a row from, so the row must be that of the last line, 6.
TEST_F(SyntaxErrorTest, ErrorAtTheEndOfFileReportsTheLastLine) {
  // The check covers the row alone; the number and the wording of the error are left open. The
  // line end in the searched text keeps "row 6" from matching a longer number such as 60.
  const std::string error = ParseError({{"U.pas", "unit U;\ninterface\nimplementation\nprocedure P;\nbegin\n  X := ("}});
  EXPECT_NE(error.find(" row 6\r\n"), std::string::npos) << error;
}

// The fault lies in A, which P.dpr pulls in through its uses clause. It is therefore reported as a
// module that cannot be loaded, in three lines without an error number.
TEST_F(SyntaxErrorTest, AUnitWithoutHeadingCannotBeLoaded) {
  // The last line says what was expected where.
  const struct {
    // The full text of A.pas. Blank lines and comments count as rows but not as tokens: in the
    // second case "procedure" is the first token, on row 4. In the last case the characters 1 and
    // 2 are passed over and 7F is the token found.
    const char* unit;
    // The token found is quoted as written, while a control character is shown as an escape: the
    // doubled backslash here means the message holds the four characters \x7F.
    const char* last_line;
  } kCases[] = {
      {"begin end.", "Expected \"unit\", \"program\" or \"library\" at A row 1, found \"begin\""},
      {"\n\n  // no heading\n  procedure P;", "Expected \"unit\", \"program\" or \"library\" at A row 4, found \"procedure\""},
      {"", "Expected \"unit\", \"program\" or \"library\" at A row 1, found the end of the file"},
      {"\x01\x02\x7F = 1;", "Expected \"unit\", \"program\" or \"library\" at A row 1, found \"\\x7F\""},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.unit);
    // The text before c.last_line is wrapped in std::string because two char pointers cannot be
    // joined with +. The comparison is exact, so nothing may follow the third line.
    EXPECT_EQ(ParseError({{"P.dpr", "uses A;\nbegin end."}, {"A.pas", c.unit}}),
              std::string("Error loading module A.\r\nCheck that the file format is ANSI or UTF8.\r\n") + c.last_line);
  }
}

// This text names Multi.pas in its advice, so a case that expects it must give its file that name.
constexpr const char* kMultiLineExpected =
    "Expected: a string closed on its line; \"'''\" at a line end opens a multi-line string, which came with "
    "Delphi 12, later than any compiler target (Delphi 11 is the newest): to analyse the rest, exclude the file "
    "(ExcludedFiles=Multi.pas in the [Project] section of the .cvp)";

// The line after the first says what the parser wanted there.
TEST_F(SyntaxErrorTest, ErrorsSayWhatWasExpected) {
  // A case pairs one source file with the second line of the message it must raise; the error
  // number is not checked here.
  struct Case {
    const char* file;
    const char* text;
    // Index of the compiler target. It can change the text as well as the outcome: with 6 the
    // dotted unit name is refused, and the message names Delphi 6.
    int target;
    // The complete line, "Expected: " included, without its line end.
    const char* expected;
  };
  // Both the unit and the program that stop at "end;" must ask for "end.": the word closes the
  // block, but the file needs the period. The two Multi.pas cases show that a multi-line string
  // opens with three quotes or with five, that blanks after the quotes do not matter, and that
  // target 97 refuses it just as 87 does.
  const Case kCases[] = {
      {"P.dpr", "program P;\nbegin\n  \"a\";\nend.", 87,
       "Expected: a statement or a declaration; strings are written in single quotes ('text')"},
      {"U.pas", "unit U;\ninterface\nconst S = 'abc;\nimplementation\nend.", 87,
       "Expected: the closing \"'\" of the string on the same line"},
      {"U.pas", "unit U;\ninterface\nhello world\nimplementation\nend.", 87,
       "Expected: a statement or a declaration, which \"hello\" does not start"},
      {"U.pas", "unit U;\ninterface\nimplementation\nprocedure A;\nbegin\nend;", 87, "Expected: \"end.\""},
      {"P.dpr", "program P;\nbegin\nend;", 87, "Expected: \"end.\""},
      {"U.pas", "unit A.B; interface implementation end.", 6,
       "Expected: code that Delphi 6 knows; this construct came with a later Delphi (choose a later compiler target)"},
      // A multi-line string stops the parse where it opens, whatever follows.
      {"Multi.pas",
       "unit Multi;\ninterface\nimplementation\nprocedure P;\nvar S: string;\nbegin\n  S := '''\n"
       "    one; two\n    ''';\nend;\nend.",
       97, kMultiLineExpected},
      {"Multi.pas", "unit Multi;\ninterface\nconst S = '''''  \n  '''\n  ''''';\nimplementation\nend.", 87,
       kMultiLineExpected},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.text);
    const std::string error = ParseError({{c.file, c.text}}, c.target);
    // The first line ends here; the "Expected:" line starts two characters further on, behind CR
    // LF.
    const std::size_t first_end = error.find("\r\n");
    // This has to stop the test and not just note a failure. If the source parsed, error is empty
    // and first_end is npos; adding 2 would wrap round to 1, and the substr call below would start
    // at a position that means nothing.
    ASSERT_NE(std::string::npos, first_end) << error;
    // The length is the next line end minus the start of the second line. With line ends at 40 and
    // 70, the line starts at 42 and is 70 - 40 - 2 = 28 characters long.
    EXPECT_EQ(c.expected, error.substr(first_end + 2, error.find("\r\n", first_end + 2) - first_end - 2)) << error;
  }
}

// Quotes at a line end that close their string open no multi-line string.
TEST_F(SyntaxErrorTest, ClosedStringsAtTheLineEndParse) {
  // Three quotes at a line end are not enough to open a multi-line string; what counts is whether
  // a string is already open. In ' = ''' the last three are a doubled quote and the closing one,
  // so the value is " = '". Six quotes hold two quote characters, four hold one, and #13'''' joins
  // a character constant with a string of one quote.
  for (const char* line : {"S := ' = '''", "S := ''''''", "S := '''' + S +\n  ''''", "S := #13''''"}) {
    SCOPED_TRACE(line);
    // The line goes into a program that declares S, and the ";" is added on the same line,
    // directly behind the last quote.
    EXPECT_EQ("", ParseError({{"P.dpr", std::string("program P;\nvar S: string;\nbegin\n  ") + line + ";\nend."}}));
  }
}

// Numbered errors of the outline, headings and sections: fixture -> number.
TEST_F(SyntaxErrorTest, NumberedErrors) {
  // A case checks nothing but the error number, so a message may be reworded without touching this
  // table.
  struct Case {
    const char* file;
    const char* text;
    int target;
    int number;
  };
  // Neighbouring cases separate errors that look alike: after "uses A" a plain name gives 22 but a
  // reserved word 21, and a program parameter list without "(" gives 176 but one without ")" 175.
  // An initial value gives 251 for a local variable and for a thread variable alike. The extension
  // counts too, since a unit inside a .dpk file gives 11. Where the target is not 87, the
  // construct is one that target refuses, such as the inline loop variable at 75.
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
    // Searching backwards from position 0 can match at position 0 alone, so this tests how the
    // message starts. The " (" after the number keeps 22 from matching 220 or 222.
    EXPECT_EQ(error.rfind("Syntax error type #" + std::to_string(c.number) + " (", 0), 0u) << error;
  }
}

// Text that is not Pascal fails with the numbered error at its first token
// (230: a token that starts nothing there; 3: the closing "end." never
// comes); fixture -> number and token.
TEST_F(SyntaxErrorTest, TextThatIsNotPascalFailsAtItsFirstToken) {
  // Unlike the table above, this one also fixes the token at which the parse stops. All cases run
  // on the default target.
  struct Case {
    const char* file;
    const char* text;
    int number;
    // The text the message shows in parentheses. It is empty when the file ends before an error is
    // found, as there is no token to show.
    const char* token;
  };
  // A string that its line leaves open becomes one token up to the line end, with ");" inside it,
  // and it starts at the first quote of the joined parts: 'a'#13'b); is reported whole. In the "@@
  // ## garbage" case the token reported is "#", although "@@" stands before it. A program needs no
  // heading, so "Dear John," in a .dpr gives 230 and not a complaint about a missing "program".
  const Case kCases[] = {
      {"U.pas", "unit U;\ninterface\nhello world\nimplementation\nend.", 230, "hello"},
      {"U.pas", "unit U;\ninterface\nuses A;\nsome words\nimplementation\nend.", 230, "some"},
      {"U.pas", "unit U;\ninterface\nimplementation\nplain words\nend.", 230, "plain"},
      {"U.pas", "unit U;\ninterface\n@@ ## garbage\nimplementation\nend.", 230, "#"},
      {"P.dpr", "program P;\nDear John,\nbegin\nend.", 230, "Dear"},
      {"P.dpr", "Dear John,\nthis is a letter.\n", 230, "Dear"},
      // A quote its line ends: the rest of the line is no string.
      {"U.pas", "unit U;\ninterface\nconst S = 'abc;\nimplementation\nend.", 230, "'abc;"},
      {"P.dpr", "program P;\nbegin\n  WriteLn('a'#13'b);\nend.", 230, "'a'#13'b);"},
      {"P.dpr", "program P;\nbegin\n  WriteLn('it''s);\nend.", 230, "'it''s);"},
      // An open comment takes the rest of the file, "end." included.
      {"U.pas", "unit U;\ninterface\nimplementation\n{ never closed\nend.", 3, ""},
      {"P.dpr", "program P;\n(* never closed\nbegin\nend.", 3, ""},
      {"U.pas", "unit U;\ninterface\nimplementation\nprocedure A;\nbegin\nend;", 3, ""},
      {"P.dpr", "program P;\nbegin\n  A;\n", 3, ""},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.text);
    const std::string error = ParseError({{c.file, c.text}});
    // With an empty token this yields "Syntax error type #3 () at ", so the parentheses are
    // expected even at the end of the file.
    const std::string start = "Syntax error type #" + std::to_string(c.number) + " (" + c.token + ") at ";
    EXPECT_EQ(error.rfind(start, 0), 0u) << error;
  }
}

// What real code holds around those places still parses.
TEST_F(SyntaxErrorTest, RealCodeAroundDeclarationsStillParses) {
  const char* kTexts[] = {
      // Compilers read nothing after the closing "end.".
      "program P;\nbegin\nend.\nNotes after the end: # ' (* {\n",
      "unit U;\ninterface\nimplementation\nend .\nmore words",
      // Directive tails of other dialects after a heading.
      "unit U;\ninterface\nfunction F: Integer; syscall IDos 12;\nimplementation\nfunction F: Integer;\nbegin\n"
      "  Result := 0;\nend;\nend.",
      // Quotes inside strings, character constants, strings that end a line.
      "program P;\nconst A = 'it''s'#13#10'x'; B = #39; C = '';\nbegin\n  WriteLn(A, B,\n    C);\nend.",
      // An initialization part whose "end." a statement ends.
      "unit U;\ninterface\nimplementation\nvar X: Integer;\ninitialization\n  X := 1;\nend.",
      "package Pk;\nrequires rtl, vcl;\ncontains A in 'A.pas';\nend.",
  };
  for (const char* t : kTexts) {
    SCOPED_TRACE(t);
    // The file name is derived from the first word of the text because the parser takes the
    // extension into account: a unit in a .dpk file is an error of its own. A text that starts
    // with neither "package" nor "unit" is treated as a program.
    const bool package = std::string_view(t).rfind("package", 0) == 0;
    const bool unit = std::string_view(t).rfind("unit", 0) == 0;
    // A.pas is written for every text, though it is the package alone that lists it in its
    // contains clause.
    EXPECT_EQ(ParseError({{package ? "Pk.dpk" : unit ? "U.pas" : "P.dpr", t}, {"A.pas", "unit A; interface implementation end."}}),
              "");
  }
}

// Every numbered error real code can raise says in words what the parser
// wanted at the token: fixture -> number and the "Expected:" line.
TEST_F(SyntaxErrorTest, EveryNumberedErrorSaysWhatWasExpected) {
  // Text and expected line are std::string here, not char pointers, since many of them are put
  // together at run time by the helpers below.
  struct Case {
    std::string text;  // a unit U
    int target;
    int number;
    // The line without its leading "Expected: ", which the check adds.
    std::string expected;
  };
  // Declarations in an interface part, statements in a routine.
  const auto decl = [](const std::string& d) { return "unit U; interface " + d + " implementation end."; };
  // N is declared so that a case can use a variable without raising some other error first. The
  // text closes the routine and the unit after the statements, so an error must come from the
  // statements themselves.
  const auto body = [](const std::string& b) {
    return "unit U; interface implementation procedure P; var N: Integer; begin " + b + " end; end.";
  };
  // Shared by the constructs a target is too old for. The sentence names Delphi 7, so the cases
  // that use it have to run on target 7.
  const std::string later = "code that Delphi 7 knows; this construct came with a later Delphi (choose a later "
                            "compiler target)";
  // One number can carry several texts: 118 asks for hexadecimal digits after a bare "$" but for
  // an expression where an operand is missing. The reverse holds as well: "procedure 5;" gives 143
  // outside a class and 92 inside one, with the same words. The open asm block is written out in
  // full because the helper would append " end; end.", and that "end" would close the block. The
  // variant part fails at three successive places: after the tag (199), after the labels (203) and
  // inside the parentheses (134).
  const Case kCases[] = {
      // Expressions: an operand that is missing, or a "$" without digits.
      {body("if N <> $ then ;"), 87, 118, "hexadecimal digits after \"$\" (such as $FF)"},
      {body("N := ;"), 87, 118, "an expression: a value, a name, or the operand of an operator"},
      // Uses clauses and headings.
      {"unit U; interface uses U; implementation end.", 87, 16, "the name of another unit; a unit does not use itself"},
      {"unit U; interface uses A; implementation uses B in 'b.pas'; end.", 87, 20,
       "\",\" or \";\"; \"in\" and a file name are not allowed in the uses clause of the implementation part"},
      {"unit U; interface uses A B; implementation end.", 87, 22, "\",\" or \";\" between two unit names"},
      {"unit U; interface uses A begin; implementation end.", 87, 21,
       "\",\" or \";\" after the unit name; \"begin\" is a reserved word"},
      {"unit U; interface uses A 5; implementation end.", 87, 23, "a unit name, \",\" or \";\" in the uses clause"},
      {"unit U; interface uses A.B; implementation end.", 6, 15,
       "a unit name without \".\"; dotted unit names came with Delphi 7 (choose a later compiler target)"},
      {"unit U platform begin; interface implementation end.", 87, 249, "\";\" after the unit's name"},
      // Sections and statements.
      {"unit U; interface implementation procedure P; threadvar X: Integer; begin end; end.", 87, 257,
       "a local declaration; \"threadvar\" stands only at the level of the unit or program"},
      {"unit U; interface implementation procedure P; var X: Integer = 5; begin end; end.", 87, 251,
       "\";\"; an initial value belongs to a global variable alone (no local or thread variable, Delphi 2 and later)"},
      {"unit U; interface var X: Integer; threadvar T: Integer absolute X; implementation end.", 87, 252,
       "\";\"; a thread variable has no \"absolute\""},
      {"unit U; interface implementation label begin; end.", 87, 157,
       "a label (a name or a number) in the label section; \"begin\" is a reserved word"},
      {"unit U; interface implementation label 'a'; end.", 87, 158,
       "a label (a name or a number), \",\" or \";\" in the label section"},
      {body("except"), 87, 222, "a statement; no \"try\" is open for \"except\""},
      {body(":= 1;"), 87, 229, "a variable, a property or a function result before \":=\""},
      {body("for 1 do;"), 87, 220, "the name of the for loop's control variable after \"for\""},
      {body("for var I := 1 to 2 do;"), 7, 261, later},
      {body("goto 'x';"), 87, 141, "a label (a name or a number) after \"goto\""},
      {"unit U; interface implementation procedure P; begin asm mov eax, 1", 87, 80, "\"end\" to close the asm block before the end of the file"},
      {"unit U; interface implementation procedure P; 5 begin end; end.", 87, 232,
       "the routine's local declarations (var, const, type, label, a nested routine) and its body, begin ... end"},
      {"unit U; interface implementation procedure TNo.P; begin end; end.", 87, 146,
       "a method of a declared class, record or interface; the qualifier names no such type"},
      // Types, parameters and members.
      {decl("procedure P(: Integer);"), 87, 167, "a parameter name"},
      {decl("procedure P(A: Integer 5);"), 87, 168, "\";\" or \")\" after the parameter's type or default value"},
      {decl("type T = procedure: Integer;"), 87, 171,
       "\";\" or \"of object\"; a procedure type has no result type (a function type has)"},
      {decl("type TC = class 5 end;"), 87, 100,
       "a field, a method, a property, a visibility section or \"end\" in the type's declaration"},
      {decl("type TC = class strict public F: Integer; end;"), 87, 50, "\"private\" or \"protected\" after \"strict\""},
      {decl("type TOb = object published F: Integer; end;"), 87, 51,
       "a visibility section an object type has; \"published\" belongs to classes"},
      {decl("type TC = class procedure P; abstract; end;"), 87, 42,
       "\"virtual\", \"dynamic\" or \"override\" before \"abstract\""},
      {decl("type TR = record procedure P; dynamic; end;"), 87, 33,
       "a directive this method may have; \"dynamic\" belongs to methods of classes"},
      {decl("type TC = class procedure P; virtual; reintroduce; end;"), 87, 40,
       "\"reintroduce\" before \"virtual\" or \"dynamic\""},
      {decl("type TR = record FX: Integer; property X: Integer read FX default 0; end;"), 87, 55,
       "a property specifier this type allows; \"default\" with a value belongs to properties of classes"},
      {decl("type ID = dispinterface property X: Integer read GetX; end;"), 87, 65,
       "\"readonly\", \"writeonly\" or \"dispid\"; a dispinterface property has no read accessor"},
      {decl("type TC = class FX: Integer; property X: Integer read FX readonly; end;"), 87, 67,
       "\"read\" or \"write\"; \"readonly\" belongs to properties of dispinterfaces"},
      {decl("type ID = dispinterface property X: Integer index 1 readonly; end;"), 87, 193,
       "a property specifier a dispinterface allows; \"index\" is not one"},
      {decl("type TH = record helper for TPoint end;"), 7, 205, later},
      {decl("type R = record case Integer 5 end;"), 87, 199,
       "\"of\" after the tag of the variant part (case Tag: TType of)"},
      {decl("type R = record case Integer of 1: 5 end;"), 87, 203, "\"(\" to open the variant's fields after its labels"},
      {decl("type R = record case Integer of 1: (5) end;"), 87, 134, "a field name in the variant's parentheses"},
      {decl("type TG<T 5> = class end;"), 87, 120, "\",\", \";\", \":\" or \">\" in the generic parameter list"},
      {decl("var X: Integer absolute 'a';"), 87, 74, "an address or a variable after \"absolute\""},
      {decl("procedure 5;"), 87, 143, "the routine's name"},
      {decl("type TC = class procedure 5; end;"), 87, 92, "the routine's name"},
      {decl("type T 5;"), 87, 246, "\"=\" after the type's name"},
      {decl("procedure P; inline;"), 7, 182, later},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.text);
    // Every text is a unit named U, which is why one file name serves the whole table.
    const std::string error = ParseError({{"U.pas", c.text}}, c.target);
    EXPECT_EQ(error.rfind("Syntax error type #" + std::to_string(c.number) + " (", 0), 0u) << error;
    const std::size_t first_end = error.find("\r\n");
    // A source that parses returns an empty text without a line end; the test must stop here,
    // before first_end is used to compute a position.
    ASSERT_NE(std::string::npos, first_end) << error;
    // The second line is cut out between the first and the second CR LF and must match to the last
    // character.
    EXPECT_EQ("Expected: " + c.expected, error.substr(first_end + 2, error.find("\r\n", first_end + 2) - first_end - 2));
  }
}

// The counterpart of the "class operator" case in NumberedErrors, where target 9 raises error 5.
// Here the check is just that number 5 does not come up. TFoo is declared nowhere, so a different
// error may be returned without failing the test. The blank after the 5 keeps numbers such as 50
// or 55 from matching.
TEST_F(SyntaxErrorTest, ClassOperatorIsAcceptedOnTheDotNetTarget8) {
  EXPECT_EQ(ParseError({{"U.pas", "unit U; interface implementation class operator TFoo.Add; begin end; end."}}, 8)
                .find("#5 "),
            std::string::npos);
}

}  // namespace
}  // namespace parser_test
