/*
 * Writes a three-section report on letter case and naming, driven by WriteBody. The collectors and
 * the section writer pass their findings through the inherited Items list, which is why it is
 * emptied between sections. Sections 1 and 3 hand a collector to the framework's WriteSection,
 * while section 2 does its own hit counting, timing and output. A flag that is on only during
 * section 1 makes the item writer add the places where each identifier is written differently.
 */
#include "reports/quality/inconsistent_case_report.h"

#include <algorithm>
#include <string_view>

#include "foundation/date_time.h"
#include "foundation/path_utils.h"
#include "foundation/string_utils.h"
#include "model/code_elements.h"
#include "model/code_structures.h"
#include "model/identifier_lists.h"
#include "options/report_kinds.h"
#include "options/section_catalogue.h"
#include "reports/framework/identifier_items.h"
#include "reports/framework/project_handler.h"
#include "source/source_module.h"
#include "source/source_module_list.h"

namespace reports {

using framework::IdKinds;
using framework::TReportFormat;
using framework::TReportItem;
using model::TIdentKind;

namespace {

constexpr int kKind = options::Code(options::TReportKind::kInconsistentCase);

// An element for which AsBase gives null has no generic parameters to count, so it is plain too.
bool PlainName(const model::TAbsElement* e) {
  const model::TAbsBaseElement* base = model::AsBase(e);
  return !base || base->GetGenericParamElementCount() == 0;
}

// Whether two elements of one name id are spelt alike. Without generic
// parameter names a name is its id's text in the letter case of its mask:
// equal masks give equal names without making them.
bool SameSpelling(const model::TAbsElement* a, const model::TAbsElement* b) {
  // Differing masks or generic parameters settle nothing by themselves; such pairs fall through to
  // the comparison of the full names.
  if (a->GetCaseMask() == b->GetCaseMask() && PlainName(a) && PlainName(b)) return true;
  return a->GetName() == b->GetName();
}

}  // namespace

std::string TInconsistentCaseReport::GetSectionTitle(int section) const {
  return options::SectionTitle(kKind, section, {});
}

void TInconsistentCaseReport::WriteBody() {
  SectionWritten = false;
  // WriteIdentifierItem reads this flag while section 1 is being written, so it must be set before
  // WriteSection and cleared before the later sections write their items.
  details_ = true;
  WriteNotReportedKinds();
  WriteSection(kKind, 1, 0, true, GetSectionTitle(1), [this](std::vector<TReportItem>&) { CollectBadCase(); });
  details_ = false;
  Items.clear();
  WriteSameNameSection();
  Items.clear();
  WriteSection(kKind, 3, 0, true, GetSectionTitle(3),
               [this](std::vector<TReportItem>&) { CollectUnitNameMismatch(); });
  WriteNoneWhenNothingWritten();
}

void TInconsistentCaseReport::CollectBadCase() {
  const model::TCodeStructures* structures = Structures();
  if (!structures) return;
  const model::TBadCaseElements& bad = structures->BadCaseElements;
  std::vector<std::string> names;
  for (int i = 0; i < bad.GetCount(); ++i) {
    const model::TAbsBaseElement* e = bad.GetEntry(i).Element;
    if (!e || DeclIsSuppressed(e, kKind, 1)) continue;
    AddElementItem(e);
  }
  // The names are taken from Items rather than from the bad-case list, so elements skipped above
  // have no part in the column measurement.
  for (const TReportItem& item : Items) names.push_back(framework::GetIdentifierText(item.Element));
  MeasureNameColumn(names);
}

void TInconsistentCaseReport::WriteSameNameSection() {
  constexpr int kSection = 2;
  // A disabled section records -1 whether or not it would show anything.
  if (IsCancelled() || !options::SectionInSet(SectionSet, kSection)) {
    if (Project) Project->SetReportHits(kKind, kSection, -1);
    return;
  }
  if (ShowReportTime) foundation::StartTimer(SectionTimer);
  using K = TIdentKind;
  const framework::TIdentifierKindSet kinds = IdKinds(
      {Code(K::kFunction), Code(K::kProcedure), Code(K::kConstructor), Code(K::kDestructor),
       Code(K::kMethodFunction), Code(K::kMethodProcedure), model::kOperatorsSelection, Code(K::kConstant),
       Code(K::kLabel), Code(K::kParameter), Code(K::kType), Code(K::kVariable), Code(K::kClassField),
       Code(K::kRecordField), Code(K::kProperty)});
  // Suppressed declarations are dropped before the grouping, so they cannot make a group
  // inconsistent: with Foo and a suppressed foo, only Foo is left and nothing is listed.
  KeepInconsistentGroups(CollectSortedElements(kinds, TElementKeys::kDefault, [this](const model::TAbsElement* e) {
    return !DeclIsSuppressed(e, kKind, kSection);
  }));
  const int hits = static_cast<int>(Items.size());
  if (Project) Project->SetReportHits(kKind, kSection, hits);
  // The count is already recorded here, so a section hidden for having no hits still reports 0,
  // which differs from the -1 of a disabled one.
  if (hits == 0 && HideZeroItems) {
    SectionTimer.reset();
    return;
  }
  BeginSection(kKind, kSection, GetSectionTitle(kSection));
  WriteItems(3, false);
  for (const TReportItem& item : Items) NoteItemWritten(kSection, item);
  SectionWritten = true;
  if (ShowReportTime && SectionTimer) WriteTimeUsed("Time used (secs):", true);
  EndSection();
  SectionTimer.reset();
}

// Relies on the input order: elements with the same name id must be adjacent, or one name would be
// split into several runs and a difference between them missed.
void TInconsistentCaseReport::KeepInconsistentGroups(const std::vector<const model::TAbsElement*>& elements) {
  Items.clear();
  const framework::TLocationSource* locations = Locations();
  if (!locations) return;
  std::size_t begin = 0;
  std::string key;
  while (begin < elements.size()) {
    const int id = elements[begin]->GetNameId();
    std::size_t end = begin + 1;
    bool differs = false;
    // Comparing neighbours is enough, since a run whose neighbours all match is spelt one way
    // throughout. For Count, Count, count the third element sets differs, and all three are
    // listed. A name declared once never enters this loop and is left out.
    while (end < elements.size() && elements[end]->GetNameId() == id) {
      differs = differs || !SameSpelling(elements[end], elements[end - 1]);
      ++end;
    }
    for (std::size_t i = begin; differs && i < end; ++i) {
      const model::TAbsElement* e = elements[i];
      framework::MakeSortKeyInto(key, e, options::Code(options::TSortMode::kNameModuleKind), *locations);
      Items.push_back({key, e, e->GetLocation().Line});
    }
    begin = end;
  }
}

void TInconsistentCaseReport::CollectUnitNameMismatch() {
  const model::TIdentifierLists* lists =
      Project && Project->CodeHandler() ? Project->CodeHandler()->GetIdentifierLists() : nullptr;
  const source::TSourceModuleList* modules =
      Project && Project->CodeHandler() ? Project->CodeHandler()->GetSourceModules() : nullptr;
  // Passing this check also proves that Project and its code handler exist, because both pointers
  // are null otherwise; the loop below uses them unchecked.
  if (!lists || !lists->IsCreated() || !modules) return;
  std::vector<std::string> names;
  for (const model::TAbsElement* m : lists->Modules()) {
    const int index = m->GetModuleIndex();
    if (index < 0 || index >= modules->GetCount()) continue;
    const source::TSourceModule* module = modules->GetModule(index);
    if (!module || !module->IsIncludedInReports() || !Project->CodeHandler()->IsModuleReported(m)) continue;
    if (module->GetSourceFileCount() == 0) continue;
    // Only the first source file counts, without folder and extension: a unit Main in Main.pas
    // compares as Main with Main. SameText ignores letter case, so a unit main in that file is not
    // listed either.
    const std::string file = foundation::ChangeFileExt(foundation::ExtractFileName(module->GetSourceFileName(0)), "");
    if (file.empty() || foundation::SameText(m->GetName(), file) || DeclIsSuppressed(m, kKind, 3)) continue;
    AddElementItem(m);
  }
  for (const TReportItem& item : Items) names.push_back(framework::GetIdentifierText(item.Element));
  MeasureNameColumn(names);
}

std::string TInconsistentCaseReport::OccurrenceLocation(source::TCodeLocation location) const {
  const framework::TLocationSource* locations = Locations();
  if (!locations) return {};
  // The module's own lines name its file ("Unit1", "Main.dpr"); an include
  // file's lines name that file.
  const std::string module = locations->ModuleNameOf(location);
  std::string file = foundation::ExtractFileName(locations->LineSourceNameOf(location));
  // A file name equal to the module name without its extension gives way to the module name, so
  // Main becomes Main.dpr again. The next step drops only .pas, so an include file such as
  // defs.inc keeps its extension, and a result reads like "Unit1 (42)".
  if (file.empty() || foundation::SameText(file, foundation::ChangeFileExt(module, ""))) file = module;
  if (foundation::SameText(foundation::ExtractFileExt(file), ".pas")) file = foundation::ChangeFileExt(file, "");
  return file + " (" + std::to_string(locations->RealLineOf(location)) + ")";
}

void TInconsistentCaseReport::WriteIdentifierItem(const TReportItem& item, int indent) {
  const model::TCodeStructures* structures = Structures();
  if (!details_ || !item.Element || !structures) {
    TAbsCodeReport::WriteIdentifierItem(item, indent);
    return;
  }
  BeginItemWithLocations(item, indent);
  // When the element has no entry, no occurrence lines are added, but the item opened above is
  // still closed at the end.
  if (const auto* entry = structures->BadCaseElements.Find(model::AsBase(item.Element))) {
    for (const model::TBadCaseLocation& occurrence : entry->Locations) {
      const std::string where = OccurrenceLocation(occurrence.Location);
      switch (Format_) {
        // The dash fills the column between name and location, as an occurrence has a spelling and
        // a place but no kind of its own.
        case TReportFormat::kText: Output_->Add(FormatItemColumns(occurrence.Text, "-", indent, where)); break;
        case TReportFormat::kHtml:
          Output_->Add(framework::HtmlTableRow({occurrence.Text, "-", where}, {ClassIdName, ClassIdType, ClassIdLocation}, {},
                                    {}, {}, 0, false, true, true));
          break;
        case TReportFormat::kXml: {
          const framework::TLocationSource* locations = Locations();
          Xml_->OpenElement("occurrence");
          Xml_->WriteElement("text", occurrence.Text);
          // XML keeps module and line in separate elements and gives the module name even where
          // text and HTML show an include file's name. Without a location source they become an
          // empty string and 0, so the element structure stays the same.
          Xml_->WriteElement("locmod", locations ? locations->ModuleNameOf(occurrence.Location) : std::string());
          Xml_->WriteElement("locline",
                             std::to_string(locations ? locations->RealLineOf(occurrence.Location) : 0));
          Xml_->CloseElement();
          break;
        }
      }
    }
  }
  EndItemWithLocations();
}

}  // namespace reports
