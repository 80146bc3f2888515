#include "tools/body_scan.h"

#include <algorithm>
#include <array>
#include <cstddef>

namespace tools {
namespace {

enum class TTokenKind { kWord, kSymbol, kString, kNumber };

// Token texts are views of the scanned text, so a token costs no
// allocation; words compare by SameWord (Pascal ignores letter case).
struct TToken {
  TTokenKind kind;
  std::string_view text;
  std::string_view raw;   // as written, without a leading "&", "$" or "#"
  std::int32_t line;
  bool escaped;   // "&begin" is an identifier
  bool after_at;  // "@@end" in asm is a label
};

// ASCII classes as the C locale has them: one lookup instead of a libc call
// per byte.
constexpr std::uint8_t kWordClass = 1, kSpaceClass = 2;
constexpr std::array<std::uint8_t, 256> kClasses = [] {
  std::array<std::uint8_t, 256> t{};
  for (int c = 0; c < 256; ++c) {
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_') t[c] |= kWordClass;
    if (c == ' ' || (c >= '\t' && c <= '\r')) t[c] |= kSpaceClass;
  }
  return t;
}();

bool IsWordChar(char c) { return kClasses[static_cast<unsigned char>(c)] & kWordClass; }
bool IsSpace(char c) { return kClasses[static_cast<unsigned char>(c)] & kSpaceClass; }

// text equals the lower-case word, ignoring the letter case of A-Z. Inline:
// most compares fail on the length.
bool SameWord(std::string_view text, std::string_view word) {
  if (text.size() != word.size()) return false;
  for (std::size_t k = 0; k < text.size(); ++k) {
    char c = text[k];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + ('a' - 'A'));
    if (c != word[k]) return false;
  }
  return true;
}

// Splits the text into words, numbers, strings and symbols; comments go.
class TTokenScan {
 public:
  explicit TTokenScan(std::string_view text) : s_(text) {}

  std::vector<TToken> Run() {
    std::vector<TToken> out;
    out.reserve(s_.size() / 6);  // about one token per six bytes of code
    while (pos_ < s_.size()) {
      const char c = s_[pos_];
      const char d = pos_ + 1 < s_.size() ? s_[pos_ + 1] : '\0';
      if (c == '\n') {
        ++line_;
        ++pos_;
      } else if (IsSpace(c)) {
        ++pos_;
      } else if (c == '{') {
        SkipUntil("}", 1);
      } else if (c == '(' && d == '*') {
        SkipUntil("*)", 2);
      } else if (c == '/' && d == '/') {
        while (pos_ < s_.size() && s_[pos_] != '\n') ++pos_;
      } else if (c == '\'' || c == '"') {
        // "..." only occurs in asm; neither kind of string spans lines.
        const std::size_t end = s_.find_first_of(c == '\'' ? "'\n" : "\"\n", pos_ + 1);
        pos_ = end == std::string_view::npos ? s_.size() : (s_[end] == '\n' ? end : end + 1);
        Add(out, TTokenKind::kString, "'");
      } else if (IsWordChar(c) || (c == '&' && IsWordChar(d)) || c == '$' || c == '#') {
        Word(out);
      } else {
        Symbol(out);
      }
    }
    return out;
  }

 private:
  void SkipUntil(std::string_view close, std::size_t open_length) {
    const std::size_t end = s_.find(close, pos_ + open_length);
    const std::size_t stop = end == std::string_view::npos ? s_.size() : end + close.size();
    line_ += static_cast<std::int32_t>(std::count(s_.begin() + pos_, s_.begin() + stop, '\n'));
    pos_ = stop;
  }
  void Word(std::vector<TToken>& out) {
    const char first = s_[pos_];
    const bool escaped = first == '&';
    const bool number = first == '$' || first == '#' || (first >= '0' && first <= '9');
    const bool after_at = pos_ > 0 && s_[pos_ - 1] == '@';
    std::size_t from = escaped || first == '$' || first == '#' ? pos_ + 1 : pos_;
    std::size_t to = from;
    while (to < s_.size() && IsWordChar(s_[to])) ++to;
    pos_ = to == pos_ ? pos_ + 1 : to;
    Add(out, number ? TTokenKind::kNumber : TTokenKind::kWord, s_.substr(from, to - from));
    out.back().raw = s_.substr(from, to - from);
    out.back().escaped = escaped;
    out.back().after_at = after_at;
  }
  void Symbol(std::vector<TToken>& out) {
    // The pairs ":=", "<=", ">=", "<>" and "..".
    const char c = s_[pos_];
    const char d = pos_ + 1 < s_.size() ? s_[pos_ + 1] : '\0';
    const bool pair =
        (d == '=' && (c == ':' || c == '<' || c == '>')) || (c == '<' && d == '>') || (c == '.' && d == '.');
    const std::size_t length = pair ? 2 : 1;
    Add(out, TTokenKind::kSymbol, s_.substr(pos_, length));
    pos_ += length;
  }
  void Add(std::vector<TToken>& out, TTokenKind kind, std::string_view text) {
    out.push_back(TToken{kind, text, {}, line_, false, false});
  }

  std::string_view s_;
  std::size_t pos_ = 0;
  std::int32_t line_ = 0;
};

enum class TFrameKind {
  kRoutine,  // a heading seen, its declarations being read
  kBlock,    // begin/try/case ... end in statements
  kAsm,      // asm ... end: no nesting inside
  kType,     // record/class/object/interface ... end: declarations inside
};

struct TFrame {
  TFrameKind kind;
  bool is_body = false;     // the block that is a routine's body
  std::size_t routine = 0;  // kRoutine: index into the open routines
};

// Walks the tokens keeping a stack of open frames.
class TBodyScan {
 public:
  explicit TBodyScan(std::vector<TToken> tokens) : t_(std::move(tokens)) {}

  std::vector<TScannedBody> Run() {
    for (i_ = 0; i_ < t_.size(); ++i_) {
      if (!Step()) break;
    }
    for (const TFrame& f : stack_)
      if (f.kind == TFrameKind::kRoutine && open_[f.routine].begin_line >= 0) found_.push_back(open_[f.routine]);
    std::stable_sort(found_.begin(), found_.end(),
                     [](const TScannedBody& a, const TScannedBody& b) { return a.begin_line < b.begin_line; });
    return std::move(found_);
  }

 private:
  bool IsWord(std::size_t i, std::string_view w) const {
    return i < t_.size() && t_[i].kind == TTokenKind::kWord && !t_[i].escaped && SameWord(t_[i].text, w);
  }
  bool IsSymbol(std::size_t i, std::string_view s) const {
    return i < t_.size() && t_[i].kind == TTokenKind::kSymbol && SameWord(t_[i].text, s);
  }
  bool PrevIs(std::string_view s) const { return i_ > 0 && (IsSymbol(i_ - 1, s) || IsWord(i_ - 1, s)); }
  // The index of the token closing the bracket opened at i (or the end).
  std::size_t MatchingClose(std::size_t i) const {
    int depth = 0;
    for (; i < t_.size(); ++i) {
      if (IsSymbol(i, "(") || IsSymbol(i, "[")) ++depth;
      if ((IsSymbol(i, ")") || IsSymbol(i, "]")) && --depth == 0) return i;
    }
    return t_.size();
  }

  // One token; false after the module's final "end.".
  bool Step() {
    const TToken& tok = t_[i_];
    if (!stack_.empty() && stack_.back().kind == TFrameKind::kAsm) {
      if (IsWord(i_, "end") && !tok.after_at) Close();
      return true;
    }
    // A word after a dot is a member name, never a keyword.
    if (tok.kind != TTokenKind::kWord || tok.escaped || PrevIs(".")) return true;
    if (SameWord(tok.text, "end")) {
      if (stack_.empty()) return !IsSymbol(i_ + 1, ".");
      Close();
      return !(stack_.empty() && IsSymbol(i_ + 1, "."));
    }
    if (OpensType()) {
      stack_.push_back({TFrameKind::kType});
      return true;
    }
    const TFrameKind* top = stack_.empty() ? nullptr : &stack_.back().kind;
    if (top && *top == TFrameKind::kType) return true;  // method headings and variant parts have no end
    if (top && *top == TFrameKind::kRoutine) {
      RoutineDeclarations();
    } else if (SameWord(tok.text, "begin") || SameWord(tok.text, "try") || SameWord(tok.text, "case")) {
      stack_.push_back({TFrameKind::kBlock});
    } else if (SameWord(tok.text, "asm")) {
      stack_.push_back({TFrameKind::kAsm});
    } else if (!top) {
      ModuleLevel();
    }
    // In statements a routine keyword starts an anonymous method: its
    // begin ... end nests like any block.
    return true;
  }

  void ModuleLevel() {
    const std::string_view w = t_[i_].text;
    if (SameWord(w, "interface") && !PrevIs("=")) in_interface_ = true;  // not "IFoo = interface;"
    if (SameWord(w, "implementation")) in_interface_ = false;
    if (!in_interface_ && IsHeading()) OpenRoutine();
  }

  void RoutineDeclarations() {
    const std::string_view w = t_[i_].text;
    if (SameWord(w, "begin") || SameWord(w, "asm")) {
      TScannedBody& r = open_[stack_.back().routine];
      r.begin_line = t_[i_].line;
      r.is_asm = SameWord(w, "asm");
      stack_.push_back({SameWord(w, "asm") ? TFrameKind::kAsm : TFrameKind::kBlock, true});
    } else if ((SameWord(w, "forward") || SameWord(w, "external")) && PrevIs(";") && !IsSymbol(i_ + 1, ":") &&
               !IsSymbol(i_ + 1, ",") && !IsSymbol(i_ + 1, "=")) {
      // A forward or external heading has no body of its own.
      stack_.pop_back();
      while (i_ + 1 < t_.size() && !IsSymbol(i_ + 1, ";")) ++i_;
    } else if (IsHeading()) {
      OpenRoutine();
    }
  }

  // "procedure Name", "operator +" (FPC); not a procedural type
  // ("procedure(", "procedure of object", "function: T").
  bool IsHeading() const {
    const std::string_view w = t_[i_].text;
    if (!SameWord(w, "procedure") && !SameWord(w, "function") && !SameWord(w, "constructor") &&
        !SameWord(w, "destructor") && !SameWord(w, "operator"))
      return false;
    if (i_ + 1 >= t_.size()) return false;
    const TToken& next = t_[i_ + 1];
    if (next.kind == TTokenKind::kWord) return next.escaped || !SameWord(next.text, "of");
    if (!SameWord(w, "operator") || next.kind != TTokenKind::kSymbol) return false;
    return !SameWord(next.text, ":") && !SameWord(next.text, ",") && !SameWord(next.text, ";") &&
           !SameWord(next.text, ")") && !SameWord(next.text, "(");
  }

  // Reads the heading up to its first semicolon outside brackets.
  void OpenRoutine() {
    TScannedBody r{"", t_[i_].line, -1, -1, false};
    std::size_t i = i_ + 1;
    if (i < t_.size() && t_[i].kind == TTokenKind::kSymbol) r.name = std::string(t_[i++].text);  // FPC operator
    for (; i < t_.size(); ++i) {
      if (t_[i].kind == TTokenKind::kWord) {
        r.name += t_[i].raw;
      } else if (IsSymbol(i, ".")) {
        r.name += '.';
      } else if (IsSymbol(i, "<")) {
        for (int depth = 0; i < t_.size(); ++i) {
          if (IsSymbol(i, "<")) ++depth;
          if (IsSymbol(i, ">") && --depth == 0) break;
        }
      } else {
        break;
      }
    }
    for (; i < t_.size() && !IsSymbol(i, ";"); ++i)
      if (IsSymbol(i, "(") || IsSymbol(i, "[")) i = MatchingClose(i);
    i_ = i;
    open_.push_back(std::move(r));
    stack_.push_back({TFrameKind::kRoutine, false, open_.size() - 1});
  }

  // "record" (not a generic constraint "T: record>"), and "class",
  // "object", "interface" right after "=" or "packed" that are not forward
  // ("class;", "class(TBase);", "interface;") nor a class reference.
  bool OpensType() const {
    const std::string_view w = t_[i_].text;
    if (SameWord(w, "record")) return !IsSymbol(i_ + 1, ">") && !IsSymbol(i_ + 1, ",") && !IsSymbol(i_ + 1, ";");
    if (!SameWord(w, "class") && !SameWord(w, "object") && !SameWord(w, "interface") &&
        !SameWord(w, "dispinterface"))
      return false;
    if (!PrevIs("=") && !(!SameWord(w, "interface") && PrevIs("packed"))) return false;
    std::size_t next = i_ + 1;
    if (IsSymbol(next, "(")) next = MatchingClose(next) + 1;
    return !IsSymbol(next, ";") && !IsWord(next, "of");
  }

  void Close() {
    const TFrame f = stack_.back();
    stack_.pop_back();
    if (!f.is_body || stack_.empty()) return;
    TScannedBody& r = open_[stack_.back().routine];
    r.end_line = t_[i_].line;
    found_.push_back(std::move(r));
    stack_.pop_back();
  }

  std::vector<TToken> t_;
  std::size_t i_ = 0;
  std::vector<TFrame> stack_;
  std::vector<TScannedBody> open_;  // every heading read; frames index it
  std::vector<TScannedBody> found_;
  bool in_interface_ = false;
};

}  // namespace

std::vector<TScannedBody> ScanRoutineBodies(std::string_view text) {
  return TBodyScan(TTokenScan(text).Run()).Run();
}

}  // namespace tools
