/*
 * Divides a window between two panes and keeps the division through resizes, a turn of the axis
 * and a collapse by the hot spot. Changes made by code go through ApplyPosition, which limits the
 * position, asks OnChanging, sets the sizes and emits Changed; a user's drag arrives through
 * splitterMoved and is taken over or undone. While the splitter is open, percent_ or
 * preferred_size_ says where the bar goes after a resize, and a collapse first saves the division
 * it replaces. The handle shows this state and sends its click back to ToggleHotSpot.
 */
#include "gui/shell/splitter_pane.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include <QResizeEvent>
#include <QToolButton>
#include <QVBoxLayout>

namespace gui {

namespace {

constexpr int kHotSpotMinBar = 7;
constexpr int kHotSpotSizePercent = 40;  // of the bar's length

// Halves go to the even neighbour, as the division has always been rounded.
int RoundEven(double v) { return static_cast<int>(std::nearbyint(v)); }

}  // namespace

TVelSplitterPane::TVelSplitterPane(TVelSplitter* splitter) : TVelCustomPanel(splitter), splitter_(splitter) {
  TPanelBorders none;
  none.BorderOuter = TFrameStyle::kNone;
  SetBorders(none);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
}

void TVelSplitterPane::Put(QWidget* control) {
  control->setParent(this);
  layout()->addWidget(control);
  // setParent leaves a widget hidden, so it has to be shown again.
  control->show();
}

TVelSplitter::TVelSplitter(QWidget* owner) : QSplitter(Qt::Horizontal, owner) {
  upper_left_ = new TVelSplitterPane(this);
  upper_left_->setObjectName(QStringLiteral("UpperLeft"));
  lower_right_ = new TVelSplitterPane(this);
  lower_right_->setObjectName(QStringLiteral("LowerRight"));
  addWidget(upper_left_);
  addWidget(lower_right_);
  setChildrenCollapsible(true);
  setOpaqueResize(true);
  setHandleWidth(4);
  resize(200, 100);
  setSizes({100, 96});
  connect(this, &QSplitter::splitterMoved, this, [this](int, int) {
    // The bar has already moved when this runs, so Position() is the proposed place and a veto has
    // to move it back.
    if (OnChanging && !OnChanging(Position())) {
      SetSizesFor(accepted_position_);  // vetoed: back to the last accepted place
      return;
    }
    // A drag by the user ends a collapse and sets the new division.
    hot_spot_closed_ = false;
    preferred_size_ = accepted_position_ = Position();
    const int span = Span();
    if (span > 0) percent_ = RoundEven(100.0 * Position() / span);
    UpdateHandle();
    emit Changed();
  });
}

int TVelSplitter::Size() const { return orientation() == Qt::Horizontal ? width() : height(); }

// Percentages refer to this length, not to the room of both panes: at 200 pixels with a bar of 4
// it is 198, while the panes share 196. Position 100 is then 51 percent.
int TVelSplitter::Span() const { return Size() - SplitterWidth() / 2; }

TOrientation TVelSplitter::Orientation() const {
  return orientation() == Qt::Horizontal ? TOrientation::kHorizontal : TOrientation::kVertical;
}

void TVelSplitter::SetOrientation(TOrientation o) {
  const Qt::Orientation qo = o == TOrientation::kHorizontal ? Qt::Horizontal : Qt::Vertical;
  if (qo == orientation()) return;
  setOrientation(qo);
  // The position is worked out again for the new axis. An open division keeps its percent: at 800
  // by 600 with a bar of 4, 30 percent goes from 239 to 179 pixels.
  if (use_percent_) ApplyPosition(hot_spot_closed_ ? (hot_spot_direction_ == THotSpotDirection::kMin ? 0 : INT_MAX)
                                                   : RoundEven(percent_ / 100.0 * Span()),
                                  hot_spot_closed_ ? false : true);
  UpdateHandle();
}

int TVelSplitter::Position() const {
  const QList<int> s = sizes();
  return s.isEmpty() ? 0 : s[0];
}

void TVelSplitter::SetPosition(int position) {
  ApplyPosition(position, false);
  // Read back, because the request may have been limited or vetoed.
  preferred_size_ = Position();
}

void TVelSplitter::ApplyPosition(int position, bool keep_percent) {
  const int room = std::max(0, Size() - SplitterWidth());
  // Callers pass INT_MAX for the far end; this cuts it to the room left beside the bar.
  position = std::clamp(position, 0, room);
  if (upper_left_->isHidden() || lower_right_->isHidden()) return;
  if (OnChanging && position != Position() && !OnChanging(position)) return;
  SetSizesFor(position);
  accepted_position_ = position;
  // A splitter not laid out yet keeps the percent it was given.
  const int span = Span();
  if (!keep_percent && span > 0 && room > 0) percent_ = RoundEven(100.0 * position / span);
  UpdateHandle();
  emit Changed();
}

void TVelSplitter::SetSizesFor(int position) {
  const int room = std::max(0, Size() - SplitterWidth());
  position = std::clamp(position, 0, room);
  // setSizes does not emit splitterMoved, so this never re-enters the handler for drags.
  setSizes({position, room - position});
}

void TVelSplitter::SetPercent(int percent) {
  use_percent_ = true;
  percent_ = percent;
  ApplyPosition(RoundEven(percent / 100.0 * Span()), Size() <= SplitterWidth());
}

void TVelSplitter::SetSplitterWidth(int width) {
  setHandleWidth(width);
  UpdateHandle();
}

void TVelSplitter::SetHotSpotVisible(bool visible) {
  hot_spot_visible_ = visible;
  if (visible && SplitterWidth() < kHotSpotMinBar) SetSplitterWidth(kHotSpotMinBar);
  UpdateHandle();
}

void TVelSplitter::SetHotSpotDirection(THotSpotDirection direction) {
  const bool moved = direction != hot_spot_direction_;
  hot_spot_direction_ = direction;
  // A collapsed pane stays the collapsed one: the bar goes to the new end.
  if (moved && hot_spot_closed_) ApplyPosition(direction == THotSpotDirection::kMin ? 0 : INT_MAX, false);
  UpdateHandle();
}

void TVelSplitter::CloseHotSpot() {
  if (hot_spot_closed_) return;
  // Saved first, since ApplyPosition overwrites percent_. At 1004 pixels with a bar of 8, position
  // 300 is 30 percent; collapsing to kMin makes it 0, and a restore in percent brings back 300.
  hot_spot_position_ = Position();
  hot_spot_percent_ = percent_;
  const bool kept = Size() <= SplitterWidth();
  // Without room for the panes ApplyPosition leaves percent_ alone, so the collapsed value is set
  // here.
  if (kept) percent_ = hot_spot_direction_ == THotSpotDirection::kMin ? 0 : 100;
  hot_spot_closed_ = true;  // before the change is announced
  ApplyPosition(hot_spot_direction_ == THotSpotDirection::kMin ? 0 : INT_MAX, false);
}

void TVelSplitter::RestoreHotSpot() {
  if (!hot_spot_closed_) return;
  hot_spot_closed_ = false;
  if (use_percent_)
    SetPercent(hot_spot_percent_);
  else
    SetPosition(hot_spot_position_);
  UpdateHandle();
}

void TVelSplitter::ToggleHotSpot() {
  if (hot_spot_closed_)
    RestoreHotSpot();
  else
    CloseHotSpot();
  emit HotSpotClick();
}

QToolButton* TVelSplitter::HotSpotButton() const {
  // Handle 0 of a QSplitter is never shown; the bar between the two panes is handle 1.
  auto* h = count() >= 2 ? qobject_cast<TVelSplitterHandle*>(handle(1)) : nullptr;
  return h ? h->HotSpotButton() : nullptr;
}

QSplitterHandle* TVelSplitter::createHandle() { return new TVelSplitterHandle(orientation(), this); }

void TVelSplitter::resizeEvent(QResizeEvent* event) {
  QSplitter::resizeEvent(event);
  if (Size() <= SplitterWidth()) return;
  const QSignalBlocker quiet(this);  // a resize is no change of the division
  // Each call keeps percent_, so repeated resizes do not add up rounding errors. Without percent,
  // a chosen size of 300 shrinks to 200 in a splitter of 204 with a bar of 4 and is 300 again at
  // 504.
  if (hot_spot_closed_)
    ApplyPosition(hot_spot_direction_ == THotSpotDirection::kMin ? 0 : INT_MAX, true);
  else if (use_percent_)
    ApplyPosition(RoundEven(percent_ / 100.0 * Span()), true);
  else
    // The upper-left pane keeps its size; squeezed by a smaller window, it
    // grows back to the size last chosen once there is room again.
    ApplyPosition(preferred_size_, true);
}

void TVelSplitter::UpdateHandle() {
  if (count() < 2) return;
  if (auto* h = qobject_cast<TVelSplitterHandle*>(handle(1))) h->UpdateHotSpot();
}

TVelSplitterHandle::TVelSplitterHandle(Qt::Orientation orientation, TVelSplitter* splitter)
    : QSplitterHandle(orientation, splitter), splitter_(splitter) {
  button_ = new QToolButton(this);
  button_->setObjectName(QStringLiteral("HotSpot"));
  button_->setAutoRaise(true);
  button_->setFocusPolicy(Qt::NoFocus);
  button_->setCursor(Qt::PointingHandCursor);
  button_->hide();
  connect(button_, &QToolButton::clicked, splitter, &TVelSplitter::ToggleHotSpot);
}

void TVelSplitterHandle::UpdateHotSpot() {
  button_->setVisible(splitter_->HotSpotVisible());
  // The arrow points where the next click moves the bar.
  const bool towards_min = (splitter_->HotSpotDirection() == THotSpotDirection::kMin) != splitter_->HotSpotClosed();
  // An open splitter with kMin points left or up; once collapsed it points right or down.
  if (orientation() == Qt::Horizontal)
    button_->setArrowType(towards_min ? Qt::LeftArrow : Qt::RightArrow);
  else
    button_->setArrowType(towards_min ? Qt::UpArrow : Qt::DownArrow);
  const int length = orientation() == Qt::Horizontal ? height() : width();
  const int thickness = orientation() == Qt::Horizontal ? width() : height();
  // A bar 500 long gives the button 200, so half is 100 and it runs from 150 to 350, centred.
  const int half = RoundEven(kHotSpotSizePercent / 100.0 * length) / 2;
  const int middle = length / 2;
  if (orientation() == Qt::Horizontal)
    button_->setGeometry(0, middle - half, thickness, 2 * half);
  else
    button_->setGeometry(middle - half, 0, 2 * half, thickness);
}

void TVelSplitterHandle::resizeEvent(QResizeEvent* event) {
  QSplitterHandle::resizeEvent(event);
  UpdateHotSpot();
}

}  // namespace gui
