// Warnings sections that list code locations the parser records as code
// structures: empty blocks, empty except and finally parts, empty case
// branches. Each line is "Module (line)" and the routine around it.

#include <string>
#include <vector>

#include "model/code_elements.h"
#include "model/code_structures.h"
#include "reports/quality/warning_report.h"
#include "reports/quality/warning_rules.h"

namespace reports {

using framework::TReportItem;

// Gives the rule shape that WriteLocationSection calls: structures in, plain locations out.
// Suppression is left to CollectLocations.
std::vector<source::TCodeLocation> TWarningReport::BlankBlockLocations(const model::TCodeStructures& s) {
  return warning_rules::ListItems(s.BlankBlocks);
}

std::vector<source::TCodeLocation> TWarningReport::BlankExceptLocations(const model::TCodeStructures& s) {
  return warning_rules::ListItems(s.BlankExceptParts);
}

std::vector<source::TCodeLocation> TWarningReport::BlankFinallyLocations(const model::TCodeStructures& s) {
  return warning_rules::ListItems(s.BlankFinallyParts);
}

// Walks the case statements and their labels in stored order. A label counts only when EmptyBranch
// and BlankBranch are both set; one flag alone leaves it out.
std::vector<source::TCodeLocation> TWarningReport::BlankCaseLabelLocations(const model::TCodeStructures& s) {
  std::vector<source::TCodeLocation> locations;
  for (const model::TCaseStructure* c : s.CaseStructures)
    for (const model::TCaseLabel* label : c->GetLabels())
      if (label->EmptyBranch && label->BlankBranch) locations.push_back(label->GetLocation());
  return locations;
}

// Turns raw locations into report items in the order given. Without a location source nothing can
// be named, so items stays untouched.
void TWarningReport::CollectLocations(int section, const std::vector<source::TCodeLocation>& locations,
                                      std::vector<TReportItem>& items) const {
  const framework::TLocationSource* found = Locations();
  if (!found) return;
  for (const source::TCodeLocation location : locations) {
    // The module test comes first, so a location with a negative module never reaches the
    // suppression or name lookups.
    if (location.Module < 0 || found->IsDeclSuppressed(location, warning_rules::kKind, section)) continue;
    TReportItem item;
    item.Key = found->ModuleNameOf(location);
    item.Line = found->RealLineOf(location);
    item.Location = location;
    items.push_back(item);
  }
}

// The lambdas capture by value, so they do not depend on this call's locals. With no structures
// the collector adds nothing, but WriteSection is still called for the section.
void TWarningReport::WriteLocationSection(int section, TLocationRule rule) {
  const model::TCodeStructures* structures = Structures();
  WriteSection(
      warning_rules::kKind, section, 0, true, GetSectionTitle(section),
      [this, section, rule, structures](std::vector<TReportItem>& items) {
        if (structures) CollectLocations(section, rule(*structures), items);
      },
      [this, section] { WriteLocationItems(section); });
}

}  // namespace reports
