/*
 * Shifts whole bytes between a stored integer and QColor's channels: 65280 gives green 255; bits
 * above the low 24 and alpha are dropped.
 */
#include "gui/shell/bgr_color.h"

namespace gui {

QColor ColorFromBgr(std::int64_t bgr) {
  const auto value = static_cast<std::uint32_t>(bgr);
  return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

std::int64_t BgrFromColor(const QColor& color) {
  return static_cast<std::int64_t>(color.red()) | (static_cast<std::int64_t>(color.green()) << 8) |
         (static_cast<std::int64_t>(color.blue()) << 16);
}

}  // namespace gui
