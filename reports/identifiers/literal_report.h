#pragma once

// The Literal strings and numbers report (kind 20): resourcestrings, string
// constants, string and numeric literals of the code, and the literals that
// repeat the text of a constant or resourcestring.

#include <string>
#include <string_view>

#include "options/section_table.h"
#include "reports/framework/code_report.h"
#include "source/string_loc_array.h"

namespace reports {

class TLiteralReport : public framework::TAbsCodeReport {
 public:
  static constexpr int kSectionCount = options::SectionCount(options::TReportKind::kLiteralStrings);

  TLiteralReport(const framework::TReportPropertyBag& bag, int kind) : TAbsCodeReport(bag, kind) {}
  explicit TLiteralReport(framework::TReportFormat format) : TAbsCodeReport(TLookupOnly{}, format) {}

  void WriteBody() override;
  std::string GetSectionTitle(int section) const override;

 private:
  // An entry of a code structures list: its text stays in the list.
  struct TEntry {
    std::string_view Text;
    source::TCodeLocation Location;
  };
  void WriteLiteralSection(int section, std::vector<TEntry> entries, bool sorted);
  void WriteEntry(const TEntry& entry);
  std::string ModuleText(source::TCodeLocation location) const;
};

}  // namespace reports
