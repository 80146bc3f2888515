#include "source/tokenizer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "foundation/string_table.h"
#include "source/keywords.h"
#include "source/statement_buf.h"

namespace source {
namespace {

// "[kind:text]" per token, comments included, up to the end of file.
std::string Describe(std::string_view text, int target = 87) {
  PrepareSpecialWords(target);
  auto tokenizer = CreateTokenizer(target);
  tokenizer->Reset(text);
  std::string out;
  for (TToken t = tokenizer->Next(); t.Kind != TLexKind::kEof; t = tokenizer->Next())
    out += "[" + std::to_string(static_cast<int>(t.Kind)) + ":" + std::string(t.Text) + "]";
  return out;
}

TEST(Tokenizer, EveryLexicalKind) {
  struct Case {
    const char* source;
    const char* expected;
  } const kCases[] = {
      {"s := 'it''s'#13#10'x';", "[2:s][14::=][3:'it''s'#13#10'x'][16:;]"},
      {"#$41'b'", "[3:#$41'b']"},
      {"x := $FF + 1.5e3 - 2E-4 * 10", "[2:x][14::=][5:$FF][24:+][6:1.5e3][25:-][6:2E-4][23:*][5:10]"},
      {"1..9", "[5:1][17:..][5:9]"},  // "1." must not start a real
      {"a[1](.2.)", "[2:a][12:[][5:1][13:]][12:[][5:2][13:]]"},
      {"&begin &&x &", "[2:&begin][2:&&x][2:&]"},
      {"{ brace } (* paren *) // line", "[7:{ brace }][7:(* paren *)][19:// line]"},
      {"a:b=c(d)^;e,f\\g.h/i", "[2:a][8::][2:b][9:=][2:c][10:(][2:d][11:)][15:^][16:;][2:e][18:,][2:f][20:\\][2:g][21:.][2:h][22:/][2:i]"},
      {"a<b>c<=d>=e<>f@g", "[2:a][26:<][2:b][27:>][2:c][26:<=][2:d][27:>=][2:e][26:<>][2:f][28:@][2:g]"},
      {"%0101 1_000 ?", "[5:%0101][5:1_000][4:?]"},
      {"'open", "[3:'open]"},  // an unclosed string ends at the line end
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.source);
    EXPECT_EQ(c.expected, Describe(c.source));
  }
}

TEST(Tokenizer, LinesAndEndOfFile) {
  PrepareSpecialWords(87);
  TUTF8Tokenizer t;
  t.Reset("a\n{ two\nlines }\n  b\n");
  EXPECT_EQ(0, t.Next().Line);
  EXPECT_EQ(1, t.Next().Line);  // the comment starts on line 1
  TToken b = t.Next();
  EXPECT_EQ("b", b.Text);
  EXPECT_EQ(3, b.Line);
  TToken eof = t.Next();
  EXPECT_EQ(TLexKind::kEof, eof.Kind);
  EXPECT_EQ(4, eof.Line);
  EXPECT_EQ(TLexKind::kEof, t.Next().Kind);
}

TEST(Tokenizer, KeywordCodesComeWithTokens) {
  PrepareSpecialWords(87);
  TUTF8Tokenizer t;
  t.Reset("BEGIN Name &end");
  EXPECT_EQ(kw::kBegin, t.Next().Keyword);
  EXPECT_EQ(kw::kName, t.Next().Keyword);
  EXPECT_EQ(0, t.Next().Keyword);  // an escaped word is a plain identifier
}

TEST(Tokenizer, NonAsciiIdentifiersOnlyForUnicodeCompilers) {
  EXPECT_EQ("[2:Größe][9:=][5:1]", Describe("Größe=1", 87));
  EXPECT_EQ("[2:Gr][4:ö][4:ß][2:e][9:=][5:1]", Describe("Größe=1", 7));
  EXPECT_FALSE(CreateTokenizer(8)->UnicodeIdentifiers());  // a TAnsiTokenizer
  EXPECT_TRUE(CreateTokenizer(9)->UnicodeIdentifiers());   // a TUTF8Tokenizer
}

// Where an identifier ends, for every byte after it, at every distance from
// its start and with the stream ending soon after: letters, digits and "_"
// continue it, and for the Unicode compilers any non-ASCII byte too; every
// other byte ends it. The token carries the hash its interning uses.
TEST(Tokenizer, IdentifierEndsAtEveryByteThatIsNoIdentifierCharacter) {
  for (int target : {7, 87}) {
    PrepareSpecialWords(target);
    auto tokenizer = CreateTokenizer(target);
    for (int b = 1; b < 256; ++b) {
      const bool continues = (b >= 'a' && b <= 'z') || (b >= 'A' && b <= 'Z') || (b >= '0' && b <= '9') ||
                             b == '_' || (target == 87 && b >= 0x80);
      for (std::size_t before = 1; before <= 18; ++before) {
        for (std::size_t after : {0, 3, 12}) {
          const std::string head(before, 'q'), tail(after, 'z');
          const std::string text = head + static_cast<char>(b) + tail;
          tokenizer->Reset(text);
          const TToken t = tokenizer->Next();
          SCOPED_TRACE("target " + std::to_string(target) + ", byte " + std::to_string(b) + " after " +
                       std::to_string(before) + ", then " + std::to_string(after));
          const std::string ident = continues ? text : head;
          EXPECT_EQ(TLexKind::kIdentifier, t.Kind);
          EXPECT_EQ(ident, t.Text);
          // The hash interning takes from the token, for words of up to 16 bytes.
          EXPECT_EQ(ident.size() <= 16 ? foundation::HashIdentifier(ident) : 0, t.Hash);
          EXPECT_EQ(ident.size() <= 16 ? foundation::TStringTable::FoldedHead(ident) : 0, t.Head);
        }
      }
    }
  }
}

// Line numbers after runs of blanks, tabs, line breaks and other control
// characters of every length, so that the runs end at every place within and
// across the tokenizer's sixteen-byte steps and close to the stream's end.
TEST(Tokenizer, LinesCountedAcrossBlankRunsOfEveryLength) {
  PrepareSpecialWords(87);
  TUTF8Tokenizer t;
  const std::string kPattern = " \n\t \r\n\x01  \n";
  for (std::size_t run = 1; run <= 40; ++run) {
    for (std::size_t after : {0, 1, 20}) {
      std::string blanks;
      for (std::size_t i = 0; i < run; ++i) blanks += kPattern[i % kPattern.size()];
      const auto breaks = static_cast<int32_t>(std::count(blanks.begin(), blanks.end(), '\n'));
      // Line breaks after "b" in the same step must not count for it.
      const std::string text = "a" + blanks + "b\n\n" + std::string(after, ' ');
      SCOPED_TRACE("run " + std::to_string(run) + ", then " + std::to_string(after));
      t.Reset(text);
      EXPECT_EQ("a", t.Next().Text);
      const TToken b = t.Next();
      EXPECT_EQ("b", b.Text);
      EXPECT_EQ(breaks, b.Line);
      const TToken eof = t.Next();
      EXPECT_EQ(TLexKind::kEof, eof.Kind);
      EXPECT_EQ(breaks + 2, eof.Line);
    }
  }
}

// Comments of every length, so that the closer and the line breaks before
// and after it fall at every place within and across the tokenizer's
// sixteen-byte steps and close to the stream's end: each comment ends at its
// own closer (a "*" or ")" alone closes no "(*"), and only its own line
// breaks count.
TEST(Tokenizer, CommentsOfEveryLengthEndAtTheirCloser) {
  PrepareSpecialWords(87);
  TUTF8Tokenizer t;
  const std::string kPattern = ")x\n*) }\n* (";  // a "}" inside "(*", a "*)" inside "{"
  struct Form {
    const char* open;
    const char* close;
  } const kForms[] = {{"{", "}"}, {"(*", "*)"}};
  for (const Form& form : kForms) {
    for (std::size_t length = 0; length <= 40; ++length) {
      for (std::size_t after : {0, 1, 2, 20}) {
        std::string body;
        for (std::size_t i = 0; body.size() < length; ++i) {
          const char c = kPattern[i % kPattern.size()];
          // Keep the other form's closer, drop the bytes that close this one.
          const bool pair = form.close[1] != '\0';
          if (!pair ? c == '}' : c == ')' && !body.empty() && body.back() == '*') continue;
          body += c;
        }
        const std::string comment = form.open + body + form.close;
        const auto breaks = static_cast<int32_t>(std::count(body.begin(), body.end(), '\n'));
        const std::string text = "a" + comment + "b\n" + std::string(after, '\n');
        SCOPED_TRACE(std::string(form.open) + " length " + std::to_string(length) + ", then " + std::to_string(after));
        t.Reset(text);
        EXPECT_EQ("a", t.Next().Text);
        const TToken c = t.Next();
        EXPECT_EQ(TLexKind::kComment, c.Kind);
        EXPECT_EQ(comment, c.Text);
        const TToken b = t.Next();
        EXPECT_EQ("b", b.Text);
        EXPECT_EQ(breaks, b.Line);
        EXPECT_EQ(breaks + 1 + static_cast<int32_t>(after), t.Next().Line);
      }
    }
    // A comment the stream does not close runs to its end.
    for (std::size_t length = 0; length <= 20; ++length) {
      const std::string text = std::string(form.open) + std::string(length, '\n') + (form.close[1] ? "*" : "");
      SCOPED_TRACE(std::string(form.open) + " open, length " + std::to_string(length));
      t.Reset(text);
      const TToken c = t.Next();
      EXPECT_EQ(text, c.Text);
      const TToken eof = t.Next();
      EXPECT_EQ(TLexKind::kEof, eof.Kind);
      EXPECT_EQ(static_cast<int32_t>(length), eof.Line);
    }
  }
}

// Keywords in any letter case get their code, and the word the same hash as
// the identifier table gives it, wherever the word stands in the stream.
TEST(Tokenizer, KeywordCodesInAnyLetterCaseAnywhereInTheStream) {
  struct Case {
    const char* word;
    int code;
  } const kCases[] = {
      {"BEGIN", kw::kBegin},         {"Implementation", kw::kImplementation}, {"rESOURCESTRING", kw::kResourcestring},
      {"of", kw::kOf},               {"Do", kw::kDo},                         {"Beginx", 0},
      {"begi", 0},                   {"Begin_", 0},                           {"Z", 0},
      {"DispInterface", kw::kDispinterface}, {"Initialization1", 0},         {"ThisNameIsLonger16", 0},
  };
  PrepareSpecialWords(87);
  TUTF8Tokenizer t;
  for (const auto& c : kCases) {
    for (std::size_t after : {0, 1, 30}) {
      const std::string text = std::string(c.word) + ";" + std::string(after, ' ');
      SCOPED_TRACE(text);
      t.Reset(text);
      const TToken word = t.Next();
      EXPECT_EQ(c.word, word.Text);
      EXPECT_EQ(c.code, word.Keyword);
      EXPECT_EQ(word.Text.size() <= 16 ? foundation::HashIdentifier(c.word) : 0, word.Hash);
      EXPECT_EQ(word.Text.size() <= 16 ? foundation::TStringTable::FoldedHead(c.word) : 0, word.Head);
    }
  }
}

// At each language level the tokenizer gives a word the code the keyword
// lookup gives it: a word that a level does not know (try before Delphi 1,
// strict before Delphi 8) is a plain identifier there.
TEST(Tokenizer, KeywordCodesFollowTheLanguageLevel) {
  for (int target : {0, 1, 5, 87}) {
    PrepareSpecialWords(target);
    auto tokenizer = CreateTokenizer(target);
    int known = 0;
    for (int code = 1; code <= kw::kMaxCode; ++code) {
      const std::string word(KeywordText(code));
      if (word.empty()) continue;
      SCOPED_TRACE("target " + std::to_string(target) + ", " + word);
      const std::string text = word + " " + std::string(20, ' ');
      tokenizer->Reset(text);
      const TToken t = tokenizer->Next();
      EXPECT_EQ(Str2Keyword(word), t.Keyword);
      known += t.Keyword != 0;
    }
    SCOPED_TRACE("target " + std::to_string(target));
    EXPECT_GT(known, 50);
  }
}

// Statement buffer over a text.
struct Buffered {
  explicit Buffered(std::string_view text) {
    PrepareSpecialWords(87);
    tokenizer.Reset(text);
  }
  TUTF8Tokenizer tokenizer;
  TStatementBuf buf{tokenizer};
};

TEST(StatementBuf, StatementsAndPeeking) {
  Buffered b("if a then x := 1 else y := f(a; b); { c } z");
  EXPECT_EQ("if", b.buf.GetNextToken().Text);
  EXPECT_EQ(2, static_cast<int>(b.buf.GetStatementKind()));  // "if a then" holds no ":="
  EXPECT_EQ("a", b.buf.PeekNextToken().Text);
  EXPECT_EQ("then", b.buf.PeekTokenAt(1).Text);
  EXPECT_EQ(TLexKind::kNone, b.buf.PeekTokenAt(2).Kind);  // beyond the statement
  b.buf.GetNextToken();
  b.buf.GetNextToken();
  EXPECT_TRUE(b.buf.AllTokensRead());
  EXPECT_EQ("x", b.buf.GetNextToken().Text);
  EXPECT_EQ(1, static_cast<int>(b.buf.GetStatementKind()));
  EXPECT_TRUE(b.buf.IsAssignmentTarget());
  EXPECT_EQ(":=", b.buf.GetNextToken().Text);
  EXPECT_EQ("1", b.buf.GetNextToken().Text);
  EXPECT_EQ("else", b.buf.GetNextToken().Text);  // else stands alone
  EXPECT_EQ("y", b.buf.GetNextToken().Text);
  EXPECT_TRUE(b.buf.IsAssignmentTarget());
  b.buf.GetNextToken();
  EXPECT_EQ("f", b.buf.GetNextToken().Text);
  EXPECT_FALSE(b.buf.IsAssignmentTarget());
  // ";" inside brackets does not end the statement; comments are left out.
  for (int i = 0; i < 6; ++i) b.buf.GetNextToken();
  EXPECT_EQ(";", b.buf.GetCurrentToken().Text);
  EXPECT_EQ("z", b.buf.GetNextToken().Text);
  EXPECT_EQ(TLexKind::kEof, b.buf.GetNextToken().Kind);
  EXPECT_EQ(TLexKind::kEof, b.buf.GetNextToken().Kind);
}

// The statements a text is handed over in, "|" between them (the last one
// holds the end of file).
std::string Statements(std::string_view text) {
  Buffered b(text);
  std::string out;
  for (TToken t = b.buf.GetNextToken(); t.Kind != TLexKind::kEof; t = b.buf.GetNextToken()) {
    if (!out.empty() && out.back() != '|') out += ' ';
    out += t.Text;
    if (b.buf.AllTokensRead()) out += '|';
  }
  return out;
}

TEST(StatementBuf, WhereStatementsEnd) {
  struct Case {
    const char* source;
    const char* expected;
  } const kCases[] = {
      {"a; b", "a ;|b"},
      {"begin a end", "begin|a|end"},
      {"if a then b else c", "if a then|b|else|c"},
      {"while a do b", "while a do|b"},
      {"repeat a until b", "repeat|a|until b"},
      {"try a finally b end", "try|a|finally|b|end"},
      {"try a except on E do b end", "try|a|except|on E do|b|end"},
      // Inside brackets neither ";" nor a block word ends the statement.
      {"f(a; b); g[c; d]; h", "f ( a ; b ) ;|g [ c ; d ] ;|h"},
      {"f((a); begin) end", "f ( ( a ) ; begin )|end"},
      // A closing bracket without an opening one leaves the depth at 0.
      {") ; x", ") ;|x"},
      // A word that ends a statement before it still starts one.
      {"end end", "end|end"},
      {"a (* c *) { d } // e\n b; f", "a b ;|f"},
      {"implementation uses A;", "implementation uses A ;|"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.source);
    EXPECT_EQ(c.expected, Statements(c.source));
  }
}

// A word that ends the statement before it is read again as the start of
// the next one: with the blanks, line breaks and comments in front of it
// read only once, it keeps its line, and so do the tokens after it.
TEST(StatementBuf, WordThatEndsAStatementBeforeItKeepsItsLine) {
  struct Case {
    const char* source;
    const char* expected;  // text@line, "|" between statements (the last holds the end of file)
  } const kCases[] = {
      {"a\n\n  end", "a@0|end@2"},
      {"a { c\n } \n\tuntil b", "a@0|until@2 b@2"},
      {"x := 1 // n\n(* m\n*) else\ny", "x@0 :=@0 1@0|else@2|y@3"},
      {"begin a\r\n  finally\r\n end", "begin@0|a@0|finally@1|end@2"},
      {"b (. 1 .)\n except", "b@0 [@0 1@0 ]@0|except@1|"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.source);
    Buffered b(c.source);
    std::string out;
    for (TToken t = b.buf.GetNextToken(); t.Kind != TLexKind::kEof; t = b.buf.GetNextToken()) {
      if (!out.empty() && out.back() != '|') out += ' ';
      out += std::string(t.Text) + "@" + std::to_string(t.Line);
      if (b.buf.AllTokensRead()) out += '|';
    }
    EXPECT_EQ(c.expected, out);
  }
}

// The current token stays what was read last when the buffer refills for a
// peek or is cleared, and follows a split of ">=".
TEST(StatementBuf, CurrentTokenOutlivesItsStatement) {
  Buffered b("a; b >= c");
  b.buf.GetNextToken();
  EXPECT_EQ(";", b.buf.GetNextToken().Text);
  EXPECT_EQ("b", b.buf.PeekNextToken().Text);  // reads the next statement
  EXPECT_EQ(";", b.buf.GetCurrentToken().Text);
  EXPECT_FALSE(b.buf.IsAssignmentTarget());
  EXPECT_EQ("b", b.buf.GetNextToken().Text);
  EXPECT_EQ(">=", b.buf.GetNextToken().Text);
  b.buf.SplitCurrentGreaterEqual();
  EXPECT_EQ(">", b.buf.GetCurrentToken().Text);
  EXPECT_EQ("=", b.buf.GetNextToken().Text);
  b.buf.Clear();
  EXPECT_EQ("=", b.buf.GetCurrentToken().Text);
  EXPECT_EQ(TLexKind::kEof, b.buf.GetNextToken().Kind);  // "c" was buffered and dropped
}

TEST(StatementBuf, AssignmentTargets) {
  struct Case {
    const char* source;
    int advance;  // tokens read before asking
    bool expected;
  } const kCases[] = {
      {"a.b := 1;", 3, true},       {"a.b := 1;", 1, false},
      {"p^ := 1;", 1, false},       {"p^.x := 1;", 4, true},
      {"a[i, j] := 1;", 1, true},   {"x := y;", 3, false},
      // A statement of an anonymous method inside a call's brackets.
      {"f(function: Integer begin Result := 1 end);", 7, true},
      {"a[i] := f(x);", 8, false},
      {"o.Open(Name := 1);", 5, false},  // a named argument
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.source);
    Buffered b(c.source);
    for (int i = 0; i < c.advance; ++i) b.buf.GetNextToken();
    EXPECT_EQ(c.expected, b.buf.IsAssignmentTarget());
  }
}

TEST(StatementBuf, Generics) {
  {
    Buffered b("TFoo<A, B: class; C> = class");
    b.buf.GetNextToken();
    EXPECT_EQ(3, b.buf.CountGenericTypeParams());
  }
  {
    Buffered b("x := TList<TPair<K, V>, Integer>.Create;");
    for (int i = 0; i < 4; ++i) b.buf.GetNextToken();  // current: "<"
    int count = 0;
    EXPECT_TRUE(b.buf.ScanGenericArgumentList(count));
    EXPECT_EQ(2, count);
  }
  {
    Buffered b("if a < b then");
    b.buf.GetNextToken();
    b.buf.GetNextToken();
    b.buf.GetNextToken();
    int count = 0;
    EXPECT_FALSE(b.buf.ScanGenericArgumentList(count));
  }
}

TEST(StatementBuf, SkipToImplementation) {
  Buffered b("unit U; interface uses A; implementation uses B;");
  b.buf.GetNextToken();
  EXPECT_TRUE(b.buf.SkipToImplementation());
  EXPECT_EQ("implementation", b.buf.GetCurrentToken().Text);
  EXPECT_EQ("uses", b.buf.GetNextToken().Text);
  Buffered none("unit U; interface");
  EXPECT_FALSE(none.buf.SkipToImplementation());
  EXPECT_EQ(TLexKind::kEof, none.buf.GetNextToken().Kind);
}

// A later pass over the same stream finds the same implementation as the
// first, at the same line, however far the earlier pass read; a changed text
// in the same place is skipped by reading it.
TEST(StatementBuf, SkipToImplementationOnALaterPass) {
  // The second implementation is not Pascal, but a skip must never land on it.
  std::string text = "unit U;\n{ implementation }\ninterface\nimplementation\nuses A;\nimplementation\nuses B;";
  const auto skip_after_first_statement = [](Buffered& b) {
    b.buf.GetNextToken();
    EXPECT_TRUE(b.buf.SkipToImplementation());
    std::string out = std::to_string(b.buf.GetCurrentToken().Line);
    for (int i = 0; i < 2; ++i) out += " " + std::string(b.buf.GetNextToken().Text);
    return out;
  };
  Buffered b(text);
  while (b.buf.GetNextToken().Kind != TLexKind::kEof) {
  }
  b.tokenizer.Reset(text);
  b.buf.Clear();
  EXPECT_EQ("3 uses A", skip_after_first_statement(b));
  b.tokenizer.Reset(text);
  b.buf.Clear();
  EXPECT_EQ("3 uses A", skip_after_first_statement(b));
  // Past the first one, the next is found by reading on.
  EXPECT_TRUE(b.buf.SkipToImplementation());
  EXPECT_EQ(5, b.buf.GetCurrentToken().Line);
  // The same bytes rewritten: the interface grew a line and the first
  // implementation moved.
  const std::size_t at = text.find("interface\n");
  text.replace(at, 10, "interfac\n\n");
  b.tokenizer.Reset(text);
  b.buf.Clear();
  EXPECT_EQ("4 uses A", skip_after_first_statement(b));
  // Rewritten again with the word at the same place but a line further
  // down: every later pass finds it on its new line.
  const std::size_t comment = text.find("{ implementation }");
  text.replace(comment, 18, "{ implementatio\n }");
  for (int pass = 0; pass < 3; ++pass) {
    b.tokenizer.Reset(text);
    b.buf.Clear();
    EXPECT_EQ("5 uses A", skip_after_first_statement(b));
  }
}

// The kind of each statement in turn: an assignment's ":=" must not make
// the statements after it assignments.
TEST(StatementBuf, StatementKindOfEachStatement) {
  Buffered b("x := 1; f(a); y := g(b); begin h end; if c then z := 2; w");
  std::string kinds;
  for (TToken t = b.buf.GetNextToken(); t.Kind != TLexKind::kEof; t = b.buf.GetNextToken()) {
    if (b.buf.AllTokensRead()) kinds += std::to_string(static_cast<int>(b.buf.GetStatementKind()));
  }
  EXPECT_EQ("12122221", kinds);
}

// Statements of lengths around the sizes the buffer's store grows at, with
// comments between the tokens (they take a slot before they are dropped)
// and a ">=" split that inserts a token when the store is full.
TEST(StatementBuf, StatementsAroundTheGrowthOfTheStore) {
  for (int length : {1, 30, 31, 32, 33, 62, 63, 64, 65, 66, 127, 128, 129}) {
    SCOPED_TRACE("length " + std::to_string(length));
    std::string text = "a", expected = "a";
    for (int i = 1; i < length; ++i) {
      text += i % 3 == 0 ? " {c} , // n\n a" : " , a";
      expected += " , a";
    }
    text += " >= b ; z";
    Buffered b(text);
    std::string read;
    for (TToken t = b.buf.GetNextToken(); t.Kind != TLexKind::kEof; t = b.buf.GetNextToken()) {
      if (t.Text == ">=") {
        b.buf.SplitCurrentGreaterEqual();
        t = b.buf.GetCurrentToken();
        EXPECT_EQ(TLexKind::kEqual, b.buf.PeekNextToken().Kind);
      }
      if (!read.empty()) read += ' ';
      read += t.Text;
    }
    EXPECT_EQ(expected + " > = b ; z", read);
  }
}

TEST(StatementBuf, LongStatementIsHandedOverInPieces) {
  std::string text = "x := 0";
  for (int i = 0; i < 10000; ++i) text += " + 1";
  text += "; y";
  Buffered b(text);
  int tokens = 0;
  while (b.buf.GetNextToken().Text != "y") {
    ASSERT_LE(b.buf.BufferedCount(), kMaxStatementTokens);
    ++tokens;
  }
  EXPECT_EQ(3 + 2 * 10000 + 1, tokens);
}

}  // namespace
}  // namespace source
