// The token reader: escapes, interned ids and the read-and-check operations.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/string_table.h"
#include "foundation/exceptions.h"
#include "parser/abstract_parser.h"
#include "parser/parser_text.h"
#include "source/keywords.h"

namespace parser_test {
namespace {

class AbstractParserTest : public ::testing::Test {
 protected:
  void SetUp() override {
    foundation::ResetStringTable();
    source::PrepareSpecialWords(87);
  }
  // A parser over text, at its first token.
  std::unique_ptr<parser::TAbstractParser> Over(const std::string& text) {
    text_ = text;
    auto p = std::make_unique<parser::TAbstractParser>(87, nullptr, "T");
    p->LoadFromStream(text_);
    return p;
  }
  std::string text_;
};

TEST_F(AbstractParserTest, EscapedWordsAndInternedIds) {
  struct Case {
    const char* source;
    const char* text;
    bool has_id;
  };
  const Case kCases[] = {
      {"&begin", "begin", true}, {"begin", "begin", false}, {"as", "as", true},   {"in", "in", true},
      {"read", "read", true},    {"&", "&", true},          {"&&x", "&&x", true},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.source);
    auto p = Over(c.source);
    p->NextToken();
    EXPECT_EQ(p->Text(), c.text);
    EXPECT_EQ(p->TokenId() >= 0, c.has_id);
  }
  auto p = Over("&begin");
  p->NextToken();
  EXPECT_EQ(p->TokenId(), foundation::FindStringId("begin"));
  EXPECT_FALSE(p->IsReservedWord());
}

// The source from a token to the one before the current token, blanks
// left out: empty when a comment lies in it; "/" and "(" alone are code.
TEST_F(AbstractParserTest, SourceSpanToPreviousDropsBlanksAndRefusesComments) {
  struct Case {
    const char* source;
    const char* span;
  } const kCases[] = {
      {"a . b ;", "a.b"},           {"a\n\t.  b ;", "a.b"},     {"f ( x / y ) ;", "f(x/y)"},
      {"a { c } . b ;", ""},        {"a // c\n . b ;", ""},       {"a (* c *) . b ;", ""},
      {"Items[I]^.Next ;", "Items[I]^.Next"}, {"x ;", "x"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.source);
    auto p = Over(c.source);
    p->NextToken();
    const char* start = p->CurrentTokenStart();
    while (p->Text() != ";") p->NextToken();
    EXPECT_EQ(c.span, p->SourceSpanToPrevious(start));
  }
}

// Short names come with the tokenizer's hash, long and escaped ones without:
// every spelling of a name gets the one id all the same.
TEST_F(AbstractParserTest, OneIdPerNameInEverySpelling) {
  auto p = Over("Foo FOO &foo AVeryLongIdentifierName AVERYLONGIDENTIFIERNAME &aVeryLongIdentifierName");
  std::vector<int> ids;
  std::string texts;
  for (int i = 0; i < 6; ++i) {
    p->NextToken();
    ids.push_back(p->TokenId());
    texts += std::string(p->Text()) + " ";
  }
  EXPECT_EQ("Foo FOO foo AVeryLongIdentifierName AVERYLONGIDENTIFIERNAME aVeryLongIdentifierName ", texts);
  EXPECT_GE(ids[0], 0);
  EXPECT_EQ((std::vector<int>{ids[0], ids[0], ids[0], ids[3], ids[3], ids[3]}), ids);
  EXPECT_NE(ids[0], ids[3]);
  EXPECT_EQ(ids[3], foundation::FindStringId("averylongidentifiername"));
}

// Quotes, doubled quotes and character codes; codes outside 1..127 and text
// outside quotes are dropped; a decimal code ends at its first letter.
TEST(ParserText, UnquotePascalString) {
  struct Case {
    const char* literal;
    const char* text;
  } const kCases[] = {
      {"'it''s'", "it's"},       {"#65", "A"},          {"#$41", "A"},         {"#$6a", "j"},
      {"'a'#13#10'b'", "a\r\nb"}, {"#0'x'", "x"},         {"#128", ""},          {"#$80", ""},
      {"#99999999999999999999", ""}, {"#065", "A"},        {"#6A", "\x06"},          {"#1A'b'", "\x01" "b"},
      {"'open", "open"},         {"''", ""},            {"#", ""},             {"#$", ""},
      {"abc", ""},               {"'x'+'y'", "xy"},     {"#$7F", "\x7F"},       {"#127#1", "\x7F\x01"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.literal);
    EXPECT_EQ(c.text, parser::UnquotePascalString(c.literal));
  }
}

// Only the letters A-Z fold: "[" and "{" differ by the same bit as "A" and "a".
TEST(ParserText, SameTextAsciiFoldsLettersOnly) {
  struct Case {
    const char* a;
    const char* b;
    bool same;
  } const kCases[] = {
      {"Begin", "bEGIN", true}, {"", "", true},         {"a", "", false},      {"ab", "abc", false},
      {"[", "{", false},        {"@", "`", false},      {"_x", "_X", true},    {"\xC4", "\xE4", false},
      {"stdcall", "StdCall", true}, {"stdcall", "stdcalls", false},
      // Texts compared eight bytes at a time: a difference in the whole
      // words and in the bytes after them.
      {"abcdefgZ", "ABCDEFGz", true}, {"resourcestring", "ResourceString", true},
      {"implementation", "IMPLEMENTATIOM", false}, {"abcdefgh[", "ABCDEFGH{", false},
      {"abcdefgh@ijklmnop", "ABCDEFGH`IJKLMNOP", false}, {"TStringListItems_", "tstringlistitems_", true},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::string(c.a) + " / " + c.b);
    EXPECT_EQ(c.same, parser::SameTextAscii(c.a, c.b));
    EXPECT_EQ(c.same, parser::SameTextAscii(c.b, c.a));
  }
}

TEST_F(AbstractParserTest, ReadDottedName) {
  auto p = Over("System . SysUtils ;");
  EXPECT_EQ(p->ReadDottedName(), "System.SysUtils");
  EXPECT_EQ(p->Text(), "SysUtils");
  auto q = Over("- 1");
  EXPECT_EQ(q->ReadDottedName(), "-1");
}

TEST_F(AbstractParserTest, ReadBracketedText) {
  auto p = Over("[a, [b]] x");
  p->NextToken();
  EXPECT_EQ(p->ReadBracketedText(), "[a,[b]]");
  EXPECT_EQ(p->Text(), "]");
  auto q = Over("[a, [b]");
  q->NextToken();
  try {
    q->ReadBracketedText();
    FAIL();
  } catch (const foundation::EOwnHandledError& e) {
    EXPECT_EQ(std::string(e.what()).rfind("Syntax error type #1 (", 0), 0u) << e.what();
  }
}

TEST_F(AbstractParserTest, ExpectOperationsRaiseTheirNumbers) {
  struct Case {
    const char* source;
    int number;
    void (*op)(parser::TAbstractParser&);
  };
  const Case kCases[] = {
      {"x", 3, [](parser::TAbstractParser& p) { p.ExpectText("y"); }},
      {"x", 6, [](parser::TAbstractParser& p) { p.ExpectSemicolon(); }},
      {"x", 7, [](parser::TAbstractParser& p) { p.ExpectKind(source::TLexKind::kComma); }},
      {"begin", 8, [](parser::TAbstractParser& p) { p.ExpectIdentifier(); }},
      {"1", 9, [](parser::TAbstractParser& p) { p.ExpectIdentifier(); }},
      {"x", 4, [](parser::TAbstractParser& p) { p.RequireMinTarget(88); }},
      {"x", 5, [](parser::TAbstractParser& p) { p.RequireTargetIn({8, 10}); }},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.number);
    auto p = Over(c.source);
    try {
      c.op(*p);
      FAIL();
    } catch (const foundation::EOwnHandledError& e) {
      EXPECT_EQ(std::string(e.what()).rfind("Syntax error type #" + std::to_string(c.number) + " (", 0), 0u);
    }
  }
  auto p = Over("Name ;");
  EXPECT_NO_THROW(p->ExpectIdentifier());
  EXPECT_NO_THROW(p->ExpectSemicolon());
}

TEST_F(AbstractParserTest, OptionalSemicolonSetsTheAdvanceFlag) {
  auto p = Over("; x");
  p->ReadOptionalSemicolon();
  EXPECT_TRUE(p->GetContext().Advance);
  p->ReadOptionalSemicolon();
  EXPECT_FALSE(p->GetContext().Advance);
}

}  // namespace
}  // namespace parser_test
