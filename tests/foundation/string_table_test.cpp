#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "foundation/string_table.h"

namespace foundation {
namespace {

class FoundationStringTable : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetStringTable();
    ResetStringTableCS();
  }
};

TEST_F(FoundationStringTable, IdZeroIsTheEmptyText) {
  EXPECT_EQ(InternString(""), 0);
  EXPECT_EQ(InternStringCS(""), 0);
  EXPECT_EQ(StringOfId(0), "");
  EXPECT_EQ(StringOfIdCS(0), "");
  EXPECT_EQ(FindStringId(""), 0);
}

TEST_F(FoundationStringTable, CaseInsensitiveTableFoldsAsciiLetters) {
  const int id = InternString("TForm1");
  EXPECT_GT(id, 0);
  EXPECT_EQ(InternString("tform1"), id);
  EXPECT_EQ(AddString("TFORM1"), id);
  EXPECT_EQ(FindStringId("tFoRm1"), id);
  EXPECT_EQ(StringOfId(id), "TForm1");  // the first spelling is kept
  EXPECT_NE(InternString("TForm2"), id);
  // Only A-Z fold: "Ä" and "ä" stay different, as Delphi's CompareText has it.
  EXPECT_NE(InternString("\xC3\x84"), InternString("\xC3\xA4"));
  // Texts longer than a machine word fold in every part.
  EXPECT_EQ(InternString("System.Generics.Collections.TList<>"),
            InternString("system.generics.collections.tlist<>"));
  EXPECT_NE(InternString("abcdefghX"), InternString("abcdefghY"));
}

// The tokenizer hands its hash over with the text: at every length (the
// short texts hash from packed words, the long ones another way) that hash
// finds the same id in any letter case, and a text one letter off stays apart.
TEST_F(FoundationStringTable, CarriedHashFindsTheSameIdInAnyCase) {
  const std::string letters = "AbcDefGhiJklMnoPqrStuVwxYz";
  for (std::size_t n = 1; n <= letters.size(); ++n) {
    const std::string mixed = letters.substr(0, n);
    std::string lower = mixed, upper = mixed, other = mixed;
    for (char& c : lower) c = static_cast<char>(c | 0x20);
    for (char& c : upper) c = static_cast<char>(c & ~0x20);
    other.back() = other.back() == 'q' ? 'r' : 'q';
    SCOPED_TRACE(mixed);
    const int id = InternString(mixed, HashIdentifier(mixed));
    EXPECT_EQ(id, InternString(lower));
    EXPECT_EQ(id, InternString(upper, HashIdentifier(upper)));
    EXPECT_EQ(HashIdentifier(lower), HashIdentifier(upper));
    EXPECT_EQ(id, FindStringId(upper));
    EXPECT_NE(id, InternString(other, HashIdentifier(other)));
  }
}

TEST_F(FoundationStringTable, CaseSensitiveTableKeepsDistinctIds) {
  const int upper = InternStringCS("Caption");
  const int lower = InternStringCS("caption");
  EXPECT_NE(upper, lower);
  EXPECT_EQ(AddStringCS("Caption"), upper);
  EXPECT_EQ(StringOfIdCS(lower), "caption");
  EXPECT_EQ(FindStringIdCS("CAPTION"), -1);
  // The two tables are separate.
  EXPECT_EQ(FindStringId("Caption"), -1);
}

TEST_F(FoundationStringTable, NeverInternedTextIsMinusOne) {
  InternString("known");
  EXPECT_EQ(FindStringId("unknown"), -1);
  EXPECT_EQ(StringTableCount(), 2);  // "" and "known": a find adds nothing
}

TEST_F(FoundationStringTable, ResetInvalidatesEveryId) {
  const int a = InternString("alpha");
  const int b = InternString("beta");
  const int cs = InternStringCS("Gamma");
  ResetStringTable();
  EXPECT_EQ(FindStringId("alpha"), -1);
  EXPECT_THROW(StringOfId(b), std::out_of_range);
  EXPECT_EQ(StringOfIdCS(cs), "Gamma");  // the other table is untouched
  EXPECT_EQ(InternString("beta"), a);    // ids are handed out anew from 1
  ResetStringTableCS();
  EXPECT_THROW(StringOfIdCS(cs), std::out_of_range);
  EXPECT_EQ(InternStringCS(""), 0);
}

TEST_F(FoundationStringTable, UnknownIdRaises) {
  EXPECT_THROW(StringOfId(-1), std::out_of_range);
  EXPECT_THROW(StringOfId(12345), std::out_of_range);
  EXPECT_THROW(StringOfIdCS(12345), std::out_of_range);
}

TEST_F(FoundationStringTable, ManyTextsKeepTheirIdsAcrossGrowth) {
  TStringTable table(false);
  for (int i = 0; i < 20000; ++i) ASSERT_EQ(table.FindOrAdd("Name" + std::to_string(i)), i + 1);
  for (int i = 0; i < 20000; i += 97) {
    EXPECT_EQ(table.Find("NAME" + std::to_string(i)), i + 1);
    EXPECT_EQ(table.TextOf(i + 1), "Name" + std::to_string(i));
  }
  table.Clear();
  EXPECT_EQ(table.Count(), 1);
  EXPECT_EQ(table.Find("Name1"), -1);
}

}  // namespace
}  // namespace foundation
