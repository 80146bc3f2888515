// The program's help pages. Help > Contents and F1 name a help context (1
// the contents; a report's topic T, or S + T * 1000 for its section S). A
// compiled help file beside the program (CVX.CHM) is opened when there is
// one; otherwise the program writes local HTML help pages from its own
// tables (the reports, their sections and codes, and links to the rule
// sheets) and opens the page of the context. Both go to the desktop's
// handler; the window says so when there is none.
#pragma once

#include <QString>
#include <QUrl>

namespace gui {

// The installed documentation (share/doc/corvexa beside the program, else
// the source tree's docs/), holding reports/ with the rule sheets; "" when
// neither is there.
QString DocumentationFolder();
// DocumentationFolder() + "/reports", or "".
QString RuleSheetsFolder();

// Where the help pages are written: "Help" in the data folder.
QString HelpFolder();

// The page of a context within the help folder, with the section as its
// anchor: "index.htm" for 1 and for contexts without a topic page,
// "Topic17.htm" for 17, "Topic17.htm#5" for 17005.
QString HelpPageOfContext(int context);

// Writes index.htm and one Topic<T>.htm per report topic into the folder.
// False when the folder or a page cannot be written.
bool WriteHelpPages(const QString& folder, const QString& rule_sheets_folder);

// The address to open for a context: the compiled help file when it exists,
// else the written page; empty when the pages cannot be written.
QUrl HelpAddress(int context, const QString& compiled_help_file);

}  // namespace gui
