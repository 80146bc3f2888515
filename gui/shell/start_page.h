// The start page: a local page that the program writes from what it knows
// (the recent projects, where reports and rule sheets are) and shows in the
// report area. Its links name commands of the program ("cvx:" addresses);
// the page itself never navigates, so nothing from elsewhere is shown.
#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>

namespace gui {

struct TStartPageFacts {
  QStringList recent_projects;  // newest first
  QString report_folder;        // where the reports of a source file go
  QString rule_sheets_folder;   // "" when the rule sheets are not installed
  QString help_folder;          // "" when there are no help pages
};

enum class TStartCommand { kNone, kNewProject, kNewMultiProject, kOpen, kOpenProject, kShowFolder };

struct TStartLink {
  TStartCommand command = TStartCommand::kNone;
  QString path;  // the project or folder of kOpenProject and kShowFolder
};

QUrl StartLinkUrl(TStartCommand command, const QString& path = {});
// kNone for an address that is no command of the page.
TStartLink ParseStartLink(const QUrl& url);

QString StartPageHtml(const TStartPageFacts& facts);

}  // namespace gui
