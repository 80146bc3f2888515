// The frame drawing of the window controls: borders, grooves and bevels
// drawn one pixel line at a time on chosen sides of a rectangle, in the
// colours of the palette's 3-D roles. Every routine returns the rectangle
// left inside what it drew. A rectangle's right and bottom edges are
// outside it, as QRect's width and height count.
#pragma once

#include <cstdint>

#include <QColor>
#include <QImage>
#include <QPalette>
#include <QRect>

class QPainter;

namespace gui {

enum class TFrameStyle { kNone, kFlat, kGroove, kBump, kLowered, kButtonDown, kRaised, kButtonUp, kStatus, kPopup };

enum class TSide : std::uint8_t { kLeft = 1, kTop = 2, kRight = 4, kBottom = 8 };
using TSides = std::uint8_t;
inline constexpr TSides kAllSides = 15;
constexpr bool Has(TSides sides, TSide side) { return sides & static_cast<TSides>(side); }

QRect DrawSides(QPainter& p, const QRect& r, const QColor& upper_left, const QColor& lower_right, TSides sides);
QRect DrawBevel(QPainter& p, const QRect& r, const QColor& upper_left, const QColor& lower_right, int lines,
                TSides sides);
QRect DrawCtl3DBorderSides(QPainter& p, const QRect& r, const QPalette& pal, bool lowered, TSides sides);
QRect DrawButtonBorderSides(QPainter& p, const QRect& r, const QPalette& pal, bool down, TSides sides);
QRect DrawBorderSides(QPainter& p, const QRect& r, const QPalette& pal, TFrameStyle style, TSides sides);
QRect DrawBorder(QPainter& p, const QRect& r, const QPalette& pal, TFrameStyle style);

// How many pixels a border style takes on one side; bevel_width for the
// one-line status and popup styles.
int FrameStyleWidth(TFrameStyle style, int bevel_width = 1);

// The 8 by 8 checker pattern of a dragged splitter bar: white where x + y
// is even, black where it is odd.
QImage CreateMaskBitmap();

}  // namespace gui
