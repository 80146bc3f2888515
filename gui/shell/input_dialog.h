// A one-line input dialog (the text viewer's "Go to Line Number"). Its
// layout is given in dialog units, a quarter of the font's average
// character width across and an eighth of its height down, so it grows
// with the font.
#pragma once

#include <memory>

#include <QDialog>
#include <QFontMetrics>
#include <QSize>
#include <QString>

class QLineEdit;

namespace gui {

// The average character size of a font: the 52 letters A..Z a..z measured
// together, the width divided by 52.
QSize GetAveCharSize(const QFontMetrics& metrics);
// The dialog's client size for an average character size.
QSize InputDialogClientSize(const QSize& ave_char);

// The dialog, not shown yet: caption, prompt, the value all selected in its
// edit (at most 255 characters). On top: it stays above other windows.
std::unique_ptr<QDialog> CreateInputQueryDialog(const QString& caption, const QString& prompt, const QString& value,
                                                bool on_top);
// The dialog's edit.
QLineEdit* InputQueryEdit(QDialog* dialog);

// True when the user confirmed; value then holds the text. Cancel or
// closing leaves value as it was.
bool InputQueryOnTop(const QString& caption, const QString& prompt, QString& value, bool on_top);

}  // namespace gui
