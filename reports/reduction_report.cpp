/*
 * Writes the code reduction report: section 1 lists identifiers that are never used, and the later
 * section numbers are passed to WriteSectionsNotBuilt. WriteBody drives the run. It clears the
 * location flags and works out interfaced_reported_ before it starts section 1, because
 * CollectNeverUsed reads that member for each candidate. Items are written through
 * WriteIdentifierItem, which uses the base class's form while the three location flags are clear
 * and otherwise adds one line per live reference.
 */
#include "reports/reduction_report.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "model/code_elements.h"
#include "model/identifier_lists.h"
#include "model/run_queries.h"
#include "options/report_kinds.h"
#include "reports/framework/project_handler.h"
#include "source/code_reference.h"

namespace reports {

using framework::IdKinds;
using framework::TReportItem;
using model::TIdentKind;

namespace {

constexpr int kKind = options::Code(options::TReportKind::kCodeReduction);

// The position is the section number less one: "Unneeded boolean comparisons" at index 14 is
// section 15. An entry inserted in the middle renumbers all that follow it.
constexpr std::array<std::string_view, TReductionReport::kSectionCount> kTitles = {
    "Identifiers never used",
    "Local identifiers only used at a lower scope",
    "Local identifiers only used at a lower scope, but in more than one subprogram",
    "Local identifiers that are set and referenced once",
    "Local identifiers that possibly are set and referenced once",
    "Local identifiers that are set more than once without referencing in-between",
    "Local identifiers that possibly are set more than once without referencing in-between",
    "Class fields that are zero-initialized in constructor",
    "Class fields that possibly are zero-initialized in constructor",
    "Local long strings that are initialized to empty string",
    "Local long strings that possibly are initialized to empty strings",
    "Functions called only as procedures (result ignored)",
    "Functions/procedures (methods excluded) only called once",
    "Methods only called once from other method of the same class",
    "Unneeded boolean comparisons",
    "Boolean assignment can be shortened",
    "Fields only used in single method",
    "Consider using interface type",
    "Redundant parentheses",
    "Common subexpression, consider elimination",
    "Default parameter values that can be omitted",
    "Inconsistent conditions",
    "Typecasts that possibly can be omitted",
    "Local identifiers never used",
};

}  // namespace

std::string TReductionReport::GetSectionTitle(int section) const {
  // Must run before the cast below: section 0 would become -1 and wrap to a huge index. Numbers
  // out of range get an empty title.
  if (section < 1 || section > kSectionCount) return {};
  return std::string(kTitles[static_cast<std::size_t>(section - 1)]);
}

void TReductionReport::WriteBody() {
  SectionWritten = false;
  // Cleared on each run, so location lines switched on earlier do not carry over into this one.
  read_set_locations_ = read_set_locations2_ = call_locations_ = false;
  WriteNotReportedKinds();
  // Interfaced identifiers of a run that sees only one module cannot be
  // known to be unused: the users of the unit are not parsed.
  const options::TProjectOptionsHandler* opts = ProjectOptions();
  // Without project options the run does not count as main-only.
  const bool main_only =
      opts && opts->Options().Parser.FilesParsed == options::Code(options::TFilesParsed::kMainOnly);
  // Falls back to 0 when there is no project or code handler. As 0 is not 1, the test below then
  // holds interfaced identifiers back only for a main-only run.
  const int loaded = Project && Project->CodeHandler() ? Project->CodeHandler()->LoadedSourceModuleCount() : 0;
  // With 12 modules loaded and not main-only this is true; with exactly 1 loaded it is false
  // whatever the options say.
  interfaced_reported_ = !main_only && loaded != 1;
  using K = TIdentKind;
  const framework::TIdentifierKindSet kinds = IdKinds(
      {Code(K::kFunction), Code(K::kProcedure), Code(K::kConstructor), Code(K::kDestructor),
       Code(K::kMethodFunction), Code(K::kMethodProcedure), model::kOperatorsSelection, Code(K::kConstant),
       Code(K::kLabel), Code(K::kParameter), Code(K::kType), Code(K::kVariable), Code(K::kClassField),
       Code(K::kRecordField), Code(K::kProperty)});
  WriteSection(kKind, 1, 0, true, GetSectionTitle(1),
               ElementCollector(kinds, [this](const model::TIdList& list) { CollectNeverUsed(list); }));
  WriteSectionsNotBuilt(kKind, 2, kSectionCount);
  WriteNoneWhenNothingWritten();
}

// Filters the list down to unused identifiers. The suppression test names section 1 outright, so
// it has to match the number WriteBody gives this section.
void TReductionReport::CollectNeverUsed(const model::TIdList& list) {
  const bool bp7 = CompilerTarget == options::kBorlandPascal7;
  for (const model::TAbsElement* e : list) {

    if (DeclIsSuppressed(e, kKind, 1)) continue;
    const std::string name = e->GetName();
    // Names that begin with '@' are left out. An element with an empty name passes this test and
    // is judged by the ones below.
    if (!name.empty() && name[0] == '@') continue;
    const model::TAbsBaseElement* base = model::AsBase(e);
    if (!base) continue;
    if (!interfaced_reported_ && base->IsInterfaced()) continue;
    if (model::IsNeverUsed(base, bp7)) AddElementItem(e);
  }
}

// Any one of the three flags is enough to switch from the base class's plain item to an item with
// reference lines.
void TReductionReport::WriteIdentifierItem(const TReportItem& item, int indent) {
  if (!read_set_locations_ && !read_set_locations2_ && !call_locations_) {
    TAbsCodeReport::WriteIdentifierItem(item, indent);
    return;
  }
  BeginItemWithLocations(item, indent);
  // An item without an element gets no reference lines, but the begin and end calls still pair up.
  if (item.Element) WriteReadSetLocations(item.Element, indent);
  EndItemWithLocations();
}

void TReductionReport::WriteReadSetLocations(const model::TAbsElement* element, int indent) {
  const model::TAbsBaseElement* base = model::AsBase(element);
  if (!base || !base->GetReferences()) return;
  const std::string name = element->GetName();
  for (const source::TCodeReference& reference : *base->GetReferences()) {
    if (reference.IsDeleted()) continue;
    // The call flag wins over the reference's own kind. Otherwise kSet decides, so a reference
    // that both reads and sets is shown as "Set", and "Read" covers whatever lacks kSet.
    const char* word = call_locations_ ? "Called"
                       : reference.Has(source::TCodeReferenceKind::kSet) ? "Set"
                                                                          : "Read";
    WriteReferenceLine(name, word, indent, reference);
  }
}

}  // namespace reports
