// The program's pictures come from the desktop's icon theme (Debian's
// adwaita-icon-theme when the desktop names none), each with a standard
// picture of the widget style for a machine without that theme, so that no
// picture is ever missing.
//
// Window thread only; needs a QApplication.
#pragma once

#include <QIcon>
#include <QStyle>

namespace gui {

// The theme the program falls back on when the desktop's theme lacks a
// picture (or the desktop names none).
inline constexpr const char* kFallbackIconTheme = "Adwaita";

// Makes the fallback theme known to Qt; the main window calls it, and the
// first picture asked for does it too. Harmless when the theme is not
// installed.
void UseInstalledIconTheme();

// The first of the theme names the theme has, else the style's picture.
QIcon ThemeIcon(std::initializer_list<const char*> names, QStyle::StandardPixmap fallback);

// The picture of a command by its action name ("acRunAnalysis"); a null
// icon for a command that has none.
QIcon ActionIcon(const QString& action_name);

// The main window's image list by index: report kinds, report groups,
// sections (42) and the settings pane's two glyphs (45 in synch, 46
// changed). Never null.
QIcon ReportImage(int index);

}  // namespace gui
