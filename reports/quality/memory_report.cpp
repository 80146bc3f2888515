#include "reports/quality/memory_report.h"

#include <algorithm>
#include <cstdint>
#include <string_view>

#include "model/code_elements.h"
#include "model/code_structures.h"
#include "model/identifier_lists.h"
#include "options/report_kinds.h"
#include "options/section_catalogue.h"
#include "source/code_reference.h"

namespace reports {

using framework::IdKinds;
using framework::TReportItem;
using model::TIdentKind;
using source::TCodeReference;
using source::TCodeReferenceKind;

namespace {

constexpr int kKind = options::Code(options::TReportKind::kMemory);

constexpr framework::TIdentifierKindSet kObjectHolders =
    IdKinds({Code(TIdentKind::kVariable), Code(TIdentKind::kClassField), Code(TIdentKind::kRecordField)});
constexpr framework::TIdentifierKindSet kVariables = IdKinds({Code(TIdentKind::kVariable)});

// A section's rule, named by the section's code; WriteBody's rows are in section order.
struct TRuleRow {
  options::TSectionCode code;
  framework::TIdentifierKindSet kinds;
  void (TMemoryReport::*rule)(const model::TIdList&, int section);
  bool local_objects = false;  // local objects only (else the others)
  // Items list the protected frees too: in MEMO3 the finally part's free is
  // the point of the finding, in the flow sections every free is part of the story.
  bool all_frees = false;
  bool flow = false;           // the rule follows objects through their routine
};

bool IsCreation(const TCodeReference& r) { return !r.IsDeleted() && r.Has(TCodeReferenceKind::kCreate); }
bool IsFreeCall(const TCodeReference& r) { return !r.IsDeleted() && r.IsRead() && r.Has(TCodeReferenceKind::kFree); }

}  // namespace

std::string TMemoryReport::GetSectionTitle(int section) const {
  return options::SectionTitle(kKind, section, {});
}

void TMemoryReport::WriteBody() {
  SectionWritten = false;
  tries_loaded_ = false;
  tries_.clear();
  WriteNotReportedKinds();
  using M = TMemoryReport;
  static constexpr TRuleRow kRows[] = {
      {.code = "MEMO1", .kinds = kObjectHolders, .rule = &M::CollectUnprotectedFree, .local_objects = true},
      {.code = "MEMO2", .kinds = kObjectHolders, .rule = &M::CollectUnprotectedFree},
      {.code = "MEMO3", .kinds = kVariables, .rule = &M::CollectCreatedInTry, .all_frees = true},
      {.code = "MEMO4", .kinds = kVariables, .rule = &M::CollectUnbalanced, .all_frees = true, .flow = true},
      {.code = "MEMO5", .kinds = kVariables, .rule = &M::CollectCreatedTwice, .all_frees = true, .flow = true},
      {.code = "MEMO6", .kinds = kVariables, .rule = &M::CollectReadBeforeCreate, .all_frees = true, .flow = true},
      {.code = "MEMO7", .kinds = kVariables, .rule = &M::CollectReadAfterFree, .all_frees = true, .flow = true},
  };
  static_assert(options::RowsInSectionOrder(kRows, options::TReportKind::kMemory) &&
                std::size(kRows) == kSectionCount);
  bool flow_prepared = false;
  for (const TRuleRow& row : kRows) {
    const int section = row.code.number;
    if (row.flow && !flow_prepared) {
      PrepareFlowFacts();
      flow_prepared = true;
    }
    local_mode_ = row.local_objects;
    all_frees_ = row.all_frees;
    WriteElementRuleSection(kKind, section, row.kinds, row.rule);
  }
  local_mode_ = all_frees_ = false;
  flow_.reset();
  WriteNoneWhenNothingWritten();
}

bool TMemoryReport::IsUnprotectedFreeAt(const TCodeReference& reference) const {
  const model::TCodeStructures* structures = Structures();
  return structures && model::IsUnprotectedFree(reference.Location, *structures);
}

void TMemoryReport::CollectUnprotectedFree(const model::TIdList& list, int section) {
  const framework::TLocationSource* locations = Locations();
  if (!locations) return;
  for (const model::TAbsElement* e : list) {
    const model::TAbsBaseElement* base = model::AsBase(e);
    if (!base || !base->GetReferences()) continue;
    if ((base->GetScopeCode() == Code(model::TScopeCode::kLocal)) != local_mode_) continue;
    const source::TCodeReferenceList& references = *base->GetReferences();
    const TCodeReference* creation = nullptr;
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
    if (hit && !DeclIsSuppressed(e, kKind, section)) AddElementItem(e);
  }
}

const model::TTryStructure* TMemoryReport::InnermostTry(source::TCodeLocation location) {
  const model::TCodeStructures* structures = Structures();
  if (!structures || location.Module < 0) return nullptr;
  if (!tries_loaded_) {
    tries_loaded_ = true;
    // Counted first, so that each module's list is made at its size.
    std::vector<std::uint32_t> counts;
    for (const model::TTryStructure* t : structures->TryStructures) {
      if (t->GetModuleIndex() < 0) continue;
      const auto module = static_cast<std::size_t>(t->GetModuleIndex());
      if (counts.size() <= module) counts.resize(module + 1, 0);
      ++counts[module];
    }
    tries_.resize(counts.size());
    for (std::size_t module = 0; module < counts.size(); ++module) tries_[module].reserve(counts[module]);
    for (const model::TTryStructure* t : structures->TryStructures)
      if (t->GetModuleIndex() >= 0) tries_[static_cast<std::size_t>(t->GetModuleIndex())].push_back(t);
    for (auto& list : tries_)
      std::stable_sort(list.begin(), list.end(), [](const model::TTryStructure* a, const model::TTryStructure* b) {
        return a->GetStartLine() < b->GetStartLine();
      });
  }
  const auto module = static_cast<std::size_t>(location.Module);
  if (module >= tries_.size()) return nullptr;
  const auto& list = tries_[module];
  // Try statements nest, so of those starting at or before the line the
  // latest one that still holds it is the innermost.
  auto it = std::upper_bound(list.begin(), list.end(), location.Line,
                             [](std::int32_t line, const model::TTryStructure* t) { return line < t->GetStartLine(); });
  while (it != list.begin()) {
    --it;
    if ((*it)->ContainsLocation(location)) return *it;
  }
  return nullptr;
}

void TMemoryReport::CollectCreatedInTry(const model::TIdList& list, int section) {
  const framework::TLocationSource* locations = Locations();
  if (!locations) return;
  for (const model::TAbsElement* e : list) {
    const model::TAbsBaseElement* base = model::AsBase(e);
    if (!base || !base->GetReferences() || base->GetScopeCode() != Code(model::TScopeCode::kLocal)) continue;
    const source::TCodeReferenceList& references = *base->GetReferences();
    // The first assignment must be the creation: a variable set before it
    // (X := nil) holds a value the finally part may free safely.
    const TCodeReference* creation = nullptr;
    for (const TCodeReference& r : references) {
      if (r.IsDeleted() || !r.IsSet()) continue;
      if (!creation || r.Location.Module != creation->Location.Module || r.Location.Line < creation->Location.Line)
        creation = &r;
    }
    if (!creation || !IsCreation(*creation) || !locations->IsLocationReported(creation->Location)) continue;
    const model::TTryStructure* t = InnermostTry(creation->Location);
    // Strictly between the try and finally lines: "X := T.Create; try" on one
    // line creates the object before the try statement.
    if (!t || t->FinallyLine < 0 || creation->Location.Line <= t->GetStartLine() ||
        creation->Location.Line >= t->FinallyLine)
      continue;
    const bool freed_in_finally = std::any_of(references.begin(), references.end(), [t](const TCodeReference& r) {
      return IsFreeCall(r) && t->LocInFinallyPart(r.Location);
    });
    if (freed_in_finally && !DeclIsSuppressed(e, kKind, section)) AddElementItem(e);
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
  for (const TCodeReference& r : *element->GetReferences())
    if (IsCreation(r) && r.IsSet()) WriteReferenceLine(name, "Created", indent, r);
}

void TMemoryReport::WriteFreeLocations(const model::TAbsBaseElement* element, int indent) {
  const std::string name = element->GetName();
  // The HTML table names the call; text and XML say what happened.
  const std::string_view word = Format_ == framework::TReportFormat::kHtml ? "Free call" : "Freed";
  for (const TCodeReference& r : *element->GetReferences())
    if (IsFreeCall(r) && (all_frees_ || IsUnprotectedFreeAt(r))) WriteReferenceLine(name, word, indent, r);
}

}  // namespace reports
