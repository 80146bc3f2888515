// Keyword tables per language level. Reserved words and directive words share
// one numbering (the codes the parser tests are fixed). PrepareSpecialWords
// chooses the words of a compiler target for the run; until it is called the
// default target's words are used. Written only by the parsing thread.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace source {

// Keyword codes the parser and the tokenizer use by name.
namespace kw {
inline constexpr int kNoKeyword = 0;  // an identifier that is no keyword
inline constexpr int kAbsolute = 1, kAbstract = 2, kAlign = 3, kAnd = 4, kArray = 5, kAs = 6,
                     kAsm = 7, kAssembler = 8, kAutomated = 9, kBegin = 10, kCase = 11,
                     kCdecl = 12, kClass = 13, kConst = 14, kConstructor = 15, kContains = 16,
                     kDefault = 17, kDelayed = 18, kDeprecated = 20, kDestructor = 21,
                     kDispid = 22, kDispinterface = 23, kDiv = 24, kDo = 25, kDownto = 26,
                     kDynamic = 27, kElse = 28, kEnd = 29, kExcept = 30, kExperimental = 31,
                     kExport = 32, kExports = 33, kExternal = 34, kFar = 35, kFile = 36,
                     kFinal = 37, kFinalization = 38, kFinally = 39, kFor = 40, kForward = 41,
                     kFunction = 42, kGoto = 43, kIf = 44, kImplementation = 45,
                     kImplements = 46, kIn = 47, kIndex = 48, kInherited = 49,
                     kInitialization = 50, kInline = 51, kInterface = 52, kIs = 53, kLabel = 55,
                     kLibrary = 56, kLocal = 57, kMessage = 58, kMod = 59, kName = 60,
                     kNear = 61, kNil = 62, kNodefault = 64, kNot = 65, kObject = 66, kOf = 67,
                     kOn = 68, kOperator = 69, kOr = 70, kOut = 71, kOverload = 72,
                     kOverride = 73, kPackage = 74, kPacked = 75, kPascal = 76, kPlatform = 77,
                     kProcedure = 78, kProgram = 79, kProperty = 80, kPrivate = 81,
                     kProtected = 82, kPublic = 83, kPublished = 84, kRaise = 85, kRead = 86,
                     kReadonly = 87, kRecord = 88, kRegister = 89, kReintroduce = 90,
                     kRepeat = 91, kRequires = 92, kResident = 93, kResourcestring = 95,
                     kSafecall = 96, kSealed = 97, kSet = 98, kShl = 99, kShr = 100,
                     kStatic = 101, kStored = 102, kStdcall = 103, kStrict = 104,
                     kString = 105, kThen = 106, kThreadvar = 108, kTo = 109, kTry = 110,
                     kType = 111, kUnit = 112, kUnsafe = 113, kUntil = 114, kUses = 115,
                     kVar = 116, kVarargs = 117, kVirtual = 118, kWhile = 119, kWith = 120,
                     kWrite = 122, kWriteonly = 123, kXor = 124, kAt = 125, kHelper = 126,
                     kReference = 127, kWinapi = 128, kInterrupt = 129;
inline constexpr int kMaxCode = 129;
}  // namespace kw

// Language levels: the reserved and directive words a compiler accepts, in
// order (a word known at one level is known at the later ones); kModern is
// Delphi 8 (.NET) and every compiler after it.
enum class TLanguageLevel { kBorlandPascal7, kDelphi1, kDelphi2To7, kModern };
TLanguageLevel LanguageLevelOfTarget(int target);

// Chooses the keyword recogniser and directive words of the target.
void PrepareSpecialWords(int target);
int CurrentSpecialWordsTarget();

// Code of a reserved or directive word of the current target (letter case
// ignored); 0 for any other word.
int Str2Keyword(std::string_view text);
namespace keywords_detail {
// The packed lookup's table, made at compile time: a perfect hash of a
// word's packed letters and length picks its slot, which names its entry.
inline constexpr int kPackedSlotBits = 11;
inline constexpr std::size_t kMaxPackedWords = 254;
inline constexpr std::size_t kMinPackedLength = 2, kMaxPackedLength = 16;
struct TPackedEntry {
  std::uint64_t lo = 0, hi = 0;  // the word's letters packed
  std::uint8_t length = 0;
  std::uint8_t known_from = 0;   // the first language level that knows it
  std::int16_t code = 0;
};
struct TPackedTable {
  std::uint64_t seed = 0;
  std::array<std::uint8_t, std::size_t{1} << kPackedSlotBits> entry_plus_one{};  // 0: no word
  std::array<TPackedEntry, kMaxPackedWords> entries{};
};
extern const TPackedTable g_packed;
extern int g_current_level;  // of the current target

// The entry index of the word given packed, -1 for any other text.
inline int PackedEntryIndex(std::uint64_t lo, std::uint64_t hi, std::size_t n) {
  if (n < kMinPackedLength || n > kMaxPackedLength) return -1;
  const std::uint64_t mixed = lo ^ (hi * 0xC2B2AE3D27D4EB4FULL) ^ n;
  const std::uint8_t at = g_packed.entry_plus_one[(mixed * g_packed.seed) >> (64 - kPackedSlotBits)];
  if (at == 0) return -1;
  const TPackedEntry& e = g_packed.entries[at - 1u];
  if (e.lo != lo || e.hi != hi || e.length != n) return -1;
  return at - 1;
}
}  // namespace keywords_detail

// The same for a text of n (at most 16) bytes packed in two little-endian
// words with A-Z folded, as the tokenizer packs identifiers for their hash.
// Inline: the tokenizer looks up every identifier.
inline int Str2KeywordPacked(std::uint64_t lo, std::uint64_t hi, std::size_t n) {
  const int at = keywords_detail::PackedEntryIndex(lo, hi, n);
  if (at < 0) return 0;
  const keywords_detail::TPackedEntry& e = keywords_detail::g_packed.entries[static_cast<std::size_t>(at)];
  return keywords_detail::g_current_level >= e.known_from ? e.code : 0;
}
// Code of a directive word of the current target, 0 when the word is none.
int Str2Directive(std::string_view text);
// True when the current target reserves the word.
bool IsKeyword(std::string_view word);
// True when the word is a directive word of the current target.
bool IsDirective(std::string_view word);
namespace keywords_detail {
extern const bool* g_real_keywords;  // by code, of the current target
}
// True only for the current target's reserved words, except as, in, is and on,
// which may name identifiers; never for directive words or code 0. Inline:
// the parser asks for every keyword it takes.
inline bool IsRealKeyword(int code) {
  return code > 0 && code <= kw::kMaxCode && keywords_detail::g_real_keywords[code];
}
// The word of a code ("" for an unknown code), lower case.
std::string_view KeywordText(int code);
// The reserved and directive words of a target, lower case, for showing
// source (the editor highlights them). Reads only the fixed tables, so any
// thread may call it while a parse runs.
std::vector<std::string_view> SpecialWordsOfTarget(int target);

}  // namespace source
