#include "gui/dialogs/prefix_dialogs.h"

#include <QBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QShowEvent>

#include "gui/dialogs/list_edit_dialogs.h"
#include "gui/dialogs/list_edit_dialogs_platform.h"
#include "gui/shell/wait_cursor.h"
#include "options/project_options.h"

namespace gui {
namespace {

constexpr Qt::WindowFlags kFixedDialog =
    Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint | Qt::WindowTitleHint;

QPushButton* Button(const QString& caption, QWidget* parent) {
  auto* b = new QPushButton(caption, parent);
  b->setAutoDefault(false);
  return b;
}

}  // namespace

TPrefixDialog::TPrefixDialog(const foundation::TAutoStringList& prefixes, QWidget* parent) : QDialog(parent) {
  setWindowFlags(kFixedDialog);
  setWindowTitle("Prefixes");
  auto* label = new QLabel("Enter type and and prefix, like \"TLabel;lbl\"", this);
  memo_ = new QPlainTextEdit(this);
  memo_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  memo_->setLineWrapMode(QPlainTextEdit::NoWrap);
  QStringList lines;
  for (const std::string& s : prefixes) lines << QString::fromStdString(s);
  memo_->setPlainText(lines.join('\n'));
  ok_ = Button("OK", this);
  ok_->setDefault(true);
  auto* cancel = Button("Cancel", this);
  auto* defaults = Button("Set defaults", this);
  auto* help = Button("&Help", this);
  connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(defaults, &QPushButton::clicked, this, &TPrefixDialog::CmdSetDefaultsClick);
  const auto show_help = [] { DialogPlatform().show_help(kHelpPrefixes); };
  connect(help, &QPushButton::clicked, this, show_help);
  connect(new QShortcut(QKeySequence::HelpContents, this), &QShortcut::activated, this, show_help);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(defaults);
  buttons->addStretch();
  buttons->addWidget(ok_);
  buttons->addWidget(cancel);
  buttons->addWidget(help);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(label);
  layout->addWidget(memo_, 1);
  layout->addLayout(buttons);
  setFixedSize(420, 420);
}

void TPrefixDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  ok_->setFocus();
}

void TPrefixDialog::CmdSetDefaultsClick() {
  foundation::TAutoStringList defaults;
  options::TProjectOptionsHandler::GetDefaultPrefixes(defaults);
  QStringList lines;
  for (const std::string& s : defaults) lines << QString::fromStdString(s);
  memo_->setPlainText(lines.join('\n'));
}

void TPrefixDialog::StorePrefixes(foundation::TAutoStringList& prefixes) const {
  prefixes.Clear();
  for (const QString& raw : memo_->toPlainText().split('\n')) {
    const QString line = raw.trimmed();
    const int semicolon = line.indexOf(';');
    if (semicolon <= 0 || semicolon == line.size() - 1) continue;  // no type or no prefix
    prefixes.Add(line.toStdString());
  }
}

TPropertyCheckDialog::TPropertyCheckDialog(const foundation::TAutoStringList& checks, bool ValueMode, QWidget* parent)
    : QDialog(parent), value_mode_(ValueMode) {
  setWindowFlags(kFixedDialog);
  setWindowTitle("Select properties to check");
  auto* label = new QLabel("Enter type and property, like \"TLabel;Caption\"", this);
  editor_ = new TListEditPanel(true, true, this);
  for (const std::string& stored : checks) {
    // Only "1" and "0" are flags. A pair without one (the defaults, a file
    // written before the flag was stored) is an active check, and cutting
    // its last letter would spoil the property name.
    const QString entry = QString::fromStdString(stored);
    const bool flagged = entry.endsWith('1') || entry.endsWith('0');
    editor_->AppendEntry(flagged ? entry.left(entry.size() - 1) : entry, !entry.endsWith('0'));
  }
  if (editor_->Count() > 0) editor_->SelectRow(0);
  auto* ok = Button("OK", this);
  ok->setDefault(true);
  set_defaults_ = Button("Set defaults", this);
  auto* cancel = Button("Cancel", this);
  auto* help = Button("&Help", this);
  connect(ok, &QPushButton::clicked, this, &TPropertyCheckDialog::CmdOKClick);
  connect(set_defaults_, &QPushButton::clicked, this, &TPropertyCheckDialog::CmdSetDefaultsClick);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  const auto show_help = [] { DialogPlatform().show_help(kHelpPropertyChecks); };
  connect(help, &QPushButton::clicked, this, show_help);
  connect(new QShortcut(QKeySequence::HelpContents, this), &QShortcut::activated, this, show_help);
  // The Property Value list has no defaults; its buttons close up.
  set_defaults_->setVisible(!value_mode_);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(ok);
  buttons->addWidget(set_defaults_);
  buttons->addWidget(cancel);
  buttons->addWidget(help);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(label);
  layout->addWidget(editor_, 1);
  layout->addLayout(buttons);
  setFixedSize(480, 400);
}

void TPropertyCheckDialog::CmdSetDefaultsClick() {
  foundation::TAutoStringList defaults;
  options::TProjectOptionsHandler::GetDefaultMissingProps(defaults);
  editor_->Clear();
  for (const std::string& pair : defaults) editor_->AppendEntry(QString::fromStdString(pair), true);
  editor_->UpdateButtons();
}

void TPropertyCheckDialog::CmdOKClick() {
  if (!value_mode_) {
    for (int i = 0; i < editor_->Count(); ++i) {
      const QString entry = editor_->EntryText(i);
      if (entry.isEmpty() || !(entry.startsWith(';') || entry.endsWith(';'))) continue;
      DialogPlatform().show_message(this, "You must write both type and property", "Error");
      editor_->SelectRow(i);
      return;
    }
  }
  accept();
}

void TPropertyCheckDialog::StoreChecks(foundation::TAutoStringList& checks) const {
  checks.Clear();
  for (int i = 0; i < editor_->Count(); ++i) {
    const QString entry = editor_->EntryText(i);
    const int semicolon = entry.indexOf(';');
    const QString type = (semicolon < 0 ? entry : entry.left(semicolon)).trimmed();
    const QString property = (semicolon < 0 ? QString() : entry.mid(semicolon + 1)).trimmed();
    checks.Add((type + ';' + property + (editor_->EntryChecked(i) ? '1' : '0')).toStdString());
  }
}

bool SelectPrefixes(foundation::TAutoStringList& Prefixes) {
  IHourGlassCursor wait = HourGlass();
  TPrefixDialog dialog(Prefixes);
  wait.reset();  // the dialog is built: the user works in it
  if (dialog.exec() != QDialog::Accepted) return false;
  dialog.StorePrefixes(Prefixes);
  return true;
}

bool SelectPropertyChecks(foundation::TAutoStringList& Checks, bool ValueMode) {
  IHourGlassCursor wait = HourGlass();
  TPropertyCheckDialog dialog(Checks, ValueMode);
  wait.reset();  // the dialog is built: the user works in it
  if (dialog.exec() != QDialog::Accepted) return false;
  dialog.StoreChecks(Checks);
  return true;
}

}  // namespace gui
