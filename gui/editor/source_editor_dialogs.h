#pragma once
// The questions and pick lists of the source editor, its tabs and its
// navigator. One set per editor page control; tests replace the functions
// to answer without a modal box.

#include <QMessageBox>
#include <QStringList>
#include <functional>

namespace gui {

struct TEditorDialogs {
  // A message box: caption, text, icon and buttons; returns the button chosen.
  std::function<QMessageBox::StandardButton(QWidget* parent, const QString& caption, const QString& text,
                                            QMessageBox::Icon icon, QMessageBox::StandardButtons buttons)>
      Ask;
  // A list to choose from, the first entry selected at the start; true with
  // index set when the user confirmed with an entry selected.
  std::function<bool(QWidget* parent, const QString& caption, const QString& label, const QStringList& entries,
                     int& index)>
      Choose;

  // Modal boxes and a list dialog.
  static TEditorDialogs Interactive();
  // The set used where no page control supplies one.
  static const TEditorDialogs& Default();
};

}  // namespace gui
