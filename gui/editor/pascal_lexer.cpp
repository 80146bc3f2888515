#include "gui/editor/pascal_lexer.h"

#include <Qsci/qsciscintilla.h>

#include "options/compiler_targets.h"
#include "source/keywords.h"

namespace gui {
namespace {

constexpr std::string_view kDirectiveWords[] = {"if", "ifdef", "endif", "else", "ifend", "defined"};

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

class Styler {
 public:
  Styler(std::string_view text, const TKeywordSet& keywords) : text_(text), keywords_(keywords) {}

  std::vector<TStyledRun> Run() {
    while (pos_ < Size()) Token();
    return std::move(runs_);
  }

 private:
  int Size() const { return static_cast<int>(text_.size()); }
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
      if (left == at || !dot || right == at + 1 || At(right - 1) == '.' ) continue;
      Emit(from, left, style);
      Emit(left, right, TPascalStyle::kEmail);
      from = right;
      at = right - 1;
    }
    Emit(from, end, style);
  }
  int Number(int i) const {
    // Signed digits with an optional fraction and a required exponent.
    int j = i;
    if (At(j) == '+' || At(j) == '-') ++j;
    if (IsDigit(At(j))) {
      while (IsDigit(At(j))) ++j;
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
    if (std::string_view("lLdDfF").find(At(j)) != std::string_view::npos && At(j) != '\0' && !IsWordChar(At(j + 1))) ++j;
    return j;
  }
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

}  // namespace

TKeywordSet KeywordsOfTarget(int target) {
  const std::vector<std::string_view> words = source::SpecialWordsOfTarget(target);
  return TKeywordSet(words.begin(), words.end());
}

std::vector<TStyledRun> StylePascalText(std::string_view text, const TKeywordSet& keywords) {
  return Styler(text, keywords).Run();
}

TPascalLexer::TPascalLexer(QObject* parent)
    : QsciLexerCustom(parent), base_font_("Courier New", 10), keywords_(KeywordsOfTarget(options::kDefaultCompilerTarget)) {}

void TPascalLexer::SetCompilerTarget(int target) {
  keywords_ = KeywordsOfTarget(target);
  if (editor()) editor()->recolor();
}

QString TPascalLexer::description(int style) const {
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
  // Comments and directives can open far above the changed range, so the
  // text is read from its start; only the requested range is styled.
  const auto* data = reinterpret_cast<const char*>(view->SendScintilla(QsciScintilla::SCI_GETCHARACTERPOINTER));
  const int length = static_cast<int>(view->SendScintilla(QsciScintilla::SCI_GETLENGTH));
  if (!data) return;
  end = std::min(end, length);
  const std::string_view text(data, static_cast<std::size_t>(end));
  startStyling(start);
  for (const TStyledRun& run : StylePascalText(text, keywords_)) {
    const int run_end = run.start + run.length;
    if (run_end <= start) continue;
    const int from = std::max(run.start, start);
    setStyling(run_end - from, static_cast<int>(run.style));
  }
}

}  // namespace gui
