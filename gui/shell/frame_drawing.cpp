/*
 * Draws borders as nested one-pixel outlines: DrawSides draws one outline and returns the
 * rectangle inside it, and the two-line borders hand the first result to the second call.
 * DrawBorderSides chooses the routine and colours for a frame style, and draws grooves and bumps
 * itself, because their outlines are offset rather than nested. A side left out of the set is
 * neither drawn nor taken off the returned rectangle. The painter's pen is changed and not
 * restored.
 */
#include "gui/shell/frame_drawing.h"

#include <QPainter>

namespace gui {

namespace {

// The palette roles of the classic 3-D colours.
QColor Shadow(const QPalette& p) { return p.color(QPalette::Dark); }        // button shadow
QColor Highlight(const QPalette& p) { return p.color(QPalette::Light); }    // button highlight
QColor Text(const QPalette& p) { return p.color(QPalette::ButtonText); }    // button text
QColor Light3D(const QPalette& p) { return p.color(QPalette::Midlight); }   // 3-D light
QColor DarkShadow(const QPalette& p) { return p.color(QPalette::Shadow); }  // 3-D dark shadow

void Pixel(QPainter& p, int x, int y, const QColor& c) {
  p.setPen(QPen(c, 1));
  p.drawPoint(x, y);
}

}  // namespace

QRect DrawSides(QPainter& p, const QRect& r, const QColor& upper_left, const QColor& lower_right, TSides sides) {
  // rr and b lie one past the last pixel, so the far lines run at rr - 1 and b - 1: with x 10 and
  // width 5 the right line is at 14.
  const int l = r.x(), t = r.y(), rr = r.x() + r.width(), b = r.y() + r.height();
  auto line = [&p](const QColor& c, int x1, int y1, int x2, int y2) {
    p.setPen(QPen(c, 1));
    p.drawLine(x1, y1, x2, y2);
  };
  if (Has(sides, TSide::kLeft)) line(upper_left, l, t, l, b - 1);
  if (Has(sides, TSide::kTop)) line(upper_left, l, t, rr - 1, t);
  // Right and bottom come after left and top, so the shared top right and bottom left corner
  // pixels end up in lower_right.
  if (Has(sides, TSide::kRight)) line(lower_right, rr - 1, t, rr - 1, b - 1);
  if (Has(sides, TSide::kBottom)) line(lower_right, l, b - 1, rr - 1, b - 1);
  const int il = l + (Has(sides, TSide::kLeft) ? 1 : 0), it = t + (Has(sides, TSide::kTop) ? 1 : 0);
  const int ir = rr - (Has(sides, TSide::kRight) ? 1 : 0), ib = b - (Has(sides, TSide::kBottom) ? 1 : 0);
  return QRect(il, it, ir - il, ib - it);
}

QRect DrawBevel(QPainter& p, const QRect& r, const QColor& upper_left, const QColor& lower_right, int lines,
                TSides sides) {
  // Each pass shrinks the rectangle by the drawn sides; with lines at 0 or below nothing is drawn
  // and r comes back unchanged.
  QRect inner = r;
  for (int i = 0; i < lines; ++i) inner = DrawSides(p, inner, upper_left, lower_right, sides);
  return inner;
}

QRect DrawCtl3DBorderSides(QPainter& p, const QRect& r, const QPalette& pal, bool lowered, TSides sides) {
  const QRect inner = lowered ? DrawBevel(p, r, Shadow(pal), Highlight(pal), 1, sides)
                              : DrawBevel(p, r, Light3D(pal), Text(pal), 1, sides);
  return lowered ? DrawBevel(p, inner, Text(pal), Light3D(pal), 1, sides)
                 : DrawBevel(p, inner, Highlight(pal), Shadow(pal), 1, sides);
}

QRect DrawButtonBorderSides(QPainter& p, const QRect& r, const QPalette& pal, bool down, TSides sides) {
  // Pressed, each outline has one colour on all its sides, so the light and shade of the raised
  // button disappear.
  const QRect inner = down ? DrawBevel(p, r, Text(pal), Text(pal), 1, sides)
                           : DrawBevel(p, r, Highlight(pal), DarkShadow(pal), 1, sides);
  return down ? DrawBevel(p, inner, Shadow(pal), Shadow(pal), 1, sides)
              : DrawBevel(p, inner, Light3D(pal), Shadow(pal), 1, sides);
}

QRect DrawBorderSides(QPainter& p, const QRect& r, const QPalette& pal, TFrameStyle style, TSides sides) {
  switch (style) {
    case TFrameStyle::kNone: return r;
    case TFrameStyle::kFlat: return DrawSides(p, r, pal.color(QPalette::WindowText), pal.color(QPalette::WindowText), sides);
    case TFrameStyle::kStatus: return DrawSides(p, r, Shadow(pal), Highlight(pal), sides);
    case TFrameStyle::kPopup: return DrawSides(p, r, Highlight(pal), Shadow(pal), sides);
    case TFrameStyle::kLowered: return DrawCtl3DBorderSides(p, r, pal, true, sides);
    case TFrameStyle::kRaised: return DrawCtl3DBorderSides(p, r, pal, false, sides);
    case TFrameStyle::kButtonDown: return DrawButtonBorderSides(p, r, pal, true, sides);
    case TFrameStyle::kButtonUp: return DrawButtonBorderSides(p, r, pal, false, sides);
    case TFrameStyle::kGroove:
    case TFrameStyle::kBump: break;
  }
  // The etched pair: two offset outlines, with the corner pixels where the
  // two would otherwise cross.
  const QColor u = style == TFrameStyle::kGroove ? Shadow(pal) : Highlight(pal);
  // Groove and bump share all the steps below and differ only in which of the two colours is u and
  // which is w.
  const QColor w = style == TFrameStyle::kGroove ? Highlight(pal) : Shadow(pal);
  const int l = r.x(), t = r.y(), rr = r.x() + r.width(), b = r.y() + r.height();
  const bool sl = Has(sides, TSide::kLeft), st = Has(sides, TSide::kTop);
  const bool sr = Has(sides, TSide::kRight), sb = Has(sides, TSide::kBottom);
  // Each outline is one pixel smaller than r both ways, so neither reaches the top right or bottom
  // left corner; these four lines fill them.
  if (sr) Pixel(p, rr - 1, t, w);
  if (st && !sr) Pixel(p, rr - 1, t, u);
  if (sb) Pixel(p, l, b - 1, w);
  if (sl && !sb) Pixel(p, l, b - 1, u);
  // Where a neighbouring side is left out, the inner line of a drawn side would stop one pixel
  // short of the edge; these pixels extend it.
  if (st && !sl) Pixel(p, l, t + 1, w);
  if (sl && !st) Pixel(p, l + 1, t, w);
  if (sb && !sr) Pixel(p, rr - 1, b - 2, u);
  if (sr && !sb) Pixel(p, rr - 2, b - 1, u);
  // The w outline sits one pixel right and down, and u is drawn second so that it wins where they
  // cross. For a 10 by 10 rectangle at 0, w covers 1 to 9 and u covers 0 to 8.
  DrawSides(p, QRect(l + 1, t + 1, rr - l - 1, b - t - 1), w, w, sides);
  DrawSides(p, QRect(l, t, rr - l - 1, b - t - 1), u, u, sides);
  const int il = l + (sl ? 2 : 0), it = t + (st ? 2 : 0), ir = rr - (sr ? 2 : 0), ib = b - (sb ? 2 : 0);
  return QRect(il, it, ir - il, ib - it);
}

QRect DrawBorder(QPainter& p, const QRect& r, const QPalette& pal, TFrameStyle style) {
  return DrawBorderSides(p, r, pal, style, kAllSides);
}

// Must agree with what DrawBorderSides takes off a drawn side. For status and popup it does at the
// default bevel_width of 1; the default case holds the styles with two lines.
int FrameStyleWidth(TFrameStyle style, int bevel_width) {
  switch (style) {
    case TFrameStyle::kNone: return 0;
    case TFrameStyle::kFlat: return 1;
    case TFrameStyle::kStatus:
    case TFrameStyle::kPopup: return bevel_width;
    default: return 2;
  }
}

QImage CreateMaskBitmap() {
  // The even size lets copies laid side by side continue the checker without a seam.
  QImage image(8, 8, QImage::Format_RGB32);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) image.setPixel(x, y, (x + y) % 2 ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
  return image;
}

}  // namespace gui
