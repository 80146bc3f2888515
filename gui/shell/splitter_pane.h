// The splitter of the main window: two panes, upper-left and lower-right,
// divided by a bar. It keeps the division in percent of its size when asked
// to, and its bar can carry a hot spot, a button that collapses one pane and
// on a second click restores the division it had. Built on QSplitter; a
// pane holds the caller's controls, laid out to fill it.
#pragma once

#include <functional>

#include <QSplitter>
#include <QSplitterHandle>
#include <QWidget>

#include "gui/shell/bordered_panel.h"

class QToolButton;

namespace gui {

// kHorizontal: panes side by side (a vertical bar); kVertical: one above the other.
enum class TOrientation { kHorizontal, kVertical };
// The pane the hot spot collapses towards: kMin the upper-left, kMax the lower-right end.
enum class THotSpotDirection { kMin, kMax };

class TVelSplitter;

// A pane: a bordered panel without borders, which holds the caller's
// controls; Put makes the pane their parent.
class TVelSplitterPane : public TVelCustomPanel {
  Q_OBJECT
 public:
  explicit TVelSplitterPane(TVelSplitter* splitter);
  TVelSplitter* Splitter() const { return splitter_; }
  // Makes the pane the control's parent; the control fills the pane.
  void Put(QWidget* control);

 private:
  TVelSplitter* splitter_;
};

class TVelSplitter : public QSplitter {
  Q_OBJECT
 public:
  explicit TVelSplitter(QWidget* owner = nullptr);

  // 1 the upper-left pane, 2 the lower-right one.
  TVelSplitterPane* Pane(int index) const { return index == 1 ? upper_left_ : lower_right_; }
  TVelSplitterPane* UpperLeft() const { return upper_left_; }
  TVelSplitterPane* LowerRight() const { return lower_right_; }

  TOrientation Orientation() const;
  void SetOrientation(TOrientation orientation);

  // Size of the upper-left pane in pixels.
  int Position() const;
  void SetPosition(int position);
  int Percent() const { return percent_; }
  // Also switches UsePercent on.
  void SetPercent(int percent);
  bool UsePercent() const { return use_percent_; }
  void SetUsePercent(bool use) { use_percent_ = use; }
  int SplitterWidth() const { return handleWidth(); }
  void SetSplitterWidth(int width);

  bool HotSpotVisible() const { return hot_spot_visible_; }
  // A visible hot spot needs a bar at least 7 pixels thick.
  void SetHotSpotVisible(bool visible);
  THotSpotDirection HotSpotDirection() const { return hot_spot_direction_; }
  void SetHotSpotDirection(THotSpotDirection direction);
  QColor HotSpotHighlight() const { return hot_spot_highlight_; }
  void SetHotSpotHighlight(const QColor& color) { hot_spot_highlight_ = color; }
  bool HotSpotClosed() const { return hot_spot_closed_; }
  // Collapses the pane on the hot spot's side and remembers the division.
  void CloseHotSpot();
  // Brings back the remembered division.
  void RestoreHotSpot();
  // What a click on the hot spot does: close or restore, then HotSpotClick.
  void ToggleHotSpot();

  // The hot-spot button on the bar.
  QToolButton* HotSpotButton() const;

  // Asked before every change of the division with the new Position; false
  // vetoes it, and a dragged bar stays where it was.
  std::function<bool(int new_position)> OnChanging;

  // The bar's length, the size along the split axis, minus half the bar.
  int Span() const;

 signals:
  // After every accepted change of the division.
  void Changed();
  void HotSpotClick();

 protected:
  QSplitterHandle* createHandle() override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  int Size() const;
  void ApplyPosition(int position, bool keep_percent);
  void SetSizesFor(int position);
  void UpdateHandle();

  TVelSplitterPane* upper_left_;
  TVelSplitterPane* lower_right_;
  int percent_ = 50;
  bool use_percent_ = false;
  bool hot_spot_visible_ = false;
  THotSpotDirection hot_spot_direction_ = THotSpotDirection::kMin;
  QColor hot_spot_highlight_ = Qt::white;
  bool hot_spot_closed_ = false;
  int hot_spot_position_ = 100;  // the Position to restore
  int hot_spot_percent_ = 50;    // the same in percent, for a splitter kept in percent
  int accepted_position_ = 100;  // where a vetoed drag puts the bar back
  int preferred_size_ = 100;     // the upper-left size last chosen, which a resize grows back to
};

// The bar; with a hot spot it holds the hot-spot button in its middle.
class TVelSplitterHandle : public QSplitterHandle {
  Q_OBJECT
 public:
  TVelSplitterHandle(Qt::Orientation orientation, TVelSplitter* splitter);
  QToolButton* HotSpotButton() const { return button_; }
  void UpdateHotSpot();

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  TVelSplitter* splitter_;
  QToolButton* button_;
};

}  // namespace gui
