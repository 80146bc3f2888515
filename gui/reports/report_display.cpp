/*
 * Turns a choice in the report tree into a shown page, and an activated report line into an opened
 * source place. ShowReport stores kind and section in the controller, which is then asked for file
 * name and address without being given either, so they must be set first. The page callbacks bring
 * back the text of a line, TReportTextFinder resolves it to a file and line, and OpenPlace opens
 * that.
 */
#include "gui/reports/report_display.h"

#include <QApplication>
#include <QFileInfo>

#include "foundation/exceptions.h"
#include "foundation/path_utils.h"
#include "gui/shell/app_handler.h"
#include "gui/reports/report_pages.h"
#include "gui/reports/report_tree_adapter.h"
#include "gui/reports/report_tree_view.h"
#include "gui/reports/text_report_viewer.h"
#include "gui/shell/wait_cursor.h"
#include "options/app_options.h"
#include "options/report_kinds.h"
#include "reports/framework/code_report.h"
#include "reports/framework/report_addresses.h"
#include "reports/framework/report_list_builder.h"
#include "reports/framework/report_text_finder.h"
#include "reports/framework/short_paths.h"
#include "reports/report_classes.h"

namespace gui {

namespace {

using options::TReportKind;
using options::TSourceViewMode;

constexpr int kContentsKind = Code(TReportKind::kContents);
constexpr int kStatusKind = Code(TReportKind::kStatus);
constexpr int kIdentifiersKind = Code(TReportKind::kIdentifiers);

bool IsText(const TAppHandler& c) { return c.GetReportFormat() == Code(options::TReportFormat::kText); }

QString Q(const std::string& s) { return QString::fromStdString(s); }

}  // namespace

TReportDisplay::TReportDisplay(TAppHandler& controller, TCvxTreeView& tree, TReportsPageControl& pages,
                               QObject* parent)
    : QObject(parent), controller_(controller), tree_(tree), pages_(pages) {}

std::optional<std::string> TReportDisplay::SectionSearchText(int kind, int section) {
  // Control Alignment's titles are found by their start, before the side they name.
  if (kind == Code(TReportKind::kControlAlignment) && (section == 1 || section == 2))
    return std::string(section == 1 ? "Horizontal alignment" : "Vertical alignment");
  // Fixed titles are looked up before the range check, so the section count of the kind does not
  // limit them.
  if (std::optional<std::string> fixed = reports::framework::FixedSectionTitle(kind, section)) return fixed;
  if (section < 1 || section > options::SectionCountOfKind(kind)) return std::nullopt;
  // Built on the first call that gets this far and kept for the life of the program.
  static const auto titles = reports::framework::SectionTitlesFromClassTable(reports::StandardReportClasses());
  const std::string title = titles(kind, section);
  // A title that only repeats the section's code counts as no title; ShowReport turns the nullopt
  // into its exception.
  if (title.empty() || title == options::GetReportSectionCode(kind, section)) return std::nullopt;
  // The Identifiers report indents its section titles by two blanks.
  return kind == kIdentifiersKind ? "  " + title : title;
}

void TReportDisplay::ShowReport(int kind, int section) {
  // The optional lets the wait cursor last to the end of the function for a text report, search
  // included; ShowHtmlReport sets its own.
  std::optional<THourGlassCursor> wait;
  if (IsText(controller_)) wait.emplace();
  // The controller keeps one byte of the kind, while the calls below get the full int, so a kind
  // must fit into 0 to 255 for both to agree.
  controller_.ReportKind = static_cast<std::uint8_t>(kind);
  controller_.Section = section;
  if (!IsText(controller_)) {
    // Section 0 or a null viewer skips the search: the report is shown without scrolling, or
    // nothing new is shown.
    ShowHtmlReport(kind);
  } else if (TSourceBufferedViewer* viewer = ShowTextReport(kind); viewer && section > 0) {
    const std::optional<std::string> text = SectionSearchText(kind, section);
    // The page is already open when this is thrown, so the report stays visible; only the
    // scrolling and the status text are skipped.
    if (!text) throw foundation::EOwnHandledError("Cannot find SectionIdx=" + std::to_string(section));
    // The search covers the whole text, wherever the caret was left. A hit's line gets the caret
    // in its first column and becomes the top line, so the section reads downwards from its title.
    if (viewer->Search(Q(*text), kSearchFind | kSearchGlobal | kSearchMatchCase)) {
      const std::int64_t line = viewer->CaretLine();
      viewer->SetCaret(line, 0);
      viewer->SetTopLine(line);
    }
  }
  const std::string plain = controller_.GetReportFileName(false);
  // The hook may be unset, and the name is shortened to fit 80 characters.
  if (!plain.empty() && controller_.Idle && ShowStatus)
    ShowStatus(Q(reports::framework::MinimizeNameByLen(plain, 80)));
}

void TReportDisplay::ShowHtmlReport(int kind) {
  THourGlassCursor wait;
  try {
    const std::string file = controller_.GetReportFileName(true);
    // Checked before any page is touched, so a report without a file does not close the page on
    // view.
    if (!foundation::FileExists(file)) return;
    const QString url = Q(controller_.GetReportUrl(!controller_.Options().ManyReportTabs));
    // A page of this kind is reused and sent to the new address, since another section of the same
    // report may have been picked. This must come before the closing below, which would remove
    // that page.
    if (TVelWebBrowser* browser = pages_.FindBrowserPage(kind)) {
      browser->NavigateToFile(url);
      return;
    }
    if (!controller_.Options().ManyReportTabs) pages_.CloseReportPages(false);
    // The callback holds a bare this, so the display must outlive any page that can still call it.
    pages_.AddBrowserPage(kind, url, [this](TVelWebBrowser*, const QString& text, const QString& parent) {
      OpenBrowserLineSource(text, parent);
    });
  } catch (const std::exception&) {
    // A report that cannot be shown leaves the pages as they are.
  }
}

// Returns null when the file is missing or an exception occurs. A page found or added is returned
// unscrolled; ShowReport moves it to the section.
TSourceBufferedViewer* TReportDisplay::ShowTextReport(int kind) {
  THourGlassCursor wait;
  try {
    const std::string file = controller_.GetReportFileName(true);
    if (!foundation::FileExists(file)) return nullptr;
    if (TSourceBufferedViewer* viewer = pages_.FindViewerPage(kind)) return viewer;
    if (!controller_.Options().ManyReportTabs) pages_.CloseReportPages(false);
    return pages_.AddViewerPage(kind, Q(file), [this](TSourceBufferedViewer* viewer, std::int64_t line, int column) {
      OpenReportLineSource(viewer, line, column);
    });
  } catch (const std::exception&) {
    return nullptr;
  }
}

void TReportDisplay::ReportTreeClick() {
  // Asked first, so that tree events arriving while the window closes touch neither the tree nor
  // the pages.
  if (Closing && Closing()) return;
  const QTreeWidgetItem* node = tree_.currentItem();
  if (!node || !(node->flags() & Qt::ItemIsEnabled)) return;
  const std::uint32_t data = NodeData(node);
  // For example 0x103 becomes 3, the same value ShowReport's one-byte store would keep. A low byte
  // of 0 marks a node without a report.
  const int kind = NodeKind(data) & 0xFF;  // the window reads the low byte
  if (kind == 0) return;
  try {
    ShowReport(kind, NodeSection(data));
  } catch (const std::exception&) {
    // A tree click shows what it can; a section without a title shows its report.
  }
}

void TReportDisplay::OpenPlace(const std::string& file, int line0) {
  // Folders are handled before the view mode is looked at, so a folder named in a browser page
  // opens even with kNone; the text viewer's path returns earlier in that mode.
  if (foundation::DirectoryExists(file)) {
    controller_.OpenFolderInExplorer(file);
    return;
  }
  switch (static_cast<TSourceViewMode>(controller_.Options().SourceViewMode)) {
    case TSourceViewMode::kInternalEditor:
      if (OpenInEditor) OpenInEditor(file, line0);
      break;
    case TSourceViewMode::kDelphiIde: controller_.OpenInIde(file, line0); break;
    case TSourceViewMode::kExternalProgram: controller_.OpenInExternalProgram(file, line0); break;
    case TSourceViewMode::kNone: break;
  }
}

void TReportDisplay::OpenReportLineSource(TSourceBufferedViewer* viewer, std::int64_t line, int column) {
  if (!viewer || controller_.Options().SourceViewMode == Code(TSourceViewMode::kNone) ||
      controller_.ReportKind == kContentsKind || !controller_.Project())
    return;
  const std::string text = viewer->GetLineText(line).toStdString();
  if (text.empty()) return;
  // Made anew for each call, so it works with the module paths and names the project has now.
  const reports::framework::TReportTextFinder finder(
      reports::StandardReportClasses(), static_cast<reports::framework::TReportFormat>(controller_.GetReportFormat()),
      controller_.Project()->GetModulePaths(), controller_.Project()->GetModuleNames());
  // A text report has no element to go by, so the column picks the place within the line; the
  // browser's path passes the element text and column 0 instead.
  if (const auto place = finder.FindSource(controller_.ReportKind, text, {}, column))
    OpenPlace(place->FileName, place->Line);
}

void TReportDisplay::OpenBrowserLineSource(const QString& element_text, const QString& parent_text) {
  try {
    if (element_text.isEmpty() || controller_.ReportKind == kContentsKind || controller_.ReportKind == kStatusKind ||
        !controller_.Project())
      return;
    const reports::framework::TReportTextFinder finder(
        reports::StandardReportClasses(),
        static_cast<reports::framework::TReportFormat>(controller_.GetReportFormat()),
        controller_.Project()->GetModulePaths(), controller_.Project()->GetModuleNames());
    if (const auto place =
            finder.FindSource(controller_.ReportKind, parent_text.toStdString(), element_text.toStdString(), 0))
      OpenPlace(place->FileName, place->Line);
  } catch (const std::exception&) {
    // A line the finder cannot place opens nothing.
  }
}

}  // namespace gui
