#pragma once

// The Duplicate identifiers report (kind 18): names declared more than once,
// first every such declaration, then only those whose scopes overlap, where
// one declaration can hide the other. A generic type and one with another
// number of type parameters, and an interface method and the class method
// that implements it (with their parameters), are not duplicates.

#include <cstddef>
#include <string>
#include <vector>

#include "options/report_kinds.h"

#include "options/section_table.h"
#include "reports/framework/code_report.h"
#include "reports/identifiers/ordered_pieces.h"

namespace reports {

class TDuplicateIdentifierReport : public framework::TAbsCodeReport {
 public:
  static constexpr int kSectionCount = options::SectionCount(options::TReportKind::kDuplicateIdentifiers);

  TDuplicateIdentifierReport(const framework::TReportPropertyBag& bag, int kind) : TAbsCodeReport(bag, kind) {}
  explicit TDuplicateIdentifierReport(framework::TReportFormat format) : TAbsCodeReport(TLookupOnly{}, format) {}

  void WriteBody() override;
  // Lists only the sections written: a section with too few items or no
  // duplicates under HideZeroItems has its count but no header to link to.
  void FillSectionIndex(foundation::TAutoStringList& lines) override;
  std::string GetSectionTitle(int section) const override;

  // Whether two same-named elements form a duplicate pair; overlapping asks
  // in addition that their scopes overlap.
  static bool IsValidDuplicate(const model::TAbsElement* a, const model::TAbsElement* b, bool overlapping);

 private:
  static constexpr std::size_t kLinesPerPiece = 1024;

  // The line of an element; previous is the element written before it.
  void MakeLine(const model::TAbsElement* element, const model::TAbsElement* previous,
                TMadeIdentifierLine& line) const;
  void WriteDuplicates(bool overlapping);
  // One mark per element: whether it is one of a duplicate pair.
  std::vector<char> MarkDuplicates(bool overlapping) const;
  void WriteMarkedItems(int section, const std::vector<char>& marks);

  options::TSectionSet written_ = 0;  // bit s-1: section s has its header
  bool collected_ = false;            // elements_ hold this run's identifiers
  // The identifiers both sections list, sorted; no key texts, as each line
  // is made from its element.
  std::vector<const model::TAbsElement*> elements_;
};

}  // namespace reports
