/*
 * Implements small widgets for the option pages and a table-driven panel of display flags. The
 * radio group and the display panel pass on Qt's click signals and the link label reacts to a
 * mouse release, so setting a value from code does not report a user action. Link state and
 * colours are kept in members beside the look they produce, and the setters change both together.
 */
#include "gui/dialogs/project_properties_dialog_controls.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QMouseEvent>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace gui {

TRadioGroup::TRadioGroup(const QString& title, const QStringList& items, int columns, QWidget* parent)
    : QGroupBox(title, parent), group_(new QButtonGroup(this)) {
  auto* grid = new QGridLayout(this);
  // Items run down the columns, as a Delphi radio group lays them out.
  const int rows = (static_cast<int>(items.size()) + columns - 1) / columns;
  // The row count is rounded up: five items in two columns give (5 + 1) / 2 = 3 rows, so items 0
  // to 2 fill column 0 and items 3 and 4 go to column 1. Each button's id is its item index, which
  // lets ItemIndex return checkedId directly.
  for (int i = 0; i < items.size(); ++i) {
    auto* button = new QRadioButton(items[i], this);
    group_->addButton(button, i);
    grid->addWidget(button, i % rows, i / rows);
    items_.push_back(button);
  }
  connect(group_, &QButtonGroup::idClicked, this, [this](int) { emit Clicked(); });
}

int TRadioGroup::ItemIndex() const { return group_->checkedId(); }

void TRadioGroup::SetItemIndex(int index) {
  if (index >= 0 && index < Count()) {
    items_[static_cast<std::size_t>(index)]->setChecked(true);
    return;
  }
  // An exclusive group does not let its checked button be unchecked, so exclusivity is lifted
  // while the buttons are cleared.
  group_->setExclusive(false);
  for (QRadioButton* b : items_) b->setChecked(false);
  group_->setExclusive(true);
}

// link_ starts as the opposite of the wanted state; otherwise SetLink would see no change and
// return before setting the font and cursor.
TLinkLabel::TLinkLabel(const QString& caption, bool link, QWidget* parent) : QLabel(caption, parent), link_(!link) {
  SetLink(link);
  SetFontColor(Qt::black);
}

void TLinkLabel::SetLink(bool link) {
  if (link == link_) return;
  link_ = link;
  QFont f = font();
  f.setBold(link);
  f.setUnderline(link);
  setFont(f);
  if (link)
    setCursor(Qt::PointingHandCursor);
  else
    unsetCursor();
}

void TLinkLabel::SetFontColor(const QColor& color) {
  color_ = color;
  QPalette p = palette();
  p.setColor(QPalette::WindowText, color);
  setPalette(p);
}

void TLinkLabel::mouseReleaseEvent(QMouseEvent* event) {
  QLabel::mouseReleaseEvent(event);
  if (link_ && isEnabled() && event->button() == Qt::LeftButton) emit Clicked();
}

TColorButton::TColorButton(const QString& caption, QWidget* parent) : QPushButton(caption, parent) {
  setAutoDefault(false);
  SetCaptionColor(Qt::black);
}

void TColorButton::SetCaptionColor(const QColor& color) {
  color_ = color;
  QPalette p = palette();
  p.setColor(QPalette::ButtonText, color);
  setPalette(p);
}

TNumberEdit::TNumberEdit(QWidget* parent) : QLineEdit(parent) {
  setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]*"), this));
  setMaximumWidth(60);
}

std::optional<int> TNumberEdit::Value() const {
  bool ok = false;
  // The validator admits an empty text and any number of digits, so the conversion has to be
  // checked: 2147483647 is accepted, while 2147483648 does not fit a 32-bit int and gives nullopt.
  const int value = text().toInt(&ok, 10);
  if (!ok) return std::nullopt;
  return value;
}

namespace {

struct TDisplayFlag {
  const char* caption;
  bool options::TDisplayOptions::*field;
};
// The constructor, load and save walk this table by index, so its order fixes both the place of a
// check box and the field behind it. It needs kFlagCount entries; fewer would leave a null caption
// and field at the end.
constexpr TDisplayFlag kDisplayFlags[TDisplayPanel::kFlagCount] = {
    {"Show constants", &options::TDisplayOptions::ShowConstants},
    {"Show subprograms", &options::TDisplayOptions::ShowSubprograms},
    {"Show labels", &options::TDisplayOptions::ShowLabels},
    {"Show parameters", &options::TDisplayOptions::ShowParameters},
    {"Show properties", &options::TDisplayOptions::ShowProps},
    {"Show types", &options::TDisplayOptions::ShowTypes},
    {"Show variables", &options::TDisplayOptions::ShowVariables},
    {"Show class fields", &options::TDisplayOptions::ShowClassFields},
    {"Show record fields", &options::TDisplayOptions::ShowRecFields},
    {"Show local identifiers", &options::TDisplayOptions::ShowLocalIds},
};

}  // namespace

TDisplayPanel::TDisplayPanel(QWidget* parent) : QWidget(parent) {
  auto* group = new QGroupBox("Display", this);
  auto* grid = new QGridLayout(group);
  for (int i = 0; i < kFlagCount; ++i) {
    checks[i] = new QCheckBox(kDisplayFlags[i].caption, group);
    // Five flags to a column: entry 7, class fields, goes to row 2 of column 1.
    grid->addWidget(checks[i], i % 5, i / 5);
    connect(checks[i], &QCheckBox::clicked, this, &TDisplayPanel::Changed);
  }
  cbSortMode = new QComboBox(this);
  cbSortMode->addItems({"Name-Module-Kind", "Name-Kind-Module", "Module-Name-Kind", "Module-Kind-Name",
                        "Kind-Name-Module", "Kind-Module-Name"});
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(group);
  layout->addWidget(new QLabel("Sort mode for report identifier lists:", this));
  layout->addWidget(cbSortMode);
}

void TDisplayPanel::LoadControls(const options::TDisplayOptions& o) {
  for (int i = 0; i < kFlagCount; ++i) checks[i]->setChecked(o.*kDisplayFlags[i].field);
  cbSortMode->setCurrentIndex(o.SortMode);
}

void TDisplayPanel::SaveControls(options::TDisplayOptions& o) const {
  for (int i = 0; i < kFlagCount; ++i) o.*kDisplayFlags[i].field = checks[i]->isChecked();
  // The stored mode is the item's position in the combo, so the order of the items must not
  // change. With no current item the index is -1, stored as 0.
  o.SortMode = std::max(cbSortMode->currentIndex(), 0);
}

QPushButton* NewDotsButton(QWidget* parent) {
  auto* b = new QPushButton("..", parent);
  // In a dialog an auto-default button would take the Enter key from OK while it has the focus.
  b->setAutoDefault(false);
  b->setFixedWidth(32);
  return b;
}

QString NotAnIntegerText(const QString& text) { return QStringLiteral("'%1' is not a valid integer value").arg(text); }

}  // namespace gui
