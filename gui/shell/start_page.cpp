/*
 * Builds the start page as one HTML string and converts its commands to and from "cvx:" addresses.
 * StartPageHtml puts the page together from the given facts, and its links get their addresses
 * from StartLinkUrl. ParseStartLink goes the other way and turns such an address back into a
 * command and a path. Both directions read the kCommands table, and nothing is kept between calls.
 */
#include "gui/shell/start_page.h"

#include <QFileInfo>
#include <QUrlQuery>

#include "foundation/app_version.h"

namespace gui {

namespace {

constexpr const char* kScheme = "cvx";

// Every command but kNone has a row. A command without one would get an address with an empty
// path, which ParseStartLink reads as kNone.
constexpr struct {
  TStartCommand command;
  const char* name;
} kCommands[] = {
    {TStartCommand::kNewProject, "new-project"},   {TStartCommand::kNewMultiProject, "new-multi-project"},
    {TStartCommand::kOpen, "open"},                {TStartCommand::kOpenProject, "open-project"},
    {TStartCommand::kShowFolder, "show-folder"},
};

QString Link(TStartCommand command, const QString& text, const QString& path = {}) {
  // The address is percent-encoded for the URL and then escaped for the attribute. Both values go
  // into one arg() call, so percent codes in the address are not taken for place markers.
  return QStringLiteral("<a href=\"%1\">%2</a>")
      .arg(StartLinkUrl(command, path).toString(QUrl::FullyEncoded).toHtmlEscaped(), text.toHtmlEscaped());
}

QString FolderLine(const QString& label, const QString& folder) {
  // Only an empty name counts as not installed; the disk is not checked. Link escapes the folder
  // itself, so it is passed on raw.
  if (folder.isEmpty()) return QStringLiteral("<li>%1: not installed</li>").arg(label.toHtmlEscaped());
  return QStringLiteral("<li>%1: %2</li>").arg(label.toHtmlEscaped(), Link(TStartCommand::kShowFolder, folder, folder));
}

}  // namespace

QUrl StartLinkUrl(TStartCommand command, const QString& path) {
  QUrl url;
  url.setScheme(QString::fromLatin1(kScheme));
  for (const auto& c : kCommands)
    if (c.command == command) url.setPath(QString::fromLatin1(c.name));
  // Without a path there is no query at all: kOpen gives "cvx:open", while kOpenProject with
  // /w/a.cvp gives "cvx:open-project?path=/w/a.cvp".
  if (!path.isEmpty()) {
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("path"), path);
    url.setQuery(query);
  }
  return url;
}

TStartLink ParseStartLink(const QUrl& url) {
  TStartLink link;
  if (url.scheme() != QLatin1String(kScheme)) return link;
  for (const auto& c : kCommands)
    if (url.path() == QLatin1String(c.name)) link.command = c.command;
  // Filled in even when no command matched, so test the command before using the path.
  link.path = QUrlQuery(url).queryItemValue(QStringLiteral("path"), QUrl::FullyDecoded);
  // These two act on a given file or folder, so "cvx:show-folder" alone becomes kNone, while
  // "cvx:open" stays kOpen.
  const bool needs_path = link.command == TStartCommand::kOpenProject || link.command == TStartCommand::kShowFolder;
  if (needs_path && link.path.isEmpty()) link.command = TStartCommand::kNone;
  return link;
}

QString StartPageHtml(const TStartPageFacts& facts) {
  QString html = QStringLiteral(
      "<html><head><meta charset=\"utf-8\"><title>Start</title></head><body>"
      "<h2>Corvexa</h2><p>Static analysis of Delphi and Object Pascal code, version %1.</p>")
                     .arg(QString::fromStdString(foundation::GetAppVersionText()).toHtmlEscaped());
  html += QStringLiteral("<h3>Start</h3><ul><li>%1: a project for one program, package or unit</li>"
                         "<li>%2: several projects reported together</li>"
                         "<li>%3 a project (.cvp), multi-project (.cvm) or source file (.dpr, .dpk, .pas)</li></ul>")
              .arg(Link(TStartCommand::kNewProject, QStringLiteral("New Project")),
                   Link(TStartCommand::kNewMultiProject, QStringLiteral("New Multi-project")),
                   Link(TStartCommand::kOpen, QStringLiteral("Open...")));
  html += QStringLiteral("<h3>Recent projects</h3>");
  if (facts.recent_projects.isEmpty()) {
    html += QStringLiteral("<p>None yet.</p>");
  } else {
    html += QStringLiteral("<ul>");
    // Existence is tested while the page is built; a project that appears or vanishes later shows
    // correctly only after the next build.
    for (const QString& project : facts.recent_projects)
      html += QFileInfo::exists(project)
                  ? QStringLiteral("<li>%1</li>").arg(Link(TStartCommand::kOpenProject, project, project))
                  : QStringLiteral("<li>%1 (not found)</li>").arg(project.toHtmlEscaped());
    html += QStringLiteral("</ul>");
  }
  html += QStringLiteral("<h3>Where things are</h3><ul>");
  html += FolderLine(QStringLiteral("Reports of source files opened without a project"), facts.report_folder);
  html += FolderLine(QStringLiteral("Rule sheets of the reports"), facts.rule_sheets_folder);
  html += FolderLine(QStringLiteral("Help pages (F1)"), facts.help_folder);
  html += QStringLiteral("</ul><p>A project keeps its reports in the report folder of its properties. "
                         "Double-click a line of a report to open its source.</p></body></html>");
  return html;
}

}  // namespace gui
