#pragma once
// Colours in CVX.INI and project files keep the integer form Delphi stores:
// blue in the high byte, red in the low one (65535 is yellow). They are
// converted only where they are shown, so the files stay as they were.

#include <QColor>
#include <cstdint>

namespace gui {

QColor ColorFromBgr(std::int64_t bgr);
std::int64_t BgrFromColor(const QColor& color);

}  // namespace gui
