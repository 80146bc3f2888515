#include "gui/editor/source_editor.h"

#include <QFile>
#include <QMetaObject>
#include <QResizeEvent>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStringDecoder>
#include <QWheelEvent>
#include <filesystem>
#include <functional>
#include <optional>

#include "foundation/exceptions.h"
#include "gui/editor/backup_thread.h"
#include "gui/shell/bgr_color.h"
#include "gui/editor/editor_tabs.h"
#include "gui/editor/pascal_lexer.h"
#include "gui/editor/source_editor_dialogs.h"
#include "gui/editor/source_navigator.h"
#include "model/element.h"
#include "model/source_objects.h"
#include "options/app_options.h"

namespace gui {
namespace fs = std::filesystem;

namespace {
// Markers of the change bar, one per mark value.
constexpr int kUnsavedMarker = 0;
constexpr int kSavedMarker = 1;
constexpr int kLineNumberMargin = 0;
constexpr int kChangeMargin = 1;
constexpr int kFoldMargin = 2;
constexpr int kChangeMarginWidth = 4;  // wide enough to see on a high-density screen

QString LineText(const QsciScintilla& view, int line) {
  QString text = view.text(line);
  while (text.endsWith('\n') || text.endsWith('\r')) text.chop(1);
  return text;
}
}  // namespace

// --- TCvxEditorDocument ---

TCvxEditorDocument::TCvxEditorDocument(QObject* owner, TBackupThread* backup) : QObject(owner), backup_(backup) {}

TCvxEditorDocument::~TCvxEditorDocument() { Destroying = true; }

bool TCvxEditorDocument::IsModified() const { return View && View->isModified(); }

QMessageBox::StandardButton TCvxEditorDocument::AskToSave(const TEditorDialogs& dialogs, QWidget* parent) const {
  return dialogs.Ask(parent, "Message", "Do you want to save \"" + FileName + "\"?", QMessageBox::Warning,
                     QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
}

std::size_t TCvxEditorDocument::LineHash(int line) const { return qHash(LineText(*View, line)); }

void TCvxEditorDocument::LoadFile(const QString& file_name) {
  QFile file(file_name);
  if (!file.open(QIODevice::ReadOnly)) throw foundation::EOwnHandledError("Cannot open " + file_name.toStdString());
  QByteArray bytes = file.readAll();
  FileName = file_name;
  bom_ = bytes.startsWith("\xEF\xBB\xBF");
  if (bom_) bytes.remove(0, 3);
  // Older Delphi sources are in an ANSI code page: bytes that are not UTF-8
  // are read as Latin-1 and written back the same way.
  QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  QString text = decoder.decode(bytes);
  utf8_ = !decoder.hasError();
  crlf_ = bytes.contains("\r\n");
  if (!utf8_) text = QString::fromLatin1(bytes);
  loading_ = true;  // the lists are made afresh below, not kept in step
  View->setText(text);
  loading_ = false;
  View->setModified(false);
  View->SendScintilla(QsciScintilla::SCI_EMPTYUNDOBUFFER);
  StartLines();
}

void TCvxEditorDocument::StartLines() {
  const int lines = View->lines();
  hashes_.clear();
  for (int i = 0; i < lines; ++i) hashes_.push_back(LineHash(i));
  marks_.assign(static_cast<std::size_t>(lines), static_cast<int>(TLineMark::kUnchanged));
  tracker_.Init(lines);
  loaded_lines_ = lines;
  RefreshMarkers();
}

void TCvxEditorDocument::Save() {
  const std::string path = FileName.toStdString();
  // The date from before the save goes with the backup; a file that has
  // gone is still written (the edits must not be lost), with no date.
  std::optional<fs::file_time_type> old_date;
  std::error_code ec;
  const auto date = fs::last_write_time(path, ec);
  if (!ec) old_date = date;
  QByteArray bytes = utf8_ ? View->text().toUtf8() : View->text().toLatin1();
  if (bom_) bytes.prepend("\xEF\xBB\xBF");
  QFile file(FileName);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size() || !file.flush())
    throw foundation::EOwnHandledError("Cannot write " + path + ": " + file.errorString().toStdString());
  file.close();
  View->setModified(false);
  if (backup_ && BackupEnabled) {
    std::vector<std::string> lines;
    for (int i = 0; i < View->lines(); ++i) lines.push_back(LineText(*View, i).toStdString());
    // The line after a final line break is no line of the file.
    if (!lines.empty() && lines.back().empty()) lines.pop_back();
    backup_->AddBackup(path, std::move(lines), old_date, crlf_ ? "\r\n" : "\n");
  }
  for (int& mark : marks_)
    if (mark == static_cast<int>(TLineMark::kUnsaved)) mark = static_cast<int>(TLineMark::kSaved);
  RefreshMarkers();
  emit Saved();
}

void TCvxEditorDocument::SaveAs(const QString& file_name) {
  const QString old_name = FileName;
  FileName = file_name;
  try {
    Save();
  } catch (...) {
    FileName = old_name;
    throw;
  }
  emit FileNameChanged(file_name);
}

void TCvxEditorDocument::SetSourceRefs(model::TSourceCodeRefs* refs) {
  refs_ = refs;
  // The index counts the lines of the file as analysed.
  if (refs_) refs_->BuildLineIndex(loaded_lines_);
}

bool TCvxEditorDocument::IsLineMarked(int line) const {
  return line >= 0 && line < static_cast<int>(marks_.size()) && marks_[static_cast<std::size_t>(line)] != 0;
}

model::TAbsElement* TCvxEditorDocument::FindElementAt(QPoint point) const {
  if (!refs_ || !View) return nullptr;
  // The index knows the lines as analysed, so the current line is mapped
  // back; a line typed since has no element.
  const int line = ModelLineOf(View->GetLineAtPoint(point));
  if (line < 0) return nullptr;
  return refs_->FindElementAtLine(View->GetWordAtPoint(point).toStdString(), line);
}

int TCvxEditorDocument::GetDeclarationLine(int line) const {
  if (!refs_) return -1;
  const int found = refs_->GetDeclarationLine(ModelLineOf(line));
  return found < 0 ? -1 : MapLine(found);
}

int TCvxEditorDocument::GetImplementationLine(int line) const {
  if (!refs_) return -1;
  const int found = refs_->GetImplementationLine(ModelLineOf(line));
  return found < 0 ? -1 : MapLine(found);
}

void TCvxEditorDocument::OpenUsedUnit(const QString& name, source::TCodeLocation from) const {
  if (name.isEmpty() || !refs_ || !View || !View->Pages()) return;
  const int module = refs_->FindUsedUnit(name.toStdString());
  if (module < 0) return;
  View->Pages()->JumpToLocation(source::MakeLocation(module, 0), from, false);
}

void TCvxEditorDocument::SetMark(int line, TLineMark mark) {
  if (line < 0 || line >= static_cast<int>(marks_.size())) return;
  marks_[static_cast<std::size_t>(line)] = static_cast<int>(mark);
  if (!View) return;
  // Every marker of the line goes: joined lines bring theirs along, so a
  // number may be there more than once.
  View->SendScintilla(QsciScintilla::SCI_MARKERDELETE, line, -1);
  if (mark == TLineMark::kUnsaved) View->markerAdd(line, kUnsavedMarker);
  if (mark == TLineMark::kSaved) View->markerAdd(line, kSavedMarker);
}

void TCvxEditorDocument::RefreshMarker(int line) {
  if (line >= 0 && line < static_cast<int>(marks_.size()))
    SetMark(line, static_cast<TLineMark>(marks_[static_cast<std::size_t>(line)]));
}

void TCvxEditorDocument::RefreshMarkers() {
  if (!View) return;
  View->markerDeleteAll(kUnsavedMarker);
  View->markerDeleteAll(kSavedMarker);
  for (int i = 0; i < static_cast<int>(marks_.size()); ++i) SetMark(i, static_cast<TLineMark>(marks_[i]));
}

// Keeps the per-line lists in step with one change of the text. An edit
// that starts at the start of a line and inserts or removes whole lines
// (text ending in a line break) affects the lines from that one on; any
// other edit changes its first line and adds or removes the lines after it.
void TCvxEditorDocument::LinesChanged(int position, int modification, const char* text, int length,
                                      int lines_added) {
  if (!View || loading_ || !(modification & (QsciScintilla::SC_MOD_INSERTTEXT | QsciScintilla::SC_MOD_DELETETEXT))) return;
  const int line = static_cast<int>(View->SendScintilla(QsciScintilla::SCI_LINEFROMPOSITION, position));
  const bool at_line_start =
      static_cast<int>(View->SendScintilla(QsciScintilla::SCI_POSITIONFROMLINE, line)) == position;
  const bool whole_lines = at_line_start && text && length > 0 && text[length - 1] == '\n';
  const int first = whole_lines ? line : line + 1;
  if (lines_added > 0) {
    if (!whole_lines) SetMark(line, TLineMark::kUnsaved);
    for (int i = first; i < first + lines_added; ++i) {
      hashes_.insert(hashes_.begin() + i, LineHash(i));
      marks_.insert(marks_.begin() + i, static_cast<int>(TLineMark::kUnsaved));
      tracker_.Insert(i);
    }
    // Only the lines around the change get their markers again (Scintilla
    // moves the others with their lines), so an edit costs the same in any
    // size of file.
    for (int i = first; i <= first + lines_added; ++i) RefreshMarker(i);
  } else if (lines_added < 0) {
    const int count = -lines_added;
    hashes_.erase(hashes_.begin() + first, hashes_.begin() + first + count);
    marks_.erase(marks_.begin() + first, marks_.begin() + first + count);
    for (int i = 0; i < count; ++i) tracker_.Delete(first);
    // Joining lines may give back the text as loaded (Enter, then Backspace);
    // any other join has changed the line.
    if (!whole_lines)
      marks_[static_cast<std::size_t>(line)] = static_cast<int>(
          LineHash(line) == hashes_[static_cast<std::size_t>(line)] ? TLineMark::kUnchanged : TLineMark::kUnsaved);
    // Scintilla gives a removed line's markers to the line above it.
    RefreshMarker(line);
    RefreshMarker(first);
  } else {
    SetMark(line, TLineMark::kUnsaved);
  }
}

// --- TCvxEditorView ---

TCvxEditorView::TCvxEditorView(QWidget* parent, TCvxEditorDocument* document, TEditorsPageControl* pages)
    : QsciScintilla(parent), document_(document), pages_(pages), lexer_(new TPascalLexer(this)) {
  static int serial = 0;
  setObjectName(QString("TCvxEditorView%1").arg(++serial));
  document_->View = this;
  setLexer(lexer_);
  setUtf8(true);
  SetupGutter();
  document_->StartLines();
  connect(this, &QsciScintilla::SCN_MODIFIED, this,
          [this](int position, int modification, const char* text, int length, int lines_added, int, int, int, int,
                 int) { document_->LinesChanged(position, modification, text, length, lines_added); });
  // QScintilla reports the caret from inside its paint (SCN_UPDATEUI), so
  // the status goes out from the event loop, once per burst of moves: what
  // hears of it may then paint, resize or open windows freely.
  connect(this, &QsciScintilla::cursorPositionChanged, this, [this](int, int) { QueueStatusChanged(); });
  connect(this, &QsciScintilla::linesChanged, this, [this] { UpdateLineNumberMargin(); });
}

void TCvxEditorView::QueueStatusChanged() {
  if (status_queued_) return;
  status_queued_ = true;
  QMetaObject::invokeMethod(
      this,
      [this] {
        status_queued_ = false;
        emit StatusChanged(this);
      },
      Qt::QueuedConnection);
}

TCvxEditorView::~TCvxEditorView() {
  if (document_ && document_->View == this) document_->View = nullptr;
}

void TCvxEditorView::SetupGutter() {
  setMarginType(kLineNumberMargin, QsciScintilla::NumberMargin);
  UpdateLineNumberMargin();
  setMarginType(kChangeMargin, QsciScintilla::SymbolMargin);
  setMarginWidth(kChangeMargin, kChangeMarginWidth);
  setMarginMarkerMask(kLineNumberMargin, 0);
  setMarginMarkerMask(kChangeMargin, (1 << kUnsavedMarker) | (1 << kSavedMarker));
  setFolding(BoxedTreeFoldStyle, kFoldMargin);
  markerDefine(QsciScintilla::FullRectangle, kUnsavedMarker);
  markerDefine(QsciScintilla::FullRectangle, kSavedMarker);
  setMarkerBackgroundColor(QColor(0xFF, 0xFF, 0x00), kUnsavedMarker);
  setMarkerForegroundColor(QColor(0xFF, 0xFF, 0x00), kUnsavedMarker);
  setMarkerBackgroundColor(QColor(0x00, 0xFF, 0x00), kSavedMarker);
  setMarkerForegroundColor(QColor(0x00, 0xFF, 0x00), kSavedMarker);
}

void TCvxEditorView::ApplyOptions(const options::TAppOptions& o) {
  SetShowLineNumbers(o.SourceLineNumbers);
  setTabWidth(o.SourceTextTabSize);
  SetShowLineEnds(o.SourceTextShowLineEnds);
  SetShowTabs(o.SourceTextShowTabs);
  SetShowWhitespace(o.SourceTextShowWhitespace);
  setWrapMode(o.SourceTextWrapMode == options::Code(options::TSourceTextWrapMode::kNoWrap) ? WrapNone : WrapWord);
  wrap_at_ruler_ = o.SourceTextWrapMode == options::Code(options::TSourceTextWrapMode::kRuler);
  setEdgeColumn(o.SourceTextWrapWidth);
  setEdgeMode(o.SourceTextShowWrapRuler ? EdgeLine : EdgeNone);
  const auto policy = o.SourceTextHideShowScrollbars ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOn;
  setHorizontalScrollBarPolicy(policy);
  setVerticalScrollBarPolicy(policy);
  setAutoIndent(o.SourceTextAutoIndent);
  setCaretLineVisible(o.SourceTextHighlightLine);
  setIndentationsUseTabs(o.SourceTextUseTabs);
  SendScintilla(SCI_SETVIRTUALSPACEOPTIONS, o.SourceTextBoundCursor ? SCVS_NONE : SCVS_USERACCESSIBLE);
  lexer_->setColor(ColorFromBgr(o.SourceTextFontColor), static_cast<int>(TPascalStyle::kDefault));
  QFont font(QString::fromStdString(o.SourceTextFontName), o.SourceTextFontSize);
  font.setBold(o.SourceTextFontBold);
  font.setItalic(o.SourceTextFontItalic);
  font.setUnderline(o.SourceTextFontUnderline);
  font.setStrikeOut(o.SourceTextFontStrikeOut);
  lexer_->SetBaseFont(font);
  setMarginsFont(font);
  UpdateLineNumberMargin();
  paper_ = ColorFromBgr(o.SourceTextBgColor);
  read_only_paper_ = ColorFromBgr(o.SourceTextReadOnlyBgColor);
  UpdatePaper();
  UpdateWrapMargin();
}

// Scintilla wraps at the right end of its text area; to wrap at the ruler,
// a right margin ends that area at the ruler's column. A window narrower
// than that wraps at its edge.
void TCvxEditorView::UpdateWrapMargin() {
  int margin = 0;
  if (wrap_at_ruler_ && edgeColumn() > 0) {
    int gutter = static_cast<int>(SendScintilla(SCI_GETMARGINLEFT));
    for (int m = 0; m < margins(); ++m) gutter += marginWidth(m);
    const int char_width = static_cast<int>(SendScintilla(SCI_TEXTWIDTH, STYLE_DEFAULT, "0"));
    margin = std::max(0, viewport()->width() - gutter - edgeColumn() * char_width);
  }
  if (static_cast<int>(SendScintilla(SCI_GETMARGINRIGHT)) != margin) SendScintilla(SCI_SETMARGINRIGHT, 0, margin);
}

int TCvxEditorView::WrapWidthPixels() const {
  int gutter = static_cast<int>(SendScintilla(SCI_GETMARGINLEFT));
  for (int m = 0; m < margins(); ++m) gutter += marginWidth(m);
  return viewport()->width() - gutter - static_cast<int>(SendScintilla(SCI_GETMARGINRIGHT));
}

void TCvxEditorView::resizeEvent(QResizeEvent* event) {
  QsciScintilla::resizeEvent(event);
  UpdateWrapMargin();
}

void TCvxEditorView::UpdatePaper() {
  const QColor paper = isReadOnly() ? read_only_paper_ : paper_;
  lexer_->setPaper(paper, -1);
  setPaper(paper);
}

void TCvxEditorView::SetViewReadOnly(bool value) { setReadOnly(value); }

void TCvxEditorView::setReadOnly(bool value) {
  QsciScintilla::setReadOnly(value);
  // The lexer paints the text's background: the view's own paper alone
  // would leave the old state's colour behind the text.
  if (lexer_) UpdatePaper();
}

void TCvxEditorView::UpdateLineNumberMargin() {
  if (!show_line_numbers_) return;
  // One digit to spare, and never fewer than four digits, so the margin
  // does not jump while the first thousand lines are typed.
  const int digits = std::max(4, static_cast<int>(QString::number(std::max(1, lines())).size())) + 1;
  const QString sample(digits, QLatin1Char('0'));
  const int width = static_cast<int>(SendScintilla(SCI_TEXTWIDTH, STYLE_LINENUMBER, sample.toLatin1().constData()));
  if (marginWidth(kLineNumberMargin) != width) {
    setMarginWidth(kLineNumberMargin, width);
    UpdateWrapMargin();
  }
}

void TCvxEditorView::SetShowLineNumbers(bool value) {
  if (value == show_line_numbers_) return;
  show_line_numbers_ = value;
  if (!value) setMarginWidth(kLineNumberMargin, 0);
  UpdateLineNumberMargin();
  UpdateWrapMargin();
}

void TCvxEditorView::SetSpecialMarks(bool line_ends, bool tabs, bool whitespace) {
  setEolVisibility(line_ends);
  // The line-wrap marks belong to the line ends.
  setWrapVisualFlags(line_ends ? WrapFlagByBorder : WrapFlagNone, line_ends ? WrapFlagByBorder : WrapFlagNone);
  // Scintilla shows tabs and spaces together; either option shows both.
  setWhitespaceVisibility(tabs || whitespace ? WsVisible : WsInvisible);
}

void TCvxEditorView::SetShowLineEnds(bool value) {
  if (value == show_line_ends_) return;
  show_line_ends_ = value;
  SetSpecialMarks(show_line_ends_, show_tabs_, show_whitespace_);
}

void TCvxEditorView::SetShowTabs(bool value) {
  if (value == show_tabs_) return;
  show_tabs_ = value;
  SetSpecialMarks(show_line_ends_, show_tabs_, show_whitespace_);
}

void TCvxEditorView::SetShowWhitespace(bool value) {
  if (value == show_whitespace_) return;
  show_whitespace_ = value;
  SetSpecialMarks(show_line_ends_, show_tabs_, show_whitespace_);
}

int TCvxEditorView::GetCaretLine() const {
  int line = 0, index = 0;
  getCursorPosition(&line, &index);
  return line;
}

int TCvxEditorView::GetLineAtPoint(QPoint point) const {
  const long pos = SendScintilla(SCI_POSITIONFROMPOINT, static_cast<unsigned long>(point.x()), point.y());
  return static_cast<int>(SendScintilla(SCI_LINEFROMPOSITION, pos));
}

QString TCvxEditorView::GetWordAtPoint(QPoint point) const { return wordAtPoint(point); }

void TCvxEditorView::GotoLine(int line, bool select_line) {
  line = std::clamp(line, 0, std::max(lines() - 1, 0));
  if (select_line) {
    const int length = LineText(*this, line).size();
    setSelection(line, length, line, 0);
  } else {
    setCursorPosition(line, 0);
  }
  ensureLineVisible(line);
  setFocus();
}

int TCvxEditorView::GotoAnalysedLine(int line, bool select_line, bool map_line) {
  if (map_line) {
    const int mapped = document_->MapLine(line);
    // A line deleted since the analysis: go to the nearest line still there.
    line = mapped >= 0 ? mapped : std::min(line, lines() - 1);
  }
  GotoLine(line, select_line);
  return line;
}

source::TCodeLocation TCvxEditorView::GetCaretPosition() const {
  return source::TCodeLocation{GetCaretLine(), ModuleIndex};
}

void TCvxEditorView::GetCaretPosText(QString& position, QString& total) const {
  if (!document_ || document_->Destroying || document_->IsUntitled()) {
    position = total = "-";
    return;
  }
  total = QString::number(lines());
  const long pos = SendScintilla(SCI_GETCURRENTPOS);
  const long column = SendScintilla(SCI_GETCOLUMN, static_cast<unsigned long>(pos));
  position = QString("%1:%2").arg(GetCaretLine() + 1).arg(column + 1);
}

QString TCvxEditorView::GetQualifiedWordAtCaret() const {
  int line = 0, index = 0;
  getCursorPosition(&line, &index);
  const QString text = LineText(*this, line);
  auto part = [](QChar c) { return c.isLetterOrNumber() || c == '_' || c == '.'; };
  // index counts characters of the line here (QScintilla's own convention).
  int start = std::min(index, static_cast<int>(text.size())), end = start;
  while (start > 0 && part(text[start - 1])) --start;
  while (end < text.size() && part(text[end])) ++end;
  QString word = text.mid(start, end - start);
  while (word.startsWith('.')) word.remove(0, 1);
  while (word.endsWith('.')) word.chop(1);
  return word;
}

bool TCvxEditorView::NavigationUnavailable() {
  if (document_->SourceRefs()) return false;
  const QString text =
      pages_ ? pages_->NavigationUnavailableText() : "You must rerun the analysis before using the navigation functions.";
  Dialogs().Ask(window(), "Message", text, QMessageBox::Warning, QMessageBox::Ok);
  return true;
}

const TEditorDialogs& TCvxEditorView::Dialogs() const { return pages_ ? pages_->Dialogs() : TEditorDialogs::Default(); }

int TCvxEditorView::FontSize() const { return lexer_->BaseFont().pointSize(); }

void TCvxEditorView::SetFontSize(int size) {
  QFont font = lexer_->BaseFont();
  font.setPointSize(size);
  lexer_->SetBaseFont(font);
  setMarginsFont(font);
  UpdateLineNumberMargin();
  UpdateWrapMargin();
}

void TCvxEditorView::keyPressEvent(QKeyEvent* event) {
  const auto mods = event->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier);
  const bool ctrl_shift = mods == (Qt::ControlModifier | Qt::ShiftModifier);
  if (ctrl_shift && (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down)) {
    if (!NavigationUnavailable()) {
      const int line = event->key() == Qt::Key_Up ? document_->GetDeclarationLine(GetCaretLine())
                                                  : document_->GetImplementationLine(GetCaretLine());
      if (line != -1) GotoLine(line, true);
    }
    event->accept();
    return;
  }
  if (mods == Qt::ControlModifier && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
    if (!NavigationUnavailable()) document_->OpenUsedUnit(GetQualifiedWordAtCaret(), GetCaretPosition());
    event->accept();
    return;
  }
  QsciScintilla::keyPressEvent(event);
}

void TCvxEditorView::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::RightButton) {
    QsciScintilla::mousePressEvent(event);
    return;
  }
  event->accept();
  if (NavigationUnavailable()) return;
  model::TAbsElement* element = document_->FindElementAt(event->position().toPoint());
  if (!element || !pages_ || !pages_->Navigator()) return;
  pages_->Navigator()->ShowReferencesMenu(element, viewport()->mapToGlobal(event->position().toPoint()),
                                          GetCaretPosition());
}

void TCvxEditorView::mouseDoubleClickEvent(QMouseEvent* event) {
  QsciScintilla::mouseDoubleClickEvent(event);
  if (event->button() != Qt::LeftButton || NavigationUnavailable()) return;
  pending_element_ = document_->FindElementAt(event->position().toPoint());
  pending_jump_ = true;
}

void TCvxEditorView::mouseReleaseEvent(QMouseEvent* event) {
  QsciScintilla::mouseReleaseEvent(event);
  if (pending_jump_ && pending_element_ && pending_element_->IsDeclaredInProject() && pages_ && pages_->Navigator()) {
    pending_jump_ = false;
    pages_->Navigator()->JumpTo(pending_element_, -1, GetCaretPosition());
  }
  pending_element_ = nullptr;
}

// The component shows no menu of its own: the right button opens the
// references menu instead.
void TCvxEditorView::contextMenuEvent(QContextMenuEvent* event) { event->accept(); }

void TCvxEditorView::wheelEvent(QWheelEvent* event) {
  if (!(event->modifiers() & Qt::ControlModifier)) {
    QsciScintilla::wheelEvent(event);
    return;
  }
  event->accept();
  const int delta = event->angleDelta().y();
  int size = FontSize();
  if (delta > 0 && size < kMaxEditorFontSize) ++size;
  if (delta < 0 && size > kMinEditorFontSize) --size;
  if (pages_)
    pages_->SetEditorFontSize(size);
  else
    SetFontSize(size);
}

}  // namespace gui
