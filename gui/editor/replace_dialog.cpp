/*
 * Collects search options from the user and runs them against a QScintilla editor. The constructor
 * fills the widgets from a TEditSearchOptions, and Options() reads them back into a new one.
 * ReplaceInEditor takes such a record and does not need the dialog itself; it works through
 * Scintilla's search target and leaves the last replacement selected, which is where the next
 * single search starts. ScrollHitIntoView works from that selection, so the hit has to be selected
 * before it is called.
 */
#include "gui/editor/replace_dialog.h"

#include <algorithm>

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <Qsci/qsciscintilla.h>

namespace gui {

TReplaceDialog::TReplaceDialog(QWidget* parent, const TEditSearchOptions& o, bool has_selection) : QDialog(parent) {
  setObjectName(QStringLiteral("ReplaceDialog"));
  setWindowTitle(QStringLiteral("Replace text"));
  find_ = new QLineEdit(o.Find);
  find_->setObjectName(QStringLiteral("ReplaceFind"));
  with_ = new QLineEdit(o.ReplaceWith);
  with_->setObjectName(QStringLiteral("ReplaceWith"));
  auto* find_label = new QLabel(QStringLiteral("&Text to find:"));
  find_label->setBuddy(find_);
  auto* with_label = new QLabel(QStringLiteral("&Replace with:"));
  with_label->setBuddy(with_);

  auto* options = new QGroupBox(QStringLiteral("Options"));
  match_case_ = new QCheckBox(QStringLiteral("&Case sensitive"));
  whole_word_ = new QCheckBox(QStringLiteral("&Whole words only"));
  reg_exp_ = new QCheckBox(QStringLiteral("Regular e&xpressions"));
  prompt_ = new QCheckBox(QStringLiteral("&Prompt on replace"));
  match_case_->setObjectName(QStringLiteral("MatchCase"));
  whole_word_->setObjectName(QStringLiteral("WholeWord"));
  reg_exp_->setObjectName(QStringLiteral("RegExp"));
  prompt_->setObjectName(QStringLiteral("PromptOnReplace"));
  match_case_->setChecked(o.MatchCase);
  whole_word_->setChecked(o.WholeWord);
  reg_exp_->setChecked(o.RegExp);
  prompt_->setChecked(o.PromptOnReplace);
  auto* options_layout = new QVBoxLayout(options);
  for (QCheckBox* box : {match_case_, whole_word_, reg_exp_, prompt_}) options_layout->addWidget(box);

  auto* direction = new QGroupBox(QStringLiteral("Direction"));
  forward_ = new QRadioButton(QStringLiteral("For&ward"));
  backward_ = new QRadioButton(QStringLiteral("&Backward"));
  forward_->setObjectName(QStringLiteral("Forward"));
  backward_->setObjectName(QStringLiteral("Backward"));
  (o.Forward ? forward_ : backward_)->setChecked(true);
  // Adding the buttons to the layout makes the group box their parent. Radio buttons exclude each
  // other per parent, so direction and scope stay independent choices.
  auto* direction_layout = new QVBoxLayout(direction);
  direction_layout->addWidget(forward_);
  direction_layout->addWidget(backward_);

  // Replace All's scope: the selection when there is one.
  auto* scope = new QGroupBox(QStringLiteral("Scope"));
  global_ = new QRadioButton(QStringLiteral("&Global"));
  selected_ = new QRadioButton(QStringLiteral("&Selected text"));
  global_->setObjectName(QStringLiteral("Global"));
  selected_->setObjectName(QStringLiteral("SelectedText"));
  // The starting scope comes from has_selection alone; o.SelectionOnly is not read here.
  selected_->setEnabled(has_selection);
  (has_selection ? selected_ : global_)->setChecked(true);
  auto* scope_layout = new QVBoxLayout(scope);
  scope_layout->addWidget(global_);
  scope_layout->addWidget(selected_);

  auto* buttons = new QDialogButtonBox;
  QPushButton* ok = buttons->addButton(QDialogButtonBox::Ok);
  ok->setObjectName(QStringLiteral("OK"));
  QPushButton* all = buttons->addButton(QStringLiteral("Replace &All"), QDialogButtonBox::AcceptRole);
  all->setObjectName(QStringLiteral("ReplaceAll"));
  buttons->addButton(QDialogButtonBox::Cancel);
  ok->setDefault(true);
  // Both buttons accept the dialog, so this flag is all that tells them apart in Options().
  connect(ok, &QPushButton::clicked, this, [this] { replace_all_ = false; });
  connect(all, &QPushButton::clicked, this, [this] { replace_all_ = true; });
  // Acceptance goes through this check rather than straight to accept(), so the dialog cannot end
  // as accepted with nothing to find.
  connect(buttons, &QDialogButtonBox::accepted, this, [this] {
    if (!find_->text().isEmpty()) accept();
  });
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  const auto enable = [ok, all](const QString& text) {
    ok->setEnabled(!text.isEmpty());
    all->setEnabled(!text.isEmpty());
  };
  connect(find_, &QLineEdit::textChanged, this, enable);
  // The initial text was set before the connection existed and raised no signal, so the button
  // state is worked out once by hand.
  enable(find_->text());

  auto* layout = new QGridLayout(this);
  layout->addWidget(find_label, 0, 0);
  layout->addWidget(find_, 0, 1, 1, 2);
  layout->addWidget(with_label, 1, 0);
  layout->addWidget(with_, 1, 1, 1, 2);
  layout->addWidget(options, 2, 0, 2, 2);
  layout->addWidget(direction, 2, 2);
  layout->addWidget(scope, 3, 2);
  layout->addWidget(buttons, 4, 0, 1, 3);
  find_->setFocus(Qt::OtherFocusReason);
  find_->selectAll();
}

// Backward and Global are not read: each is the false state of Forward and SelectionOnly.
TEditSearchOptions TReplaceDialog::Options() const {
  TEditSearchOptions o;
  o.Find = find_->text();
  o.ReplaceWith = with_->text();
  o.MatchCase = match_case_->isChecked();
  o.WholeWord = whole_word_->isChecked();
  o.RegExp = reg_exp_->isChecked();
  o.PromptOnReplace = prompt_->isChecked();
  o.Forward = forward_->isChecked();
  o.SelectionOnly = selected_->isChecked();
  o.ReplaceAll = replace_all_;
  return o;
}

// A hit spanning several lines is judged by the line its selection starts on.
void ScrollHitIntoView(QsciScintilla& e) {
  const long at = static_cast<long>(e.SendScintilla(QsciScintillaBase::SCI_GETSELECTIONSTART));
  const long doc_line = static_cast<long>(e.SendScintilla(QsciScintillaBase::SCI_LINEFROMPOSITION, at));
  // Rows shown count wrapped lines.
  const long row = static_cast<long>(e.SendScintilla(QsciScintillaBase::SCI_VISIBLEFROMDOCLINE, doc_line));
  const long first = static_cast<long>(e.SendScintilla(QsciScintillaBase::SCI_GETFIRSTVISIBLELINE));
  const long page = static_cast<long>(e.SendScintilla(QsciScintillaBase::SCI_LINESONSCREEN));
  // With first 100 and page 30, rows 101 to 127 stay put; row 128 makes 113 the first row. Views
  // of four rows or fewer are left alone, as the margins would take up nearly all of them.
  if (page > 4 && (row < first + 1 || row > first + page - 3))
    e.SendScintilla(QsciScintillaBase::SCI_SETFIRSTVISIBLELINE, std::max(0L, row - page / 2));
}

int ReplaceInEditor(QsciScintilla& e, const TEditSearchOptions& o, const TAskReplaceOne& ask) {
  if (o.Find.isEmpty()) return 0;
  // Scintilla positions and lengths count bytes, so the UTF-8 sizes are passed, not the QString
  // lengths; "é" counts as 2.
  const QByteArray find = o.Find.toUtf8();
  const QByteArray with = o.ReplaceWith.toUtf8();
  int flags = 0;
  if (o.MatchCase) flags |= QsciScintillaBase::SCFIND_MATCHCASE;
  if (o.WholeWord) flags |= QsciScintillaBase::SCFIND_WHOLEWORD;
  if (o.RegExp) flags |= QsciScintillaBase::SCFIND_REGEXP | QsciScintillaBase::SCFIND_CXX11REGEX;
  e.SendScintilla(QsciScintillaBase::SCI_SETSEARCHFLAGS, flags);
  const auto length = [&e] { return static_cast<long>(e.SendScintilla(QsciScintillaBase::SCI_GETLENGTH)); };
  // Read once before the loop, because prompting and replacing both change the selection.
  const long sel_start = static_cast<long>(e.SendScintilla(QsciScintillaBase::SCI_GETSELECTIONSTART));
  const long sel_end = static_cast<long>(e.SendScintilla(QsciScintillaBase::SCI_GETSELECTIONEND));
  const bool all = o.ReplaceAll;
  // Replace All always walks forward, whatever direction was chosen.
  const bool forward = all || o.Forward;
  // Where the search goes on and where it ends (before start when backward).
  long from = all ? (o.SelectionOnly ? sel_start : 0) : (forward ? sel_end : sel_start);
  // For a backward search end is 0, below from; Scintilla searches backward when the target's
  // start lies after its end.
  long end = all ? (o.SelectionOnly ? sel_end : length()) : (forward ? length() : 0);
  bool prompt = o.PromptOnReplace;
  int count = 0;
  e.beginUndoAction();
  for (;;) {
    // Set again each round, since a successful search shrinks the target to the hit.
    e.SendScintilla(QsciScintillaBase::SCI_SETTARGETRANGE, from, end);
    const long at = static_cast<long>(
        e.SendScintilla(QsciScintillaBase::SCI_SEARCHINTARGET, static_cast<unsigned long>(find.size()), find.constData()));
    if (at < 0) break;
    // A regular expression can match more or fewer bytes than the pattern has, so the hit's end is
    // taken from the target.
    const long found_end = static_cast<long>(e.SendScintilla(QsciScintillaBase::SCI_GETTARGETEND));
    bool replace = true;
    if (prompt && ask) {
      e.SendScintilla(QsciScintillaBase::SCI_SETSEL, at, found_end);
      e.SendScintilla(QsciScintillaBase::SCI_SCROLLCARET);
      ScrollHitIntoView(e);
      // Cancel leaves the loop but keeps the replacements already made, and still reaches
      // endUndoAction. Yes to All replaces this hit too, and every answer other than No or Cancel
      // counts as yes.
      const int answer = ask(e.selectedText());
      if (answer == QMessageBox::Cancel) break;
      if (answer == QMessageBox::YesToAll) prompt = false;
      replace = answer != QMessageBox::No;
      // The prompt may have moved the target.
      e.SendScintilla(QsciScintillaBase::SCI_SETTARGETRANGE, at, found_end);
    }
    // Where the walk goes on if the hit is declined: past it, with the text unchanged.
    long next = forward ? found_end : at;
    if (replace) {
      const long before = length();
      // The regular expression form fills \1 to \9 from the groups of the last search, so no other
      // search may run in between. The result is the length really written, which can differ from
      // with.size().
      const long written = static_cast<long>(e.SendScintilla(
          o.RegExp ? QsciScintillaBase::SCI_REPLACETARGETRE : QsciScintillaBase::SCI_REPLACETARGET,
          static_cast<unsigned long>(with.size()), with.constData()));
      ++count;
      const long delta = length() - before;
      // The scope's end shifts with the text. Replacing "cat" by "horse" at 10 in a scope ending
      // at 50 gives written 5 and delta 2, so next is 15 and end 52. Starting after the new text
      // keeps a replacement that contains the search text from being matched again.
      if (forward) {
        next = at + written;
        end += delta;
      }
      // Selects the new text, so a following single search, from the selection's end going forward
      // or its start going backward, passes over it.
      e.SendScintilla(QsciScintillaBase::SCI_SETSEL, forward ? at + written : at, forward ? at : at + written);
    }
    // A single replace stops after one hit even when the answer was No; that hit stays selected,
    // so the next call moves on from it.
    if (!all) break;
    // An empty match must not stop the walk on the same place.
    if (found_end == at && next == at) ++next;
    from = next;
    if (forward ? from > end : from < end) break;
  }
  e.endUndoAction();
  e.SendScintilla(QsciScintillaBase::SCI_SCROLLCARET);
  // With no replacement there is nothing new to show: a hit that was asked about has already been
  // scrolled into view.
  if (count > 0) ScrollHitIntoView(e);
  return count;
}

}  // namespace gui
