// A font style kept in the options as four Booleans (bold, italic,
// underline, strike-out), and its conversion to and from a style set and a
// QFont.
#pragma once

#include <cstdint>
#include <string>

#include <QFont>

namespace gui {

// The four styles as bits 0 to 3, in the order the options store them.
enum class TFontStyle : std::uint8_t { kBold = 1, kItalic = 2, kUnderline = 4, kStrikeOut = 8 };
using TFontStyles = std::uint8_t;

void Bool2FontStyle(TFontStyles& Style, bool Bold, bool Italic, bool Underline, bool StrikeOut);
void FontStyle2Bool(TFontStyles Style, bool& Bold, bool& Italic, bool& Underline, bool& StrikeOut);

TFontStyles FontStylesOf(const QFont& font);
void ApplyFontStyles(QFont& font, TFontStyles Style);

// A font from the stored name, point size and four style Booleans.
QFont MakeFont(const std::string& name, int size, bool bold, bool italic, bool underline, bool strike_out);

}  // namespace gui
