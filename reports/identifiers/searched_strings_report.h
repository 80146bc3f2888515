#pragma once

// The Searched strings report (kind 38): on which lines of the reported
// source files the project's search strings occur, and which files lack one.

#include <string>
#include <vector>

#include "reports/framework/code_report.h"
#include "source/source_todo.h"

namespace reports {

class TSearchedStringsReport : public framework::TAbsCodeReport {
 public:
  TSearchedStringsReport(const framework::TReportPropertyBag& bag, int kind) : TAbsCodeReport(bag, kind) {}
  explicit TSearchedStringsReport(framework::TReportFormat format) : TAbsCodeReport(TLookupOnly{}, format) {}

  void WriteBody() override;
  std::string GetSectionTitle(int section) const override;

 private:
  void WriteHitSection(int section, const std::vector<source::TSearchedStringHit>& hits);
  void WriteFoundStrings(const std::vector<source::TSearchedStringHit>& hits);
};

}  // namespace reports
