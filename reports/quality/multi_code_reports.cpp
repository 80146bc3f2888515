/*
 * Gathers the merged identifiers that pass one flag test, sorts them and prints them as report
 * sections with a hit count. Each WriteBody clears SectionWritten, runs its sections in turn and
 * closes with the check for an empty report. A section passes through Collect, which refills Items
 * and merged_, and then WriteCollectedSection; WriteIdentifierItem later finds the merged item by
 * its position. Items, merged_ and SectionTimer are reused from section to section, so one section
 * must be written before the next is collected.
 */
#include "reports/quality/multi_code_reports.h"

#include <algorithm>
#include <vector>

#include "foundation/date_time.h"
#include "model/element_codes.h"
#include "options/report_kinds.h"
#include "reports/framework/multi_report_frames.h"

namespace reports {

using framework::TMultiElement;
using framework::TReportItem;
using model::TElementFlag;
using model::TIdentKind;

namespace {

// Only lengthens: a text already at or over the width comes back whole, so a long one pushes the
// following column right instead of being cut.
std::string Padded(std::string text, std::size_t width) {
  if (text.size() < width) text.resize(width, ' ');
  return text;
}

}  // namespace

// The text is both a printed column and a part of the sort key built in Collect, so rewording a
// kind can also move items. A kind without a case yields an empty text.
std::string KindStrMulti(const TMultiElement& item) {
  const bool class_member = item.Flags.Has(TElementFlag::kClassMethod);
  switch (static_cast<TIdentKind>(item.Kind)) {
    case TIdentKind::kFunction: return "Function";
    case TIdentKind::kProcedure: return "Procedure";
    case TIdentKind::kConstructor: return "Constructor";
    case TIdentKind::kDestructor: return "Destructor";
    case TIdentKind::kMethodFunction: return class_member ? "Class Func, Method" : "Func, Method";
    case TIdentKind::kMethodProcedure: return class_member ? "Class Proc, Method" : "Proc, Method";
    case TIdentKind::kOperator: return "Operator";
    case TIdentKind::kConstant:
      // The order decides when several marks are set: a resourcestring that also counts as a typed
      // constant is still reported as "Resourcestring".
      return item.Flags.Has(TElementFlag::kResourceString) ? "Resourcestring"
             : item.IsTypedConst || item.Flags.Has(TElementFlag::kTypedConst) ? "Typed Constant"
                                                                             : "Constant";
    case TIdentKind::kLabel: return "Label";
    case TIdentKind::kType: return "Type";
    case TIdentKind::kVariable: return item.Flags.Has(TElementFlag::kThreadvar) ? "Threadvar" : "Variable";
    case TIdentKind::kClassField:
    case TIdentKind::kRecordField: return item.Flags.Has(TElementFlag::kClassField) ? "Class Field" : "Field";
    case TIdentKind::kProperty: return item.Flags.Has(TElementFlag::kClassProperty) ? "Class Property" : "Property";
    default: return "";
  }
}

bool TMultiCodeReport::SectionEnabled(int section) const {
  return !IsCancelled() && options::SectionInSet(SectionSet, section);
}

void TMultiCodeReport::Collect(const TFlagTest& test) {
  Items.clear();
  merged_.clear();
  const auto* multi = dynamic_cast<const framework::TMultiProjectHandler*>(Project);
  // Both lists are already empty here, so a missing project or one of another handler type gives a
  // section with no items rather than those of the section before.
  if (!multi) return;
  const foundation::TAutoStringList& modules = multi->GetModuleIndexNames();
  std::vector<std::string> names;
  for (const TMultiElement* item : multi->GetMergedItems()) {
    if (!item || !test(*item)) continue;
    // A module index at or past the end of the name list gives an empty module name; the item is
    // still listed.
    const std::string module = item->ModuleIndex < modules.GetCount() ? modules.GetString(item->ModuleIndex) : "";
    TReportItem entry;
    entry.Key = framework::MakeSortKeyFromParts(SortMode, item->Text, module, KindStrMulti(*item));
    entry.Line = item->Line;
    // Items and merged_ grow together, one entry each, so that position i in both means the same
    // identifier.
    Items.push_back(std::move(entry));
    merged_.push_back(item);
    names.push_back(item->Text);
  }
  MeasureNameColumn(names);
  // The sort takes both lists because WriteIdentifierItem relies on their positions still matching
  // afterwards.
  framework::SortItems(Items, merged_);
}

void TMultiCodeReport::WriteMultiSection(int section, const TFlagTest& test) {
  if (!SectionEnabled(section)) {
    if (Project) Project->SetReportHits(Kind(), section, -1);
    return;
  }
  // Started ahead of Collect, so the time printed for the section includes the collecting.
  if (ShowReportTime) foundation::StartTimer(SectionTimer);
  Collect(test);
  // Recorded before the test for hidden empty sections, so a section left out for having no items
  // still counts as 0, distinct from the -1 of a disabled one.
  if (Project) Project->SetReportHits(Kind(), section, static_cast<int>(Items.size()));
  if (Items.empty() && HideZeroItems) {
    SectionTimer.reset();
    return;
  }
  WriteCollectedSection(section);
}

void TMultiCodeReport::WriteCollectedSection(int section) {
  BeginSection(Kind(), section, GetSectionTitle(section));
  WriteItems(0, true);
  for (const TReportItem& item : Items) NoteItemWritten(section, item);
  // Set even when Items is empty: a section shown with no items still counts as written.
  SectionWritten = true;
  if (ShowReportTime && SectionTimer) WriteTimeUsed("Time used (secs):", true);
  EndSection();
  SectionTimer.reset();
}

void TMultiCodeReport::WriteIdentifierItem(const TReportItem& item, int indent) {
  const auto* multi = dynamic_cast<const framework::TMultiProjectHandler*>(Project);
  // Items are written in place: the item's index finds its merged item.
  const bool in_items = std::less_equal<const TReportItem*>()(Items.data(), &item) &&
                        std::less<const TReportItem*>()(&item, Items.data() + Items.size());
  // The third entry of Items gives index 2. An item that is not an element of Items gets
  // merged_.size(), which the next test rejects, handing it to the base class writer.
  const std::size_t index = in_items ? static_cast<std::size_t>(&item - Items.data()) : merged_.size();
  if (index >= merged_.size() || !merged_[index] || !multi) {
    TAbsCodeReport::WriteIdentifierItem(item, indent);
    return;
  }
  const foundation::TAutoStringList& modules = multi->GetModuleIndexNames();
  const TMultiElement& m = *merged_[index];
  const std::string module = m.ModuleIndex < modules.GetCount() ? modules.GetString(m.ModuleIndex) : "";
  WriteIdentifierLine({m.Text, Padded(KindStrMulti(m), 24), Padded(module + " (" + std::to_string(m.Line) + ")", 20)},
                      indent);
}

std::string TMultiWarningReport::GetSectionTitle(int section) const {
  return framework::MultiReportSectionTitle(Code(options::TReportKind::kMultiWarnings), section);
}

void TMultiWarningReport::WriteBody() {
  SectionWritten = false;
  WriteNotReportedKinds();
  WriteMultiSection(1, [](const TMultiElement& m) { return m.InterfacedOnlyUsedInModule; });
  WriteMultiSection(2, [](const TMultiElement& m) { return m.PublicOnlyUsedInModule; });
  WriteNoneWhenNothingWritten();
}

std::string TMultiOptimizationReport::GetSectionTitle(int section) const {
  return framework::MultiReportSectionTitle(Code(options::TReportKind::kMultiOptimization), section);
}

// One section, whose count is 0 whenever its items are not written:
// disabled, or empty and hidden; the body then says "(none)".
void TMultiOptimizationReport::WriteBody() {
  SectionWritten = false;
  WriteNotReportedKinds();
  constexpr int kSection = 1;
  if (SectionEnabled(kSection)) {
    if (ShowReportTime) foundation::StartTimer(SectionTimer);
    Collect([](const TMultiElement& m) { return m.VirtualNotOverridden; });
  }
  // Asked again because the run may have been cancelled during Collect; the section is then
  // dropped and its count set to 0, although items were found.
  if (SectionEnabled(kSection) && (!Items.empty() || !HideZeroItems)) {
    if (Project) Project->SetReportHits(Kind(), kSection, static_cast<int>(Items.size()));
    WriteCollectedSection(kSection);
  } else {
    if (Project) Project->SetReportHits(Kind(), kSection, 0);
    // Drops a timer started above when nothing is written, since only WriteCollectedSection would
    // otherwise reset it.
    SectionTimer.reset();
  }
  WriteNoneWhenNothingWritten();
}

std::string TMultiReductionReport::GetSectionTitle(int section) const {
  return framework::MultiReportSectionTitle(Code(options::TReportKind::kMultiReduction), section);
}

void TMultiReductionReport::WriteBody() {
  SectionWritten = false;
  WriteNotReportedKinds();
  WriteMultiSection(1, [](const TMultiElement& m) { return !m.Used; });
  // The other sections judge routines only: without them they are neither
  // written nor counted, and keep the counts of the run before.
  if (ShowSubprograms) {
    WriteMultiSection(2, [](const TMultiElement& m) { return m.ResultNeverUsed; });
    WriteMultiSection(3, [](const TMultiElement& m) { return m.CalledOnce; });
    WriteMultiSection(4, [](const TMultiElement& m) { return m.CalledOnceInOwnClass; });
  } else if (Project) {
    // The range must match the sections written in the branch above; one added there needs its
    // count kept here too.
    for (int section = 2; section <= 4; ++section)
      Project->KeepReportHits(Kind(), section);
  }
  WriteNoneWhenNothingWritten();
}

}  // namespace reports
