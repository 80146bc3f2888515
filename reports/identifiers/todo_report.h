#pragma once

// The To-do report (kind 33): the open and the done to-do items of the
// project, from the IDE's to-do comments of the reported modules and from
// the project's ".todo" file.

#include <string>
#include <string_view>
#include <vector>

#include "reports/framework/code_report.h"

namespace source {
class TSourceTodoHandler;
}

namespace reports {

// Delphi's WrapText: lines of at most max_col characters, broken after a
// blank, hyphen or tab; a word longer than a line stays whole.
std::vector<std::string> WrapTodoText(std::string_view text, std::size_t max_col);

class TTodoReport : public framework::TAbsCodeReport {
 public:
  TTodoReport(const framework::TReportPropertyBag& bag, int kind) : TAbsCodeReport(bag, kind) {}
  explicit TTodoReport(framework::TReportFormat format) : TAbsCodeReport(TLookupOnly{}, format) {}

  void WriteBody() override;
  std::string GetSectionTitle(int section) const override;

 private:
  void WriteTodoSection(const source::TSourceTodoHandler& todo, int section, bool open, int count);
  void WriteTodoList(const source::TSourceTodoHandler& todo, bool open);
};

}  // namespace reports
