/*
 * Converts font styles between four Booleans, a bit set and a QFont, with the QFont functions
 * built on the Boolean ones.
 */
#include "gui/shell/font_style.h"

namespace gui {

namespace {
constexpr TFontStyles Bit(TFontStyle s) { return static_cast<TFontStyles>(s); }
}  // namespace

void Bool2FontStyle(TFontStyles& Style, bool Bold, bool Italic, bool Underline, bool StrikeOut) {
  // Style is overwritten, not added to: bold with underline gives 1 | 4 = 5.
  Style = (Bold ? Bit(TFontStyle::kBold) : 0) | (Italic ? Bit(TFontStyle::kItalic) : 0) |
          (Underline ? Bit(TFontStyle::kUnderline) : 0) | (StrikeOut ? Bit(TFontStyle::kStrikeOut) : 0);
}

void FontStyle2Bool(TFontStyles Style, bool& Bold, bool& Italic, bool& Underline, bool& StrikeOut) {
  // A nonzero result of the mask becomes true, and bits above bit 3 are ignored.
  Bold = Style & Bit(TFontStyle::kBold);
  Italic = Style & Bit(TFontStyle::kItalic);
  Underline = Style & Bit(TFontStyle::kUnderline);
  StrikeOut = Style & Bit(TFontStyle::kStrikeOut);
}

TFontStyles FontStylesOf(const QFont& font) {
  TFontStyles s = 0;
  Bool2FontStyle(s, font.bold(), font.italic(), font.underline(), font.strikeOut());
  return s;
}

// Sets all four attributes, so a bit missing from Style switches that style off in the font.
void ApplyFontStyles(QFont& font, TFontStyles Style) {
  bool bold, italic, underline, strike_out;
  FontStyle2Bool(Style, bold, italic, underline, strike_out);
  font.setBold(bold);
  font.setItalic(italic);
  font.setUnderline(underline);
  font.setStrikeOut(strike_out);
}

QFont MakeFont(const std::string& name, int size, bool bold, bool italic, bool underline, bool strike_out) {
  QFont font(QString::fromStdString(name));
  // QFont accepts only point sizes above zero; otherwise the font keeps the size it was built
  // with.
  if (size > 0) font.setPointSize(size);
  TFontStyles s = 0;
  Bool2FontStyle(s, bold, italic, underline, strike_out);
  ApplyFontStyles(font, s);
  return font;
}

}  // namespace gui
