#pragma once

// The multi-project Warnings, Optimization and Reduction reports (kinds 54,
// 55 and 56): the merged identifiers of the units two or more member
// projects share, judged over the code of all members together.

#include <functional>
#include <string>

#include "reports/framework/code_report.h"
#include "reports/framework/multi_project_handler.h"

namespace reports {

// What the three reports share: the collection of merged items by one
// flag test, the section writer and the item writer.
class TMultiCodeReport : public framework::TAbsCodeReport {
 public:
  using TAbsCodeReport::TAbsCodeReport;
  void WriteIdentifierItem(const framework::TReportItem& item, int indent) override;

 protected:
  using TFlagTest = std::function<bool(const framework::TMultiElement&)>;
  bool SectionEnabled(int section) const;
  // Fills Items with the merged items that pass the test.
  void Collect(const TFlagTest& test);
  // Records -1 for a disabled section, else collects, records the count
  // and writes the section unless it is empty and empty sections are hidden.
  void WriteMultiSection(int section, const TFlagTest& test);
  void WriteCollectedSection(int section);

 private:
  std::vector<const framework::TMultiElement*> merged_;  // the merged item of each of Items
};

class TMultiWarningReport : public TMultiCodeReport {
 public:
  TMultiWarningReport(const framework::TReportPropertyBag& bag, int kind) : TMultiCodeReport(bag, kind) {}
  explicit TMultiWarningReport(framework::TReportFormat format) : TMultiCodeReport(TLookupOnly{}, format) {}
  void WriteBody() override;
  std::string GetSectionTitle(int section) const override;
};

class TMultiOptimizationReport : public TMultiCodeReport {
 public:
  TMultiOptimizationReport(const framework::TReportPropertyBag& bag, int kind) : TMultiCodeReport(bag, kind) {}
  explicit TMultiOptimizationReport(framework::TReportFormat format) : TMultiCodeReport(TLookupOnly{}, format) {}
  void WriteBody() override;
  std::string GetSectionTitle(int section) const override;
};

class TMultiReductionReport : public TMultiCodeReport {
 public:
  TMultiReductionReport(const framework::TReportPropertyBag& bag, int kind) : TMultiCodeReport(bag, kind) {}
  explicit TMultiReductionReport(framework::TReportFormat format) : TMultiCodeReport(TLookupOnly{}, format) {}
  void WriteBody() override;
  std::string GetSectionTitle(int section) const override;
};

// The kind text of a merged item ("Func, Method", "Typed Constant" ...).
std::string KindStrMulti(const framework::TMultiElement& item);

}  // namespace reports
