/*
 * Turns a ";"-separated option string into list rows, lets the user edit them in a modal dialog
 * and joins the rows again on OK. The three Select... functions go through RunListDialog, which
 * hands the string to a dialog's constructor and reads the result from its rows, so the list
 * widget is the only store in between. Both list editors share TListEditPanel, whose handlers keep
 * the buttons in line with the selection and the edit line. Folder, file and help requests go to
 * DialogPlatform(). TListboxDialog stands apart: its caller adds the entries, shows it and asks
 * for the selected value.
 */
#include "gui/dialogs/list_edit_dialogs.h"

#include <QBoxLayout>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QShortcut>
#include <QStyle>

#include "gui/shell/list_box_routines.h"
#include "gui/dialogs/list_edit_dialogs_platform.h"
#include "gui/shell/wait_cursor.h"

namespace gui {

int FindEntry(const QListWidget& list, const QString& text) {
  for (int i = 0; i < list.count(); ++i)
    if (list.item(i)->text().compare(text, Qt::CaseInsensitive) == 0) return i;
  return -1;
}

namespace {

QPushButton* Button(const QString& caption, QWidget* parent) {
  auto* b = new QPushButton(caption, parent);
  // A push button in a dialog is auto-default unless told otherwise, and Enter would press the
  // focused one. With that off, Enter goes to OK, the default button.
  b->setAutoDefault(false);
  return b;
}

// OK, Cancel and Help under a dialog; Help opens the dialog's topic.
QDialogButtonBox* BottomButtons(QDialog* dialog, int help_context) {
  auto* box = new QDialogButtonBox(dialog);
  box->addButton("OK", QDialogButtonBox::AcceptRole)->setDefault(true);
  box->addButton("Cancel", QDialogButtonBox::RejectRole);
  QPushButton* help = box->addButton("&Help", QDialogButtonBox::HelpRole);
  QObject::connect(box, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
  QObject::connect(box, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
  // The context number is captured by value, since the lambda runs after this function has
  // returned. DialogPlatform() is looked up at the click, so an entry replaced in the meantime is
  // used.
  const auto show = [help_context] { DialogPlatform().show_help(help_context); };
  QObject::connect(help, &QPushButton::clicked, dialog, show);
  QObject::connect(new QShortcut(QKeySequence::HelpContents, dialog), &QShortcut::activated, dialog, show);
  return box;
}

// Widening makes room for long folder paths.
constexpr int kWidenBy = 200;

}  // namespace

TListEditPanel::TListEditPanel(bool with_checks, bool add_checked, QWidget* parent)
    : QWidget(parent), with_checks_(with_checks), add_checked_(add_checked) {
  list_ = new QListWidget(this);
  list_->setSelectionMode(QAbstractItemView::SingleSelection);
  element_ = new QLineEdit(this);
  add_ = Button("&Add", this);
  replace_ = Button("&Replace", this);
  delete_ = Button("&Delete", this);
  up_ = Button(QString(), this);
  up_->setIcon(style()->standardIcon(QStyle::SP_ArrowUp));
  down_ = Button(QString(), this);
  down_->setIcon(style()->standardIcon(QStyle::SP_ArrowDown));
  browse_ = Button("..", this);
  browse_->setFixedWidth(32);
  browse_->setVisible(false);

  auto* moves = new QVBoxLayout;
  moves->addStretch();
  moves->addWidget(up_);
  moves->addWidget(down_);
  moves->addStretch();
  auto* top = new QHBoxLayout;
  top->addWidget(list_, 1);
  top->addLayout(moves);
  auto* edit_row = new QHBoxLayout;
  edit_row->addWidget(element_, 1);
  edit_row->addWidget(browse_);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(add_);
  buttons->addWidget(replace_);
  buttons->addWidget(delete_);
  buttons->addStretch();
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addLayout(top, 1);
  layout->addLayout(edit_row);
  layout->addLayout(buttons);

  connect(add_, &QPushButton::clicked, this, &TListEditPanel::CmdAddClick);
  connect(replace_, &QPushButton::clicked, this, &TListEditPanel::CmdReplaceClick);
  connect(delete_, &QPushButton::clicked, this, &TListEditPanel::CmdDeleteClick);
  connect(up_, &QPushButton::clicked, this, &TListEditPanel::CmdUpClick);
  connect(down_, &QPushButton::clicked, this, &TListEditPanel::CmdDownClick);
  connect(browse_, &QPushButton::clicked, this, &TListEditPanel::CmdBrowseClick);
  connect(list_, &QListWidget::itemClicked, this, &TListEditPanel::lbItemsClick);
  // Keys move the selection too; the buttons follow it.
  connect(list_, &QListWidget::itemSelectionChanged, this, &TListEditPanel::UpdateButtons);
  connect(element_, &QLineEdit::textChanged, this, &TListEditPanel::UpdateButtons);
  // Has to follow the creation of all widgets, because it reads the list and the edit line and
  // sets the buttons.
  UpdateButtons();
}

// Giving the item its list in the constructor appends it and makes the list its owner. Without
// check marks no check state is set, and the row shows no box.
void TListEditPanel::AppendEntry(const QString& text, bool checked) {
  auto* item = new QListWidgetItem(text, list_);
  if (with_checks_) {
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
  }
}

int TListEditPanel::Count() const { return list_->count(); }
// The row must lie in 0 to Count() - 1: item() gives null for others, and the result is used at
// once.
QString TListEditPanel::EntryText(int row) const { return list_->item(row)->text(); }
bool TListEditPanel::EntryChecked(int row) const { return with_checks_ && list_->item(row)->checkState() == Qt::Checked; }

void TListEditPanel::Clear() {
  list_->clear();
  UpdateButtons();
}

// In single-selection mode setCurrentRow selects the row too. The direct update covers a call for
// the row that is already current, where no selection signal comes.
void TListEditPanel::SelectRow(int row) {
  list_->setCurrentRow(row);
  UpdateButtons();
}

void TListEditPanel::ShowBrowse(bool show) { browse_->setVisible(show); }

// Derives all states from the list and the edit line, so it may run at any time and repeatedly.
// Replace needs a text that differs by more than letter case: with "C:\Lib" selected, "c:\lib"
// disables it and "c:\lib2" enables it.
void TListEditPanel::UpdateButtons() {
  const bool selected = LbAnySelected(list_);
  const QString text = element_->text();
  add_->setEnabled(!text.isEmpty());
  delete_->setEnabled(selected);
  up_->setEnabled(LbMoveUpEnabled(list_));
  down_->setEnabled(LbMoveDownEnabled(list_));
  // The selection test stands first, so currentItem() is read only when a row is selected.
  replace_->setEnabled(selected && !text.isEmpty() &&
                       text.compare(list_->currentItem()->text(), Qt::CaseInsensitive) != 0);
}

// Tests and stores the trimmed text: with "Lib" listed, " lib " adds nothing and the selection
// stays. A new row goes to the end, takes its mark from add_checked_ and is selected.
void TListEditPanel::CmdAddClick() {
  const QString text = element_->text().trimmed();
  if (text.isEmpty() || FindEntry(*list_, text) >= 0) return;
  AppendEntry(text, add_checked_);
  SelectRow(list_->count() - 1);
}

void TListEditPanel::CmdReplaceClick() {
  if (!LbAnySelected(list_)) return;
  // Changes the existing item, so the row keeps its position and its check mark.
  list_->currentItem()->setText(element_->text());
  UpdateButtons();
}

void TListEditPanel::CmdDeleteClick() {
  if (LbAnySelected(list_)) LbDel(list_);
  UpdateButtons();
}

void TListEditPanel::CmdUpClick() {
  // Asks the routine that also enables the button, so a direct call does nothing where Up would be
  // disabled.
  if (LbMoveUpEnabled(list_)) LbMoveUp(list_);
  UpdateButtons();
}

void TListEditPanel::CmdDownClick() {
  if (LbMoveDownEnabled(list_)) LbMoveDown(list_);
  UpdateButtons();
}

// An empty result means the picker was cancelled, and nothing changes. Otherwise the folder passes
// through the edit line to CmdAddClick and gets the same duplicate test as typed text; a folder
// already listed is still remembered as the next starting point.
void TListEditPanel::CmdBrowseClick() {
  const QString folder = DialogPlatform().choose_folder(this, QString(), last_folder_);
  if (folder.isEmpty()) return;
  element_->setText(folder);
  last_folder_ = folder;
  CmdAddClick();
}

// Runs on clicks; moving the selection by keys updates the buttons but leaves the edit line alone.
// The clicked text also becomes the folder where the browser starts next.
void TListEditPanel::lbItemsClick() {
  if (LbAnySelected(list_)) {
    element_->setText(list_->currentItem()->text());
    last_folder_ = element_->text();
  }
  UpdateButtons();
}

// Runs before the derived constructor fills the rows, so Editor() and Hint() are ready there. The
// hint stays hidden unless the derived class shows it. The size is fixed: a width of 480 with wide
// set gives 480 + 200 = 680.
TListDialogBase::TListDialogBase(bool with_checks, int width, const QString& header, const QString& caption,
                                 bool show_browse, bool wide, int help_context, QWidget* parent)
    : QDialog(parent) {
  setWindowTitle(caption);
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint | Qt::WindowTitleHint);
  header_ = new QLabel(header, this);
  editor_ = new TListEditPanel(with_checks, false, this);
  editor_->ShowBrowse(show_browse);
  hint_ = new QLabel(this);
  hint_->setVisible(false);
  QDialogButtonBox* box = BottomButtons(this, help_context);
  // Relies on OK coming first in the box: BottomButtons adds it first, as the only button with the
  // accept role.
  ok_ = qobject_cast<QPushButton*>(box->buttons().first());
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(header_);
  layout->addWidget(editor_, 1);
  layout->addWidget(hint_);
  layout->addWidget(box);
  setFixedSize(width + (wide ? kWidenBy : 0), 360);
}

void TListDialogBase::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  editor_->UpdateButtons();
}

TSelectDialog::TSelectDialog(const QString& items, const QString& header, const QString& caption, bool show_browse,
                             bool wide, int help_context, QWidget* parent)
    : TListDialogBase(false, 480, header, caption, show_browse, wide, help_context, parent) {
  TListEditPanel* e = Editor();
  // Empty parts and repeats are dropped and the order is kept: "a;;B;b" becomes the rows a and B.
  for (const QString& part : items.split(';'))
    if (!part.isEmpty() && FindEntry(*e->List(), part) < 0) e->AppendEntry(part, false);
  if (e->Count() > 0) {
    e->SelectRow(0);
    e->SetLastFolder(e->EntryText(0));
  }
}

QString TSelectDialog::GetItemsText() const {
  QStringList parts;
  for (int i = 0; i < Editor()->Count(); ++i) parts << Editor()->EntryText(i);
  return parts.join(';');
}

TSelectCheckDialog::TSelectCheckDialog(const QString& items, const QString& header, const QString& caption,
                                       const QString& hint, bool show_browse, bool wide, int help_context,
                                       QWidget* parent)
    : TListDialogBase(true, 744, header, caption, show_browse, wide, help_context, parent) {
  TListEditPanel* e = Editor();
  for (const QString& field : items.trimmed().split(';', Qt::SkipEmptyParts)) {
    const int marker = field.indexOf(kSubfolderMarker);
    if (marker < 0) {
      e->AppendEntry(field, false);
      continue;
    }
    // The marker is cut off and lives on as the check mark: "C:\Lib<+>;C:\Src" shows C:\Lib
    // checked and C:\Src unchecked.
    const QString folder = field.left(marker);
    if (FindEntry(*e->List(), folder) < 0) e->AppendEntry(folder, true);
  }
  if (e->Count() > 0) {
    e->SelectRow(0);
    e->SetLastFolder(e->EntryText(0));
  }
  Hint()->setText(hint);
  Hint()->setVisible(true);
}

QString TSelectCheckDialog::GetItemsText() const {
  QStringList parts;
  for (int i = 0; i < Editor()->Count(); ++i)
    parts << Editor()->EntryText(i) + (Editor()->EntryChecked(i) ? kSubfolderMarker : "");
  return parts.join(';');
}

TSelectFilesDialog::TSelectFilesDialog(const QString& files, const QString& header, const QString& caption,
                                       const QString& filter, const QString& initial_folder, bool stay_on_top,
                                       int help_context, bool names_only, QWidget* parent)
    : QDialog(parent), filter_(filter), initial_folder_(initial_folder), names_only_(names_only) {
  setWindowTitle(caption);
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint | Qt::WindowTitleHint |
                 (stay_on_top ? Qt::WindowStaysOnTopHint : Qt::WindowFlags()));
  auto* label = new QLabel(header, this);
  files_ = new QListWidget(this);
  auto* add = Button("&Add", this);
  remove_ = Button("&Remove", this);
  remove_all_ = Button("Remove All", this);
  auto* side = new QVBoxLayout;
  side->addWidget(add);
  side->addWidget(remove_);
  side->addWidget(remove_all_);
  side->addStretch();
  auto* middle = new QHBoxLayout;
  middle->addWidget(files_, 1);
  middle->addLayout(side);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(label);
  layout->addLayout(middle, 1);
  layout->addWidget(BottomButtons(this, help_context));
  setFixedSize(520, 360);

  connect(add, &QPushButton::clicked, this, &TSelectFilesDialog::CmdAddClick);
  connect(remove_, &QPushButton::clicked, this, &TSelectFilesDialog::CmdRemoveClick);
  connect(remove_all_, &QPushButton::clicked, this, &TSelectFilesDialog::CmdRemoveAllClick);
  connect(files_, &QListWidget::itemSelectionChanged, this, &TSelectFilesDialog::UpdateButtons);
  for (const QString& part : files.split(';', Qt::SkipEmptyParts)) AddSorted(part);
  UpdateButtons();
}

// Inserts before the first row that does not sort below the new one, so the list stays sorted as
// long as rows come in only this way. From "b.pas;A.pas;B.PAS", b.pas takes row 0, A.pas goes
// ahead of it and B.PAS is dropped as a repeat.
void TSelectFilesDialog::AddSorted(const QString& file) {
  if (FindEntry(*files_, file) >= 0) return;
  int row = 0;
  while (row < files_->count() && files_->item(row)->text().compare(file, Qt::CaseInsensitive) < 0) ++row;
  files_->insertItem(row, file);
}

void TSelectFilesDialog::CmdAddClick() {
  const QString start = last_folder_.isEmpty() ? initial_folder_ : last_folder_;
  const QStringList chosen = DialogPlatform().open_files(this, start, QString(), filter_, true);
  // With names_only_ the folder is removed before the duplicate test, so src/a.pas and lib/a.pas
  // end as one row, a.pas.
  for (const QString& path : chosen) AddSorted(names_only_ ? QFileInfo(path).fileName() : path);
  // Taken from the picker's full path, because the rows may hold bare names. After a cancel the
  // list is empty and first() must not be called.
  if (!chosen.isEmpty()) last_folder_ = QFileInfo(chosen.first()).absolutePath();
  UpdateButtons();
}

void TSelectFilesDialog::CmdRemoveClick() {
  if (LbAnySelected(files_)) LbDel(files_);
  UpdateButtons();
}

void TSelectFilesDialog::CmdRemoveAllClick() {
  files_->clear();
  UpdateButtons();
}

void TSelectFilesDialog::UpdateButtons() {
  remove_->setEnabled(LbAnySelected(files_));
  remove_all_->setEnabled(LbAnyItems(files_));
}

void TSelectFilesDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  UpdateButtons();
}

QString TSelectFilesDialog::GetFilesText() const {
  QStringList parts;
  for (int i = 0; i < files_->count(); ++i) parts << files_->item(i)->text();
  return parts.join(';');
}

// The list starts empty: the caller sets LabelFormat and fills it with AddEntry before showing it.
// Double-clicking an entry ends the dialog like OK.
TListboxDialog::TListboxDialog(QWidget* parent) : QDialog(parent) {
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint | Qt::WindowTitleHint);
  label_ = new QLabel(this);
  items_ = new QListWidget(this);
  auto* box = new QDialogButtonBox(this);
  box->addButton("OK", QDialogButtonBox::AcceptRole)->setDefault(true);
  box->addButton("Cancel", QDialogButtonBox::RejectRole);
  connect(box, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(box, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(items_, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(label_);
  layout->addWidget(items_, 1);
  layout->addWidget(box);
  setFixedSize(420, 320);
}

void TListboxDialog::AddEntry(const QString& text, const QVariant& object) {
  auto* item = new QListWidgetItem(text, items_);
  item->setData(Qt::UserRole, object);
}

QVariant TListboxDialog::SelectedObject() const {
  if (!LbAnySelected(items_)) return {};
  return items_->currentItem()->data(Qt::UserRole);
}

void TListboxDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Works on a copy, so LabelFormat keeps its "%s" for a later show: "Units%s" with 3 entries
  // gives "Units (3)".
  QString text = LabelFormat;
  label_->setText(text.replace("%s", QStringLiteral(" (%1)").arg(items_->count())));
  // Selects the first entry at each show, so OK gives a value without a click.
  if (items_->count() > 0) items_->setCurrentRow(0);
}

namespace {

// Builds, shows and frees one dialog; text() reads the result on OK.
template <typename Dialog, typename... Args>
bool RunListDialog(QString& text, Args&&... args) {
  IHourGlassCursor wait = HourGlass();
  // The callers pass their string both as text and among args. That works because the constructor
  // turns it into rows first, and text is assigned only after OK.
  Dialog dialog(std::forward<Args>(args)...);
  wait.reset();  // the dialog is built: the user works in it
  if (dialog.exec() != QDialog::Accepted) return false;
  // Chosen at compile time, since TSelectFilesDialog has no GetItemsText and the other dialogs
  // have no GetFilesText; a plain if would not compile.
  if constexpr (std::is_same_v<Dialog, TSelectFilesDialog>)
    text = dialog.GetFilesText();
  else
    text = dialog.GetItemsText();
  return true;
}

}  // namespace

bool SelectItems(QString& items, const QString& header, const QString& caption, bool show_browse, bool wide,
                 int help_context) {
  return RunListDialog<TSelectDialog>(items, items, header, caption, show_browse, wide, help_context, nullptr);
}

bool SelectCheckedItems(QString& items, const QString& header, const QString& caption, const QString& hint,
                        bool show_browse, bool wide, int help_context) {
  return RunListDialog<TSelectCheckDialog>(items, items, header, caption, hint, show_browse, wide, help_context,
                                           nullptr);
}

bool SelectFilesDialog(QString& files, const QString& header, const QString& caption, const QString& filter,
                       const QString& initial_folder, bool stay_on_top, int help_context, bool names_only) {
  return RunListDialog<TSelectFilesDialog>(files, files, header, caption, filter, initial_folder, stay_on_top,
                                           help_context, names_only, nullptr);
}

}  // namespace gui
