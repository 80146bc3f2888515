#pragma once
// What the dialog tests share: a private home (data, documents and registry
// store in a temporary folder) and a way to act on a modal dialog that a
// button opened, since exec() does not return until it is closed.

#include <QApplication>
#include <QDialog>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>
#include <functional>

#include "foundation/app_folders.h"
#include "gui/dialogs/list_edit_dialogs_platform.h"

namespace dialog_tests {

// Points HOME, the XDG folders and the registry store at a temporary
// folder for the life of the object, and keeps every platform picker from
// opening (each answers "cancelled").
class TPrivateHome {
 public:
  TPrivateHome() {
    const QByteArray root = dir_.path().toUtf8();
    qputenv("HOME", root);
    qputenv("XDG_DATA_HOME", root + "/data");
    qputenv("XDG_CONFIG_HOME", root + "/config");
    qputenv("XDG_DOCUMENTS_DIR", root + "/documents");
    qputenv("CVX_REGISTRY", root + "/registry.ini");
    foundation::ClearAppFolders();
    gui::TDialogPlatform& p = gui::DialogPlatform();
    p.choose_folder = [](QWidget*, const QString&, const QString&) { return QString(); };
    p.open_files = [](QWidget*, const QString&, const QString&, const QString&, bool) { return QStringList(); };
    p.choose_color = [](QWidget*, const QColor&) { return std::optional<QColor>(); };
    p.show_message = [this](QWidget*, const QString& text, const QString&) { messages.push_back(text); };
    p.show_help = [](int) {};
  }
  ~TPrivateHome() { gui::ResetDialogPlatform(); }
  QString Path() const { return dir_.path(); }

  QStringList messages;  // the texts of the message boxes shown

 private:
  QTemporaryDir dir_;
};

// Runs act on the next modal dialog of type D once it shows. A dialog of
// another type is rejected, so a test that went wrong ends instead of
// waiting forever.
template <class D>
void WhenModal(std::function<void(D*)> act, int tries = 200) {
  QTimer::singleShot(10, [act, tries] {
    QWidget* modal = QApplication::activeModalWidget();
    if (auto* d = qobject_cast<D*>(modal)) {
      act(d);
      return;
    }
    if (auto* other = qobject_cast<QDialog*>(modal)) other->reject();
    if (tries > 0) WhenModal<D>(act, tries - 1);
  });
}

}  // namespace dialog_tests
