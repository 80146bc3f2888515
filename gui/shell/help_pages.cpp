/*
 * Builds local HTML help from the report tables and finds the address to open for a help context.
 * TopicKinds groups the report kinds by topic, and WriteHelpPages writes a contents page and one
 * page per topic from that grouping. TopicPage gives each section row its number as id, and
 * HelpPageOfContext names the same file and anchor, so the two must change together. HelpAddress
 * joins the steps: it prefers the compiled help file, else writes the pages and returns the URL of
 * the right one.
 */
#include "gui/shell/help_pages.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <map>
#include <vector>

#include "foundation/app_folders.h"
#include "gui/shell/help_topics.h"
#include "options/report_kinds.h"
#include "options/section_catalogue.h"

namespace gui {

namespace {

// A section context is section + topic * 1000, as ReportHelpContext builds it, so section numbers
// must stay below 1000.
constexpr int kSectionFactor = 1000;
constexpr int kFirstKind = 2;  // kind 1 (Contents) has no topic
// The topic table in help_topics.cpp ends at the same kind; a new kind has to be added in both
// places.
constexpr int kLastKind = 57;

constexpr int kFirstMultiProjectKind = 54;

QString Esc(const std::string& s) { return QString::fromStdString(s).toHtmlEscaped(); }

// The multi-project kinds share their names with single-project reports.
QString ReportTitle(int kind) {
  const QString name = QString::fromStdString(options::ReportNameOfKind(kind));
  return kind >= kFirstMultiProjectKind ? "Multi-project " + name : name;
}

// Every report topic with its kinds (two kinds may share one topic).
std::map<int, std::vector<int>> TopicKinds() {
  // The map keeps the topics in ascending order, which becomes the order of the contents page.
  // Kinds 4 and 54 both fall under topic 17, in that order; kinds with topic 0 get no page.
  std::map<int, std::vector<int>> topics;
  for (int kind = kFirstKind; kind <= kLastKind; ++kind)
    if (const int topic = HelpTopicOfReport(kind)) topics[topic].push_back(kind);
  return topics;
}

// The rule sheets by their heading ("# Memory report: rules" -> its file).
std::vector<std::pair<QString, QString>> RuleSheets(const QString& folder) {
  std::vector<std::pair<QString, QString>> sheets;
  // QDir takes an empty path as the current directory, which would list unrelated files.
  if (folder.isEmpty()) return sheets;
  const QStringList files = QDir(folder).entryList({QStringLiteral("*.md")}, QDir::Files, QDir::Name);
  for (const QString& name : files) {
    QFile file(folder + "/" + name);
    // An unreadable sheet, or one whose first line is no "# " heading, is left out, so it is never
    // linked from a topic page.
    if (!file.open(QIODevice::ReadOnly)) continue;
    const QString heading = QString::fromUtf8(file.readLine()).trimmed();
    if (heading.startsWith(QLatin1String("# "))) sheets.emplace_back(heading.mid(2), folder + "/" + name);
  }
  return sheets;
}

// The sheet whose heading begins with the report's name.
QString RuleSheetOf(const std::vector<std::pair<QString, QString>>& sheets, const QString& name) {
  // The name must end at a word boundary: "Memory" fits "Memory report: rules" but not "Memory2
  // rules". The size comparison comes first so that at() is not read past the end. The first match
  // wins, in file name order.
  for (const auto& [heading, file] : sheets)
    if (heading.startsWith(name, Qt::CaseInsensitive) &&
        (heading.size() == name.size() || !heading.at(name.size()).isLetterOrNumber()))
      return file;
  return {};
}

// Escapes the title but not the body, so callers escape every text they put into the body. Both
// places are filled in one arg() call, which leaves a %1 inside the title or body alone.
QString Page(const QString& title, const QString& body) {
  return QStringLiteral("<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>%1</title></head><body>%2</body></html>\n")
      .arg(title.toHtmlEscaped(), body);
}

QString TopicPage(const std::vector<int>& kinds, const std::vector<std::pair<QString, QString>>& sheets) {
  QString body = QStringLiteral("<p><a href=\"index.htm\">Contents</a></p>");
  QString title;
  for (const int kind : kinds) {
    const QString name = ReportTitle(kind);
    // Kinds that share a topic share the page, and the first of them names it.
    if (title.isEmpty()) title = name + " report";
    body += QStringLiteral("<h1>%1 report</h1>").arg(name.toHtmlEscaped());
    const QString sheet = RuleSheetOf(sheets, name);
    if (!sheet.isEmpty())
      body += QStringLiteral("<p>What each section finds: <a href=\"%1\">%2</a></p>")
                  .arg(QUrl::fromLocalFile(sheet).toString(QUrl::FullyEncoded).toHtmlEscaped(),
                       QFileInfo(sheet).fileName().toHtmlEscaped());
    const int sections = options::SectionCountOfKind(kind);
    // A kind without sections keeps its heading and rule sheet link but gets no table.
    if (sections <= 0) continue;
    body += QStringLiteral("<table border=\"1\" cellpadding=\"3\"><tr><th>Code</th><th>Section</th></tr>");
    for (int s = 1; s <= sections; ++s) {
      // A section without a title still gets its row, so its code is shown and its anchor exists.
      const std::string title_text = options::CatalogueSectionTitle(kind, s, true).value_or(std::string());
      body += QStringLiteral("<tr id=\"%1\"><td>%2</td><td>%3</td></tr>")
                  .arg(s)
                  .arg(Esc(options::GetReportSectionCode(kind, s)), Esc(title_text));
    }
    body += QStringLiteral("</table>");
  }
  return Page(title, body);
}

QString ContentsPage(const std::map<int, std::vector<int>>& topics, const QString& rule_sheets_folder) {
  QString body = QStringLiteral(
      "<h1>Corvexa help</h1>"
      "<p>Open a project (File &gt; Open), a Delphi program (.dpr), package (.dpk) or unit, run the analysis "
      "(Analysis &gt; Run, Ctrl+R) and choose a report or section in the report list. Double-click a line of a "
      "report to open its source. F1 opens the help of the report or section chosen in the list.</p>"
      "<p>In the source editor, View &gt; Previous Reference and Next Reference move through the references "
      "of the identifier chosen in its references menu: Ctrl+Alt+Left and Ctrl+Alt+Right, or, where the "
      "desktop keeps those keys for switching workspaces, Ctrl+Alt+, and Ctrl+Alt+.</p>"
      "<h2>Reports</h2><ul>");
  for (const auto& [topic, kinds] : topics) {
    QStringList names;
    for (const int kind : kinds) names << ReportTitle(kind).toHtmlEscaped();
    body += QStringLiteral("<li><a href=\"Topic%1.htm\">%2</a></li>").arg(topic).arg(names.join(QStringLiteral(", ")));
  }
  body += QStringLiteral("</ul>");
  if (!rule_sheets_folder.isEmpty())
    body += QStringLiteral("<p>The rules of the reports: <a href=\"%1\">%2</a></p>")
                .arg(QUrl::fromLocalFile(rule_sheets_folder).toString(QUrl::FullyEncoded).toHtmlEscaped(),
                     rule_sheets_folder.toHtmlEscaped());
  return Page(QStringLiteral("Corvexa help"), body);
}

bool WritePage(const QString& file, const QString& html) {
  // QSaveFile writes to a temporary file and replaces the page at commit(), so a failure keeps the
  // old page. commit() also fails after an earlier write error, which is why the result of write()
  // is not looked at.
  QSaveFile out(file);
  if (!out.open(QIODevice::WriteOnly)) return false;
  out.write(html.toUtf8());
  return out.commit();
}

}  // namespace

QString DocumentationFolder() {
  const QString program = QCoreApplication::applicationDirPath();
  // The installed folder goes before the source tree. A candidate counts only if it holds a
  // reports folder, so RuleSheetsFolder can append that name without testing again.
  const QStringList candidates{program + "/../share/doc/corvexa", QStringLiteral(CVX_SOURCE_DOCS_DIR)};
  for (const QString& folder : candidates)
    if (QFileInfo(folder + "/reports").isDir()) return QDir::cleanPath(folder);
  return {};
}

QString RuleSheetsFolder() {
  const QString docs = DocumentationFolder();
  return docs.isEmpty() ? QString() : docs + "/reports";
}

// No separator is added here, so the data folder's path has to end with one.
QString HelpFolder() { return QString::fromStdString(foundation::GetAppDataFolder()) + "Help"; }

QString HelpPageOfContext(int context) {
  // Context 34003 splits into topic 34 and section 3, while 34 alone is a topic without a section.
  // An unknown topic drops its section too and leads to the contents page.
  const int topic = context >= kSectionFactor ? context / kSectionFactor : context;
  const int section = context >= kSectionFactor ? context % kSectionFactor : 0;
  if (!TopicKinds().count(topic)) return QStringLiteral("index.htm");
  QString page = QStringLiteral("Topic%1.htm").arg(topic);
  if (section > 0) page += QStringLiteral("#%1").arg(section);
  return page;
}

// Stops at the first page that cannot be written; the pages written before it stay in the folder.
bool WriteHelpPages(const QString& folder, const QString& rule_sheets_folder) {
  if (!QDir().mkpath(folder)) return false;
  const auto topics = TopicKinds();
  const auto sheets = RuleSheets(rule_sheets_folder);
  if (!WritePage(folder + "/index.htm", ContentsPage(topics, rule_sheets_folder))) return false;
  for (const auto& [topic, kinds] : topics)
    if (!WritePage(QStringLiteral("%1/Topic%2.htm").arg(folder).arg(topic), TopicPage(kinds, sheets))) return false;
  return true;
}

QUrl HelpAddress(int context, const QString& compiled_help_file) {
  // The compiled file is opened as a whole; the context is not used for it.
  if (QFileInfo(compiled_help_file).isFile()) return QUrl::fromLocalFile(compiled_help_file);
  const QString folder = HelpFolder();
  // The pages are written again on each call, so they follow the current tables and rule sheets.
  if (!WriteHelpPages(folder, RuleSheetsFolder())) return {};
  const QString page = HelpPageOfContext(context);
  // fromLocalFile would take "#" as part of the file name, so the anchor is cut off first and set
  // as the fragment.
  QUrl url = QUrl::fromLocalFile(folder + "/" + page.section('#', 0, 0));
  if (page.contains('#')) url.setFragment(page.section('#', 1));
  return url;
}

}  // namespace gui
