#pragma once

// The Prefix report (kind 10): variables and fields whose name does not
// begin with the prefix the project's prefix list prescribes for their type
// or for the nearest ancestor of it that the list names.

#include <string>
#include <unordered_map>

#include "reports/framework/code_report.h"

namespace reports {

class TPrefixReport : public framework::TAbsCodeReport {
 public:
  TPrefixReport(const framework::TReportPropertyBag& bag, int kind) : TAbsCodeReport(bag, kind) {}
  explicit TPrefixReport(framework::TReportFormat format) : TAbsCodeReport(TLookupOnly{}, format) {}

  void WriteBody() override;
  std::string GetSectionTitle(int section) const override;

 private:
  void LoadPrefixes();
  bool HasWrongPrefix(const model::TAbsElement& element) const;

  // Folded type name -> prefix; the first entry of a type decides.
  std::unordered_map<std::string, std::string> prefixes_;
};

}  // namespace reports
