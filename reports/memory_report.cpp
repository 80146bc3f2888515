/*
 * Finds variables and fields whose object is created and later freed without protection, and lists
 * each with its create and free lines. WriteBody runs the same collector for section 1 (local
 * objects) and section 2 (the others), with local_mode_ telling it which half to take. The
 * collected items are written by WriteIdentifierItem, which goes through the element's references
 * again for the lines to show. The sections from 3 on are handed to WriteSectionsNotBuilt.
 */
#include "reports/memory_report.h"

#include <array>
#include <string_view>

#include "model/code_elements.h"
#include "model/code_structures.h"
#include "model/identifier_lists.h"
#include "options/report_kinds.h"
#include "source/code_reference.h"

namespace reports {

using framework::IdKinds;
using framework::TReportItem;
using model::TIdentKind;
using source::TCodeReference;
using source::TCodeReferenceKind;

namespace {

constexpr int kKind = options::Code(options::TReportKind::kMemory);

constexpr std::array<std::string_view, TMemoryReport::kSectionCount> kTitles = {
    "Local objects with unprotected calls to Free",
    "Non-local objects with unprotected calls to Free",
    "Objects created in try-structure",
    "Unbalanced Create/Free",
    "Local objects that are created more than once without being freed in-between",
    "Local objects that are referenced before being created",
    "Local objects that are referenced after being freed",
};

bool IsCreation(const TCodeReference& r) { return !r.IsDeleted() && r.Has(TCodeReferenceKind::kCreate); }
// A free call has to be a read of the identifier as well as carry the free mark; deleted
// references count for neither test.
bool IsFreeCall(const TCodeReference& r) { return !r.IsDeleted() && r.IsRead() && r.Has(TCodeReferenceKind::kFree); }

}  // namespace

std::string TMemoryReport::GetSectionTitle(int section) const {
  // Sections count from 1 and the table from 0; a number outside the range gives an empty title
  // instead of reading past the array.
  if (section < 1 || section > kSectionCount) return {};
  return std::string(kTitles[static_cast<std::size_t>(section - 1)]);
}

void TMemoryReport::WriteBody() {
  SectionWritten = false;
  // With this off, WriteFreeLocations lists just the unprotected frees of an item.
  all_frees_ = false;
  WriteNotReportedKinds();
  using K = TIdentKind;
  const framework::TIdentifierKindSet kinds =
      IdKinds({Code(K::kVariable), Code(K::kClassField), Code(K::kRecordField)});
  // Borland Pascal 7 has no try statements: nothing there can be protected.
  const bool examined = CompilerTarget != options::kBorlandPascal7;
  const int reason = Code(framework::TNotExaminedReason::kCompilerTarget);
  for (int section : {1, 2}) {
    // Must be set before WriteSection, since the collector passed to it reads the flag to choose
    // scope and section number.
    local_mode_ = section == 1;
    WriteSection(kKind, section, reason, examined, GetSectionTitle(section),
                 ElementCollector(kinds, [this](const model::TIdList& list) { CollectUnprotectedFree(list); }));
  }
  local_mode_ = false;
  WriteSectionsNotBuilt(kKind, 3, kSectionCount);
  WriteNoneWhenNothingWritten();
}

bool TMemoryReport::IsUnprotectedFreeAt(const TCodeReference& reference) const {
  // Without code structures nothing can be judged, so no free counts as unprotected and no object
  // is listed.
  const model::TCodeStructures* structures = Structures();
  return structures && model::IsUnprotectedFree(reference.Location, *structures);
}

void TMemoryReport::CollectUnprotectedFree(const model::TIdList& list) {
  const framework::TLocationSource* locations = Locations();
  if (!locations) return;
  const int section = local_mode_ ? 1 : 2;
  for (const model::TAbsElement* e : list) {
    const model::TAbsBaseElement* base = model::AsBase(e);
    if (!base || !base->GetReferences()) continue;
    // Keeps local elements in local mode and the others otherwise, so an element can appear in one
    // of the two sections at most.
    if ((base->GetScopeCode() == Code(model::TScopeCode::kLocal)) != local_mode_) continue;
    const source::TCodeReferenceList& references = *base->GetReferences();
    const TCodeReference* creation = nullptr;
    // Takes the first creation at a reported location; later creations play no part in the test
    // below.
    for (const TCodeReference& r : references) {
      if (IsCreation(r) && locations->IsLocationReported(r.Location)) {
        creation = &r;
        break;
      }
    }
    if (!creation) continue;
    bool hit = false;
    for (const TCodeReference& r : references) {
      if (!IsFreeCall(r) || !locations->IsLocationReported(r.Location) || !IsUnprotectedFreeAt(r)) continue;
      // Nothing that could raise stands between a create and a free on the
      // line right after it, in the same file.
      const bool next_line =
          r.Location.Module == creation->Location.Module && r.Location.Line - 1 == creation->Location.Line;
      if (next_line) continue;
      hit = true;
      break;
    }
    // Suppression is looked up under the section being collected, so it can differ between local
    // and other objects.
    if (hit && !DeclIsSuppressed(e, kKind, section)) AddElementItem(e);
  }
}

void TMemoryReport::WriteIdentifierItem(const TReportItem& item, int indent) {
  BeginItemWithLocations(item, indent);
  if (const model::TAbsBaseElement* base = model::AsBase(item.Element); base && base->GetReferences()) {
    WriteCreateLocations(base, indent);
    WriteFreeLocations(base, indent);
  }
  EndItemWithLocations();
}

void TMemoryReport::WriteCreateLocations(const model::TAbsBaseElement* element, int indent) {
  const std::string name = element->GetName();
  // Lists the creations that have a set location, not just the one that made the object a hit.
  for (const TCodeReference& r : *element->GetReferences())
    if (IsCreation(r) && r.IsSet()) WriteReferenceLine(name, "Created", indent, r);
}

void TMemoryReport::WriteFreeLocations(const model::TAbsBaseElement* element, int indent) {
  const std::string name = element->GetName();
  // The HTML table names the call; text and XML say what happened.
  const std::string_view word = Format_ == framework::TReportFormat::kHtml ? "Free call" : "Freed";
  // The same test as in the collector, so the lines shown include the free that put the object on
  // the list.
  for (const TCodeReference& r : *element->GetReferences())
    if (IsFreeCall(r) && (all_frees_ || IsUnprotectedFreeAt(r))) WriteReferenceLine(name, word, indent, r);
}

}  // namespace reports
