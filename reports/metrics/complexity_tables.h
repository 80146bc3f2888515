#pragma once
// The tags and value helpers the Complexity report's table and its
// rankings share.

#include <array>
#include <string>
#include <string_view>

#include "model/code_elements.h"
#include "model/text_util.h"
#include "options/report_kinds.h"
#include "options/section_catalogue.h"
#include "reports/metrics/complexity_report.h"

namespace reports::complexity {

inline constexpr int kKind = options::Code(options::TReportKind::kComplexity);

// The XML element of each ranking index.
inline constexpr std::array<const char*, 22> kRankTags = {
    "total_lines", "lines_of_code", "dp", "dp_per_lines_of_code", "chrs_per_lines_of_code", "cmt_lines",
    "cmts_per_total_lines", "cmts_per_lines_of_code", "cmtchars_per_chars", "total_lines", "lines_of_code", "dp",
    "dp_per_lines_of_code", "chrs_per_lines_of_code", "cmt_lines", "cmts_per_total_lines", "cmts_per_lines_of_code",
    "cmtchars_per_chars", "parameters_per_sub", "methods_per_class", "fields_per_class", "properties_per_class"};

inline bool IsRatioRanking(int index) {
  switch (index) {
    case 3: case 4: case 6: case 7: case 8: case 12: case 13: case 15: case 16: case 17: return true;
    default: return false;
  }
}

inline double Ratio(double numerator, double denominator) { return denominator == 0 ? 0 : numerator / denominator; }

inline int Hundredths(double ratio) { return static_cast<int>(RoundHalfEven(ratio * 100.0)); }

inline std::string RankValueText(int value, int index) {
  return PadLeft(IsRatioRanking(index) ? FixedTwo(value / 100.0) : std::to_string(value), 8);
}

// What GetName's first character tells, without making the name: it is
// the interned text's, which generic parameters only follow.
inline bool NameStartsWith(const model::TAbsBaseElement& e, char c) {
  const std::string& text = model::TextOfId(e.GetNameId());
  return !text.empty() && text[0] == c;
}
inline bool NameIsEmpty(const model::TAbsBaseElement& e) {
  return model::TextOfId(e.GetNameId()).empty() && e.GetGenericParamElementCount() == 0;
}

}  // namespace reports::complexity
