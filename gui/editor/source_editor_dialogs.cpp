/*
 * Supplies the message box and the pick list as two function objects, both of which block until
 * the user answers. Interactive() builds a fresh set on each call, whose members the caller may
 * replace, while Default() hands out one shared constant set. Neither function keeps state between
 * calls: parent, texts and entries all come in as arguments.
 */
#include "gui/editor/source_editor_dialogs.h"

#include <algorithm>

#include <QDialog>
#include <QGuiApplication>
#include <QScreen>
#include <QScrollBar>
#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

namespace gui {

TEditorDialogs TEditorDialogs::Interactive() {
  TEditorDialogs dialogs;
  dialogs.Ask = [](QWidget* parent, const QString& caption, const QString& text, QMessageBox::Icon icon,
                   QMessageBox::StandardButtons buttons) {
    QMessageBox box(icon, caption, text, buttons, parent);
    return static_cast<QMessageBox::StandardButton>(box.exec());
  };
  dialogs.Choose = [](QWidget* parent, const QString& caption, const QString& label, const QStringList& entries,
                      int& index) {
    QDialog dialog(parent);
    dialog.setWindowTitle(caption);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(new QLabel(label, &dialog));
    auto* list = new QListWidget(&dialog);
    list->setObjectName(QStringLiteral("lbItems"));
    list->addItems(entries);
    if (!entries.isEmpty()) list->setCurrentRow(0);
    // Wide enough for the longest entry, its last column included (within the screen).
    int widest = 0;
    for (const QString& entry : entries) widest = std::max(widest, list->fontMetrics().horizontalAdvance(entry));
    const int frame = 2 * list->frameWidth() + list->verticalScrollBar()->sizeHint().width() + 4 * list->fontMetrics().averageCharWidth();
    const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
    // At most nine tenths of the screen: with 1920 pixels available the list asks for no more than
    // 1728. Without a screen the cap equals the wanted width and has no effect.
    const int most = screen ? screen->availableGeometry().width() * 9 / 10 : widest + frame;
    list->setMinimumWidth(std::min(widest + frame, most));
    layout->addWidget(list);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    layout->addWidget(buttons);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    QObject::connect(list, &QListWidget::itemDoubleClicked, &dialog, &QDialog::accept);
    // Cancel, or OK with no row selected (row -1, as in an empty list), leaves index as the caller
    // set it.
    if (dialog.exec() != QDialog::Accepted || list->currentRow() < 0) return false;
    index = list->currentRow();
    return true;
  };
  return dialogs;
}

const TEditorDialogs& TEditorDialogs::Default() {
  // Built on the first call and kept until the program ends, so callers may hold the reference.
  static const TEditorDialogs kDialogs = Interactive();
  return kDialogs;
}

}  // namespace gui
