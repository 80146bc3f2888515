/*
 * Builds a small input dialog with a fixed layout, runs it modally and hands back the text. The
 * average character size of the dialog's font is measured first, and X and Y turn the layout's
 * units into pixels from it.
 */
#include "gui/shell/input_dialog.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace gui {

namespace {

constexpr int kMaxLength = 255;
// Dialog units: x in quarters of the average character width, y in eighths of its height.
int X(int units, const QSize& c) { return (units * c.width() + 2) / 4; }
int Y(int units, const QSize& c) { return (units * c.height() + 4) / 8; }

}  // namespace

QSize GetAveCharSize(const QFontMetrics& metrics) {
  const QString letters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
  return QSize(metrics.horizontalAdvance(letters) / 52, metrics.height());
}

QSize InputDialogClientSize(const QSize& ave_char) { return QSize(X(180, ave_char), Y(63, ave_char)); }

std::unique_ptr<QDialog> CreateInputQueryDialog(const QString& caption, const QString& prompt, const QString& value,
                                                bool on_top) {
  auto dialog = std::make_unique<QDialog>(QApplication::activeWindow());
  dialog->setWindowTitle(caption);
  dialog->setWindowFlag(Qt::WindowStaysOnTopHint, on_top);
  const QSize c = GetAveCharSize(dialog->fontMetrics());
  dialog->setFixedSize(InputDialogClientSize(c));
  // The dialog is the parent of its widgets and deletes them; the caller owns the dialog.
  auto* label = new QLabel(prompt, dialog.get());
  label->move(X(8, c), Y(8, c));
  label->adjustSize();
  auto* edit = new QLineEdit(dialog.get());
  edit->setObjectName(QStringLiteral("Edit"));
  // A longer starting value is cut to this length as well.
  edit->setMaxLength(kMaxLength);
  edit->setText(value);
  edit->selectAll();
  // The height comes from the edit itself, not from dialog units, so that the style's frame fits.
  edit->setGeometry(X(8, c), Y(19, c), X(164, c), edit->sizeHint().height());
  auto* ok = new QPushButton(QStringLiteral("OK"), dialog.get());
  ok->setObjectName(QStringLiteral("OK"));
  ok->setDefault(true);
  ok->setGeometry(X(38, c), Y(41, c), X(50, c), Y(14, c));
  auto* cancel = new QPushButton(QStringLiteral("Cancel"), dialog.get());
  cancel->setObjectName(QStringLiteral("Cancel"));
  cancel->setGeometry(X(92, c), Y(41, c), X(50, c), Y(14, c));
  QObject::connect(ok, &QPushButton::clicked, dialog.get(), &QDialog::accept);
  QObject::connect(cancel, &QPushButton::clicked, dialog.get(), &QDialog::reject);
  edit->setFocus();
  return dialog;
}

// Finds the edit by the object name set at creation, so the two names must stay equal.
QLineEdit* InputQueryEdit(QDialog* dialog) { return dialog->findChild<QLineEdit*>(QStringLiteral("Edit")); }

bool InputQueryOnTop(const QString& caption, const QString& prompt, QString& value, bool on_top) {
  const std::unique_ptr<QDialog> dialog = CreateInputQueryDialog(caption, prompt, value, on_top);
  if (dialog->exec() != QDialog::Accepted) return false;
  value = InputQueryEdit(dialog.get())->text();
  return true;
}

}  // namespace gui
