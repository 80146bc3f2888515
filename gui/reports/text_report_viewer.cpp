/*
 * Paints the visible rows of an indexed file and keeps a caret and an anchor, whose span is the
 * selection. OpenFile indexes a first part at once and leaves the rest to a timer; each slice
 * stretches the scroll bars, whose values are the top line and the left column. Columns count
 * characters of the tab-expanded line from LineString, so painting, hit testing, search and
 * copying all start from that text. Movement keys, the mouse and go-to-line move the caret through
 * SetCaret, which clamps, scrolls and repaints. Work that needs the true last line, such as a
 * search, calls FinishIndexing first.
 */
#include "gui/reports/text_report_viewer.h"

#include <QApplication>
#include <QClipboard>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStringDecoder>
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "gui/shell/input_dialog.h"

namespace gui {

namespace {

// Enough for the first screens of any report, small enough to keep the
// window responsive between slices.
constexpr qint64 kIndexSliceBytes = 8 * 1024 * 1024;
constexpr int kTabWidth = 8;
constexpr int kMargin = 4;

QString ExpandTabs(const QString& text) {
  if (!text.contains('\t')) return text;
  QString out;
  out.reserve(text.size() + 16);
  for (QChar c : text) {
    if (c == '\t') {
      // Fills up to the next tab stop, counted in the text already expanded: after "ab" a tab adds
      // 8 - 2 = 6 blanks, and at column 8 it adds a full 8.
      out.append(QString(kTabWidth - out.size() % kTabWidth, ' '));
    } else {
      out.append(c);
    }
  }
  return out;
}

}  // namespace

// Starts out backward and clears that bit for a downward search. The default choices give 1 + 2 +
// 8, less 2, which is 9: a forward search from the start of the file.
int SearchOptionsFromFindDialog(const TFindDialogOptions& options) {
  int result = kSearchFind | kSearchBackward;
  if (!options.FindNext) result |= kSearchGlobal;
  if (options.Down) result &= ~kSearchBackward;
  if (options.MatchCase) result |= kSearchMatchCase;
  return result;
}

TSourceBufferedViewer::TSourceBufferedViewer(QWidget* parent) : QAbstractScrollArea(parent) {
  // The object's address makes the name differ between viewers alive at the same time.
  setObjectName(QString("TSourceBufferedViewer%1").arg(reinterpret_cast<quintptr>(this)));
  setFocusPolicy(Qt::StrongFocus);
  font_ = QFont("Courier New", 10);
  font_.setStyleHint(QFont::Monospace);
  font_.setFixedPitch(true);
  viewport()->setFont(font_);
  viewport()->setCursor(Qt::IBeamCursor);
  // An interval of zero fires on each pass of the event loop, so input and painting get their turn
  // between slices.
  index_timer_.setInterval(0);
  connect(&index_timer_, &QTimer::timeout, this, &TSourceBufferedViewer::IndexSlice);
  // The bar's new value is dropped here, as paintEvent reads the bars itself.
  connect(verticalScrollBar(), &QScrollBar::valueChanged, viewport(), qOverload<>(&QWidget::update));
  connect(horizontalScrollBar(), &QScrollBar::valueChanged, viewport(), qOverload<>(&QWidget::update));
}

TSourceBufferedViewer::~TSourceBufferedViewer() {
  index_timer_.stop();
  buffer_.Close();
}

// The old file is closed first, so a failed open leaves an empty view and not the previous report.
bool TSourceBufferedViewer::OpenFile(const QString& path) {
  CloseFile();
  if (!buffer_.Open(path)) return false;
  // An eighth of a slice is 1 MiB; a file fully indexed by then never starts the timer.
  buffer_.IndexMore(kIndexSliceBytes / 8);  // the first screens at once
  if (!buffer_.IsIndexed()) index_timer_.start();
  UpdateScrollBars();
  viewport()->update();
  return true;
}

void TSourceBufferedViewer::CloseFile() {
  // Stopped before the buffer closes, so that no slice runs on a closed file.
  index_timer_.stop();
  buffer_.Close();
  // Caret and anchor are reset together; resetting one alone would leave a selection in the next
  // file.
  caret_line_ = anchor_line_ = 0;
  caret_column_ = anchor_column_ = 0;
  UpdateScrollBars();
  viewport()->update();
}

void TSourceBufferedViewer::IndexSlice() {
  // False means that nothing is left to index. The scroll bars are updated even then, to take in
  // the last lines found.
  if (!buffer_.IndexMore(kIndexSliceBytes)) index_timer_.stop();
  UpdateScrollBars();
}

// Works in steps of 64 MiB without returning to the event loop, so the window does not respond
// until the whole file is indexed.
void TSourceBufferedViewer::FinishIndexing() {
  while (buffer_.IndexMore(kIndexSliceBytes * 8)) {
  }
  index_timer_.stop();
  UpdateScrollBars();
}

QByteArray TSourceBufferedViewer::GetLineText(std::int64_t line) {
  QByteArray text = buffer_.Line(line);
  if (line == 0 && text.size() >= 4 && text.startsWith("\xEF\xBB\xBF")) text.remove(0, 3);
  return text;
}

QString TSourceBufferedViewer::LineString(std::int64_t line) {
  return ExpandTabs(QString::fromUtf8(GetLineText(line)));
}

int TSourceBufferedViewer::LineHeight() const { return QFontMetrics(font_).lineSpacing(); }
// At least 1, because the column arithmetic divides by it.
int TSourceBufferedViewer::CharWidth() const { return std::max(1, QFontMetrics(font_).horizontalAdvance('M')); }

// Counts whole rows only: a height of 330 with rows of 16 gives 20. The minimum of 1 keeps paging
// moving in a very low window.
int TSourceBufferedViewer::VisibleLines() const { return std::max(1, viewport()->height() / LineHeight()); }

std::int64_t TSourceBufferedViewer::TopLine() const { return verticalScrollBar()->value(); }

// The scroll bar cuts the value to its own range, so near the end of the file the top line may end
// up above the one asked for. Callers that need the real place read TopLine again.
void TSourceBufferedViewer::SetTopLine(std::int64_t line) {
  verticalScrollBar()->setValue(static_cast<int>(std::clamp<std::int64_t>(line, 0, INT_MAX)));
}

void TSourceBufferedViewer::UpdateScrollBars() {
  const std::int64_t lines = buffer_.LineCount();
  const int page = VisibleLines();
  verticalScrollBar()->setPageStep(page);
  // The last page fills the view: 1000 lines with 40 visible allow top lines from 0 to 960.
  verticalScrollBar()->setRange(0, static_cast<int>(std::clamp<std::int64_t>(lines - page, 0, INT_MAX)));
  const int columns = viewport()->width() / CharWidth();
  horizontalScrollBar()->setPageStep(std::max(1, columns));
  // The extra column leaves room for the caret behind the longest line: 120 characters in 80
  // columns give a range of 0 to 41.
  horizontalScrollBar()->setRange(0, std::max(0, buffer_.LongestLine() + 1 - columns));
}

void TSourceBufferedViewer::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  UpdateScrollBars();
}

void TSourceBufferedViewer::SetFixedFont(const QFont& font) {
  font_ = font;
  font_.setFixedPitch(true);
  viewport()->setFont(font_);
  // The rows and columns that fit depend on the font, so the ranges have to follow it.
  UpdateScrollBars();
  viewport()->update();
}

bool TSourceBufferedViewer::HasSelection() const {
  return caret_line_ != anchor_line_ || caret_column_ != anchor_column_;
}

// The line is held within the lines known so far, but the column only at 0 or above: it may lie
// past the end of the text, so moving up or down across a short line keeps it. With keep_anchor
// the selection stretches to the new place, otherwise it collapses.
void TSourceBufferedViewer::SetCaret(std::int64_t line, int column, bool keep_anchor) {
  const std::int64_t last = std::max<std::int64_t>(0, buffer_.LineCount() - 1);
  caret_line_ = std::clamp<std::int64_t>(line, 0, last);
  caret_column_ = std::max(0, column);
  if (!keep_anchor) {
    anchor_line_ = caret_line_;
    anchor_column_ = caret_column_;
  }
  EnsureCaretVisible();
  viewport()->update();
}

void TSourceBufferedViewer::ScrollHitIntoView(std::int64_t line) {
  // A hit on the first or the last two rows (the last may show only in
  // part) moves to the middle, where the eye finds it.
  const int page = VisibleLines();
  const std::int64_t top = TopLine();
  if (page > 4 && (line < top + 1 || line > top + page - 3)) SetTopLine(line - page / 2);
}

void TSourceBufferedViewer::ScrollCaretLineClearOf(const QRect& covered) {
  const QRect view(viewport()->mapToGlobal(QPoint(0, 0)), viewport()->size());
  const int height = LineHeight();
  // Tests the caret's row as it would lie on the screen if `top` were the first line; a row
  // outside the view does not count as clear.
  const auto row_clear = [&](std::int64_t top) {
    const std::int64_t row = caret_line_ - top;
    return row >= 0 && row < VisibleLines() &&
           !QRect(view.left(), view.top() + static_cast<int>(row) * height, view.width(), height).intersects(covered);
  };
  const std::int64_t before = TopLine();
  if (row_clear(before)) return;
  // The rows ScrollHitIntoView keeps a hit on, nearest the middle first.
  const int page = VisibleLines();
  std::vector<int> rows;
  for (int row = 1; row <= page - 3; ++row) rows.push_back(row);
  // The distance from the middle is doubled to stay in whole numbers, and the stable sort puts the
  // upper of two equal rows first. Ten rows give the order 5, 4, 6, 3, 7, 2, 1.
  std::stable_sort(rows.begin(), rows.end(),
                   [page](int a, int b) { return std::abs(2 * a - page) < std::abs(2 * b - page); });
  for (const int row : rows) {
    SetTopLine(caret_line_ - row);
    // Tested with the top line really reached, since near either end of the file the scroll bar
    // may not go as far as asked.
    if (row_clear(TopLine())) return;
  }
  // No row is clear of the rectangle, so the view returns to where it was.
  SetTopLine(before);
}

void TSourceBufferedViewer::EnsureCaretVisible() {
  const std::int64_t top = TopLine();
  const int page = VisibleLines();
  if (caret_line_ < top)
    SetTopLine(caret_line_);
  else if (caret_line_ >= top + page)
    SetTopLine(caret_line_ - page + 1);
  const int left = horizontalScrollBar()->value();
  const int columns = std::max(1, viewport()->width() / CharWidth());
  if (caret_column_ < left)
    horizontalScrollBar()->setValue(caret_column_);
  else if (caret_column_ >= left + columns)
    horizontalScrollBar()->setValue(caret_column_ - columns + 1);
}

QString TSourceBufferedViewer::SelectedText() {
  if (!HasSelection()) return {};
  auto from = std::make_pair(anchor_line_, anchor_column_);
  auto to = std::make_pair(caret_line_, caret_column_);
  // Pairs compare by line and then by column, so a selection dragged upwards is put into reading
  // order here.
  if (to < from) std::swap(from, to);
  QString text;
  for (std::int64_t line = from.first; line <= to.first; ++line) {
    const QString shown = LineString(line);
    // Both ends are cut to the text, as a caret may stand past the end of its line.
    const int start = line == from.first ? std::min<int>(from.second, shown.size()) : 0;
    const int end = line == to.first ? std::min<int>(to.second, shown.size()) : shown.size();
    text += shown.mid(start, end - start);
    if (line != to.first) text += '\n';
  }
  return text;
}

// Sets the caret directly and not through SetCaret, so the view does not jump to the end of the
// file.
void TSourceBufferedViewer::SelectAll() {
  FinishIndexing();
  const std::int64_t last = std::max<std::int64_t>(0, buffer_.LineCount() - 1);
  anchor_line_ = 0;
  anchor_column_ = 0;
  caret_line_ = last;
  caret_column_ = LineString(last).size();
  viewport()->update();
}

void TSourceBufferedViewer::CopyToClipboard() {
  // Without a selection the clipboard keeps what it holds.
  if (HasSelection()) QApplication::clipboard()->setText(SelectedText());
}

bool TSourceBufferedViewer::SearchLine(std::int64_t line, const QString& text, int from, bool backward,
                                       Qt::CaseSensitivity cs, int* found) {
  const QString shown = LineString(line);
  if (backward) {
    // Qt counts a negative start from the end of the string, so -1 would search the whole line
    // again instead of going on to the line above.
    if (from < 0) return false;
    *found = shown.lastIndexOf(text, std::min<int>(from, shown.size()), cs);
  } else {
    *found = shown.indexOf(text, from, cs);
  }
  return *found >= 0;
}

// Looks at one line at a time, so a text that runs across a line break is not found. It does not
// wrap round at the end; a miss leaves caret and selection as they were.
bool TSourceBufferedViewer::Search(const QString& text, int options) {
  if (text.isEmpty() || !buffer_.IsOpen()) return false;
  FinishIndexing();
  const std::int64_t count = buffer_.LineCount();
  if (count == 0) return false;
  const bool backward = options & kSearchBackward;
  const auto cs = (options & kSearchMatchCase) ? Qt::CaseSensitive : Qt::CaseInsensitive;
  std::int64_t line;
  int column;
  if (options & kSearchGlobal) {
    line = backward ? count - 1 : 0;
    // The large number stands for the end of the line, and SearchLine cuts it to the real length.
    column = backward ? INT_MAX / 2 : 0;
  } else {
    // Go on past the current hit, whichever way the search runs.
    const auto low = std::min(std::make_pair(anchor_line_, anchor_column_), std::make_pair(caret_line_, caret_column_));
    const auto high = std::max(std::make_pair(anchor_line_, anchor_column_), std::make_pair(caret_line_, caret_column_));
    line = backward ? low.first : high.first;
    // With a hit selected from column 4 to 7, a backward search goes on at 3 and a forward one at
    // 7, so the same hit is not found twice.
    column = backward ? low.second - 1 : high.second;
  }
  for (; backward ? line >= 0 : line < count; backward ? --line : ++line) {
    int found = -1;
    if (SearchLine(line, text, column, backward, cs, &found)) {
      anchor_line_ = line;
      anchor_column_ = found;
      // The anchor already marks the start of the hit and must be kept, or the selection would
      // collapse to the caret.
      SetCaret(line, found + text.size(), true);
      ScrollHitIntoView(line);
      return true;
    }
    // Only the first line is searched from a column inside it; each later one is searched whole.
    column = backward ? INT_MAX / 2 : 0;
  }
  return false;
}

std::pair<std::int64_t, int> TSourceBufferedViewer::PositionAt(const QPoint& point) {
  // A point above the view counts as its first row, and one below the text as the last line.
  const std::int64_t line = std::min<std::int64_t>(TopLine() + std::max(0, point.y()) / LineHeight(),
                                                   std::max<std::int64_t>(0, buffer_.LineCount() - 1));
  // The column boundary nearest the point, where the painting puts it
  // (found by halving: a boundary's place grows with its column).
  const QFontMetricsF metrics(font_);
  const QString shown = buffer_.LineCount() > 0 ? LineString(line) : QString();
  // Turns the point into a distance from the start of the line, by taking off the margin and
  // adding the part scrolled out on the left.
  const qreal wanted = point.x() - kMargin + ColumnX(metrics, shown, horizontalScrollBar()->value());
  int low = 0, high = static_cast<int>(shown.size()) + 1 + std::max(0, static_cast<int>(wanted) / CharWidth());
  while (low < high) {
    const int mid = low + (high - low) / 2;
    if (ColumnX(metrics, shown, mid) < wanted)
      low = mid + 1;
    else
      high = mid;
  }
  int column = low;
  // The search ends on the first boundary at or past the point; the one before it wins if it is
  // nearer. With columns 8 wide, 19 lies 3 from column 2 and 5 from column 3, so it gives 2, while
  // 20 gives 3.
  if (column > 0 && wanted - ColumnX(metrics, shown, column - 1) < ColumnX(metrics, shown, column) - wanted) --column;
  return {line, column};
}

void TSourceBufferedViewer::paintEvent(QPaintEvent*) {
  QPainter painter(viewport());
  painter.fillRect(viewport()->rect(), palette().base());
  if (!buffer_.IsOpen()) return;
  painter.setFont(font_);
  const QFontMetricsF metrics(font_);
  const int height = LineHeight();
  const int left = horizontalScrollBar()->value();
  auto from = std::make_pair(anchor_line_, anchor_column_);
  auto to = std::make_pair(caret_line_, caret_column_);
  if (to < from) std::swap(from, to);
  const std::int64_t top = TopLine();
  const std::int64_t count = buffer_.LineCount();
  // Goes one row past the whole ones, to fill the strip at the bottom where a row shows only in
  // part.
  for (int row = 0; row <= VisibleLines() && top + row < count; ++row) {
    const std::int64_t line = top + row;
    const QString shown = LineString(line);
    const int y = row * height;
    // Columns are placed where the text itself puts them: a glyph's advance
    // is fractional, so a whole-pixel column width drifts along a long line.
    const qreal origin = kMargin - ColumnX(metrics, shown, left);
    const auto x = [&](int column) { return origin + ColumnX(metrics, shown, column); };
    if (HasSelection() && line >= from.first && line <= to.first) {
      const int start = line == from.first ? from.second : 0;
      // On lines before the last selected one the highlight runs one column past the text, which
      // shows the line break as selected.
      const int end = line == to.first ? to.second : static_cast<int>(shown.size()) + 1;
      painter.fillRect(QRectF(x(start), y, x(end) - x(start), height), palette().highlight());
    }
    painter.setPen(palette().text().color());
    // Drawn after the highlight, which would otherwise cover the text.
    painter.drawText(QPointF(origin, y + metrics.ascent()), shown);
    if (line == caret_line_ && hasFocus()) painter.fillRect(QRectF(x(caret_column_), y, 1, height), palette().text());
  }
}

qreal TSourceBufferedViewer::ColumnX(const QFontMetricsF& metrics, const QString& line, int column) {
  const int inside = std::clamp(column, 0, static_cast<int>(line.size()));
  // Column 8 of a line with five characters lies at the width of those five plus three 'M' widths;
  // inside the text the second term is 0.
  return metrics.horizontalAdvance(line.left(inside)) + (column - inside) * metrics.horizontalAdvance(QLatin1Char('M'));
}

void TSourceBufferedViewer::keyPressEvent(QKeyEvent* event) {
  const bool shift = event->modifiers() & Qt::ShiftModifier;
  const bool ctrl = event->modifiers() & Qt::ControlModifier;
  const int page = VisibleLines();
  if (event->matches(QKeySequence::Copy)) return CopyToClipboard();
  if (event->matches(QKeySequence::SelectAll)) return SelectAll();
  switch (event->key()) {
    // No bounds are checked here, as SetCaret clamps. Left at column 0 therefore stays there and
    // does not go up a line.
    case Qt::Key_Up: return SetCaret(caret_line_ - 1, caret_column_, shift);
    case Qt::Key_Down: return SetCaret(caret_line_ + 1, caret_column_, shift);
    case Qt::Key_Left: return SetCaret(caret_line_, caret_column_ - 1, shift);
    case Qt::Key_Right: return SetCaret(caret_line_, caret_column_ + 1, shift);
    case Qt::Key_PageUp: return SetCaret(caret_line_ - page, caret_column_, shift);
    case Qt::Key_PageDown: return SetCaret(caret_line_ + page, caret_column_, shift);
    case Qt::Key_Home: return SetCaret(ctrl ? 0 : caret_line_, 0, shift);
    case Qt::Key_End:
      // Until indexing is done the last known line is not the last line of the file.
      if (ctrl) FinishIndexing();
      return SetCaret(ctrl ? buffer_.LineCount() - 1 : caret_line_,
                      LineString(ctrl ? buffer_.LineCount() - 1 : caret_line_).size(), shift);
    default: QAbstractScrollArea::keyPressEvent(event);
  }
}

void TSourceBufferedViewer::mousePressEvent(QMouseEvent* event) {
  // Other buttons leave caret and selection alone.
  if (event->button() != Qt::LeftButton) return QAbstractScrollArea::mousePressEvent(event);
  const auto [line, column] = PositionAt(event->position().toPoint());
  SetCaret(line, column, event->modifiers() & Qt::ShiftModifier);
}

void TSourceBufferedViewer::mouseMoveEvent(QMouseEvent* event) {
  if (!(event->buttons() & Qt::LeftButton)) return;
  const auto [line, column] = PositionAt(event->position().toPoint());
  // The anchor stays where the press put it, so dragging stretches the selection.
  SetCaret(line, column, true);
}

void TSourceBufferedViewer::mouseDoubleClickEvent(QMouseEvent* event) {
  const auto [line, column] = PositionAt(event->position().toPoint());
  // Drops any selection before the signal goes out; the line and column sent are 0-based.
  SetCaret(line, column);
  emit LineDoubleClicked(line, column);
}

void TSourceBufferedViewer::wheelEvent(QWheelEvent* event) {
  if (!(event->modifiers() & Qt::ControlModifier)) return QAbstractScrollArea::wheelEvent(event);
  const int step = event->angleDelta().y();
  // A purely sideways wheel movement has no vertical part and changes nothing.
  if (step == 0) return;
  // Only the direction counts, so each event moves the size by one point, however far the wheel
  // turned.
  const int size = std::clamp(font_.pointSize() + (step > 0 ? 1 : -1), kMinFontSize, kMaxFontSize);
  if (size != font_.pointSize()) {
    font_.setPointSize(size);
    SetFixedFont(font_);
  }
  // Called even when the limit kept the size as it was.
  if (OnFontSizeChanged) OnFontSizeChanged(font_.pointSize());
  event->accept();
}

bool GotoLineNumber(TSourceBufferedViewer& viewer, const TAskLine& ask) {
  // Done before the prompt is built, so that it names the real number of lines.
  viewer.FinishIndexing();
  const QString caption = "Go to Line Number";
  const QString prompt = QString("Enter Line Number (1 to %1)").arg(viewer.LineCount());
  QString value;
  bool confirmed;
  if (ask) {
    confirmed = ask(caption, prompt, value);
  } else {
    // The program's own input dialog, sized in dialog units, has room for its title.
    confirmed = InputQueryOnTop(caption, prompt, value, true);
  }
  if (!confirmed) return false;
  bool number = false;
  const qlonglong line = value.trimmed().toLongLong(&number);
  if (!number) return false;
  // The typed number counts from 1 and the caret from 0. A number out of range is not refused but
  // clamped: in a file of 100 lines, 5000 goes to the last line and 0 to the first.
  viewer.SetCaret(line - 1, 0);
  return true;
}

}  // namespace gui
