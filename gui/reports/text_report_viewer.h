#pragma once
// The read-only view of text and XML reports. It reads the file through
// TReportFileBuffer, so a report of any size opens at once: the first page
// shows while the rest of the file is still being indexed, a slice at a time
// on the event loop. Caret, selection, search and copy work on the lines
// (tabs shown as blanks to the next multiple of eight).

#include <QAbstractScrollArea>
#include <QTimer>
#include <functional>

class QFontMetricsF;

#include "gui/reports/report_file_buffer.h"

namespace gui {

// The viewer's search options.
enum TViewerSearchOption : int {
  kSearchFind = 1,
  kSearchBackward = 2,
  kSearchMatchCase = 4,
  kSearchGlobal = 8,  // from the start (or, backwards, the end) instead of the caret
};

// The find dialog's choices that reach the viewer (the whole-word choice does not).
struct TFindDialogOptions {
  bool FindNext = false;  // a repeated search, going on from the caret
  bool Down = true;
  bool MatchCase = false;
  bool WholeWord = false;
  bool RegularExpression = false;  // offered for the source editor only
};
int SearchOptionsFromFindDialog(const TFindDialogOptions& options);

class TSourceBufferedViewer : public QAbstractScrollArea {
  Q_OBJECT
 public:
  static constexpr int kMinFontSize = 3;
  static constexpr int kMaxFontSize = 64;

  explicit TSourceBufferedViewer(QWidget* parent = nullptr);
  ~TSourceBufferedViewer() override;

  // False when the file cannot be read: the view then shows nothing.
  bool OpenFile(const QString& path);
  void CloseFile();
  QString FileName() const { return buffer_.FileName(); }
  bool IsOpen() const { return buffer_.IsOpen(); }
  // Lines known so far; all of them once indexing has finished.
  std::int64_t LineCount() const { return buffer_.LineCount(); }
  bool IsIndexed() const { return buffer_.IsIndexed(); }
  // Indexes the rest of the file at once (tests, go-to-line past the known end).
  void FinishIndexing();

  // A line's bytes; on line 0 a UTF-8 byte-order mark is left out when the
  // line holds at least four bytes.
  QByteArray GetLineText(std::int64_t line);
  // The line as shown: UTF-8 decoded, tabs expanded.
  QString LineString(std::int64_t line);

  std::int64_t CaretLine() const { return caret_line_; }
  int CaretColumn() const { return caret_column_; }  // 0-based, in shown characters
  void SetCaret(std::int64_t line, int column, bool keep_anchor = false);
  std::int64_t TopLine() const;
  void SetTopLine(std::int64_t line);
  int VisibleLines() const;

  bool HasSelection() const;
  QString SelectedText();
  void SelectAll();
  void CopyToClipboard();

  // Searches for `text`; on a hit selects it and returns true.
  bool Search(const QString& text, int options);
  // Scrolls so that the caret's line lies clear of `covered` (a rectangle
  // in screen coordinates: the find dialog over the view), when some row
  // that shows a hit well is clear of it.
  void ScrollCaretLineClearOf(const QRect& covered);

  void SetFixedFont(const QFont& font);
  int FontSize() const { return font_.pointSize(); }

  // Called with the new size after every Ctrl + wheel change of the font.
  std::function<void(int size)> OnFontSizeChanged;

 signals:
  void LineDoubleClicked(std::int64_t line, int column);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;

 private:
  void IndexSlice();
  void UpdateScrollBars();
  void EnsureCaretVisible();
  void ScrollHitIntoView(std::int64_t line);
  int LineHeight() const;
  int CharWidth() const;
  // Where a column of the line starts, from the line's start: the text's own
  // advance up to it, and whole 'M' widths past its end.
  static qreal ColumnX(const QFontMetricsF& metrics, const QString& line, int column);
  std::pair<std::int64_t, int> PositionAt(const QPoint& point);
  bool SearchLine(std::int64_t line, const QString& text, int from, bool backward, Qt::CaseSensitivity cs,
                  int* found);

  TReportFileBuffer buffer_;
  QTimer index_timer_;
  QFont font_;
  std::int64_t caret_line_ = 0;
  int caret_column_ = 0;
  std::int64_t anchor_line_ = 0;
  int anchor_column_ = 0;
};

// Asks for a line number and moves the caret there (0-based). `ask` shows
// the prompt and gives the typed text; false when cancelled. Without it a
// plain input dialog asks.
using TAskLine = std::function<bool(const QString& caption, const QString& prompt, QString& value)>;
bool GotoLineNumber(TSourceBufferedViewer& viewer, const TAskLine& ask = {});

}  // namespace gui
