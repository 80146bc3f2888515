#pragma once

// Stand-ins for the multi-project reports (kinds 54 to 57) until their bodies
// exist: each writes its report frame (header, the header of every selected
// section with a "(not examined)" line, footer), so a multi-project run gives
// its files and its outline.

#include <memory>
#include <string>

#include "reports/framework/code_report.h"

namespace reports::framework {

class TReportClassTable;

// The section titles of kinds 54 to 57; "" for other numbers.
std::string MultiReportSectionTitle(int kind, int section);

class TMultiReportFrame : public TAbsCodeReport {
 public:
  TMultiReportFrame(const TReportPropertyBag& bag, int kind)
      : TAbsCodeReport(bag, kind), kind_(kind) {}
  // A lookup-only frame still knows its kind, for its section titles.
  TMultiReportFrame(TLookupOnly tag, TReportFormat format, int kind)
      : TAbsCodeReport(tag, format), kind_(kind) {}
  void WriteBody() override;
  std::string GetSectionTitle(int section) const override {
    return MultiReportSectionTitle(kind_, section);
  }

 private:
  int kind_;
};

// Registers the frames for every kind 54..57 the table has no class for.
void RegisterMultiReportFrames(TReportClassTable& table);

}  // namespace reports::framework
