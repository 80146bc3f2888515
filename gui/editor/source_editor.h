#pragma once
// The source editor of one file: TCvxEditorDocument keeps what belongs to
// the file (its name, one change mark per line, the map from the lines as
// loaded, which the analysis saw, to the lines as they are now, and the
// model's browsing index of the file); TCvxEditorView, a QScintilla widget,
// holds and shows the text and turns mouse and keys into navigation.
// Ownership: the editor tab owns both; the document's View is set once, by
// the view's constructor, and the document reads the text through it.
// Invariant: LineHashes, LineMarks and the tracker have one entry per line.

#include <Qsci/qsciscintilla.h>

#include <QDateTime>
#include <QMessageBox>
#include <QObject>
#include <QString>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "gui/editor/line_tracker.h"
#include "source/code_location.h"

namespace model {
class TAbsElement;
class TSourceCodeRefs;
}  // namespace model
namespace options {
struct TAppOptions;
}

namespace gui {

class TBackupThread;
class TCvxEditorView;
class TEditorsPageControl;
class TPascalLexer;
struct TEditorDialogs;

// Change marks of the gutter.
enum class TLineMark : int { kUnchanged = 0, kUnsaved = 1, kSaved = 2 };

inline constexpr int kMinEditorFontSize = 3;
inline constexpr int kMaxEditorFontSize = 64;

class TCvxEditorDocument : public QObject {
  Q_OBJECT
 public:
  // backup may be nullptr (no backups).
  TCvxEditorDocument(QObject* owner, TBackupThread* backup);
  ~TCvxEditorDocument() override;

  QString FileName;
  bool Destroying = false;
  bool BackupEnabled = false;
  TCvxEditorView* View = nullptr;
  TBackupThread* BackupThread() const { return backup_; }

  bool IsUntitled() const { return FileName.isEmpty(); }
  bool IsModified() const;
  // "Do you want to save "<file>"?" with Yes, No and Cancel.
  QMessageBox::StandardButton AskToSave(const TEditorDialogs& dialogs, QWidget* parent) const;

  // Loads the file and starts the marks and the tracker afresh. Throws
  // EOwnHandledError when the file cannot be read. REQUIRES: View is set.
  void LoadFile(const QString& file_name);
  // Writes the text, queues a backup dated with the file's date from before
  // the save, turns unsaved marks into saved ones. Throws EOwnHandledError
  // when the file cannot be written; the marks then stay.
  void Save();
  // Saves under a new name, which the tab then shows.
  void SaveAs(const QString& file_name);

  void SetSourceRefs(model::TSourceCodeRefs* refs);
  model::TSourceCodeRefs* SourceRefs() const { return refs_; }
  // The current line of a line as loaded; -1 when it has been deleted.
  int MapLine(int line) const { return tracker_.CurrentLineOf(line); }
  const std::vector<int>& GetLineMarks() const { return marks_; }
  bool IsLineMarked(int line) const;
  // The element of the model under a point of the view; nullptr when none.
  model::TAbsElement* FindElementAt(QPoint point) const;
  // Current lines; -1 when the model knows none.
  int GetDeclarationLine(int line) const;
  int GetImplementationLine(int line) const;
  // Jumps to the first line of a used unit of this file.
  void OpenUsedUnit(const QString& name, source::TCodeLocation from) const;

 signals:
  void FileNameChanged(const QString& file_name);
  // After every successful save, so the tab knows the new file date is its own.
  void Saved();

 private:
  friend class TCvxEditorView;
  void LinesChanged(int position, int modification, const char* text, int length, int lines_added);
  // The lists for the text as it is now, every line unchanged.
  void StartLines();
  void SetMark(int line, TLineMark mark);
  void RefreshMarkers();
  void RefreshMarker(int line);
  std::size_t LineHash(int line) const;
  // A line of the model's numbering for a current line, and back.
  int ModelLineOf(int current) const { return tracker_.OriginalLineOf(current); }

  TBackupThread* backup_;
  model::TSourceCodeRefs* refs_ = nullptr;  // not owned; lives as long as the analysis
  std::vector<std::size_t> hashes_;         // LineHashes: text of each line as loaded
  std::vector<int> marks_;                  // LineMarks: TLineMark per current line
  TListChangeTracker tracker_;
  int loaded_lines_ = 0;
  bool loading_ = false;
  bool utf8_ = true;
  bool bom_ = false;
  bool crlf_ = false;  // the file's lines end in CR LF
};

class TCvxEditorView : public QsciScintilla {
  Q_OBJECT
 public:
  // pages may be nullptr: the view then only edits (no navigation, and the
  // wheel resizes only this view).
  TCvxEditorView(QWidget* parent, TCvxEditorDocument* document, TEditorsPageControl* pages);
  ~TCvxEditorView() override;

  TCvxEditorDocument* Document() const { return document_; }
  TPascalLexer* Lexer() const { return lexer_; }
  TEditorsPageControl* Pages() const { return pages_; }
  std::int16_t ModuleIndex = source::kNoModule;

  void ApplyOptions(const options::TAppOptions& options);
  void SetShowLineNumbers(bool value);
  bool ShowLineNumbers() const { return show_line_numbers_; }
  void SetShowLineEnds(bool value);
  void SetShowTabs(bool value);
  void SetShowWhitespace(bool value);
  // Read-only state with its own background colour.
  void SetViewReadOnly(bool value);
  // However the state changes, the background follows it.
  void setReadOnly(bool value) override;

  int GetCaretLine() const;
  int GetLineAtPoint(QPoint point) const;
  QString GetWordAtPoint(QPoint point) const;
  // Caret on the line; with select_line the whole line is selected.
  void GotoLine(int line, bool select_line);
  // With map_line the line counts lines as analysed; returns the line used.
  int GotoAnalysedLine(int line, bool select_line, bool map_line);
  source::TCodeLocation GetCaretPosition() const;
  // "line:column" (1-based, tabs expanded) and the line count; "-" and "-"
  // without a named document.
  void GetCaretPosText(QString& position, QString& total) const;
  // The word at the caret with full stops inside, so System.SysUtils is one.
  QString GetQualifiedWordAtCaret() const;
  // False with browsing information; else tells the user why not.
  bool NavigationUnavailable();
  int FontSize() const;
  void SetFontSize(int size);
  // Where lines wrap, in pixels from the text's left edge.
  int WrapWidthPixels() const;

 signals:
  // The caret moved; queued, so it never comes from inside a paint.
  void StatusChanged(TCvxEditorView* view);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void SetupGutter();
  void QueueStatusChanged();
  void UpdateWrapMargin();
  void UpdatePaper();
  // The line numbers' margin fits the largest number at the margin's font.
  void UpdateLineNumberMargin();
  void SetSpecialMarks(bool line_ends, bool tabs, bool whitespace);
  const TEditorDialogs& Dialogs() const;

  TCvxEditorDocument* document_;
  TEditorsPageControl* pages_;
  TPascalLexer* lexer_;
  model::TAbsElement* pending_element_ = nullptr;
  bool pending_jump_ = false;
  bool status_queued_ = false;  // a StatusChanged waits in the event loop
  bool wrap_at_ruler_ = false;
  bool show_line_numbers_ = true;
  bool show_line_ends_ = false, show_tabs_ = false, show_whitespace_ = false;
  QColor paper_ = Qt::white, read_only_paper_ = QColor(255, 255, 0);
};

}  // namespace gui
