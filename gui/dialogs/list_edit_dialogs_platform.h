#pragma once
// What the option dialogs ask of the desktop: file and folder pickers, the
// colour picker, message boxes, and help topics. The pickers
// are modal windows of the platform that a test cannot drive, so they go
// through one replaceable table; the program keeps the Qt defaults.

#include <QColor>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "options/compiler_targets.h"

class QWidget;

namespace gui {

struct TDialogPlatform {
  // The chosen folder, "" when cancelled.
  std::function<QString(QWidget* parent, const QString& caption, const QString& start)> choose_folder;
  // The chosen files (full paths, in the picker's order), empty when cancelled.
  // filter is in Qt's form ("CSS files (*.css);;...").
  std::function<QStringList(QWidget* parent, const QString& start, const QString& file_name, const QString& filter,
                            bool multiple)>
      open_files;
  std::function<std::optional<QColor>(QWidget* parent, const QColor& initial)> choose_color;
  // An information box with an OK button.
  std::function<void(QWidget* parent, const QString& text, const QString& caption)> show_message;
  // Opens the help topic of a context number.
  std::function<void(int context)> show_help;
};

// The table in use; tests replace entries and put the defaults back with
// ResetDialogPlatform.
TDialogPlatform& DialogPlatform();
void ResetDialogPlatform();

// A classic filter ("Pascal files (*.pas)|*.pas|...") in Qt's form.
QString QtFilterFromClassic(const std::string& classic);
// File types as Qt's filter ("Delphi files (*.pas *.dpr);;...").
QString QtFilterFromTypes(const std::vector<options::SourceFileType>& types);

// The classic filter of the Delphi source files a target can read: only
// Pascal units for target 0, no packages for Delphi 1 and 2, project files
// from Delphi 2007 on.
std::string DelphiSourceFilter(int target);

// Splits a path at its last separator ("/" or "\"); the folder has no
// trailing separator.
void SplitFilePath(const QString& path, QString& folder, QString& name);

// Help contexts of the option dialogs' pages.
inline constexpr int kHelpGeneral = 45;
inline constexpr int kHelpReports = 46;
inline constexpr int kHelpFormat = 55;
inline constexpr int kHelpParser = 47;
inline constexpr int kHelpSwitches = 48;
inline constexpr int kHelpListDialogs = 53;

}  // namespace gui
