#pragma once
// The find dialog of the main window's views: the text, Match case and the
// direction; for the source editor also Whole words only and Regular
// expressions, as its Replace dialog has (the report views search plain text). It stays open while the
// user searches: each Find Next tells its owner, which searches the view the
// dialog was opened for. The first search after the dialog is shown or its
// text changes runs over the whole text; later ones go on from the last hit.

#include <QDialog>

#include "gui/reports/text_report_viewer.h"

class QCheckBox;
class QLineEdit;
class QRadioButton;

namespace gui {

class TFindDialog : public QDialog {
  Q_OBJECT
 public:
  explicit TFindDialog(QWidget* parent);

  QString FindText() const;
  // FindNext is set once a search has run since the dialog was shown or the text changed.
  TFindDialogOptions Options() const;
  // Shows the dialog with this text and these choices, its text selected;
  // editor: with the editor's two further choices.
  void Open(const QString& text, const TFindDialogOptions& options, bool editor = false);
  QLineEdit* TextEdit() const { return text_; }
  // The last search found nothing: the next one starts over.
  void SearchMissed() {
    missed_ = true;
    searched_ = false;
  }

 signals:
  void Find();

 private:
  QLineEdit* text_;
  QCheckBox* match_case_;
  QCheckBox* whole_word_;
  QCheckBox* reg_exp_;
  QRadioButton* down_;
  QRadioButton* up_;
  bool searched_ = false;
  bool missed_ = false;  // the search that Find Next started found nothing
};

}  // namespace gui
