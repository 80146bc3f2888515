// Statements: code structures and the finding lists the reports read.
#include "parser_fixture.h"

namespace parser_test {
namespace {

// Wraps statement text in a minimal unit, parses it and turns the results into short strings that
// the tests compare. Tests that need declarations of their own call ParseUnit with a whole unit
// instead. S() gives the recorded structures and finding lists, Var and Find look up elements, and
// Refs prints an element's references as a kind letter and a line, as in "S8 R9". The parser
// counts lines from zero, so tests add 1 before comparing a stored Line with the text.
class StatementsTest : public ParserTest {
 protected:
  // Body lines go from line 8 on; C, I, S and the exception classes exist.
  void ParseStatements(const std::string& body, int target = 87) {
    ParseUnit("unit U;\n"                                         // 1
              "interface\n"                                       // 2
              "type EFoo = class(Exception) end;\n"               // 3
              "var C: Boolean; I: Integer; S: string;\n"          // 4
              "implementation\n"                                  // 5
              "procedure P;\n"                                    // 6
              "begin\n" +                                         // 7
                  body + "\nend;\nend.",
              target);
  }
  // The finding lists as "name:lines" for the non-empty ones.
  std::string Findings() {
    // The order of the add calls fixes the order of the result, so an empty then-branch without an
    // else gives "branch:8 if:8", never the reverse. A kind without findings leaves no trace, and
    // a body without findings gives an empty string.
    std::string out;
    auto add = [&](const char* name, const source::ICodeLocationList& list) {
      if (list->GetCount() == 0) return;
      out += (out.empty() ? "" : " ") + std::string(name) + ":" + Lines(list);
    };
    add("block", S().EmptyBlocks);
    add("for", S().EmptyForBodies);
    add("while", S().EmptyWhileBodies);
    add("repeat", S().EmptyRepeatBodies);
    add("branch", S().EmptyBranches);
    add("if", S().EmptyIfBodies);
    add("handler", S().EmptyHandlers);
    add("else", S().EmptyElseParts);
    add("raise", S().UnconditionalRaises);
    add("exit", S().UnconditionalExits);
    return out;
  }
};

// Each row is checked against all ten lists at once, so a finding that turns up in an unexpected
// list fails the row just as a missing one does.
TEST_F(StatementsTest, EmptyBodiesBranchesAndRaises) {
  struct Case {
    const char* body;
    const char* findings;
  };
  // Near pairs draw the limits of each finding. A lone semicolon between begin and end is enough
  // to keep the block off the list. "if C then ;" is both an empty branch and an empty if, but
  // with a filled else only the branch is listed; a comment inside removes the if entry and leaves
  // the branch entry. A raise is listed when a statement follows it in the same block, not when it
  // comes last or depends on a condition.
  const Case kCases[] = {
      {"  begin end;", "block:8"},
      {"  begin ; end;", ""},
      {"  if C then ; else I := 1;", "branch:8"},
      {"  if C then ;", "branch:8 if:8"},
      {"  if C then I := 1 else ;", "branch:8"},
      {"  if C then\n    I := 1\n  else\n    ;", "branch:11"},
      {"  for I := 1 to 10 do ;", "for:8"},
      {"  while C do ;", "while:8"},
      {"  repeat until C;", "repeat:8"},
      {"  repeat I := 1 until C;", ""},
      // A comment or directive inside marks an empty body as meant.
      {"  for I := 1 to 10 do { wait } ;", ""},
      {"  for I := 1 to 10 do ; // a note after it does not count", "for:8"},
      {"  while C do {$IFDEF NEVER} I := 1 {$ENDIF};", ""},
      {"  repeat (* poll *) until C;", ""},
      {"  if C then {nothing} ;", "branch:8"},
      {"  try\n    I := 1;\n  except\n    on E: EFoo do // ignored\n      ;\n  end;", ""},
      {"  try\n    I := 1;\n  except\n    on E: EFoo do ;\n  end;", "handler:11"},
      {"  try\n    I := 1;\n  except\n    on E: EFoo do\n  end;", "handler:11"},
      {"  try\n    I := 1;\n  except\n    on EFoo do\n  else\n    I := 2;\n  end;", "handler:11"},
      {"  case I of\n    1: ;\n  else ;\n  end;", "else:10"},
      {"  I := 1;\n  raise EFoo.Create('x');", ""},
      {"  raise EFoo.Create('x');\n  I := 1;", "raise:8"},
      {"  if C then raise EFoo.Create('x');\n  I := 1;", ""},
      {"  with TObject.Create do\n    Free;", ""},
  };
  for (const Case& c : kCases) {
    // Names the failing row by its body, since all rows share the same expectation line.
    SCOPED_TRACE(c.body);
    ParseStatements(c.body);
    EXPECT_EQ(Findings(), c.findings);
  }
}

// If statements whose two branches assign True and False to one name, Exits
// in finally parts and raises that leave one, as "if:lines exit:lines
// raise:lines".
TEST_F(StatementsTest, BooleanIfsAndRaisesInFinallyParts) {
  struct Case {
    const char* body;
    const char* findings;
  };
  const Case kCases[] = {
      {"  if I > 0 then C := True else C := False;", "if:8"},
      {"  if I > 0 then\n    C := False\n  else\n    c := True;\n  I := 1;", "if:8"},
      {"  if I > 0 then C := True else C := True;", ""},
      {"  if I > 0 then C := True else C := False or (I > 1);", ""},
      {"  if I > 0 then C := True and (I > 1) else C := False;", ""},
      {"  if I > 0 then begin C := True end else C := False;", ""},
      {"  try\n    I := 1;\n  finally\n    raise EFoo.Create('x');\n  end;", "raise:11"},
      {"  try\n    raise EFoo.Create('x');\n  finally\n    I := 1;\n  end;", ""},
      {"  try\n    Exit;\n  finally\n    if C then\n      Exit;\n  end;", "exit:12"},
      {"  try\n    I := 1;\n  finally\n    try\n      raise EFoo.Create('x');\n    except\n    end;\n  end;", ""},
      {"  try\n    I := 1;\n  finally\n    try\n      I := 2;\n    except\n      raise;\n    end;\n  end;", "raise:14"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.body);
    ParseStatements(c.body);
    std::string found;
    for (const model::TCodeLocation at : S().ShortenableBooleanIfs) found += "if:" + std::to_string(at.Line + 1);
    for (const auto& exit : S().ExitsInFinally) found += "exit:" + std::to_string(exit.Location.Line + 1);
    // The list can also hold raises that an inner try catches, so each entry is asked whether it
    // gets out. A raise in the inner try part stays inside, but a re-raise in the inner except
    // part leaves, as in the last row, where it gives "raise:14".
    for (const model::TRaiseInFinally& raise : S().RaisesInFinally)
      if (raise.LeavesFinallyPart())
        found += (found.empty() ? "raise:" : " raise:") + std::to_string(raise.Location.Line + 1);
    EXPECT_EQ(found, c.findings);
  }
}

// The loop header counts as a write to the variable: "S8" is its single reference, on the line of
// the for, even though the body is empty.
TEST_F(StatementsTest, AForLoopMarksItsVariable) {
  ParseStatements("  for I := 1 to 10 do ;");
  // ASSERT rather than EXPECT, because the next line indexes the list and must not run when it is
  // empty.
  ASSERT_EQ(S().ForStructures.size(), 1u);
  EXPECT_EQ(S().ForStructures[0]->LoopVariable, Var("I"));
  EXPECT_TRUE(Var("I")->HasFlag(model::TElementFlag::kForLoopVar));
  EXPECT_EQ(Refs(Var("I")), "S8");
}

TEST_F(StatementsTest, RaiseListEntries) {
  ParseStatements("  try\n    raise EFoo.Create('x');\n  except\n    raise;\n  end;");
  EXPECT_EQ(S().RaiseList.Entries(),
            (std::vector<std::string>{"EFoo.Create('x');U;0;9", "re-raise;U;0;11"}));
}

// The raised expression as written, up to the end of the statement or its
// "at" part; the spaces between its tokens are kept as one blank each.
TEST_F(StatementsTest, RaiseListKeepsTheRaisedExpression) {
  ParseStatements(
      "  if I = 0 then raise EFoo.CreateFmt('a %d; b', [I]) at nil else\n"
      "    raise EFoo.Create(\n      'x' + S)\n");
  EXPECT_EQ(S().RaiseList.Entries(), (std::vector<std::string>{"EFoo.Create( 'x' + S);U;0;9",
                                                                "EFoo.CreateFmt('a %d; b', [I]);U;0;8"}));
}

// Ordered ignoring letter case, whatever the order of the raises; a raise
// that differs only in letter case from an earlier one on its line is listed
// once, in the earlier spelling.
TEST_F(StatementsTest, RaiseListIsOrderedWithoutRepeats) {
  ParseStatements("  raise EZed.Create;\n  raise EFoo.Create; raise efoo.Create;\n  raise eBar.Create;\n  raise EFoo.Create;");
  EXPECT_EQ(S().RaiseList.Entries(),
            (std::vector<std::string>{"eBar.Create;U;0;10", "EFoo.Create;U;0;11", "EFoo.Create;U;0;9",
                                      "EZed.Create;U;0;8"}));
}

TEST_F(StatementsTest, HandlersCollectTheirExceptionClasses) {
  ParseStatements(
      "  try\n    I := 1;\n  except\n    on E: EFoo do I := 2;\n    on EAbort do I := 3;\n    on X: EFoo do ;\n"
      "  else\n    I := 4;\n  end;");
  ASSERT_EQ(S().TryStructures.size(), 1u);
  // The variable of "on X: EFoo" is no exception class, whatever its name.
  EXPECT_EQ(S().TryStructures[0]->GetExceptionClasses(),
            (std::vector<std::string>{"EAbort", "EFoo", "EFoo"}));
  EXPECT_EQ(S().TryStructures[0]->ElseLocation.Line + 1, 14);
}

TEST_F(StatementsTest, HandlersOfAClassAlreadyNamedAreRepeated) {
  ParseStatements(
      "  try\n    I := 1;\n  except\n    on E: EFoo do I := 2;\n    on EAbort do I := 3;\n    on X: efoo do ;\n"
      "    on Unknown.EFoo do ;\n    on Unknown.EFoo do ;\n  end;");
  ASSERT_EQ(S().TryStructures.size(), 1u);
  // A qualified name that does not resolve is not compared.
  const std::vector<model::TCodeLocation> repeated = S().TryStructures[0]->GetRepeatedHandlers();
  ASSERT_EQ(repeated.size(), 1u);
  EXPECT_EQ(repeated[0].Line + 1, 13);
}

TEST_F(StatementsTest, LabelPlacementsAndGotos) {
  ParseUnit("unit U;\ninterface\nimplementation\nprocedure P;\nlabel L;\nvar I: Integer;\nbegin\n"
            "  goto L;\n  I := 1;\nL:\n  I := 2;\nend;\nend.");
  ASSERT_EQ(S().LabelPlacements.size(), 1u);
  ASSERT_EQ(S().Gotos.size(), 1u);
  EXPECT_EQ(S().LabelPlacements[0].Location.Line + 1, 10);
  EXPECT_EQ(S().Gotos[0].Location.Line + 1, 8);
  EXPECT_EQ(S().LabelPlacements[0].Element, S().Gotos[0].Element);
  // Two null elements would also compare equal above, so the label must be shown to have been
  // resolved.
  ASSERT_NE(S().Gotos[0].Element, nullptr);
  EXPECT_TRUE(S().Gotos[0].Element->IsLabel());
}

TEST_F(StatementsTest, NumericLabelPlacementsAndGotos) {
  ParseUnit("unit U;\ninterface\nimplementation\nprocedure P;\nlabel 10;\nvar I: Integer;\nbegin\n"
            "  goto 10;\n  I := 1;\n10:\n  I := 2;\nend;\nend.");
  ASSERT_EQ(S().Gotos.size(), 1u);
  ASSERT_EQ(S().LabelPlacements.size(), 1u);
  EXPECT_EQ(S().LabelPlacements[0].Location.Line + 1, 10);
  EXPECT_EQ(S().LabelPlacements[0].Element, S().Gotos[0].Element);
  // The statement after the label is parsed as usual.
  EXPECT_EQ(Refs(Var("I")), "S9 S11");
}

// A label stands before a statement, which is the whole then-branch when an
// else follows; the statement may be empty.
TEST_F(StatementsTest, ALabelledStatementIsOneStatement) {
  // The label pos has the name of a standard routine, and 10 is numeric; both must be taken as
  // labels in front of a statement.
  ParseUnit("unit U;\ninterface\nimplementation\n"
            "function F(A, B: Integer): Integer;\nlabel pos, 10, L;\nbegin\n"
            "  if A > B then pos: Result := 1 else Result := 0;\n"   // 7
            "  if A > B then 10: Result := 2 else Result := 3;\n"    // 8
            "  case A of 1: L: Result := 4; else Result := 5; end;\n"  // 9
            "  if A = B then goto L;\n"
            "end;\nend.");
  ASSERT_EQ(S().LabelPlacements.size(), 3u);
  EXPECT_EQ(S().LabelPlacements[0].Location.Line + 1, 7);
  EXPECT_EQ(S().LabelPlacements[1].Location.Line + 1, 8);
  EXPECT_EQ(S().LabelPlacements[2].Location.Line + 1, 9);
  ASSERT_EQ(S().IfStructures.size(), 3u);
  // A module of 0 or more shows that the if got its else. The third if has none and is not tested.
  EXPECT_GE(S().IfStructures[0]->ElseLocation.Module, 0);
  EXPECT_GE(S().IfStructures[1]->ElseLocation.Module, 0);
}

TEST_F(StatementsTest, RoutinesNamedAsValues) {
  ParseUnit("unit U;\ninterface\nimplementation\n"
            "procedure H; begin end;\n"                                     // 4
            "function F(A: Integer): Integer; begin Result := A; end;\n"    // 5
            "function G: Integer; begin Result := 1; end;\n"                // 6
            "var PH: procedure; PF: function(A: Integer): Integer; I: Integer;\n"
            "procedure P;\nbegin\n"
            "  PH := H;\n"        // 10: a value
            "  PF := F;\n"        // 11: a value
            "  I := F(1);\n"      // 12: a call
            "  I := G;\n"         // 13: a call
            "  H;\n"              // 14: a call
            "  PH := @H;\n"       // 15: an address, known by its reference
            "end;\nend.");
  std::string found;
  for (const auto& use : S().ProceduralValues)
    found += (found.empty() ? "" : " ") + use.Element->GetName() + std::to_string(use.Location.Line + 1);
  EXPECT_EQ(found, "H10 F11 H15");
}

TEST_F(StatementsTest, StructuresNestInTheirParents) {
  ParseStatements("  if C then\n    for I := 1 to 2 do\n      while C do\n        I := 3;");
  ASSERT_EQ(S().IfStructures.size(), 1u);
  ASSERT_EQ(S().ForStructures.size(), 1u);
  ASSERT_EQ(S().WhileStructures.size(), 1u);
  EXPECT_EQ(S().ForStructures[0]->GetParent(), S().IfStructures[0]);
  EXPECT_EQ(S().WhileStructures[0]->GetParent(), S().ForStructures[0]);
  EXPECT_EQ(S().IfStructures[0]->GetStartLine() + 1, 8);
  EXPECT_GE(S().IfStructures[0]->GetEndLine() + 1, 11);
}

TEST_F(StatementsTest, InlineVariablesNeedTarget76) {
  ParseStatements("  var J := 0;\n  I := J;\n  for var K := 1 to 2 do I := K;", 76);
  model::TAbsBaseElement* j = Var("J");
  ASSERT_NE(j, nullptr);
  EXPECT_TRUE(j->IsInlineVar());
  EXPECT_EQ(Refs(j), "S8 R9");
  ASSERT_NE(Var("K"), nullptr);
  EXPECT_TRUE(Var("K")->IsInlineVar());
  // Before target 76 the word var is passed over and J stays unknown.
  ParseStatements("  var J := 0;", 75);
  // The name is looked up again because j belongs to the earlier parse.
  EXPECT_EQ(Var("J"), nullptr);
}

TEST_F(StatementsTest, InlineVariableTakesTheTypeOfItsConstructor) {
  ParseStatements("  var L := EFoo.Create('x');", 87);
  model::TAbsBaseElement* l = Var("L");
  ASSERT_NE(l, nullptr);
  EXPECT_EQ(l->GetTypeElement(), Find("EFoo", model::TIdListIndex::kTypes));
  // Reference 0 is the variable's own first one, made by the declaration; it carries the create
  // kind because the initial value is a constructor call.
  EXPECT_TRUE(l->GetReferences()->GetReference(0).Has(source::TCodeReferenceKind::kCreate));
}

TEST_F(StatementsTest, CaseLabelsResolveTheirConstants) {
  ParseUnit("unit U; interface type TE = (A, B, C); var E: TE; implementation\nprocedure P;\nbegin\n"
            "  case E of\n    A..B: ;\n    C: E := A;\n  end;\nend;\nend.");
  ASSERT_EQ(S().CaseStructures.size(), 1u);
  EXPECT_EQ(Refs(Find("A", model::TIdListIndex::kConstants)), "R5 R6");
  EXPECT_EQ(Refs(Find("C", model::TIdListIndex::kConstants)), "R6");
}

TEST_F(StatementsTest, InlineConstantsNeedTarget76) {
  ParseStatements("  const K = 5;\n  I := K;", 76);
  EXPECT_EQ(Refs(Find("K", model::TIdListIndex::kConstants)), "R9");
  // Before target 76 the word const is passed over, and "K = 5" is no statement.
  const std::string error = ParseError({{"U.pas", "unit U; interface implementation procedure P; begin\n"
                                                  "  const K = 5;\nend; end."}},
                                       75);
  // rfind with position 0 tests whether the message starts with this text; the rest of the message
  // is left open.
  EXPECT_EQ(error.rfind("Syntax error type #230 (=)", 0), 0u) << error;
}

// Records the statement tokens handed to the clone collector.
class TokenLog : public parser::ICloneTokenSink {
 public:
  void AddToken(int module, std::int32_t line, model::TAbsBaseElement* sub, int kind, int) override {
    log += std::to_string(module) + ":" + std::to_string(line + 1) + ":" + sub->GetName() + ":" +
           std::to_string(kind) + " ";
  }
  std::string log;
};

TEST_F(StatementsTest, OnlyStatementTokensOfReportedModulesReachTheCloneCollector) {
  TokenLog sink;
  // The run is built by hand so that the sink is in its settings before parsing starts; the log is
  // complete once ParseProject returns. The exact comparison also shows that the declarations of X
  // and Y and the opening begin send no tokens.
  run_ = std::make_unique<parser::TProjectParse>(87);
  run_->Settings().clone_sink = &sink;
  run_->ParseProject(dir_.Write("U.pas", "unit U;\ninterface\nvar X: Integer;\nimplementation\nprocedure P;\n"
                                         "var Y: Integer;\nbegin\n  X := 1;\nend;\nend."));
  // X := 1 ; on line 8 and the closing end on line 9: kinds 2, 14, 5, 16, 2.
  EXPECT_EQ(sink.log, "0:8:P:2 0:8:P:14 0:8:P:5 0:8:P:16 0:9:P:2 ");
}

}  // namespace
}  // namespace parser_test
