/*
 * Runs the routine scan over small Pascal texts and compares what it finds with expected strings.
 * Each table row holds a source text and the line ranges it must give; one test walks the table,
 * turns the scan's result into a single string and compares that. Names, asm flags, line numbers
 * and the order of the routines are therefore all checked by one comparison, and a missing or
 * extra routine fails it too.
 */
#include "tools/body_scan.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// "Name 3-7": each routine found with its body's 1-based begin and end lines.
std::string Describe(std::string_view text) {
  std::string out;
  for (const tools::TScannedBody& b : tools::ScanRoutineBodies(text)) {
    if (!out.empty()) out += ", ";
    // The scan counts lines from 0, so both ends get 1 added: a "begin" on the second line has
    // begin_line 1 and prints as 2. A body that is never closed keeps end_line -1 and so prints 0
    // as its end, as in "P 2-0".
    out += b.name + (b.is_asm ? " asm " : " ") + std::to_string(b.begin_line + 1) + "-" +
           std::to_string(b.end_line + 1);
  }
  return out;
}

struct Case {
  const char* what;
  const char* source;
  // Must match Describe's output exactly, including the ", " between routines and " asm " before
  // the range of an asm body. Routines stand in the order of their "begin" or "asm" lines, not of
  // their headings: Outer's heading comes before Inner's, yet the result is "Inner 3-4, Outer
  // 6-8".
  const char* expected;
};

// Lines in a source are counted by its "\n" escapes; adjacent literals join into one text, so a
// break between them in this table starts no new line.
const Case kCases[] = {
    {"plain routines in a unit; interface headings have no body",
     "unit U;\ninterface\nprocedure A;\nfunction B: Integer;\nimplementation\n"
     "procedure A;\nbegin\nend;\nfunction B: Integer;\nbegin\n  Result := 1;\nend;\nend.",
     "A 7-8, B 10-12"},
    {"nested routines: the inner body comes first",
     "procedure Outer;\n  procedure Inner;\n  begin\n  end;\nvar I: Integer;\nbegin\n  Inner;\nend;\nbegin\nend.",
     "Inner 3-4, Outer 6-8"},
    {"a record and a class inside a routine; a variant part has no end of its own",
     "procedure P;\ntype\n  R = record\n    case Integer of\n      0: (A: Integer);\n      1: (B: record X: Byte; end);\n"
     "  end;\n  TLocal = class(TObject)\n    procedure M; virtual;\n  end;\nbegin\nend;\n",
     "P 11-12"},
    {"case inside try; try/except/finally close once",
     "procedure P;\nbegin\n  try\n    case X of\n      1: begin end;\n    else\n      Y;\n    end;\n"
     "  except\n    on E: Exception do ;\n  end;\n  try finally end;\nend;\n",
     "P 2-13"},
    {"asm bodies and asm blocks: no nesting inside, labels named end",
     "procedure A; assembler;\nasm\n  MOV EAX, 1 // begin\n  JMP @@end\n@@end:\nend;\n"
     "procedure B;\nbegin\n  asm\n    NOP\n  end;\nend;\n",
     "A asm 2-6, B 8-12"},
    {"anonymous methods nest inside their routine",
     "procedure P;\nbegin\n  Run(procedure\n    begin\n      X;\n    end);\n"
     "  F := function(A: Integer): Integer begin Result := A; end;\nend;\n",
     "P 2-8"},
    {"comments and strings hide begin and end",
     "procedure P;\n{ begin }\n(* end *)\n// begin\nbegin\n  S := 'begin end'' end';\nend;\n",
     "P 5-7"},
    {"forward and external headings have no body; directive words as names do not end a heading",
     "procedure F; forward;\nfunction Ext(A: Integer): Integer; stdcall; external 'lib.dll' name 'E';\n"
     "procedure F;\nvar forward, external: Integer;\nbegin\nend;\n",
     "F 5-6"},
    {"procedural types, class references, forward classes and constraints open nothing",
     "type\n  TP = procedure(A: Integer) of object;\n  TF = function: Integer;\n  TC = class of TObject;\n"
     "  TFwd = class;\n  EMine = class(Exception);\n  IFwd = interface;\n  TG<T: record; U: class> = record end;\n"
     "procedure P;\nbegin\nend;\n",
     "P 10-11"},
    {"methods of classes, records and helpers; an interface type is not a section",
     "unit U;\ninterface\ntype\n  IX = interface(IInterface)\n    procedure M;\n  end;\n"
     "  TX = class(TInterfacedObject, IX)\n    procedure M;\n    class function C: Integer; static;\n  end;\n"
     "  TH = record helper for TPoint\n    function Sum: Integer;\n  end;\nimplementation\n"
     "procedure TX.M;\nbegin\nend;\nclass function TX.C: Integer;\nbegin\nend;\n"
     "function TH.Sum: Integer;\nbegin\nend;\nend.",
     "TX.M 16-17, TX.C 19-20, TH.Sum 22-23"},
    {"generic methods keep their name without arguments; a member named like a keyword",
     "function TList<T>.Get<U>(const A: array of T): U;\nbegin\n  Result := X.&End;\nend;\n"
     "operator + (const A, B: TV) R: TV;\nbegin\nend;\n",
     "TList.Get 2-4, + 6-7"},
    {"initialization statements and the main block are no routines",
     "unit U;\ninterface\nimplementation\nprocedure P;\nbegin\nend;\ninitialization\n"
     "  if X then begin P; end;\n  try P; finally end;\nend.\nprocedure After; begin end;",
     "P 5-6"},
    {"keywords in any letter case; names keep their spelling; the two-byte symbols",
     "PROCEDURE Outer;\n  Procedure Inner; FORWARD;\n  procedure Inner;\n  BEGIN\n    I := 1..2;\n  End;\n"
     "Begin\n  if A <> B then Case A of 1: ; eND;\n  if A <= B then X := A >= B;\nEND;\n",
     "Inner 4-6, Outer 7-10"},
    {"a text that ends inside a symbol pair, a word or a comment",
     "procedure P;\nbegin\nend;\nX :", "P 2-3"},
    {"a body the text does not close has no end line",
     "procedure P;\nbegin\n  if X then\n", "P 2-0"},
};

TEST(BodyScan, FindsTheBodyLinesOfEachRoutine) {
  for (const Case& c : kCases) {
    // Adds the row's description to a failure message, since every row fails at the same statement
    // below.
    SCOPED_TRACE(c.what);
    // A mismatch does not stop the loop, so one run reports every failing row. Describe returns a
    // std::string, which makes this a comparison of characters and not of pointers.
    EXPECT_EQ(c.expected, Describe(c.source));
  }
}

}  // namespace
