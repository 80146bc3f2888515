#pragma once

// The Identifiers report (kind 17): every identifier the project declares
// (of the kinds the Show options select), then the global variables units
// publish in their interface parts, then the variables declared at module
// level outside an interface part.

#include <cstddef>
#include <string>
#include <vector>

#include "options/section_table.h"
#include "reports/framework/code_report.h"

namespace reports {

// The kinds both identifier reports list: modules, routines, methods and
// every declared identifier kind (module blocks are not identifiers).
framework::TIdentifierKindSet IdentifierKindSet();

class TIdentifierReport : public framework::TAbsCodeReport {
 public:
  static constexpr int kSectionCount = options::SectionCount(options::TReportKind::kIdentifiers);

  TIdentifierReport(const framework::TReportPropertyBag& bag, int kind) : TAbsCodeReport(bag, kind) {}
  explicit TIdentifierReport(framework::TReportFormat format) : TAbsCodeReport(TLookupOnly{}, format) {}

  void WriteBody() override;
  std::string GetSectionTitle(int section) const override;

 private:
  static constexpr std::size_t kLinesPerPiece = 1024;

  // The section's elements, their lines made in pieces on the run's
  // threads and written in order, as the framework's item writer writes
  // them; group_starts marks the elements that start a group.
  void WriteElementsInPieces(int section, const std::vector<const model::TAbsElement*>& elements,
                             const std::vector<char>& group_starts);
  // Whether an element of the selected lists is listed in section: not
  // suppressed and, unless scope_code is -1, of that scope.
  bool IsListed(const model::TAbsElement* element, int section, int scope_code) const;
};

}  // namespace reports
