// The panel under the splitter and its panes: one-pixel black frame lines
// on chosen sides, an outer and an inner border style on the border sides
// with a band of BorderWidth pixels between them, an optional caption
// placed at the top, middle or bottom, and mouse enter and leave signals.
// Child controls lay out inside what the borders leave.
#pragma once

#include <QColor>
#include <QRect>
#include <QString>
#include <QWidget>

#include "gui/shell/frame_drawing.h"

namespace gui {

enum class TCaptionPlacement { kTop = 0, kCentre = 1, kBottom = 2 };

// The panel's border settings, apart from the widget, so that the client
// rule can be checked on its own.
struct TPanelBorders {
  TSides FrameSides = 0;
  TFrameStyle BorderOuter = TFrameStyle::kRaised;
  TFrameStyle BorderInner = TFrameStyle::kNone;
  TSides BorderSides = kAllSides;
  int BorderWidth = 0;
  int BevelWidth = 1;
};

// What the borders leave of a rectangle: the frame sides move in by one,
// with the band all sides by BorderWidth, the border sides by the widths of
// the outer and the inner style.
QRect AdjustRectForBorders(const TPanelBorders& borders, const QRect& rect, bool include_band);

class TVelCustomPanel : public QWidget {
  Q_OBJECT
 public:
  explicit TVelCustomPanel(QWidget* parent = nullptr);

  const TPanelBorders& Borders() const { return borders_; }
  void SetBorders(const TPanelBorders& borders);
  QColor BorderColor() const { return border_color_; }
  void SetBorderColor(const QColor& color);
  QString Caption() const { return caption_; }
  void SetCaption(const QString& caption);
  TCaptionPlacement CaptionPlacement() const { return placement_; }
  void SetCaptionPlacement(TCaptionPlacement placement);
  // Where the caption is drawn, in the panel's coordinates.
  QRect CaptionRect() const;

 signals:
  void MouseEntered();
  void MouseLeft();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  void UpdateMargins();

  TPanelBorders borders_;
  QColor border_color_;
  QString caption_;
  TCaptionPlacement placement_ = TCaptionPlacement::kCentre;
};

}  // namespace gui
