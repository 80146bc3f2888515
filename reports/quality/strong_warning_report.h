#pragma once

// The Strong warnings report (kind 3): code that is very likely to fail at
// run time. Its item lines may carry several locations separated by commas,
// so its line lookups take the one under the caret.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>
#include <unordered_map>

#include "options/section_table.h"
#include "reports/quality/control_ranges.h"
#include "reports/framework/code_report.h"

namespace model {
class TAbsSubprog;
}
namespace reports::warning_rules {
class TProceduralValueIndex;
}

namespace reports {

class TStrongWarningReport : public framework::TAbsCodeReport {
 public:
  static constexpr int kSectionCount = options::SectionCount(options::TReportKind::kStrongWarnings);

  TStrongWarningReport(const framework::TReportPropertyBag& bag, int kind) : TAbsCodeReport(bag, kind) {}
  explicit TStrongWarningReport(framework::TReportFormat format) : TAbsCodeReport(TLookupOnly{}, format) {}

  void WriteBody() override;
  std::string GetSectionTitle(int section) const override;
  using TAbsCodeReport::FindSourceLine;
  // column: the caret's 0-based position in the line.
  int FindSourceLine(std::string_view line_text, int column) const override;
  std::string FindIdentifierName(std::string_view line_text, int column) const override;

 private:
  // The rules of the sections, as their rows in WriteBody name them.
  void CollectPropertyAccessInAccessor(const model::TIdList& list, int section);
  void CollectGenericInterfaceWithGuid(const model::TIdList& list, int section);
  void CollectOutReadBeforeSet(const model::TIdList& list, int section);
  // STWA3 (strong_warning_self_calls.cpp).
  void CollectSelfCalls(const model::TIdList& list, int section);
  bool CallsItselfUnconditionally(const model::TAbsSubprog& routine,
                                  const warning_rules::TProceduralValueIndex& values) const;
  // Names several used units declare (strong_sections_units.cpp); one line
  // per name and module: "Module (line) Name: Taken (line), Other (line)".
  void WriteAmbiguousUnitReferences(int section);
  // The places typed_rules finds in the code structures, by section.
  void WriteFoundAt(int section, std::vector<framework::TFoundAt> (*find)(const model::TCodeStructures&));
  std::unordered_map<std::uint64_t, std::string> unit_ref_details_;  // by location key
  // A section that shows what the expression analysis found (expression_sections.cpp).
  void WriteExpressionSection(int section);

  std::unique_ptr<TControlRanges> control_ranges_;  // made on first use in a body
  // Out parameters with a read that no path reaches set, made on first use.
  std::unique_ptr<std::unordered_set<const model::TAbsElement*>> certain_reads_;
  // Overloaded routines of the run, made on first use in a body.
  std::unique_ptr<std::unordered_set<const model::TAbsSubprog*>> overloaded_;
};

}  // namespace reports
