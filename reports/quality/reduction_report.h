#pragma once

// The Code reduction report (kind 7): declarations and code that can be
// removed or shortened without changing what the program does.

#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "options/section_table.h"
#include "reports/quality/control_ranges.h"
#include "reports/framework/code_report.h"

namespace model {
class TAbsBaseElement;
class TAbsSubprog;
class TPascalType;
class TCodeStructures;
}

namespace reports {

class TReductionReport : public framework::TAbsCodeReport {
 public:
  static constexpr int kSectionCount = options::SectionCount(options::TReportKind::kCodeReduction);

  TReductionReport(const framework::TReportPropertyBag& bag, int kind) : TAbsCodeReport(bag, kind) {}
  explicit TReductionReport(framework::TReportFormat format) : TAbsCodeReport(TLookupOnly{}, format) {}

  void WriteBody() override;
  std::string GetSectionTitle(int section) const override;
  void WriteIdentifierItem(const framework::TReportItem& item, int indent) override;

 private:
  void CollectNeverUsed(const model::TIdList& list);
  bool NoCopyUsed(const model::TAbsBaseElement& e, bool bp7) const;
  void CollectResultAlwaysIgnored(const model::TIdList& list);
  void CollectCalledOnce(const model::TIdList& list);
  void CollectLocalNeverUsed(const model::TIdList& list);
  void CollectOnlyUsedLower(const model::TIdList& list, int section);  // one (2) or several (3) routines
  // The elements of the list that sections 2 and 3 list, each with its section.
  std::vector<std::pair<const model::TAbsElement*, int>> FindOnlyUsedLower(const model::TIdList& list);
  void CollectMethodCalledOnceInClass(const model::TIdList& list);
  void CollectFieldOfOneMethod(const model::TIdList& list);
  // REDU18 (reduction_sections_interfaces.cpp): the variables and, for the
  // item writer, the interface each could be declared as.
  void CollectInterfaceCandidates(const model::TIdList& list);
  void WriteInterfaceLine(const framework::TReportItem& item, int indent);
  std::unordered_map<const model::TAbsElement*, const model::TPascalType*> interface_of_;
  bool interface_lines_ = false;
  void LoadPropertyAccessors();
  void CollectSetAndReadOnce(const model::TIdList& list, int section);  // certain (4) or possible (5)
  void CollectSetTwiceUnread(const model::TIdList& list, int section);  // certain (6) or possible (7)
  const model::TAbsSubprog* OwnBodyVariable(const model::TAbsElement* e, const model::TCodeStructures& structures) const;
  // The elements of the list that OwnBodyVariable accepts, in list order:
  // found once for the four sections that read them.
  const std::vector<const model::TAbsElement*>& OwnBodyVariables(const model::TIdList& list,
                                                                 const model::TCodeStructures& structures);
  const TControlRanges& Ranges(const model::TCodeStructures& structures);
  // The section with the item writer's call-location mode on.
  void WriteCallSection(int section, framework::TIdentifierKindSet kinds, const TListCollector& collector);
  void WriteReadSetLocations(const model::TAbsElement* element, int indent);
  // REDU15: the lines where a value is compared with True or False.
  void WriteBooleanComparisons();
  void WriteShortenableBooleanIfs();
  // A section of code locations, one line per source line:
  // "Routine  Module (line)".
  void WriteRoutineLocationSection(int section, const std::vector<source::TCodeLocation>& found);
  void WriteRoutineLocation(const framework::TReportItem& item, int indent, int section);
  // A section that shows what the expression analysis found (expression_sections.cpp).
  void WriteExpressionSection(int section);
  // Redundant initialisations the parser marks (reduction_sections_init.cpp).
  void CollectZeroInitializedFields(const model::TIdList& list, int section);    // certain (8) or possible (9)
  void CollectEmptyInitializedStrings(const model::TIdList& list, int section);  // certain (10) or possible (11)

  // Location modes of the item writer; all off for section 1.
  bool read_set_locations_ = false, read_set_locations2_ = false, call_locations_ = false;
  bool interfaced_reported_ = true;  // decided once per body
  bool all_users_seen_ = true;       // every user of an interfaced declaration was parsed
  // The fields and methods that properties read or write, gathered once per body.
  std::unordered_set<const model::TAbsElement*> property_accessors_;
  bool accessors_loaded_ = false;
  std::unique_ptr<TControlRanges> control_ranges_;  // made on first use in a body
  std::unordered_set<const model::TAbsSubprog*> routines_with_labels_;
  bool labels_loaded_ = false;
  std::vector<std::pair<const model::TIdList*, std::vector<const model::TAbsElement*>>> own_body_variables_;
  std::vector<std::pair<const model::TIdList*, std::vector<std::pair<const model::TAbsElement*, int>>>>
      only_used_lower_;  // sections 2 and 3, by list
};

}  // namespace reports
