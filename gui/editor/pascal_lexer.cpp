/*
 * Colours and folds Pascal text in three passes. Styler cuts the text into runs, FoldTokens draws
 * from those runs the words and symbols that can matter to blocks, and Folder feeds them through a
 * stack whose size is the fold depth. TPascalLexer::styleText ties the passes to Scintilla: it
 * picks a line to start from by the fold levels, styles and line states that earlier calls left in
 * the editor, then writes new ones, on which later calls rely in turn.
 */
#include "gui/editor/pascal_lexer.h"

#include <Qsci/qsciscintilla.h>

#include <algorithm>
#include <cctype>

#include "options/compiler_targets.h"
#include "source/keywords.h"

namespace gui {
namespace {

constexpr std::string_view kDirectiveWords[] = {"if", "ifdef", "endif", "else", "ifend", "defined"};

// Bytes from 0x80 up count as letters, so the bytes of one UTF-8 character stay together in one
// run.
bool IsWordStart(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || (static_cast<unsigned char>(c) >= 0x80);
}
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsWordChar(char c) { return IsWordStart(c) || IsDigit(c); }
bool IsSymbol(char c) {
  return std::string_view("()[]{}<>-:?~=+!^;,").find(c) != std::string_view::npos;
}
bool IsDirectiveSymbol(char c) { return std::string_view("()[]{}-=+").find(c) != std::string_view::npos; }

template <typename Words>
bool Contains(const Words& words, std::string_view word) {
  for (std::string_view w : words)
    if (w == word) return true;
  return false;
}

// Walks the text once from pos_. Each call of Token moves pos_ forward by at least one byte, which
// is what ends Run. Run moves runs_ out, so an instance serves one call.
class Styler {
 public:
  Styler(std::string_view text, const TKeywordSet& keywords) : text_(text), keywords_(keywords) {}

  std::vector<TStyledRun> Run() {
    while (pos_ < Size()) Token();
    return std::move(runs_);
  }

 private:
  int Size() const { return static_cast<int>(text_.size()); }
  // Past the end this gives '\0', which no character test here accepts, so scanning loops can stop
  // there without a bound check of their own.
  char At(int i) const { return i < Size() ? text_[static_cast<std::size_t>(i)] : '\0'; }
  bool Match(int i, std::string_view s) const { return text_.substr(static_cast<std::size_t>(i), s.size()) == s; }
  int LineEnd(int i) const {
    while (i < Size() && At(i) != '\n' && At(i) != '\r') ++i;
    return i;
  }
  // After the closing text, or the end of the text.
  int Until(int i, std::string_view close) const {
    const auto found = text_.find(close, static_cast<std::size_t>(i));
    return found == std::string_view::npos ? Size() : static_cast<int>(found + close.size());
  }
  // Joins a run to the one before when style and edge match, so "((" is one symbol run and plain
  // words share a run with the blanks between them. An empty range is dropped, so callers need not
  // test for one.
  void Emit(int start, int end, TPascalStyle style) {
    if (end <= start) return;
    if (!runs_.empty() && runs_.back().style == style && runs_.back().start + runs_.back().length == start)
      runs_.back().length += end - start;
    else
      runs_.push_back({start, end - start, style});
  }
  // Comments and strings: plain in their style, e-mail addresses bold.
  void EmitWithEmail(int start, int end, TPascalStyle style) {
    int from = start;
    for (int at = start; at < end; ++at) {
      if (At(at) != '@') continue;
      int left = at, right = at + 1;
      auto local = [](char c) { return IsWordChar(c) || std::string_view("._%+-").find(c) != std::string_view::npos; };
      while (left > from && local(At(left - 1))) --left;
      bool dot = false;
      while (right < end && (IsWordChar(At(right)) || At(right) == '.' || At(right) == '-')) dot |= At(right++) == '.';
      while (right > at + 1 && At(right - 1) == '.') --right;
      // An address needs something on both sides of the '@' and a dot met by the scan to the
      // right. Dots at its end have been given back, so a full stop after it keeps the style of
      // the comment or string.
      if (left == at || !dot || right == at + 1 || At(right - 1) == '.' ) continue;
      Emit(from, left, style);
      Emit(left, right, TPascalStyle::kEmail);
      from = right;
      at = right - 1;
    }
    Emit(from, end, style);
  }
  // Returns the index after the number at i, or i when there is none. A sign belongs to the number
  // only when an exponent follows: "-2e3" is one number, while "-2" returns i, so Token styles '-'
  // as a symbol and meets the 2 next.
  int Number(int i) const {
    // Signed digits with an optional fraction and a required exponent.
    int j = i;
    if (At(j) == '+' || At(j) == '-') ++j;
    if (IsDigit(At(j))) {
      while (IsDigit(At(j))) ++j;
      // The dot must have a digit after it, so the two dots of a range such as 1..5 are not taken
      // for a fraction.
      if (At(j) == '.' && IsDigit(At(j + 1))) {
        ++j;
        while (IsDigit(At(j))) ++j;
      }
      if (At(j) == 'e' || At(j) == 'E') {
        int k = j + 1;
        if (At(k) == '+' || At(k) == '-') ++k;
        if (IsDigit(At(k))) {
          while (IsDigit(At(k))) ++k;
          return k;
        }
      }
    }
    if (!IsDigit(At(i))) return i;
    if (At(i) == '0' && At(i + 1) == 'x' && IsDigit(At(i + 2))) {
      j = i + 2;
      while (IsDigit(At(j))) ++j;
      if (At(j) == 'l' || At(j) == 'L') ++j;
      return j;
    }
    j = i;
    while (IsDigit(At(j))) ++j;
    if (At(j) == 'e' && IsDigit(At(j + 1))) {
      ++j;
      while (IsDigit(At(j))) ++j;
    }
    // A suffix letter counts only when the word ends with it: "10L;" gives three characters,
    // "10Lx" gives the number 10 and then the word Lx.
    if (std::string_view("lLdDfF").find(At(j)) != std::string_view::npos && At(j) != '\0' && !IsWordChar(At(j + 1))) ++j;
    return j;
  }
  // from marks the start of the stretch not yet emitted; it goes out in the directive's style
  // whenever a word from the list, a number or a symbol interrupts it. "{$ifdef X}" becomes "{$",
  // "ifdef" and " X}". Without a closing brace the directive runs to the end of the text.
  void Directive(int start) {
    const int end = Until(start + 2, "}");
    int from = start, i = start + 2;
    while (i < end) {
      const char c = At(i);
      if (IsWordStart(c)) {
        int j = i;
        while (j < end && IsWordChar(At(j))) ++j;
        if (Contains(kDirectiveWords, text_.substr(static_cast<std::size_t>(i), static_cast<std::size_t>(j - i)))) {
          Emit(from, i, TPascalStyle::kPreprocessor);
          Emit(i, j, TPascalStyle::kDirectiveWord);
          from = j;
        }
        i = j;
      } else if (IsDigit(c)) {
        int j = std::min(Number(i), end);
        Emit(from, i, TPascalStyle::kPreprocessor);
        Emit(i, j, TPascalStyle::kNumber);
        from = i = j;
      } else if (i > start + 1 && i < end - 1 && IsDirectiveSymbol(c)) {
        Emit(from, i, TPascalStyle::kPreprocessor);
        Emit(i, i + 1, TPascalStyle::kSymbol);
        from = ++i;
      } else {
        ++i;
      }
    }
    Emit(from, end, TPascalStyle::kPreprocessor);
    pos_ = end;
  }
  // The order of the tests matters: comment openers come before single symbols, "{$" before "{",
  // and words before numbers, so that x1 stays whole.
  void Token() {
    const int i = pos_;
    const char c = At(i);
    if (Match(i, "//")) {
      pos_ = LineEnd(i);
      EmitWithEmail(i, pos_, TPascalStyle::kComment);
    } else if (Match(i, "(*")) {
      pos_ = Until(i + 2, "*)");
      EmitWithEmail(i, pos_, TPascalStyle::kComment);
    } else if (Match(i, "{$")) {
      Directive(i);
    } else if (c == '{') {
      pos_ = Until(i + 1, "}");
      EmitWithEmail(i, pos_, TPascalStyle::kComment);
    } else if (c == '\'') {
      const int line_end = LineEnd(i);
      int j = i + 1;
      while (j < line_end && At(j) != '\'') ++j;
      if (j < line_end) {
        pos_ = j + 1;
        // A doubled quote needs no case of its own: 'it''s' is read as two strings that touch, and
        // Emit joins them.
        EmitWithEmail(i, pos_, TPascalStyle::kString);
      } else {
        pos_ = line_end;
        Emit(i, pos_, TPascalStyle::kBadString);
      }
    } else if (IsWordStart(c)) {
      int j = i;
      while (IsWordChar(At(j))) ++j;
      pos_ = j;
      const bool keyword = keywords_.count(text_.substr(static_cast<std::size_t>(i), static_cast<std::size_t>(j - i))) > 0;
      Emit(i, j, keyword ? TPascalStyle::kKeyword : TPascalStyle::kDefault);
    } else if (const int j = Number(i); j > i) {
      pos_ = j;
      Emit(i, j, TPascalStyle::kNumber);
    } else {
      pos_ = i + 1;
      Emit(i, pos_, IsSymbol(c) ? TPascalStyle::kSymbol : TPascalStyle::kDefault);
    }
  }

  std::string_view text_;
  const TKeywordSet& keywords_;
  int pos_ = 0;
  std::vector<TStyledRun> runs_;
};


// One word (lower case) or one symbol character of the code, with where it starts.
struct TFoldToken {
  int pos;
  std::string text;
};

// Comment, string and number runs give no tokens, so a "begin" in a comment opens nothing. Words
// are lowered here because the styler leaves "Begin" as plain text, yet it opens a block. A plain
// run can hold many words and is split again.
std::vector<TFoldToken> FoldTokens(std::string_view text, const std::vector<TStyledRun>& runs) {
  std::vector<TFoldToken> tokens;
  for (const TStyledRun& run : runs) {
    const int end = run.start + run.length;
    switch (run.style) {
      case TPascalStyle::kDefault:
      case TPascalStyle::kKeyword:
        for (int i = run.start; i < end;) {
          if (!IsWordStart(text[static_cast<std::size_t>(i)])) {
            ++i;
            continue;
          }
          int j = i;
          std::string word;
          while (j < end && IsWordChar(text[static_cast<std::size_t>(j)]))
            word += static_cast<char>(std::tolower(static_cast<unsigned char>(text[static_cast<std::size_t>(j++)])));
          tokens.push_back({i, std::move(word)});
          i = j;
        }
        break;
      case TPascalStyle::kSymbol:
        for (int i = run.start; i < end; ++i)
          if (text[static_cast<std::size_t>(i)] != ' ') tokens.push_back({i, std::string(1, text[static_cast<std::size_t>(i)])});
        break;
      case TPascalStyle::kPreprocessor: {
        // Eleven is the length of "{$endregion", the longer of the two heads. Pieces of a
        // directive that follow a styled word do not begin with the brace and match neither.
        std::string head(text.substr(static_cast<std::size_t>(run.start), std::min(run.length, 11)));
        for (char& c : head) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (head.rfind("{$endregion", 0) == 0) tokens.push_back({run.start, "{$endregion"});
        else if (head.rfind("{$region", 0) == 0) tokens.push_back({run.start, "{$region"});
        break;
      }
      default: break;
    }
  }
  return tokens;
}

// What an open block is, for the words that close or extend it.
enum class TBlock : char { kStatements, kRecord, kType, kRepeat, kRegion, kHeading };

class Folder {
 public:
  Folder(std::vector<TFoldToken> tokens, bool in_implementation)
      : tokens_(std::move(tokens)), implementation_(in_implementation) {}

  // Applies the token at i to the open blocks.
  void Apply(std::size_t i) {
    const std::string& w = tokens_[i].text;
    const std::string& prev = Token(i, -1);
    if (w == "begin" || w == "asm") {
      // A subprogram's body continues the block of its heading.
      if (Top() == TBlock::kHeading)
        stack_.back() = TBlock::kStatements;
      else
        stack_.push_back(TBlock::kStatements);
    } else if (w == "try") {
      stack_.push_back(TBlock::kStatements);
    } else if (w == "case") {
      // The variant part of a record ends with the record.
      if (Top() != TBlock::kRecord) stack_.push_back(TBlock::kStatements);
    } else if (w == "record") {
      stack_.push_back(TBlock::kRecord);
    } else if (w == "object") {
      if (prev != "of") stack_.push_back(TBlock::kType);
    } else if (w == "class" || w == "interface" || w == "dispinterface") {
      if (w == "interface" && prev != "=") {
        implementation_ = false;  // the unit's interface part
      } else if ((prev == "=" || prev == "packed") && HasBody(i)) {
        // Only a definition after "=" or "packed" opens a block; the class of "class function" has
        // another token before it.
        stack_.push_back(TBlock::kType);
      }
    } else if (w == "end") {
      // Closes whichever block is innermost. An end with nothing open is ignored, as half-typed
      // code can hold one too many.
      if (!stack_.empty()) stack_.pop_back();
    } else if (w == "repeat") {
      stack_.push_back(TBlock::kRepeat);
    } else if (w == "until") {
      if (Top() == TBlock::kRepeat) stack_.pop_back();
    } else if (w == "{$region") {
      stack_.push_back(TBlock::kRegion);
    } else if (w == "{$endregion") {
      if (Top() == TBlock::kRegion) stack_.pop_back();
    } else if (w == "implementation" || w == "program" || w == "library") {
      implementation_ = true;
    } else if (w == "procedure" || w == "function" || w == "constructor" || w == "destructor" || w == "operator") {
      // A heading with a body: not a procedural type, not inside a type or
      // a statement (an anonymous method's begin opens its own block).
      const bool in_code = stack_.empty() || TopIs(TBlock::kHeading);
      // Inside a heading's block a further heading is a nested subprogram and opens a level of its
      // own. The tokens ruled out mark procedural types, as in "F = function" or "X: procedure".
      if (implementation_ && in_code && prev != "=" && prev != ":" && prev != "of" && prev != "(")
        stack_.push_back(TBlock::kHeading);
    } else if (w == "forward" || w == "external") {
      // Headings without a body here.
      if (Top() == TBlock::kHeading && prev == ";") stack_.pop_back();
    }
  }

  int Depth() const { return static_cast<int>(stack_.size()); }
  bool InImplementation() const { return implementation_; }
  std::size_t Count() const { return tokens_.size(); }
  int Pos(std::size_t i) const { return tokens_[i].pos; }

 private:
  TBlock Top() const { return stack_.empty() ? TBlock::kStatements : stack_.back(); }
  bool TopIs(TBlock b) const { return !stack_.empty() && stack_.back() == b; }
  const std::string& Token(std::size_t i, int offset) const {
    static const std::string kNone;
    const auto j = static_cast<std::ptrdiff_t>(i) + offset;
    return j >= 0 && j < static_cast<std::ptrdiff_t>(tokens_.size()) ? tokens_[static_cast<std::size_t>(j)].text : kNone;
  }
  // "class;", "class of T" and "class(TBase);" declare no members.
  bool HasBody(std::size_t i) const {
    // For "class(TBase);" j moves past the first ")" to the ";" and the result is false. When the
    // tokens run out, as in text still being typed, the class counts as having a body.
    std::size_t j = i + 1;
    if (Token(i, 1) == "of") return false;
    if (Token(i, 1) == "(") {
      while (j < tokens_.size() && tokens_[j].text != ")") ++j;
      ++j;
    }
    return j >= tokens_.size() || tokens_[j].text != ";";
  }

  std::vector<TFoldToken> tokens_;
  std::vector<TBlock> stack_;
  bool implementation_;
};

}  // namespace

// The set holds views, not copies, so the characters they point to must outlive it.
TKeywordSet KeywordsOfTarget(int target) {
  const std::vector<std::string_view> words = source::SpecialWordsOfTarget(target);
  return TKeywordSet(words.begin(), words.end());
}

std::vector<TStyledRun> StylePascalText(std::string_view text, const TKeywordSet& keywords) {
  return Styler(text, keywords).Run();
}

// A line's entry is taken after the tokens before its start have been applied: "begin" and "end"
// on two lines give the depths 0, 1, 0. Only '\n' ends a line, so "\r\n" counts once.
TFoldResult PascalFoldDepths(std::string_view text, const std::vector<TStyledRun>& runs, bool in_implementation) {
  Folder folder(FoldTokens(text, runs), in_implementation);
  TFoldResult result;
  std::size_t token = 0;
  auto line_start = [&] {
    result.depths.push_back(folder.Depth());
    result.in_implementation.push_back(folder.InImplementation());
  };
  line_start();
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\n') continue;
    while (token < folder.Count() && folder.Pos(token) < static_cast<int>(i)) folder.Apply(token++);
    line_start();
  }
  while (token < folder.Count()) folder.Apply(token++);
  line_start();
  return result;
}

TPascalLexer::TPascalLexer(QObject* parent)
    : QsciLexerCustom(parent), base_font_("Courier New", 10), keywords_(KeywordsOfTarget(options::kDefaultCompilerTarget)) {}

void TPascalLexer::SetCompilerTarget(int target) {
  keywords_ = KeywordsOfTarget(target);
  if (editor()) editor()->recolor();
}

QString TPascalLexer::description(int style) const {
  // Indexed by the values of TPascalStyle, so the order here has to follow the enum.
  static const char* const kNames[kPascalStyleCount] = {"default", "keyword", "comment", "string",
                                                        "number", "symbol", "badString", "preprocessor",
                                                        "email", "directive word"};
  return style >= 0 && style < kPascalStyleCount ? QString::fromLatin1(kNames[style]) : QString();
}

QColor TPascalLexer::defaultColor(int style) const {
  switch (static_cast<TPascalStyle>(style)) {
    case TPascalStyle::kComment: return QColor(0x00, 0x80, 0x00);
    case TPascalStyle::kString:
    case TPascalStyle::kNumber:
    case TPascalStyle::kSymbol: return QColor(Qt::blue);
    case TPascalStyle::kBadString: return QColor(Qt::red);
    case TPascalStyle::kPreprocessor:
    case TPascalStyle::kDirectiveWord: return QColor(0x00, 0x80, 0x80);
    default: return QColor(Qt::black);
  }
}

QFont TPascalLexer::defaultFont(int style) const {
  QFont font = base_font_;
  const auto s = static_cast<TPascalStyle>(style);
  if (s == TPascalStyle::kKeyword || s == TPascalStyle::kEmail || s == TPascalStyle::kDirectiveWord) font.setBold(true);
  return font;
}

void TPascalLexer::SetBaseFont(const QFont& font) {
  base_font_ = font;
  for (int style = 0; style < kPascalStyleCount; ++style) setFont(defaultFont(style), style);
}

void TPascalLexer::styleText(int start, int end) {
  QsciScintilla* view = editor();
  if (!view || end <= start) return;
  const auto* data = reinterpret_cast<const char*>(view->SendScintilla(QsciScintilla::SCI_GETCHARACTERPOINTER));
  const int length = static_cast<int>(view->SendScintilla(QsciScintilla::SCI_GETLENGTH));
  if (!data) return;
  end = std::min(end, length);
  // Lexing starts where no block, comment or directive is open: at a line
  // outside every block whose line break before it is plain code. That line
  // is above the range (styled already) or its first line, so only the
  // enclosing top-level block is lexed again, never the whole text.
  const int first_line = static_cast<int>(view->SendScintilla(QsciScintilla::SCI_LINEFROMPOSITION, start));
  int line = first_line;
  for (; line > 0; --line) {
    const int level = static_cast<int>(view->SendScintilla(QsciScintilla::SCI_GETFOLDLEVEL, line)) &
                      QsciScintilla::SC_FOLDLEVELNUMBERMASK;
    const int at = static_cast<int>(view->SendScintilla(QsciScintilla::SCI_POSITIONFROMLINE, line));
    // Style of the last byte of the line above, which belongs to its line break. Styler leaves the
    // break out of a "//" comment, so kComment here means that a block comment runs on across it.
    const auto before = static_cast<TPascalStyle>(view->SendScintilla(QsciScintilla::SCI_GETSTYLEAT, at - 1));
    if (level == QsciScintilla::SC_FOLDLEVELBASE && before != TPascalStyle::kComment &&
        before != TPascalStyle::kPreprocessor && before != TPascalStyle::kDirectiveWord)
      break;
  }
  const int from = static_cast<int>(view->SendScintilla(QsciScintilla::SCI_POSITIONFROMLINE, line));
  const std::string_view text(data + from, static_cast<std::size_t>(end - from));
  const std::vector<TStyledRun> runs = StylePascalText(text, keywords_);
  startStyling(start);
  for (const TStyledRun& run : runs) {
    const int run_end = from + run.start + run.length;
    if (run_end <= start) continue;
    // A run that began above start is cut: with from 100, start 120 and a run of 15 bytes at
    // offset 15, only the 10 bytes from 120 to 129 are styled.
    const int run_from = std::max(from + run.start, start);
    setStyling(run_end - run_from, static_cast<int>(run.style));
  }
  // Fold levels: a line's number is the blocks open at its start; a line
  // that opens one is a fold header.
  const bool in_implementation = line > 0 && (view->SendScintilla(QsciScintilla::SCI_GETLINESTATE, line) & 1) != 0;
  const TFoldResult fold = PascalFoldDepths(text, runs, in_implementation);
  // The last entry is the depth after the text, used only to compare with the final line. Depths
  // 0, 1, 0 make the first line a header, while "begin end" on one line leaves the depth equal and
  // makes none.
  for (std::size_t i = 0; i + 1 < fold.depths.size(); ++i) {
    const int l = line + static_cast<int>(i);
    view->SendScintilla(QsciScintilla::SCI_SETLINESTATE, l, fold.in_implementation[i] ? 1 : 0);
    if (l < first_line) continue;
    int level = QsciScintilla::SC_FOLDLEVELBASE + fold.depths[i];
    if (fold.depths[i + 1] > fold.depths[i]) level |= QsciScintilla::SC_FOLDLEVELHEADERFLAG;
    if (static_cast<int>(view->SendScintilla(QsciScintilla::SCI_GETFOLDLEVEL, l)) != level)
      view->SendScintilla(QsciScintilla::SCI_SETFOLDLEVEL, l, level);
  }
}

}  // namespace gui
