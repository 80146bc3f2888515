#include <gtest/gtest.h>

#include <stdexcept>
#include <iterator>
#include <string>
#include <unordered_map>
#include <vector>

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

// The tokenizer hands its hash (and folded head) over with the text: at every
// length (the short texts hash from packed words, the long ones another way)
// they find the same id in any letter case, and a text one letter off stays apart.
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
    // With the folded head carried too, as the tokenizer hands it over.
    EXPECT_EQ(id, InternString(upper, HashIdentifier(upper), TStringTable::FoldedHead(upper)));
    EXPECT_EQ(id, InternString(lower, HashIdentifier(lower), TStringTable::FoldedHead(lower)));
    EXPECT_EQ(TStringTable::FoldedHead(lower), TStringTable::FoldedHead(upper));
    EXPECT_EQ(InternString(other), InternString(other, HashIdentifier(other), TStringTable::FoldedHead(other)));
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

TEST_F(FoundationStringTable, UnknownIdRaisesOrIsNotFound) {
  EXPECT_THROW(StringOfId(-1), std::out_of_range);
  EXPECT_THROW(StringOfId(12345), std::out_of_range);
  EXPECT_THROW(StringOfIdCS(12345), std::out_of_range);
  const int id = InternString("known");
  EXPECT_EQ(FindStringOfId(-1), nullptr);
  EXPECT_EQ(FindStringOfId(id + 1), nullptr);
  ASSERT_NE(FindStringOfId(id), nullptr);
  EXPECT_EQ(*FindStringOfId(id), "known");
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

// Texts that agree in their first eight bytes (and in length) tell apart
// only by the rest, in either table and in any letter case; so do texts
// that differ only in length, zero bytes included, and texts past 255 bytes.
TEST_F(FoundationStringTable, TextsWithTheSameBeginningKeepTheirOwnIds) {
  const std::string long_a(300, 'a');
  const std::string texts[] = {"abcdefgh",    "abcdefghi",        "abcdefghj",   "abcdefghijklmnopq",
                               "abcdefghijklmnopr", "a",           std::string("a\0", 2), std::string("a\0\0", 3),
                               long_a,         long_a + "b",        long_a.substr(0, 255), long_a.substr(0, 256)};
  for (bool case_sensitive : {false, true}) {
    TStringTable table(case_sensitive);
    std::vector<int> ids;
    for (const std::string& t : texts) ids.push_back(table.FindOrAdd(t));
    for (std::size_t i = 0; i < std::size(texts); ++i) {
      SCOPED_TRACE(texts[i].substr(0, 20) + " of " + std::to_string(texts[i].size()) + " bytes");
      EXPECT_EQ(ids[i], static_cast<int>(i) + 1);
      EXPECT_EQ(table.Find(texts[i]), ids[i]);
      std::string upper = texts[i];
      for (char& c : upper) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
      EXPECT_EQ(table.Find(upper), case_sensitive ? -1 : ids[i]);
      // The tokenizer's way in: hash and folded head carried.
      if (!case_sensitive) {
        EXPECT_EQ(table.FindOrAddFolded(upper, TStringTable::HashTextOf(upper, true), TStringTable::FoldedHead(upper)),
                  ids[i]);
      }
    }
  }
}

// Two texts of one length and one beginning whose hashes agree in the bits
// a slot keeps and in the bits that choose a fresh table's first slot: the
// table must still compare the rest of the texts. Searched for among
// numbered names (a few hundred thousand give such a pair).
TEST_F(FoundationStringTable, TextsWhoseHashesCollideKeepTheirOwnIds) {
  for (bool case_sensitive : {false, true}) {
    std::unordered_map<std::uint64_t, std::string> seen;
    std::string a, b;
    for (int i = 0; i < (1 << 20) && a.empty(); ++i) {
      std::string text = "abcdefgh" + std::to_string(i);
      const std::uint64_t h = TStringTable::HashTextOf(text, !case_sensitive);
      const std::uint64_t bits = (h >> 40) << 20 | (h & 1023) << 4 | text.size();
      const auto [at, added] = seen.emplace(bits, text);
      if (!added) {
        a = at->second;
        b = std::move(text);
      }
    }
    ASSERT_FALSE(a.empty());
    SCOPED_TRACE(a + " and " + b);
    TStringTable table(case_sensitive);
    const int id = table.FindOrAdd(a);
    EXPECT_EQ(table.Find(b), -1);
    if (case_sensitive) {
      EXPECT_EQ(table.FindOrAdd(b), id + 1);
    } else {
      // b's first slot holds a with b's head and key.
      EXPECT_EQ(table.FindOrAddFolded(b, TStringTable::HashTextOf(b, true), TStringTable::FoldedHead(b)), id + 1);
    }
    EXPECT_EQ(table.Find(a), id);
    EXPECT_EQ(table.TextOf(id + 1), b);
  }
}

// A rewind forgets the texts added after the mark, whether the table grew
// since or not, and numbers new texts as the table did at the mark.
TEST_F(FoundationStringTable, RewindForgetsLaterTextsWithOrWithoutGrowth) {
  for (int later : {3, 5000}) {
    SCOPED_TRACE(std::to_string(later) + " texts after the mark");
    TStringTable table(false);
    for (int i = 0; i < 100; ++i) table.FindOrAdd("Kept" + std::to_string(i));
    const TStringTable::TMark mark = table.Mark();
    for (int i = 0; i < later; ++i) table.FindOrAdd("LaterName" + std::to_string(i));
    table.RewindTo(mark);
    EXPECT_EQ(table.Count(), 101);
    EXPECT_EQ(table.Find("laterName0"), -1);
    EXPECT_EQ(table.Find("LaterName" + std::to_string(later - 1)), -1);
    EXPECT_EQ(table.Find("KEPT99"), 100);
    EXPECT_EQ(table.FindOrAdd("LaterName1"), 101);
    EXPECT_EQ(table.TextOf(101), "LaterName1");
  }
}


// The carried-hash lookup of the identifier table reads the table's slots
// and records without asking the table: after growth (slots, records and
// texts moved), a rewind and a reset it must still find what the table
// holds, and nothing it forgot. Names of 9 to 16 bytes compare past the head.
TEST_F(FoundationStringTable, CarriedLookupFollowsTheIdentifierTableThroughGrowthRewindAndReset) {
  const auto carried = [](const std::string& text) {
    return InternString(text, HashIdentifier(text), TStringTable::FoldedHead(text));
  };
  const auto name = [](const char* stem, int i) { return stem + std::to_string(i); };
  for (const char* stem : {"N", "LongerName", "Rewound"}) {
    SCOPED_TRACE(stem);
    ResetStringTable();
    std::vector<int> ids;
    for (int i = 0; i < 3000; ++i) ids.push_back(carried(name(stem, i)));
    for (int i = 0; i < 3000; i += 7) {
      std::string upper = name(stem, i);
      for (char& c : upper) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
      ASSERT_EQ(carried(upper), ids[static_cast<std::size_t>(i)]);
      ASSERT_EQ(FindStringId(upper), ids[static_cast<std::size_t>(i)]);
    }
    const TStringTable::TMark mark = MarkStringTable();
    for (int i = 0; i < 5000; ++i) carried(name("LaterText", i));  // grows the table
    RewindStringTable(mark);
    EXPECT_EQ(FindStringId("LaterText1"), -1);
    EXPECT_EQ(carried(name(stem, 2999)), ids.back());
    const int next = StringTableCount();
    EXPECT_EQ(carried("LaterText1"), next);  // numbered anew
  }
  ResetStringTable();
  EXPECT_EQ(carried("Rewound1"), 1);
  EXPECT_EQ(carried("REWOUND1"), 1);
  EXPECT_EQ(StringOfId(1), "Rewound1");
}

}  // namespace
}  // namespace foundation
