/*
 * Draws a framed panel and keeps its child controls clear of the frame. The border settings feed
 * two paths: AdjustRectForBorders computes the inner rectangle for the layout margins and the
 * caption, while paintEvent paints from the outside in, each step's result being the rectangle for
 * the next. Every setter asks for a repaint, and a border change also recomputes the margins.
 */
#include "gui/shell/bordered_panel.h"

#include <QPainter>

namespace gui {

namespace {

constexpr int kMaxCaption = 255;

QRect Inset(const QRect& r, TSides sides, int by) {
  // Sides not in the set keep their edge; right and bottom are negated below because adjusted adds
  // its offsets to the corner coordinates.
  const int l = Has(sides, TSide::kLeft) ? by : 0, t = Has(sides, TSide::kTop) ? by : 0;
  const int rr = Has(sides, TSide::kRight) ? by : 0, b = Has(sides, TSide::kBottom) ? by : 0;
  return r.adjusted(l, t, -rr, -b);
}

// An outer or inner border; the status and popup styles are drawn as
// BevelWidth lines, every other style by the frame routines.
QRect DrawPanelBorder(QPainter& p, const QRect& r, const QPalette& pal, TFrameStyle style, int bevel, TSides sides) {
  const QColor light = pal.color(QPalette::Light), dark = pal.color(QPalette::Dark);
  switch (style) {
    case TFrameStyle::kFlat: return DrawBevel(p, r, pal.color(QPalette::WindowText), pal.color(QPalette::WindowText), 1, sides);
    case TFrameStyle::kPopup: return DrawBevel(p, r, light, dark, bevel, sides);
    case TFrameStyle::kStatus: return DrawBevel(p, r, dark, light, bevel, sides);
    default: return DrawBorderSides(p, r, pal, style, sides);
  }
}

}  // namespace

QRect AdjustRectForBorders(const TPanelBorders& b, const QRect& rect, bool include_band) {
  QRect r = Inset(rect, b.FrameSides, 1);
  // Insets only add up, so taking the band before the outer style gives the same rectangle as
  // taking it between the two styles.
  if (include_band) r = r.adjusted(b.BorderWidth, b.BorderWidth, -b.BorderWidth, -b.BorderWidth);
  r = Inset(r, b.BorderSides, FrameStyleWidth(b.BorderOuter, b.BevelWidth));
  return Inset(r, b.BorderSides, FrameStyleWidth(b.BorderInner, b.BevelWidth));
}

// The band colour is copied from the palette once, so a later palette change does not alter it.
TVelCustomPanel::TVelCustomPanel(QWidget* parent) : QWidget(parent), border_color_(palette().color(QPalette::Button)) {
  UpdateMargins();
}

void TVelCustomPanel::SetBorders(const TPanelBorders& borders) {
  borders_ = borders;
  UpdateMargins();
  update();
}

void TVelCustomPanel::SetBorderColor(const QColor& color) {
  border_color_ = color;
  update();
}

void TVelCustomPanel::SetCaption(const QString& caption) {
  // Longer text is cut without notice, and Caption() then returns the cut text.
  caption_ = caption.left(kMaxCaption);
  update();
}

void TVelCustomPanel::SetCaptionPlacement(TCaptionPlacement placement) {
  placement_ = placement;
  update();
}

void TVelCustomPanel::UpdateMargins() {
  // Any rectangle larger than the borders would do, as only the differences count: a left frame
  // line and BorderWidth 4 give margins of 5 left and 4 right, before the style widths.
  const QRect all(0, 0, 1000, 1000);
  const QRect inner = AdjustRectForBorders(borders_, all, true);
  setContentsMargins(inner.left(), inner.top(), all.right() - inner.right(), all.bottom() - inner.bottom());
}

QRect TVelCustomPanel::CaptionRect() const {
  const QRect area = AdjustRectForBorders(borders_, rect(), true).adjusted(1, 0, 0, 0);
  const QRect text = fontMetrics().boundingRect(area, Qt::TextWordWrap | Qt::TextExpandTabs | Qt::AlignHCenter, caption_);
  int top = area.top();
  // QRect::bottom is the last row inside, hence the + 1: an area from 2 to 41 with text 10 high
  // gives top 17, leaving 15 rows above and below.
  if (placement_ == TCaptionPlacement::kCentre) top = (area.top() + area.bottom() + 1 - text.height()) / 2;
  // Leaves one free row under the text: with the same area and text, top is 31.
  if (placement_ == TCaptionPlacement::kBottom) top = area.bottom() + 1 - text.height() - 1;
  return QRect(area.left(), top, area.width(), text.height());
}

void TVelCustomPanel::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const QPalette& pal = palette();
  QRect r = DrawSides(p, rect(), Qt::black, Qt::black, borders_.FrameSides);
  r = DrawPanelBorder(p, r, pal, borders_.BorderOuter, borders_.BevelWidth, borders_.BorderSides);
  // Both bevel colours are the same, which makes the band flat.
  if (borders_.BorderWidth > 0) r = DrawBevel(p, r, border_color_, border_color_, borders_.BorderWidth, borders_.BorderSides);
  r = DrawPanelBorder(p, r, pal, borders_.BorderInner, borders_.BevelWidth, borders_.BorderSides);
  p.fillRect(r, pal.color(QPalette::Window));
  if (caption_.isEmpty()) return;
  const QRect caption = CaptionRect();
  const int flags = Qt::TextWordWrap | Qt::TextExpandTabs | Qt::AlignHCenter;
  if (!isEnabled()) {
    // The etched look of disabled text: a light copy one pixel down and right.
    p.setPen(pal.color(QPalette::Light));
    p.drawText(caption.translated(1, 1), flags, caption_);
    p.setPen(pal.color(QPalette::Disabled, QPalette::WindowText));
  } else {
    p.setPen(pal.color(QPalette::WindowText));
  }
  p.drawText(caption, flags, caption_);
}

void TVelCustomPanel::enterEvent(QEnterEvent* event) {
  QWidget::enterEvent(event);
  emit MouseEntered();
}

void TVelCustomPanel::leaveEvent(QEvent* event) {
  QWidget::leaveEvent(event);
  emit MouseLeft();
}

}  // namespace gui
