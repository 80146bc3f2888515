#pragma once

// The Totals report (kind 12) and the Module totals report (kind 13): how
// many files, lines and declarations of each kind the project has, split
// into local, global, interfaced and unused ones; the Module totals report
// writes the same table once per reported module.
//
// Every row is counted in one walk over its element list that buckets the
// counts by module index, so the per-module tables cost no more than the
// project table.

#include <array>
#include <cstdint>
#include <climits>
#include <string>
#include <string_view>
#include <vector>

#include "options/report_kinds.h"
#include "options/section_catalogue.h"
#include "reports/framework/code_report.h"

namespace reports {

// The five count columns of a row; -1 is "not applicable".
using TTotalsValues = std::array<int, 5>;

class TTotalsReport : public framework::TAbsCodeReport {
 public:
  TTotalsReport(const framework::TReportPropertyBag& bag, int kind);
  explicit TTotalsReport(framework::TReportFormat format) : TAbsCodeReport(TLookupOnly{}, format) {}

  void WriteBody() override;
  // The one title of both kinds, whatever section is asked for.
  std::string GetSectionTitle(int) const override {
    return options::SectionTitle(options::Code(options::TReportKind::kTotals), 1, {});
  }

  void WriteMainRow(std::string_view label, const TTotalsValues& values);
  void WriteDetailRow(std::string_view label, const TTotalsValues& values);

 protected:
  // The rows of one table after the Files, Modules and Lines rows, counted
  // over the module of that index (-1: the whole project).
  void WriteDeclarationRows(int module_index, bool details, bool module_labels);
  void WriteHeader();
  void WriteSeparator();
  // Counts every row once, per module when per_module (else only the
  // project's sums are kept); later tables only read the buckets.
  void CountAllRows(bool per_module);
  // The counts of a row definition in a module bucket (modules_ + 1: the
  // project); a module's stay valid until the next call.
  const TTotalsValues& Counts(std::size_t row, std::size_t bucket) const {
    if (bucket == static_cast<std::size_t>(modules_) + 1) return sums_[row];
    if (bucket + 1 >= bucket_start_.size()) return nones_[row];
    const std::uint8_t place = bucket_rows_[bucket * sums_.size() + row];
    if (place == kNoCounts) return nones_[row];
    const TNarrowValues& narrow = bucket_values_[bucket_start_[bucket] + place];
    if (narrow[0] == kWide)
      return wide_values_[static_cast<std::size_t>(static_cast<std::uint16_t>(narrow[1])) |
                          static_cast<std::size_t>(static_cast<std::uint16_t>(narrow[2])) << 16];
    widened_ = {narrow[0], narrow[1], narrow[2], narrow[3], narrow[4]};
    return widened_;
  }

 private:
  void WriteRow(std::string_view label, const TTotalsValues& values, bool main);
  void WriteTypes(int list, int module_index);

  framework::THtmlAlignArray aligns_;
  std::string line_;  // a text row, its room kept from row to row
  int modules_ = 0;  // module-list entries; bucket modules_ is "outside any module"
  // Per row definition the five counts of the project and those of a
  // bucket that has none of its kind.
  std::vector<TTotalsValues> sums_, nones_;
  // The counts of the module buckets, only where a bucket has some (most
  // modules declare few of the row kinds, so a dense table of counts would
  // be mostly zeros): per bucket and row definition the place of its counts
  // among the bucket's (kNoCounts: none; a bucket has at most one per row
  // definition, 135), and where those start in bucket_values_. A module's
  // counts (-1 where a row has no such column) nearly always fit 16 bits;
  // those that do not are kept apart at full width.
  using TNarrowValues = std::array<std::int16_t, 5>;
  static constexpr std::uint8_t kNoCounts = 0xFF;
  // In [0] (a total, never negative): the counts are wide_values_[[1] | [2] << 16].
  static constexpr std::int16_t kWide = INT16_MIN;
  std::vector<std::uint8_t> bucket_rows_;  // bucket * rows + row
  std::vector<std::uint32_t> bucket_start_;
  std::vector<TNarrowValues> bucket_values_;
  std::vector<TTotalsValues> wide_values_;
  mutable TTotalsValues widened_{};  // the counts Counts gave last
};

class TModuleTotalsReport : public TTotalsReport {
 public:
  using TTotalsReport::TTotalsReport;
  void WriteBody() override;
};

}  // namespace reports
