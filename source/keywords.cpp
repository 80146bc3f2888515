/*
 * Answers which words are reserved or directive at a language level, from one word table that is
 * turned into lookup structures at compile time. A text is packed into two integers, a perfect
 * hash finds its row, and the row's code indexes the flags of the current level.
 * PrepareSpecialWords switches the level by repointing a few globals, which the inline lookups of
 * the header read as well. KeywordText and SpecialWordsOfTarget scan the word table directly and
 * do not depend on that state.
 */
#include "source/keywords.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <iterator>

#include "foundation/string_table.h"
#include "foundation/text_hash.h"
#include "options/compiler_targets.h"

namespace source {
namespace {

// The language levels in order, as the word table compares them.
constexpr int kBp7 = static_cast<int>(TLanguageLevel::kBorlandPascal7);
// The numbers follow the enum, 0 to 3, so a level knows a word when level >= from.
constexpr int kD1 = static_cast<int>(TLanguageLevel::kDelphi1);
constexpr int kD2 = static_cast<int>(TLanguageLevel::kDelphi2To7);
constexpr int kModern = static_cast<int>(TLanguageLevel::kModern);
// Being 4, it makes every such test false without a special case.
constexpr int kNever = kModern + 1;  // above every level

// One word: its code, the first language level that reserves it and the first
// that knows it as a directive word (kNever: not at all).
struct WordRow {
  std::string_view word;
  int code;
  int reserved_from;
  int directive_from;
};

// A word may be in both columns: library is reserved from level 0 and also a directive from level
// 2. Words must be lower-case letters, because lookups fold the text to lower case before
// comparing. The order of rows is free, but it sets the entry numbers in g_packed and the order of
// SpecialWordsOfTarget. A word listed twice would take the same slot under every seed, so the seed
// search would fail and the build with it.
constexpr WordRow kWords[] = {
    {"absolute", kw::kAbsolute, kNever, kBp7},             {"abstract", kw::kAbstract, kNever, kD1},
    {"align", kw::kAlign, kNever, kModern},                {"and", kw::kAnd, kBp7, kNever},
    {"array", kw::kArray, kBp7, kNever},                   {"as", kw::kAs, kD1, kNever},
    {"asm", kw::kAsm, kBp7, kNever},                       {"assembler", kw::kAssembler, kNever, kBp7},
    {"automated", kw::kAutomated, kNever, kD2},            {"begin", kw::kBegin, kBp7, kNever},
    {"case", kw::kCase, kBp7, kNever},                     {"cdecl", kw::kCdecl, kNever, kD1},
    {"class", kw::kClass, kD1, kNever},                    {"const", kw::kConst, kBp7, kNever},
    {"constructor", kw::kConstructor, kBp7, kNever},       {"contains", kw::kContains, kNever, kD2},
    {"default", kw::kDefault, kNever, kD1},                {"delayed", kw::kDelayed, kNever, kModern},
    {"deprecated", kw::kDeprecated, kNever, kD2},          {"destructor", kw::kDestructor, kBp7, kNever},
    {"dispid", kw::kDispid, kNever, kD2},                  {"dispinterface", kw::kDispinterface, kD2, kNever},
    {"div", kw::kDiv, kBp7, kNever},                       {"do", kw::kDo, kBp7, kNever},
    {"downto", kw::kDownto, kBp7, kNever},                 {"dynamic", kw::kDynamic, kNever, kD1},
    {"else", kw::kElse, kBp7, kNever},                     {"end", kw::kEnd, kBp7, kNever},
    {"except", kw::kExcept, kD1, kNever},                  {"experimental", kw::kExperimental, kNever, kModern},
    {"export", kw::kExport, kNever, kBp7},                 {"exports", kw::kExports, kBp7, kNever},
    {"external", kw::kExternal, kNever, kBp7},             {"far", kw::kFar, kNever, kBp7},
    {"file", kw::kFile, kBp7, kNever},                     {"final", kw::kFinal, kNever, kModern},
    {"finalization", kw::kFinalization, kD2, kNever},      {"finally", kw::kFinally, kD1, kNever},
    {"for", kw::kFor, kBp7, kNever},                       {"forward", kw::kForward, kNever, kBp7},
    {"function", kw::kFunction, kBp7, kNever},             {"goto", kw::kGoto, kBp7, kNever},
    {"if", kw::kIf, kBp7, kNever},                         {"implementation", kw::kImplementation, kBp7, kNever},
    {"implements", kw::kImplements, kNever, kD2},          {"in", kw::kIn, kBp7, kNever},
    {"index", kw::kIndex, kNever, kBp7},                   {"inherited", kw::kInherited, kBp7, kNever},
    {"initialization", kw::kInitialization, kD1, kNever},  {"inline", kw::kInline, kBp7, kModern},
    {"interface", kw::kInterface, kBp7, kNever},           {"is", kw::kIs, kD1, kNever},
    {"label", kw::kLabel, kBp7, kNever},                   {"library", kw::kLibrary, kBp7, kD2},
    {"local", kw::kLocal, kNever, kD2},                    {"message", kw::kMessage, kNever, kD1},
    {"mod", kw::kMod, kBp7, kNever},                       {"name", kw::kName, kNever, kBp7},
    {"near", kw::kNear, kNever, kBp7},                     {"nil", kw::kNil, kBp7, kNever},
    {"nodefault", kw::kNodefault, kNever, kD1},            {"not", kw::kNot, kBp7, kNever},
    {"object", kw::kObject, kBp7, kNever},                 {"of", kw::kOf, kBp7, kNever},
    {"on", kw::kOn, kNever, kD1},                          {"operator", kw::kOperator, kNever, kModern},
    {"or", kw::kOr, kBp7, kNever},                         {"out", kw::kOut, kNever, kD2},
    {"overload", kw::kOverload, kNever, kD2},              {"override", kw::kOverride, kNever, kD1},
    {"package", kw::kPackage, kNever, kD2},                {"packed", kw::kPacked, kBp7, kNever},
    {"pascal", kw::kPascal, kNever, kD1},                  {"platform", kw::kPlatform, kNever, kD2},
    {"procedure", kw::kProcedure, kBp7, kNever},           {"program", kw::kProgram, kBp7, kNever},
    {"property", kw::kProperty, kD1, kNever},              {"private", kw::kPrivate, kNever, kBp7},
    {"protected", kw::kProtected, kNever, kD1},            {"public", kw::kPublic, kNever, kBp7},
    {"published", kw::kPublished, kNever, kD1},            {"raise", kw::kRaise, kD1, kNever},
    {"read", kw::kRead, kNever, kD1},                      {"readonly", kw::kReadonly, kNever, kD2},
    {"record", kw::kRecord, kBp7, kNever},                 {"register", kw::kRegister, kNever, kD1},
    {"reintroduce", kw::kReintroduce, kNever, kD2},        {"repeat", kw::kRepeat, kBp7, kNever},
    {"requires", kw::kRequires, kNever, kD2},              {"resident", kw::kResident, kNever, kBp7},
    {"resourcestring", kw::kResourcestring, kD2, kNever},  {"safecall", kw::kSafecall, kNever, kD2},
    {"sealed", kw::kSealed, kNever, kModern},              {"set", kw::kSet, kBp7, kNever},
    {"shl", kw::kShl, kBp7, kNever},                       {"shr", kw::kShr, kBp7, kNever},
    {"static", kw::kStatic, kNever, kModern},              {"stored", kw::kStored, kNever, kD1},
    {"stdcall", kw::kStdcall, kNever, kD2},                {"strict", kw::kStrict, kNever, kModern},
    {"string", kw::kString, kBp7, kNever},                 {"then", kw::kThen, kBp7, kNever},
    {"threadvar", kw::kThreadvar, kD2, kNever},            {"to", kw::kTo, kBp7, kNever},
    {"try", kw::kTry, kD1, kNever},                        {"type", kw::kType, kBp7, kNever},
    {"unit", kw::kUnit, kBp7, kNever},                     {"unsafe", kw::kUnsafe, kNever, kModern},
    {"until", kw::kUntil, kBp7, kNever},                   {"uses", kw::kUses, kBp7, kNever},
    {"var", kw::kVar, kBp7, kNever},                       {"varargs", kw::kVarargs, kNever, kD2},
    {"virtual", kw::kVirtual, kNever, kBp7},               {"while", kw::kWhile, kBp7, kNever},
    {"with", kw::kWith, kBp7, kNever},                     {"write", kw::kWrite, kNever, kD1},
    {"writeonly", kw::kWriteonly, kNever, kD2},            {"xor", kw::kXor, kBp7, kNever},
    {"at", kw::kAt, kNever, kD1},                          {"helper", kw::kHelper, kNever, kModern},
    {"reference", kw::kReference, kNever, kModern},        {"winapi", kw::kWinapi, kNever, kModern},
    {"interrupt", kw::kInterrupt, kNever, kBp7},
};

constexpr std::size_t kWordCount = std::size(kWords);

// Every word fits in the two eight-byte words the identifier hash packs;
// identifiers outside these lengths are never looked up.
constexpr std::size_t kMinWordLength = 2, kMaxWordLength = 16;
// LoadShort and PackShort hold a word in two 64-bit integers, which is 16 bytes at most.
static_assert(kMaxWordLength <= foundation::TStringTable::kShortText);

// A word's letters packed as LoadShort packs them.
using Packed = foundation::text_hash_detail::TPackedShort;
using foundation::text_hash_detail::PackShort;

// A perfect hash: the seed is the first that gives every word its own slot,
// so a lookup reads one slot and compares once.
constexpr int kSlotBits = keywords_detail::kPackedSlotBits;
// 2048 slots for fewer than 255 words; the sparse table is what makes a seed without collisions
// easy to find.
constexpr std::size_t kSlots = std::size_t{1} << kSlotBits;

// Must stay the same computation as in PackedEntryIndex, which reads the table filled with these
// slots; a change to one alone makes lookups miss. The slot is the top 11 bits of the product,
// since the high bits of a multiplication depend on all the lower bits of its input.
constexpr std::size_t SlotOf(Packed p, std::size_t length, std::uint64_t seed) {
  const std::uint64_t mixed = p.lo ^ (p.hi * 0xC2B2AE3D27D4EB4FULL) ^ length;
  return static_cast<std::size_t>((mixed * seed) >> (64 - kSlotBits));
}

// Setting the lowest bit keeps the seed odd. An odd multiplier maps distinct 64-bit values to
// distinct products, and a seed is thereby never 0, which leaves 0 free to mean that none was
// found.
constexpr std::uint64_t SeedOf(int attempt) { return (static_cast<std::uint64_t>(attempt) * 0x9E3779B97F4A7C15ULL) | 1; }

// Tries seeds at compile time until no two words share a slot. Adding or changing a word can pick
// another seed, which needs no other edit because the table is built from kSeed too.
constexpr std::uint64_t kSeed = [] {
  for (int attempt = 1; attempt < 100000; ++attempt) {
    std::array<bool, kSlots> used{};
    bool distinct = true;
    for (const WordRow& row : kWords) {
      const std::size_t slot = SlotOf(PackShort(row.word), row.word.size(), SeedOf(attempt));
      // One collision rules the seed out, so the remaining words are not tried; used starts empty
      // again for the next attempt.
      if (used[slot]) {
        distinct = false;
        break;
      }
      used[slot] = true;
    }
    if (distinct) return SeedOf(attempt);
  }
  // Reached when every attempt collided; the assertion below then stops the build.
  return std::uint64_t{0};
}();
static_assert(kSeed != 0, "no perfect hash seed for the keyword table");

}  // namespace

namespace keywords_detail {
// The extern declaration in the header gives this constant external linkage; without it a
// constexpr variable would be local to this file and the inline lookups could not link to it.
constexpr TPackedTable g_packed = [] {
  TPackedTable t;
  t.seed = kSeed;
  for (std::size_t i = 0; i < kWordCount; ++i) {
    const WordRow& row = kWords[i];
    // A throw reached during constant evaluation is a compile error, so a word of bad length
    // cannot get into the table.
    if (row.word.size() < kMinWordLength || row.word.size() > kMaxWordLength) throw "word length out of range";
    const Packed packed = PackShort(row.word);
    // Entry i describes kWords[i], and FindPacked relies on the two sharing an index. The earlier
    // of the two levels is kept, since Str2KeywordPacked only asks whether the word is known in
    // either role: library gets min(0, 2) = 0.
    t.entries[i] = TPackedEntry{packed.lo, packed.hi, static_cast<std::uint8_t>(row.word.size()),
                                static_cast<std::uint8_t>(std::min(row.reserved_from, row.directive_from)),
                                static_cast<std::int16_t>(row.code)};
    // Stored plus one because 0 marks an empty slot: row 0 is stored as 1.
    t.entry_plus_one[SlotOf(packed, row.word.size(), kSeed)] = static_cast<std::uint8_t>(i + 1);
  }
  return t;
}();
}  // namespace keywords_detail

namespace {

// The limit of 254 also keeps an index plus one within the 8-bit slot value.
static_assert(kWordCount <= keywords_detail::kMaxPackedWords);
// The header repeats these bounds for its inline lookup; if the two differed, a word could be in
// the table and yet be refused by its length.
static_assert(kMinWordLength == keywords_detail::kMinPackedLength &&
              kMaxWordLength == keywords_detail::kMaxPackedLength);

// The row index of the word given packed (A-Z folded), -1 for any other
// text. Folding touches only A-Z, and every word is lower-case letters:
// equal packed values mean the same word.
int FindPackedIndex(std::uint64_t lo, std::uint64_t hi, std::size_t n) {
  const int at = keywords_detail::PackedEntryIndex(lo, hi, n);
  return at < 0 ? -1 : at;
}

// The pointer is into the static word table, so it stays valid for the whole run.
const WordRow* FindPacked(std::uint64_t lo, std::uint64_t hi, std::size_t n) {
  const int i = FindPackedIndex(lo, hi, n);
  return i < 0 ? nullptr : &kWords[i];
}

// The row of the word (letter case of A-Z ignored), nullptr for any other text.
const WordRow* FindWord(std::string_view text) {
  using foundation::text_hash_detail::FoldWord;
  const std::size_t n = text.size();
  // Tested before LoadShort, which is given only texts that fit its two integers. Empty text ends
  // here as well.
  if (n < kMinWordLength || n > kMaxWordLength) return nullptr;
  std::uint64_t lo, hi;
  foundation::text_hash_detail::LoadShort(text.data(), n, lo, hi);
  // Folding makes BEGIN, Begin and begin pack to the same integers, so one comparison serves every
  // spelling.
  return FindPacked(FoldWord(lo), FoldWord(hi), n);
}

// Relies on target numbers rising with the compiler's age order. The tests must stay in this
// sequence: Delphi 1 has to be picked out before the range test up to Delphi 7, which would
// otherwise take it in.
constexpr TLanguageLevel LevelOf(int target) {
  if (target <= options::kBorlandPascal7) return TLanguageLevel::kBorlandPascal7;
  if (target == options::kDelphi1) return TLanguageLevel::kDelphi1;
  if (target <= options::kDelphi7) return TLanguageLevel::kDelphi2To7;
  return TLanguageLevel::kModern;
}

// Which words one language level knows, by code.
struct LevelTable {
  // Indexed by keyword code, hence one more element than kMaxCode. Codes that no word uses, such
  // as 0 and 19, stay false.
  std::array<bool, kw::kMaxCode + 1> reserved{};
  std::array<bool, kw::kMaxCode + 1> directive{};
  std::array<bool, kw::kMaxCode + 1> real_keyword{};

  explicit constexpr LevelTable(TLanguageLevel language_level) {
    const int level = static_cast<int>(language_level);
    for (const WordRow& row : kWords) {
      const auto code = static_cast<std::size_t>(row.code);
      // At level 1, finalization (reserved from 2) gives 1 >= 2, so it is an ordinary identifier
      // there, while try (reserved from 1) is set.
      reserved[code] = level >= row.reserved_from;
      directive[code] = level >= row.directive_from;
      real_keyword[code] = reserved[code];
    }
    // These may name identifiers, so they are taken out of real_keyword only; reserved keeps its
    // value, and IsKeyword still accepts as, in and is from Delphi 1 on. This must come after the
    // loop, which would set the flags again.
    for (int code : {kw::kAs, kw::kIn, kw::kIs, kw::kOn})
      real_keyword[static_cast<std::size_t>(code)] = false;
  }

  // The code is not range checked: callers pass codes from kWords rows, which are within the
  // arrays.
  constexpr bool Knows(int code) const {
    return reserved[static_cast<std::size_t>(code)] || directive[static_cast<std::size_t>(code)];
  }
};

// Built at compile time: the default target's words hold before any
// PrepareSpecialWords, with no first-use test on each lookup.
constexpr LevelTable kLevelTables[] = {
    LevelTable(TLanguageLevel::kBorlandPascal7), LevelTable(TLanguageLevel::kDelphi1),
    LevelTable(TLanguageLevel::kDelphi2To7), LevelTable(TLanguageLevel::kModern)};

// The enum value is the index, so kLevelTables has to list the levels in the order of
// TLanguageLevel, and a new level needs a table at the matching place.
constexpr const LevelTable& TableOfLevel(TLanguageLevel level) { return kLevelTables[static_cast<int>(level)]; }

// constinit guarantees that the pointer is set before any code runs, so lookups made by the
// initializers of other globals find a valid table.
constinit const LevelTable* g_current = &TableOfLevel(LevelOf(options::kDefaultCompilerTarget));
int g_current_target = options::kDefaultCompilerTarget;

const LevelTable& Current() { return *g_current; }

}  // namespace

TLanguageLevel LanguageLevelOfTarget(int target) { return LevelOf(target); }

namespace keywords_detail {
constinit int g_current_level = static_cast<int>(LevelOf(options::kDefaultCompilerTarget));
// Points into the same table as g_current, so that the inline IsRealKeyword can read the flags
// without knowing LevelTable.
constinit const bool* g_real_keywords = TableOfLevel(LevelOf(options::kDefaultCompilerTarget)).real_keyword.data();
}

// All four globals must change together, or Str2Keyword, Str2KeywordPacked and IsRealKeyword would
// answer for different targets. g_current is set before its real_keyword array is taken. The
// writes are not synchronized, so no other thread may be doing lookups meanwhile. Targets of the
// same level share one table.
void PrepareSpecialWords(int target) {
  g_current_target = target;
  g_current = &TableOfLevel(LanguageLevelOfTarget(target));
  keywords_detail::g_current_level = static_cast<int>(LanguageLevelOfTarget(target));
  keywords_detail::g_real_keywords = g_current->real_keyword.data();
}

int CurrentSpecialWordsTarget() { return g_current_target; }

// Gives the same answer as Str2KeywordPacked, but from unpacked text of any length and through the
// level table instead of known_from.
int Str2Keyword(std::string_view text) {
  const WordRow* row = FindWord(text);
  return row && Current().Knows(row->code) ? row->code : 0;
}

// Tests the directive flag alone: for begin this gives 0 where Str2Keyword gives 10, while from
// Delphi 2 on library gives 56 from both.
int Str2Directive(std::string_view text) {
  const WordRow* row = FindWord(text);
  return row && Current().directive[static_cast<std::size_t>(row->code)] ? row->code : 0;
}

// Unlike IsRealKeyword, this holds for as, in and is where the level reserves them.
bool IsKeyword(std::string_view word) {
  const WordRow* row = FindWord(word);
  return row && Current().reserved[static_cast<std::size_t>(row->code)];
}

bool IsDirective(std::string_view word) {
  const WordRow* row = FindWord(word);
  return row && Current().directive[static_cast<std::size_t>(row->code)];
}

// A linear scan, as the hash works from words and not from codes. The view is of a string literal
// and never expires.
std::string_view KeywordText(int code) {
  for (const WordRow& row : kWords)
    if (row.code == code) return row.word;
  return {};
}

// Works from the target given, not from g_current, so it neither needs PrepareSpecialWords nor
// disturbs it. A word known in both roles is listed once, since each row is tested once.
std::vector<std::string_view> SpecialWordsOfTarget(int target) {
  const int level = static_cast<int>(LanguageLevelOfTarget(target));
  std::vector<std::string_view> words;
  for (const WordRow& row : kWords)
    if (level >= row.reserved_from || level >= row.directive_from) words.push_back(row.word);
  return words;
}

}  // namespace source
