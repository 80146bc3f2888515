#pragma once
// Pascal highlighting for the source editor: the reserved and directive
// words of the compiler target, in lower case only (so "Begin" is plain text), the three comment forms, "{$...}" directives with
// their own words, strings with a bad-string form for an unclosed quote,
// numbers (a "$" hexadecimal number is not one), symbols, and e-mail
// addresses inside comments and strings.

#include <Qsci/qscilexercustom.h>

#include <QColor>
#include <QFont>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace gui {

enum class TPascalStyle : int {
  kDefault = 0,
  kKeyword = 1,
  kComment = 2,
  kString = 3,
  kNumber = 4,
  kSymbol = 5,
  kBadString = 6,
  kPreprocessor = 7,
  kEmail = 8,
  kDirectiveWord = 9,  // if, ifdef ... inside a directive: bold, in the directive colour
};
inline constexpr int kPascalStyleCount = 10;

struct TStyledRun {
  int start;   // byte offset
  int length;  // bytes
  TPascalStyle style;
};

using TKeywordSet = std::unordered_set<std::string_view>;

// The words highlighted for a compiler target.
TKeywordSet KeywordsOfTarget(int target);

// Splits UTF-8 text into styled runs that cover it without gaps.
std::vector<TStyledRun> StylePascalText(std::string_view text, const TKeywordSet& keywords);

// The syntax blocks of styled text, for folding: how many blocks are open at
// the start of each line, and after the last one (one entry more than the
// text has lines). A block is begin/try/asm/case ... end, a class, object,
// interface or record type ... end, repeat ... until, {$region} ...
// {$endregion}, and in an implementation part (or a program) a subprogram
// from its heading through its body's end. Words count in any letter case.
// in_implementation: the text starts inside an implementation part.
struct TFoldResult {
  std::vector<int> depths;
  std::vector<bool> in_implementation;  // at the start of each line, likewise
};
TFoldResult PascalFoldDepths(std::string_view text, const std::vector<TStyledRun>& runs,
                             bool in_implementation = false);

class TPascalLexer : public QsciLexerCustom {
  Q_OBJECT
 public:
  explicit TPascalLexer(QObject* parent = nullptr);
  const char* language() const override { return "Pascal"; }
  QString description(int style) const override;
  void styleText(int start, int end) override;
  QColor defaultColor(int style) const override;
  QFont defaultFont(int style) const override;
  // The base font of every style; keywords and e-mail addresses stay bold.
  void SetBaseFont(const QFont& font);
  QFont BaseFont() const { return base_font_; }
  // The reserved and directive words of this compiler target.
  void SetCompilerTarget(int target);

 private:
  QFont base_font_;
  TKeywordSet keywords_;
};

}  // namespace gui
