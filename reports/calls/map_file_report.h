#pragma once

// The Map File report (kind 39): the modules a linker map file lists in its
// detailed segment map, each with the bytes it occupies, alphabetically
// (section 1) and largest first (section 2). The map file is named by the
// project; the report reads nothing of the code model.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "reports/framework/code_report.h"

namespace reports {

class TMapFileReport : public framework::TAbsCodeReport {
 public:
  TMapFileReport(const framework::TReportPropertyBag& bag, int kind) : TAbsCodeReport(bag, kind) {}
  explicit TMapFileReport(framework::TReportFormat format) : TAbsCodeReport(TLookupOnly{}, format) {}

  void WriteBody() override;
  void FillSectionIndex(foundation::TAutoStringList& lines) override;
  std::string GetSectionTitle(int section) const override;
  int FindSourceLine(std::string_view line_text, int column) const override;
  std::string FindIdentifierName(std::string_view line_text, int column) const override;

  struct TModuleSize {
    std::string Name;  // as first met
    std::uint64_t Size = 0;
  };
  // The modules of the detailed segment map in the lines of a map file,
  // sorted by name (letter case ignored, equal names added into the first
  // met); nullopt when the map has no such part, runs to the end of the
  // file, or holds a length that is not hexadecimal.
  static std::optional<std::vector<TModuleSize>> ParseMapFile(const std::vector<std::string>& lines);

 private:
  bool ReadMapFile();
  void WriteModules(const std::vector<TModuleSize>& modules);
  void WriteSectionOf(int section);

  bool loaded_ = false;
  bool load_failed_ = false;  // told once, not read again for the second section
  std::vector<TModuleSize> modules_;  // by name
};

}  // namespace reports
