/*
 * Builds the modeless find dialog and keeps the state that tells a first search from a continued
 * one. Find Next emits Find, and the owner is expected to read FindText and Options and to call
 * SearchMissed on a miss before that signal returns, because the result is evaluated right after
 * it.
 */
#include "gui/reports/find_dialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace gui {

TFindDialog::TFindDialog(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("FindDialog"));
  setWindowTitle(QStringLiteral("Find"));
  setModal(false);
  text_ = new QLineEdit;
  text_->setObjectName(QStringLiteral("FindText"));
  auto* label = new QLabel(QStringLiteral("Fi&nd what:"));
  label->setBuddy(text_);
  match_case_ = new QCheckBox(QStringLiteral("Match &case"));
  match_case_->setObjectName(QStringLiteral("MatchCase"));
  whole_word_ = new QCheckBox(QStringLiteral("&Whole words only"));
  whole_word_->setObjectName(QStringLiteral("WholeWord"));
  reg_exp_ = new QCheckBox(QStringLiteral("Regular e&xpressions"));
  reg_exp_->setObjectName(QStringLiteral("RegExp"));
  auto* direction = new QGroupBox(QStringLiteral("Direction"));
  up_ = new QRadioButton(QStringLiteral("&Up"));
  down_ = new QRadioButton(QStringLiteral("&Down"));
  down_->setObjectName(QStringLiteral("Down"));
  down_->setChecked(true);
  // The layout makes the group box the parent of both radio buttons, so checking one unchecks the
  // other.
  auto* direction_layout = new QHBoxLayout(direction);
  direction_layout->addWidget(up_);
  direction_layout->addWidget(down_);
  auto* buttons = new QDialogButtonBox(Qt::Vertical);
  QPushButton* find = buttons->addButton(QStringLiteral("&Find Next"), QDialogButtonBox::AcceptRole);
  find->setObjectName(QStringLiteral("FindNext"));
  find->setDefault(true);
  buttons->addButton(QDialogButtonBox::Cancel);
  auto* layout = new QGridLayout(this);
  layout->addWidget(label, 0, 0);
  layout->addWidget(text_, 0, 1);
  auto* choices = new QVBoxLayout;
  for (QCheckBox* box : {match_case_, whole_word_, reg_exp_}) choices->addWidget(box);
  layout->addLayout(choices, 1, 0);
  layout->addWidget(direction, 1, 1);
  layout->addWidget(buttons, 0, 2, 2, 1);
  // Find Next searches and the dialog stays; Cancel closes it.
  connect(buttons, &QDialogButtonBox::accepted, this, [this] {
    // The button is disabled only when the text changes to empty, so a new dialog that never had a
    // text gets here with the button enabled.
    if (text_->text().isEmpty()) return;
    // Cleared before the signal so that only this search can set it. During Find, Options still
    // gives the earlier searched_; afterwards a hit leaves it true and the next search goes on,
    // while a miss leaves it false and the next one starts over.
    missed_ = false;
    emit Find();
    searched_ = !missed_;
  });
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(text_, &QLineEdit::textChanged, this, [this] { searched_ = false; });
  connect(text_, &QLineEdit::textChanged, find, [find](const QString& text) { find->setEnabled(!text.isEmpty()); });
}

QString TFindDialog::FindText() const { return text_->text(); }

TFindDialogOptions TFindDialog::Options() const {
  TFindDialogOptions options;
  options.FindNext = searched_;
  options.Down = down_->isChecked();
  options.MatchCase = match_case_->isChecked();
  // A hidden box keeps its tick, so visibility is tested too. isVisible is also false while the
  // dialog itself is hidden, so read the options while it is shown.
  options.WholeWord = whole_word_->isVisible() && whole_word_->isChecked();
  options.RegularExpression = reg_exp_->isVisible() && reg_exp_->isChecked();
  return options;
}

void TFindDialog::Open(const QString& text, const TFindDialogOptions& options, bool editor) {
  text_->setText(text);
  match_case_->setChecked(options.MatchCase);
  whole_word_->setChecked(options.WholeWord);
  reg_exp_->setChecked(options.RegularExpression);
  whole_word_->setVisible(editor);
  reg_exp_->setVisible(editor);
  (options.Down ? down_ : up_)->setChecked(true);
  // Setting the same text again emits no textChanged, so the reset is made here for every opening.
  searched_ = false;
  show();
  raise();
  activateWindow();
  text_->setFocus(Qt::OtherFocusReason);
  text_->selectAll();
}

}  // namespace gui
