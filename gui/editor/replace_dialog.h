// The source editor's replace dialog, captioned "Replace text": the text to
// find and its replacement with the search options the editors share
// (match case, whole words, regular expressions, direction, prompt before
// each replacement, on by default) and the scope of Replace All, the
// selection when the editor has one. OK replaces the next occurrence,
// Replace All every one in the scope.
//
// Window thread only.
#pragma once

#include <functional>

#include <QDialog>
#include <QString>

class QCheckBox;
class QLineEdit;
class QRadioButton;
class QsciScintilla;

namespace gui {

// The editors' shared search options, kept for the whole program.
struct TEditSearchOptions {
  QString Find;
  QString ReplaceWith;
  bool MatchCase = false;
  bool WholeWord = false;
  bool RegExp = false;
  bool Forward = true;
  bool PromptOnReplace = true;
  bool SelectionOnly = false;  // Replace All works on the selection
  bool ReplaceAll = false;     // the user chose Replace All
};

class TReplaceDialog : public QDialog {
  Q_OBJECT
 public:
  TReplaceDialog(QWidget* parent, const TEditSearchOptions& options, bool has_selection);
  // The choices as the dialog ended (ReplaceAll set by its button).
  TEditSearchOptions Options() const;

 private:
  QLineEdit* find_;
  QLineEdit* with_;
  QCheckBox* match_case_;
  QCheckBox* whole_word_;
  QCheckBox* reg_exp_;
  QCheckBox* prompt_;
  QRadioButton* forward_;
  QRadioButton* backward_;
  QRadioButton* global_;
  QRadioButton* selected_;
  bool replace_all_ = false;
};

// Asks whether to replace one occurrence (shown selected in the editor):
// Yes, No, Yes to All or Cancel.
using TAskReplaceOne = std::function<int(const QString& found)>;

// Replaces in the editor with these options; returns the number of
// replacements. One occurrence from the caret in the options' direction,
// or, with ReplaceAll, every occurrence in the selection (SelectionOnly)
// or the whole text. Asks before each one when PromptOnReplace; Cancel
// stops, Yes to All stops asking. All of it is one undo step.
// Brings the selection (a hit) well into view: a hit on the first or the
// last two rows shown, or outside them, moves to the middle.
void ScrollHitIntoView(QsciScintilla& editor);

int ReplaceInEditor(QsciScintilla& editor, const TEditSearchOptions& options, const TAskReplaceOne& ask);

}  // namespace gui
