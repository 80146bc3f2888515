/*
 * Shows one report kind's sections as a list of boxes and turns the boxes back into a section set.
 * The constructor fills the list from the catalogue, applies the given set and then fits the
 * width, in that order because each step works on the rows already there. A row's place is its
 * identity: row i stands for section i + 1 wherever a set is read or written. Clicks and the space
 * bar reach the boxes through the event filter, and code that turns boxes refreshes the header's
 * count afterwards.
 */
#include "gui/reports/sections_dialog.h"

#include <algorithm>

#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyle>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QVBoxLayout>

#include "gui/dialogs/list_edit_dialogs_platform.h"
#include "gui/shell/help_topics.h"
#include "gui/shell/wait_cursor.h"
#include "options/section_catalogue.h"

namespace gui {

namespace {

// A click on a box goes unchecked, grayed, checked, unchecked.
Qt::CheckState NextState(Qt::CheckState state) {
  switch (state) {
    case Qt::Unchecked: return Qt::PartiallyChecked;
    case Qt::PartiallyChecked: return Qt::Checked;
    default: return Qt::Unchecked;
  }
}

QPushButton* Button(const QString& caption, const char* name) {
  auto* button = new QPushButton(caption);
  button->setObjectName(name);
  return button;
}

}  // namespace

TSelectSectionsDialog::TSelectSectionsDialog(int kind, const options::TProjectOptions& options,
                                             options::TSectionSet sections, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint), kind_(kind), options_(options) {
  setObjectName("SelectSectionsDialog");
  setProperty("HelpContext", HelpTopicOfReport(kind));
  setWindowTitle("Select sections in " + QString::fromStdString(options::ReportNameOfKind(kind)) + " Report");

  header_ = new QLabel;
  header_->setObjectName("lblHeader");
  items_ = new QListWidget;
  items_->setObjectName("lbItems");
  // Qt would cycle a box unchecked, checked, grayed; ours goes through grayed
  // first, so the boxes are drawn by Qt and turned by us.
  items_->viewport()->installEventFilter(this);
  // Mouse events arrive at the viewport but key presses at the list itself, so the filter has to
  // sit on both.
  items_->installEventFilter(this);

  auto* ok = Button("OK", "CmdOK");
  ok->setDefault(true);
  auto* cancel = Button("Cancel", "CmdCancel");
  auto* select_all = Button("&Select All", "CmdSelectAll");
  auto* clear_all = Button("&Clear All", "CmdClearAll");
  auto* defaults = Button("&Defaults", "CmdDefaults");
  auto* help = Button("&Help", "CmdHelp");
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(select_all, &QPushButton::clicked, this, &TSelectSectionsDialog::CmdSelectAllClick);
  connect(clear_all, &QPushButton::clicked, this, &TSelectSectionsDialog::CmdClearAllClick);
  connect(defaults, &QPushButton::clicked, this, &TSelectSectionsDialog::CmdDefaultsClick);
  connect(help, &QPushButton::clicked, this, [this] {
    // Read at the moment of the click, so a later change of the property takes effect.
    const int context = property("HelpContext").toInt();
    if (OnHelp)
      OnHelp(context);
    else
      DialogPlatform().show_help(context);
  });
  // F1 shows the same topic as the Help button.
  connect(new QShortcut(QKeySequence::HelpContents, this), &QShortcut::activated, help, &QPushButton::click);

  auto* buttons = new QVBoxLayout;
  for (QPushButton* b : {ok, cancel, select_all, clear_all, defaults, help}) buttons->addWidget(b);
  buttons->addStretch();
  auto* list = new QVBoxLayout;
  list->addWidget(header_);
  list->addWidget(items_);
  auto* layout = new QHBoxLayout(this);
  layout->addLayout(list, 1);
  layout->addLayout(buttons);
  resize(620, 460);

  {
    // The braces end this object's life once the list is filled, before the row selection and the
    // width fitting.
    THourGlassCursor wait;
    FillSectionList();
    ApplySectionSet(sections);
  }
  // With a current row the space bar has an entry to turn before the user clicks one.
  if (items_->count() > 0) items_->setCurrentRow(0);
  FitWidthToEntries();
}

void TSelectSectionsDialog::FitWidthToEntries() {
  // Every section name shows whole: the list is as wide as its longest
  // entry, within the screen; past that it scrolls sideways, and never cuts
  // a name short with an ellipsis.
  items_->setTextElideMode(Qt::ElideNone);
  items_->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
  // The widest row, the frame on both sides, room for a vertical scroll bar and 4 spare pixels:
  // 700 + 2 * 1 + 16 + 4 gives 722.
  const int wanted = items_->sizeHintForColumn(0) + 2 * items_->frameWidth() +
                     items_->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, items_) + 4;
  const int beside = layout()->sizeHint().width() - items_->sizeHint().width();  // the buttons and margins
  const QScreen* screen = this->screen();
  // Without a screen a width of 1280 is assumed; 40 pixels stay free beside the window.
  const int room = (screen ? screen->availableGeometry().width() : 1280) - beside - 40;
  const int list_width = std::min(wanted, room);
  // The window only grows here. With 722 wanted and 120 beside it becomes 842 wide, while a list
  // that needs less keeps the 620 set before.
  if (list_width + beside > width()) resize(list_width + beside, height());
}

void TSelectSectionsDialog::FillSectionList() {
  items_->clear();
  for (const std::string& entry : options::SectionCatalogue(kind_, options_.ControlALignmentReportLeft)) {
    auto* item = new QListWidgetItem(QString::fromStdString(entry), items_);
    // Without these flags Qt still draws the box, because the item has a check state, but no
    // longer turns it on a click. If they stayed, Qt and the event filter would both turn the same
    // box.
    item->setFlags(item->flags() & ~(Qt::ItemIsUserCheckable | Qt::ItemIsUserTristate));
    item->setCheckState(Qt::Unchecked);
  }
}

void TSelectSectionsDialog::TurnEntry(QListWidgetItem* item) {
  item->setCheckState(NextState(item->checkState()));
  UpdateSectionCount();
}

bool TSelectSectionsDialog::eventFilter(QObject* watched, QEvent* event) {
  if (watched == items_->viewport() && event->type() == QEvent::MouseButtonRelease) {
    const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
    if (QListWidgetItem* item = items_->itemAt(at)) {
      // The box is at the entry's left end.
      const int box = items_->style()->pixelMetric(QStyle::PM_IndicatorWidth) +
                      2 * items_->style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 4;
      // Only the strip over the box turns it; a click on the name just selects the row. With an
      // indicator of 13 and a margin of 2 the strip is 13 + 4 + 4 = 21 pixels wide. The event
      // still goes on to the list afterwards.
      if (at.x() < items_->visualItemRect(item).left() + box) TurnEntry(item);
    }
  } else if (watched == items_ && event->type() == QEvent::KeyPress &&
             static_cast<QKeyEvent*>(event)->key() == Qt::Key_Space) {
    if (QListWidgetItem* item = items_->currentItem()) TurnEntry(item);
    // The space bar ends here even when no row is current, so the list never handles it a second
    // time.
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

// A set holds one bit per section and cannot tell grayed from checked, so a box that was grayed
// when the set was read comes back checked.
void TSelectSectionsDialog::ApplySectionSet(options::TSectionSet sections) {
  // Holds back the list's change signals while the rows are rewritten; the count is refreshed once
  // at the end.
  QSignalBlocker block(items_);
  for (int i = 0; i < items_->count(); ++i)
    items_->item(i)->setCheckState(options::SectionInSet(sections, i + 1) ? Qt::Checked : Qt::Unchecked);
  UpdateSectionCount();
}

options::TSectionSet TSelectSectionsDialog::CheckedSections() const {
  options::TSectionSet set = 0;
  // The second bound keeps section numbers within what a set can hold. Rows 0 and 2 turned on,
  // grayed or checked, give sections 1 and 3.
  for (int i = 0; i < items_->count() && i < options::kMaxSections; ++i)
    if (items_->item(i)->checkState() != Qt::Unchecked) set = options::IncludeSection(set, i + 1);
  return set;
}

QString TSelectSectionsDialog::Header() const { return header_->text(); }

void TSelectSectionsDialog::UpdateSectionCount() {
  int checked = 0;
  for (int i = 0; i < items_->count(); ++i)
    if (items_->item(i)->checkState() != Qt::Unchecked) ++checked;
  // Grayed boxes are in the first number: two checked and one grayed out of twelve read "(3/12)".
  header_->setText(QString("Report sections (%1/%2):").arg(checked).arg(items_->count()));
}

void TSelectSectionsDialog::SetAllChecked(bool checked) {
  QSignalBlocker block(items_);
  for (int i = 0; i < items_->count(); ++i) items_->item(i)->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
  UpdateSectionCount();
}

void TSelectSectionsDialog::CmdSelectAllClick() { SetAllChecked(true); }
void TSelectSectionsDialog::CmdClearAllClick() { SetAllChecked(false); }
// Goes back to the defaults of the report kind, not to the set the dialog was opened with.
void TSelectSectionsDialog::CmdDefaultsClick() { ApplySectionSet(options::DefaultSectionSet(kind_)); }

bool SelectReportSections(int kind, options::TSectionSet& sections, const options::TProjectOptions& options,
                          QWidget* parent) {
  TSelectSectionsDialog dialog(kind, options, sections, parent);
  if (dialog.exec() != QDialog::Accepted) return false;
  // The dialog object outlives exec(), so its boxes can still be read after it has closed.
  sections = dialog.CheckedSections();
  return true;
}

}  // namespace gui
