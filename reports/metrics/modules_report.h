#pragma once

// The Modules report (kind 16): the files an analysis read. One row per
// module with its lines, size, date and time of last change, path, text
// encoding and whether it has initialization and finalization parts, then
// rows for its include files, the other files its directives name and its
// form file (section 1); the newest file (2), every distinct file (3), the
// files that were needed but not found (4) and the binary form files (5).
//
// Dates and sizes are read afresh from the file system into the report's own
// tables; the source modules are only read.

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "options/section_table.h"
#include "reports/framework/code_report.h"

namespace source {
class TSourceModule;
}

namespace reports {

// "YYYY-MM-DD" and "HH:MM:SS" of a file time in seconds since the epoch,
// local time: the same on every machine locale.
std::string FileDateText(std::int64_t seconds);
std::string FileTimeText(std::int64_t seconds);

class TModulesReport : public framework::TAbsCodeReport {
 public:
  static constexpr int kSectionCount = options::SectionCount(options::TReportKind::kModules);

  TModulesReport(const framework::TReportPropertyBag& bag, int kind) : TAbsCodeReport(bag, kind) {}
  explicit TModulesReport(framework::TReportFormat format) : TAbsCodeReport(TLookupOnly{}, format) {}

  void WriteBody() override;
  std::string GetSectionTitle(int section) const override;
  int FindSourceLine(std::string_view) const override { return 0; }
  // A row of section 1 starts with its name; a line that is a full path names the file.
  std::string FindIdentifierName(std::string_view line_text, int column) const override;

  // One file of a row, as read when the report runs.
  struct TFileRow {
    std::string Name, Path;
    int Lines = 0;
    std::int64_t Size = -1, Date = -1;  // -1: not found
  };

 private:
  // A row's texts are views: of the module list, the source modules' paths
  // and fixed words, all alive while the body is written.
  struct TRow {
    std::string_view Name, Path, Init, Final, Tag;
    const source::TSourceModule* Module = nullptr;  // a module row's, for its encoding
    int Lines = 0, Id = -1, Indent = 0;
    std::int64_t Size = 0, Date = 0;
    bool Close = true;
  };
  void CheckSizes(const TFileRow& file);
  void WriteInfo(const TRow& row);
  void WriteModuleInformation(const std::vector<std::vector<TRow>>& rows, int module_count);
  void WriteFileList(int section, const std::vector<std::string_view>& files);
  void WriteLatestFile();

  std::size_t name_width_ = 0, lines_width_ = 0, size_width_ = 0, date_width_ = 0, time_width_ = 0,
              path_width_ = 0;
  std::int64_t latest_date_ = 0;
  std::string latest_file_;
  // Views like a row's; made_paths_ holds the paths made here.
  std::vector<std::string_view> unique_, missing_, binary_forms_;
  std::deque<std::string> made_paths_;
};

}  // namespace reports
