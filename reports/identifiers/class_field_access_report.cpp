/*
 * Finds the fields that are reached from outside their own type and its descendants, and writes
 * each with the subprograms that do so. WriteBody takes the candidates from CollectFields, drops
 * those for which OutsideAccessor finds no outside reference, and hands the rest to WriteField,
 * which runs the same test again to list the accessors. CollectFields has to come first, because
 * it also measures the name column for the lines. SectionWritten stays false when no field is
 * left.
 */
#include "reports/identifiers/class_field_access_report.h"

#include <algorithm>

#include "foundation/string_utils.h"
#include "model/code_elements.h"
#include "model/code_structures.h"
#include "model/identifier_lists.h"
#include "options/report_kinds.h"
#include "reports/framework/project_handler.h"
#include "source/code_reference.h"

namespace reports {

using framework::TReportFormat;
using framework::TReportItem;

namespace {
constexpr int kKind = options::Code(options::TReportKind::kClassFieldAccess);
}

// The fields alone, without items and their sort keys: the report keeps
// the list order and writes each field from its element.
std::vector<const model::TAbsElement*> TOutsideFieldReport::CollectFields() {
  std::vector<const model::TAbsElement*> fields;
  const model::TIdentifierLists* lists =
      Project && Project->CodeHandler() ? Project->CodeHandler()->GetIdentifierLists() : nullptr;
  if (!lists || !lists->IsCreated() || !Locations()) return fields;
  std::string widest;
  for (const model::TAbsElement* field : lists->Get(model::TIdListIndex::kFields)) {
    if (!field || DeclIsSuppressed(field, kKind, 0) || !model::AsBase(field)) continue;
    const std::string name = field->GetName();
    // Skipped before the measuring below, so that such a name cannot widen the column.
    if (name.empty() || name[0] == '@') continue;
    fields.push_back(field);
    std::string text = framework::GetIdentifierText(field);
    // Only the longest text is kept, the first one on a tie, since one string is enough to measure
    // the column.
    if (text.size() > widest.size()) widest = std::move(text);
  }
  MeasureNameColumn({widest});
  return fields;
}

const model::TAbsSubprog* TOutsideFieldReport::OutsideAccessor(const model::TAbsElement* field,
                                                               source::TCodeLocation location) const {
  const model::TCodeStructures* structures = Structures();
  const model::TAbsBaseElement* base = model::AsBase(field);
  if (!structures || !base) return nullptr;
  const model::TAbsSubprog* subprog = structures->FindSubProgram(location);
  if (!subprog) return nullptr;  // a declaration, a property's read or write specifier
  const model::TPascalType* owner = base->GetOwnerType();
  if (!owner) return nullptr;
  // A routine that belongs to no type has no owner here and goes on to the check of its enclosing
  // routines.
  const model::TPascalType* accessing = subprog->GetOwnerType();
  if (accessing && model::TPascalType::InheritsFrom(accessing, owner)) return nullptr;
  // A nested routine is judged by the routines around it: for a local procedure inside a method of
  // the field's type, the first step outward reaches that method and the access counts as inside.
  // The walk ends at the first enclosing element that is not a subprogram, and the depth limit
  // ends it if the chain loops.
  int depth = 0;
  for (const model::TAbsBaseElement* outer = subprog->GetEnclosing();
       outer && outer->IsSubprog() && depth < model::kMaxChainLength; outer = outer->GetEnclosing(), ++depth)
    if (model::TPascalType::IsOwnerOrOwnerAncestor(owner, outer)) return nullptr;
  return subprog;
}

void TOutsideFieldReport::WriteBody() {
  SectionWritten = false;
  // Keep the fields with at least one outside access.
  std::vector<const model::TAbsElement*> hits = CollectFields();
  // The predicate is true for a field to drop. none_of stops at the first live outside reference.
  // AsBase cannot give null here, as CollectFields let no such element through.
  std::erase_if(hits, [&](const model::TAbsElement* field) {
    const source::TCodeReferenceList* references = model::AsBase(field)->GetReferences();
    if (!references) return true;
    return std::none_of(references->begin(), references->end(), [&](const source::TCodeReference& r) {
      return !r.IsDeleted() && OutsideAccessor(field, r.Location);
    });
  });
  if (hits.empty()) {
    WriteNoneWhenNothingWritten();
    return;
  }
  SectionWritten = true;
  if (Format_ == TReportFormat::kHtml) Output_->Add(framework::HtmlTableOn(ClassTableBorder, -1, 1, 1, 1, 0));
  for (const model::TAbsElement* field : hits) {
    // Leaving the loop instead of returning lets the HTML table opened above still be closed.
    if (IsCancelled()) break;
    WriteField(field);
  }
  if (Format_ == TReportFormat::kHtml) Output_->Add(framework::HtmlTableOff(0));
}

void TOutsideFieldReport::WriteField(const model::TAbsElement* field) {
  const framework::TLocationSource* locations = Locations();
  if (!locations) return;
  const TReportItem item(std::string(), field, field->GetLocation().Line);
  struct TAccess {
    std::string line;
    framework::TIdRec rec;
  };
  std::vector<TAccess> accesses;
  // The list exists, since WriteBody dropped the fields without one.
  for (const source::TCodeReference& r : *model::AsBase(item.Element)->GetReferences()) {
    if (r.IsDeleted()) continue;
    if (const model::TAbsSubprog* subprog = OutsideAccessor(item.Element, r.Location)) {
      framework::TIdRec rec = framework::IdentifierTexts(subprog, ShowImplLineNumber, *locations);
      // A braced list is evaluated left to right, so the line is built from rec before rec is
      // moved away.
      accesses.push_back({FormatItemColumns(rec.Name, rec.Kind, 0, rec.Location), std::move(rec)});
    }
  }
  // Sorted by the line's text, each subprogram once.
  std::stable_sort(accesses.begin(), accesses.end(), [](const TAccess& a, const TAccess& b) {
    return foundation::CompareText(a.line, b.line) < 0;
  });
  // unique drops only neighbours, so it needs the sort above with the same comparison. A
  // subprogram that touches the field three times gives three equal lines and keeps one.
  accesses.erase(std::unique(accesses.begin(), accesses.end(),
                             [](const TAccess& a, const TAccess& b) { return foundation::CompareText(a.line, b.line) == 0; }),
                 accesses.end());
  // Counted after the duplicates are gone, so it is the number of lines listed, not of references.
  const std::string heading = "Referenced from these locations (" + std::to_string(accesses.size()) + "):";
  auto separator = [&] {
    if (Format_ == TReportFormat::kText) Output_->Add("");
    else if (Format_ == TReportFormat::kHtml) Output_->Add(framework::HtmlTableRowColspan({}, {}, 3, 0, true));
  };
  separator();
  WriteIdentifierItem(item, 0);
  NoteItemWritten(options::kWholeReport, item);
  separator();
  if (Format_ == TReportFormat::kText) Output_->Add(heading);
  else if (Format_ == TReportFormat::kHtml)
    Output_->Add(framework::HtmlTableRowColspan(framework::HtmlEscape(heading), ClassMainHeader, 3, 0, true));
  separator();
  for (const TAccess& access : accesses) {
    switch (Format_) {
      case TReportFormat::kText: Output_->Add(foundation::TrimRight(access.line)); break;
      case TReportFormat::kHtml:
      case TReportFormat::kXml: WriteIdentifierLine(access.rec, 0); break;
    }
  }
}

}  // namespace reports
