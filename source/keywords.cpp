#include "source/keywords.h"

#include <array>
#include <cstdint>
#include <cstring>

#include "options/compiler_targets.h"

namespace source {
namespace {

constexpr int kNever = 9;

// One word: its code, the first language level that reserves it and the first
// that knows it as a directive word (kNever: not at all).
struct WordRow {
  std::string_view word;
  int code;
  int reserved_from;
  int directive_from;
};

// Levels: 0 Borland Pascal 7, 1 Delphi 1, 2 Delphi 2 to 7, 3 Delphi 8/2005 on.
constexpr WordRow kWords[] = {
    {"absolute", kw::kAbsolute, kNever, 0},   {"abstract", kw::kAbstract, kNever, 1},
    {"align", kw::kAlign, kNever, 3},         {"and", kw::kAnd, 0, kNever},
    {"array", kw::kArray, 0, kNever},         {"as", kw::kAs, 1, kNever},
    {"asm", kw::kAsm, 0, kNever},             {"assembler", kw::kAssembler, kNever, 0},
    {"automated", kw::kAutomated, kNever, 2}, {"begin", kw::kBegin, 0, kNever},
    {"case", kw::kCase, 0, kNever},           {"cdecl", kw::kCdecl, kNever, 1},
    {"class", kw::kClass, 1, kNever},         {"const", kw::kConst, 0, kNever},
    {"constructor", kw::kConstructor, 0, kNever}, {"contains", kw::kContains, kNever, 2},
    {"default", kw::kDefault, kNever, 1},     {"delayed", kw::kDelayed, kNever, 3},
    {"deprecated", kw::kDeprecated, kNever, 2}, {"destructor", kw::kDestructor, 0, kNever},
    {"dispid", kw::kDispid, kNever, 2},       {"dispinterface", kw::kDispinterface, 2, kNever},
    {"div", kw::kDiv, 0, kNever},             {"do", kw::kDo, 0, kNever},
    {"downto", kw::kDownto, 0, kNever},       {"dynamic", kw::kDynamic, kNever, 1},
    {"else", kw::kElse, 0, kNever},           {"end", kw::kEnd, 0, kNever},
    {"except", kw::kExcept, 1, kNever},       {"experimental", kw::kExperimental, kNever, 3},
    {"export", kw::kExport, kNever, 0},       {"exports", kw::kExports, 0, kNever},
    {"external", kw::kExternal, kNever, 0},   {"far", kw::kFar, kNever, 0},
    {"file", kw::kFile, 0, kNever},           {"final", kw::kFinal, kNever, 3},
    {"finalization", kw::kFinalization, 2, kNever}, {"finally", kw::kFinally, 1, kNever},
    {"for", kw::kFor, 0, kNever},             {"forward", kw::kForward, kNever, 0},
    {"function", kw::kFunction, 0, kNever},   {"goto", kw::kGoto, 0, kNever},
    {"if", kw::kIf, 0, kNever},               {"implementation", kw::kImplementation, 0, kNever},
    {"implements", kw::kImplements, kNever, 2}, {"in", kw::kIn, 0, kNever},
    {"index", kw::kIndex, kNever, 0},         {"inherited", kw::kInherited, 0, kNever},
    {"initialization", kw::kInitialization, 1, kNever}, {"inline", kw::kInline, 0, 3},
    {"interface", kw::kInterface, 0, kNever}, {"is", kw::kIs, 1, kNever},
    {"label", kw::kLabel, 0, kNever},         {"library", kw::kLibrary, 0, 2},
    {"local", kw::kLocal, kNever, 2},         {"message", kw::kMessage, kNever, 1},
    {"mod", kw::kMod, 0, kNever},             {"name", kw::kName, kNever, 0},
    {"near", kw::kNear, kNever, 0},           {"nil", kw::kNil, 0, kNever},
    {"nodefault", kw::kNodefault, kNever, 1}, {"not", kw::kNot, 0, kNever},
    {"object", kw::kObject, 0, kNever},       {"of", kw::kOf, 0, kNever},
    {"on", kw::kOn, kNever, 1},               {"operator", kw::kOperator, kNever, 3},
    {"or", kw::kOr, 0, kNever},               {"out", kw::kOut, kNever, 2},
    {"overload", kw::kOverload, kNever, 2},   {"override", kw::kOverride, kNever, 1},
    {"package", kw::kPackage, kNever, 2},     {"packed", kw::kPacked, 0, kNever},
    {"pascal", kw::kPascal, kNever, 1},       {"platform", kw::kPlatform, kNever, 2},
    {"procedure", kw::kProcedure, 0, kNever}, {"program", kw::kProgram, 0, kNever},
    {"property", kw::kProperty, 1, kNever},   {"private", kw::kPrivate, kNever, 0},
    {"protected", kw::kProtected, kNever, 1}, {"public", kw::kPublic, kNever, 0},
    {"published", kw::kPublished, kNever, 1}, {"raise", kw::kRaise, 1, kNever},
    {"read", kw::kRead, kNever, 1},           {"readonly", kw::kReadonly, kNever, 2},
    {"record", kw::kRecord, 0, kNever},       {"register", kw::kRegister, kNever, 1},
    {"reintroduce", kw::kReintroduce, kNever, 2}, {"repeat", kw::kRepeat, 0, kNever},
    {"requires", kw::kRequires, kNever, 2},   {"resident", kw::kResident, kNever, 0},
    {"resourcestring", kw::kResourcestring, 2, kNever}, {"safecall", kw::kSafecall, kNever, 2},
    {"sealed", kw::kSealed, kNever, 3},       {"set", kw::kSet, 0, kNever},
    {"shl", kw::kShl, 0, kNever},             {"shr", kw::kShr, 0, kNever},
    {"static", kw::kStatic, kNever, 3},       {"stored", kw::kStored, kNever, 1},
    {"stdcall", kw::kStdcall, kNever, 2},     {"strict", kw::kStrict, kNever, 3},
    {"string", kw::kString, 0, kNever},       {"then", kw::kThen, 0, kNever},
    {"threadvar", kw::kThreadvar, 2, kNever}, {"to", kw::kTo, 0, kNever},
    {"try", kw::kTry, 1, kNever},             {"type", kw::kType, 0, kNever},
    {"unit", kw::kUnit, 0, kNever},           {"unsafe", kw::kUnsafe, kNever, 3},
    {"until", kw::kUntil, 0, kNever},         {"uses", kw::kUses, 0, kNever},
    {"var", kw::kVar, 0, kNever},             {"varargs", kw::kVarargs, kNever, 2},
    {"virtual", kw::kVirtual, kNever, 0},     {"while", kw::kWhile, 0, kNever},
    {"with", kw::kWith, 0, kNever},           {"write", kw::kWrite, kNever, 1},
    {"writeonly", kw::kWriteonly, kNever, 2}, {"xor", kw::kXor, 0, kNever},
    {"at", kw::kAt, kNever, 1},               {"helper", kw::kHelper, kNever, 3},
    {"reference", kw::kReference, kNever, 3}, {"winapi", kw::kWinapi, kNever, 3},
    {"interrupt", kw::kInterrupt, kNever, 0},
};

constexpr std::size_t kMaxWordLength = 16;
constexpr std::size_t kSlots = 512;  // power of two, well above the word count

constexpr uint32_t HashWord(const char* s, std::size_t n) {
  uint32_t h = 2166136261u;
  for (std::size_t i = 0; i < n; ++i) h = (h ^ static_cast<unsigned char>(s[i])) * 16777619u;
  return h;
}

// The words of one language level in an open-addressing table.
struct LevelTable {
  struct Slot {
    const WordRow* row = nullptr;
    bool reserved = false;
    bool directive = false;
  };
  std::array<Slot, kSlots> slots{};
  std::array<bool, kw::kMaxCode + 1> real_keyword{};
  std::array<bool, kw::kMaxCode + 1> directive_code{};

  explicit LevelTable(int level) {
    for (const WordRow& row : kWords) {
      bool reserved = level >= row.reserved_from;
      bool directive = level >= row.directive_from;
      if (!reserved && !directive) continue;
      uint32_t h = HashWord(row.word.data(), row.word.size()) & (kSlots - 1);
      while (slots[h].row) h = (h + 1) & (kSlots - 1);
      slots[h] = Slot{&row, reserved, directive};
      real_keyword[static_cast<std::size_t>(row.code)] = reserved;
      directive_code[static_cast<std::size_t>(row.code)] = directive;
    }
    for (int code : {kw::kAs, kw::kIn, kw::kIs, kw::kOn})
      real_keyword[static_cast<std::size_t>(code)] = false;
  }

  const Slot* Find(std::string_view text) const {
    if (text.empty() || text.size() > kMaxWordLength) return nullptr;
    char buf[kMaxWordLength];
    for (std::size_t i = 0; i < text.size(); ++i) {
      char c = text[i];
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
      else if (c < 'a' || c > 'z') return nullptr;  // every word is plain letters
      buf[i] = c;
    }
    uint32_t h = HashWord(buf, text.size()) & (kSlots - 1);
    while (slots[h].row) {
      const WordRow* r = slots[h].row;
      if (r->word.size() == text.size() && std::memcmp(r->word.data(), buf, text.size()) == 0)
        return &slots[h];
      h = (h + 1) & (kSlots - 1);
    }
    return nullptr;
  }
};

const LevelTable& TableOfLevel(TLanguageLevel level) {
  static const LevelTable tables[] = {LevelTable(0), LevelTable(1), LevelTable(2), LevelTable(3)};
  return tables[static_cast<int>(level)];
}

const LevelTable* g_current = nullptr;
int g_current_target = options::kDefaultCompilerTarget;

const LevelTable& Current() {
  if (!g_current) g_current = &TableOfLevel(LanguageLevelOfTarget(g_current_target));
  return *g_current;
}

}  // namespace

TLanguageLevel LanguageLevelOfTarget(int target) {
  if (target <= 0) return TLanguageLevel::kBorlandPascal7;
  if (target == 1) return TLanguageLevel::kDelphi1;
  if (target <= 7) return TLanguageLevel::kDelphi2To7;
  return TLanguageLevel::kModern;
}

void PrepareSpecialWords(int target) {
  g_current_target = target;
  g_current = &TableOfLevel(LanguageLevelOfTarget(target));
}

int CurrentSpecialWordsTarget() { return g_current_target; }

int Str2Keyword(std::string_view text) {
  const auto* slot = Current().Find(text);
  return slot ? slot->row->code : 0;
}

int Str2Directive(std::string_view text) {
  const auto* slot = Current().Find(text);
  return slot && slot->directive ? slot->row->code : 0;
}

bool IsKeyword(std::string_view word) {
  const auto* slot = Current().Find(word);
  return slot && slot->reserved;
}

bool IsDirective(std::string_view word) {
  const auto* slot = Current().Find(word);
  return slot && slot->directive;
}

bool IsRealKeyword(int code) {
  if (code <= 0 || code > kw::kMaxCode) return false;
  return Current().real_keyword[static_cast<std::size_t>(code)];
}

std::string_view KeywordText(int code) {
  for (const WordRow& row : kWords)
    if (row.code == code) return row.word;
  return {};
}

}  // namespace source
