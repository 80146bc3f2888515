/*
 * Maps the dialogs' desktop requests to Qt's own pickers, message box and URL handler, and
 * prepares filter strings and paths for them. The requests go through one shared table of
 * callables, built on first use, whose entries can be replaced one by one. The filter and path
 * functions work on strings alone and do not touch that table.
 */
#include "gui/dialogs/list_edit_dialogs_platform.h"

#include <QApplication>
#include <QColorDialog>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QStringList>
#include <QUrl>

namespace gui {
namespace {

TDialogPlatform QtDialogPlatform() {
  TDialogPlatform p;
  p.choose_folder = [](QWidget* parent, const QString& caption, const QString& start) {
    return QFileDialog::getExistingDirectory(parent, caption, start);
  };
  p.open_files = [](QWidget* parent, const QString& start, const QString& file_name, const QString& filter,
                    bool multiple) {
    // Qt takes the folder and a preselected file in one argument: "/src" and "a.pas" become
    // "/src/a.pas".
    const QString initial = file_name.isEmpty() ? start : QDir(start).filePath(file_name);
    if (multiple) return QFileDialog::getOpenFileNames(parent, QString(), initial, filter);
    const QString one = QFileDialog::getOpenFileName(parent, QString(), initial, filter);
    // A cancelled picker gives an empty string; it becomes an empty list, not a list with one
    // empty name.
    return one.isEmpty() ? QStringList() : QStringList{one};
  };
  p.choose_color = [](QWidget* parent, const QColor& initial) -> std::optional<QColor> {
    const QColor c = QColorDialog::getColor(initial, parent);
    if (!c.isValid()) return std::nullopt;
    return c;
  };
  p.show_message = [](QWidget* parent, const QString& text, const QString& caption) {
    QMessageBox::information(parent, caption, text);
  };
  // The compiled help file beside the program, opened by the desktop's handler.
  p.show_help = [](int) {
    const QString chm = QDir(QCoreApplication::applicationDirPath()).filePath("CVX.CHM");
    if (QFileInfo::exists(chm)) QDesktopServices::openUrl(QUrl::fromLocalFile(chm));
  };
  return p;
}

}  // namespace

TDialogPlatform& DialogPlatform() {
  static TDialogPlatform platform = QtDialogPlatform();
  return platform;
}

// Assigns into the shared object, so references obtained earlier stay valid and see the defaults.
void ResetDialogPlatform() { DialogPlatform() = QtDialogPlatform(); }

// Reads text and masks in pairs; a last part without a partner is ignored. "Pascal files
// (*.pas)|*.pas;*.inc" becomes "Pascal files (*.pas *.inc)".
QString QtFilterFromClassic(const std::string& classic) {
  const QStringList parts = QString::fromStdString(classic).split('|');
  QStringList filters;
  for (int i = 0; i + 1 < parts.size(); i += 2) {
    QString text = parts[i];
    const int paren = text.lastIndexOf(" (");
    if (paren > 0) text.truncate(paren);  // Qt reads the patterns from the last parentheses
    QString masks = parts[i + 1];
    masks.replace(';', ' ');
    filters << QStringLiteral("%1 (%2)").arg(text, masks.trimmed());
  }
  return filters.join(";;");
}

QString QtFilterFromTypes(const std::vector<options::SourceFileType>& types) {
  QStringList filters;
  for (const auto& t : types)
    filters << QStringLiteral("%1 (%2)").arg(QString::fromStdString(t.description),
                                             QString::fromStdString(t.patterns).replace(';', ' '));
  return filters.join(";;");
}

std::string DelphiSourceFilter(int target) {
  if (target == options::kBorlandPascal7) return "Pascal files (*.pas)|*.pas";
  const std::string delphi = "Delphi files (*.pas, *.dpr, *.dpk)|*.pas;*.dpr;*.dpk";
  const std::string units = "Unit source (*.pas)|*.pas|Project source (*.dpr)|*.dpr";
  const std::string packages = "|Package source (*.dpk)|*.dpk";
  if (target <= options::kDelphi2) return delphi + "|" + units;
  // The comparisons need target numbers that rise with the version. kDelphi2007 itself fails this
  // test and gets the *.dproj entry.
  if (target < options::kDelphi2007) return delphi + "|" + units + packages;
  return delphi + "|Delphi projects (*.dproj)|*.dproj|" + units + packages;
}

// "C:\src/a.pas" gives "C:\src" and "a.pas"; without a separator cut is -1, so the folder is empty
// and mid(0) takes the whole text. folder is written before path is read again, so the two must be
// different strings.
void SplitFilePath(const QString& path, QString& folder, QString& name) {
  const int cut = std::max(path.lastIndexOf('/'), path.lastIndexOf('\\'));
  folder = cut < 0 ? QString() : path.left(cut);
  name = path.mid(cut + 1);
}

}  // namespace gui
