#pragma once

// The Status report (kind 2): the overview of a run - which program analysed
// what, how fast, with which options, folders and symbols, which files were
// loaded or not found, and the error that ended the parse. Written last in
// every run, also after a cancel or a parse error. Its labels are fixed texts:
// the graphical program reads some lines back ("Project:", "Main file:" ...).

#include <string>
#include <vector>

#include "foundation/auto_lists.h"
#include "reports/framework/code_report.h"

namespace reports {
namespace framework {
class TMultiProjectHandler;
}

class TStatusReport : public framework::TAbsCodeReport {
 public:
  TStatusReport(const framework::TReportPropertyBag& bag, int kind)
      : TAbsCodeReport(bag, kind) {}
  explicit TStatusReport(framework::TReportFormat format) : TAbsCodeReport(TLookupOnly{}, format) {}

  void WriteBody() override;
  void FillSectionIndex(foundation::TAutoStringList& lines) override {
    FillSectionIndexOfKind(lines, Code(options::TReportKind::kStatus));
  }
  std::string GetSectionTitle(int) const override { return "Overview"; }

 private:
  void WriteLine(std::string_view label, std::string_view value, std::string_view xml_tag);
  void WriteBreak();
  void WriteTextBreak();
  void WriteProjectLines();
  void WriteParseSpeed(const std::string& lines, const std::string& seconds, const std::string& rate);
  void WriteMultiProjectLines(const framework::TMultiProjectHandler& multi);
  void WriteErrorBlock();
  // For each variable the ";" lists still name: where a user sets it.
  void WriteUnsetVariables(const std::vector<std::string>& lists);
  // The enabled reports this run did not write, when there are any.
  void WriteNotWrittenReports();
  std::string Expand(std::string_view text) const;
  // The same for a ";" list of folders or files: an entry naming a
  // variable that is not set says so.
  std::string ExpandFolders(std::string_view text) const;

  foundation::TAutoStringList ide_lines_;  // NAME=value lines of the IDE's rsvars.bat
  int target_ = options::kBorlandPascal7;
};

}  // namespace reports
