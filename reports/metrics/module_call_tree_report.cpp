/*
 * Prints the tree of modules reachable from the module with index 0 as the report's single
 * section. The hierarchy printer returns the whole tree as one CR LF separated string, which is
 * split here into output entries; for XML it writes the elements itself and the returned text is
 * dropped.
 */
#include "reports/metrics/module_call_tree_report.h"

#include "foundation/string_utils.h"
#include "model/module.h"
#include "model/run_queries.h"
#include "options/report_kinds.h"
#include "reports/framework/project_handler.h"
#include "reports/framework/xml_writer.h"
#include "reports/metrics_common.h"
#include "reports/metrics/module_hierarchy.h"

namespace reports {

using framework::TReportFormat;

namespace {
constexpr int kKind = options::Code(options::TReportKind::kModuleCallTree);
}

std::string TModuleCallTreeReport::FindIdentifierName(std::string_view line_text, int) const {
  std::string name = foundation::Trim(line_text);
  // The printer ends a repeated module's line in "..." when that module has callees, so the mark
  // is cut to get the bare name: "  Utils..." gives "Utils".
  if (name.size() >= 3 && name.compare(name.size() - 3, 3, "...") == 0) name.resize(name.size() - 3);
  return name;
}

void TModuleCallTreeReport::WriteBody() {
  if (ShowReportTime) foundation::StartTimer(SectionTimer);
  BeginSection(kKind, 1, "Module Call Tree");
  const model::TIdentifierLists* lists = RunLists(Project);
  const model::TModule* root = lists && lists->IsCreated() ? model::GetModuleByModIndex(*lists, 0) : nullptr;
  std::string text;
  if (root) {
    const TModuleHierarchy printer(RunSourceModules(Project), lists);
    text = printer.WriteModCallsHier(root, std::numeric_limits<int>::max(), Format_, Xml_.get());
  }
  // Empty only without a root, since a root that calls nothing comes back as "-" and is printed
  // so.
  if (text.empty()) {
    if (Format_ == TReportFormat::kText) Output_->Add(std::string(12, ' ') + "(none)");
    else if (Format_ == TReportFormat::kHtml) Output_->Add("(none)<br>");
  } else if (Format_ != TReportFormat::kXml) {
    // One entry per tree line, so the file gets no doubled line end.
    std::size_t start = 0;
    while (start < text.size()) {
      std::size_t end = text.find("\r\n", start);
      if (end == std::string::npos) end = text.size();
      Output_->Add(text.substr(start, end - start));
      // Skips the two characters of CR LF; after a last piece without one, start passes the size
      // and the loop ends.
      start = end + 2;
    }
  }
  if (ShowReportTime && SectionTimer) WriteTimeUsed("Time used (secs):", true);
  EndSection();
  SectionTimer.reset();
  SectionWritten = true;
}

}  // namespace reports
