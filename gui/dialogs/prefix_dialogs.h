#pragma once
// The editors of a project's type-pair lists: TPrefixDialog edits the
// "type;prefix" pairs of the Prefix report as free text, one pair a line;
// TPropertyCheckDialog edits the "type;property" checks of the Property
// Value and Missing Property Value reports as a check list, stored with a
// flag character behind each pair ("TLabel;Caption1" is an active check).
// Both rewrite the caller's list only when they end with OK. Every valid
// entry is kept: no list is cut at a length.

#include <QDialog>
#include <QString>

#include "foundation/auto_lists.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace gui {

class TListEditPanel;

class TPrefixDialog : public QDialog {
  Q_OBJECT
 public:
  explicit TPrefixDialog(const foundation::TAutoStringList& prefixes, QWidget* parent = nullptr);
  // Rebuilds the list from the memo: trimmed lines with a ";" that is
  // neither their first nor their last character.
  void StorePrefixes(foundation::TAutoStringList& prefixes) const;
  void CmdSetDefaultsClick();
  QPlainTextEdit* Memo() const { return memo_; }
  QPushButton* OkButton() const { return ok_; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  QPlainTextEdit* memo_;
  QPushButton* ok_;
};

class TPropertyCheckDialog : public QDialog {
  Q_OBJECT
 public:
  // ValueMode: the Property Value report's list; otherwise the Missing
  // Property Value report's, which must name both type and property.
  TPropertyCheckDialog(const foundation::TAutoStringList& checks, bool ValueMode, QWidget* parent = nullptr);
  void StoreChecks(foundation::TAutoStringList& checks) const;
  TListEditPanel* Editor() const { return editor_; }
  QPushButton* SetDefaultsButton() const { return set_defaults_; }
  bool ValueMode() const { return value_mode_; }
  void CmdSetDefaultsClick();
  // Closes with OK unless an entry lacks its type or property (missing mode).
  void CmdOKClick();

 private:
  bool value_mode_;
  TListEditPanel* editor_;
  QPushButton* set_defaults_;
};

inline constexpr int kHelpPrefixes = 60;
inline constexpr int kHelpPropertyChecks = 61;

bool SelectPrefixes(foundation::TAutoStringList& Prefixes);
bool SelectPropertyChecks(foundation::TAutoStringList& Checks, bool ValueMode);

}  // namespace gui
