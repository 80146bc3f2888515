#include "reports/quality/strong_warning_report.h"

#include <memory>
#include <string_view>

#include "model/code_elements.h"
#include "model/code_structures.h"
#include "model/definite_assignment.h"
#include "model/identifier_lists.h"
#include "model/pascal_type.h"
#include "options/report_kinds.h"
#include "options/section_catalogue.h"
#include "reports/quality/control_ranges.h"
#include "reports/quality/expression_sections.h"
#include "reports/quality/typed_expression_rules.h"
#include "source/code_reference.h"

namespace reports {

using framework::IdKinds;
using source::TCodeReference;
using source::TCodeReferenceKind;

namespace {

constexpr int kKind = options::Code(options::TReportKind::kStrongWarnings);

using K = model::TIdentKind;
constexpr framework::TIdentifierKindSet kProperties = IdKinds({Code(K::kProperty)});
constexpr framework::TIdentifierKindSet kTypes = IdKinds({Code(K::kType)});
constexpr framework::TIdentifierKindSet kParameters = IdKinds({Code(K::kParameter)});
constexpr framework::TIdentifierKindSet kRoutines =
    IdKinds({Code(K::kFunction), Code(K::kProcedure), Code(K::kMethodFunction), Code(K::kMethodProcedure),
             Code(K::kConstructor), Code(K::kDestructor)});

// A section's rule, named by the section's code: the elements of the lists
// kinds selects go to rule, or writer writes the section, or found_at picks
// places from the code structures. WriteBody's rows are in section order.
struct TRuleRow {
  options::TSectionCode code;
  framework::TIdentifierKindSet kinds = 0;
  void (TStrongWarningReport::*rule)(const model::TIdList&, int section) = nullptr;
  void (TStrongWarningReport::*writer)(int section) = nullptr;
  std::vector<framework::TFoundAt> (*found_at)(const model::TCodeStructures&) = nullptr;
};

// A reference of the object's own property in the property's unit, inside
// the accessor's body. Inside a with over a value whose members the run does
// not know, the name may be that value's member.
bool InAccessorBody(const TCodeReference& reference, const model::TPascalProperty& property,
                    const model::TAbsBaseElement* accessor, const model::TCodeStructures& structures) {
  return reference.Location.Module == property.GetModuleIndex() &&
         !reference.Has(TCodeReferenceKind::kOtherObjectMember) && !reference.Has(TCodeReferenceKind::kInOpenWith) &&
         structures.FindSubProgram(reference.Location) == accessor;
}

// The property reads itself in its getter, or failing that writes itself in
// its setter: either access calls the accessor again without end.
bool AccessesItselfInAccessor(const model::TPascalProperty& property, const model::TCodeStructures& structures) {
  const source::TCodeReferenceList* references = property.GetReferences();
  if (!references) return false;
  const model::TAbsBaseElement* getter = property.GetReadAccessor();
  if (getter && getter->IsStrucFunction()) {
    for (const TCodeReference& reference : *references)
      if (!reference.IsDeleted() && reference.IsRead() && !reference.Has(TCodeReferenceKind::kKind23) &&
          InAccessorBody(reference, property, getter, structures))
        return true;
  }
  const model::TAbsBaseElement* setter = property.GetWriteAccessor();
  if (setter && setter->IsStrucProcedure()) {
    for (const TCodeReference& reference : *references)
      if (!reference.IsDeleted() && reference.IsSet() && InAccessorBody(reference, property, setter, structures))
        return true;
  }
  return false;
}

}  // namespace

std::string TStrongWarningReport::GetSectionTitle(int section) const {
  return options::SectionTitle(kKind, section, {});
}

void TStrongWarningReport::WriteBody() {
  GatherExpressionSections(*this, Project);
  control_ranges_.reset();
  certain_reads_.reset();
  overloaded_.reset();
  WriteNotReportedKinds();
  using S = TStrongWarningReport;
  static constexpr TRuleRow kRows[] = {
      {.code = "STWA1", .kinds = kProperties, .rule = &S::CollectPropertyAccessInAccessor},
      {.code = "STWA2", .writer = &S::WriteAmbiguousUnitReferences},
      {.code = "STWA3", .kinds = kRoutines, .rule = &S::CollectSelfCalls},
      {.code = "STWA4", .found_at = &typed_rules::ConstantIndexErrors},
      {.code = "STWA5", .writer = &S::WriteExpressionSection},
      {.code = "STWA6", .found_at = &typed_rules::BadClassCasts},
      {.code = "STWA7", .writer = &S::WriteExpressionSection},
      {.code = "STWA8", .writer = &S::WriteExpressionSection},
      {.code = "STWA9", .kinds = kTypes, .rule = &S::CollectGenericInterfaceWithGuid},
      {.code = "STWA10", .kinds = kParameters, .rule = &S::CollectOutReadBeforeSet},
  };
  static_assert(options::RowsInSectionOrder(kRows, options::TReportKind::kStrongWarnings) &&
                std::size(kRows) == kSectionCount);
  for (const TRuleRow& row : kRows) {
    const int section = row.code.number;
    if (row.writer) {
      (this->*row.writer)(section);
    } else if (row.found_at) {
      WriteFoundAt(section, row.found_at);
    } else {
      WriteElementRuleSection(kKind, section, row.kinds, row.rule);
    }
  }
  WriteNoneWhenNothingWritten();
}

void TStrongWarningReport::WriteFoundAt(int section,
                                        std::vector<framework::TFoundAt> (*find)(const model::TCodeStructures&)) {
  const model::TCodeStructures* structures = Structures();
  WriteFoundAtSection(kKind, section, structures ? find(*structures) : std::vector<framework::TFoundAt>{});
}

namespace {

// A use that reads the value and cannot set it: no argument that a routine
// may fill (SetLength, FillChar and unknown routines take theirs as var).
bool IsPureRead(const source::TCodeReference& r) {
  using source::TCodeReferenceKind;
  return r.IsRead() && !r.IsSet() && !r.Has(TCodeReferenceKind::kVarArgument) &&
         !r.Has(TCodeReferenceKind::kOutArgument) && !r.Has(TCodeReferenceKind::kUnknownParamArgument) &&
         !r.Has(TCodeReferenceKind::kOtherObjectMember);
}

}  // namespace

// An out parameter whose first use in the routine reads it, in code that
// runs on the way in (outside every if, case, loop and try statement, in the
// routine's own body): nothing can have set it yet. Records are left out, as
// R.X := 1 reads R to set one field.
void TStrongWarningReport::CollectOutReadBeforeSet(const model::TIdList& list, int section) {
  const model::TCodeStructures* structures = Structures();
  if (!structures) return;
  if (!control_ranges_) control_ranges_ = std::make_unique<TControlRanges>(*structures);
  for (const model::TAbsElement* e : list) {
    const model::TAbsBaseElement* p = model::AsBase(e);
    if (!p || !p->IsParameter() || p->GetParamKind() != Code(model::TParamKind::kOut) || !p->GetReferences()) continue;
    const int kind = p->GetTypeKind();
    if (kind == Code(model::TPasTypeKind::kRecord) || kind == Code(model::TPasTypeKind::kSimple) ||
        kind == Code(model::TPasTypeKind::kUntyped))
      continue;
    const model::TAbsSubprog* routine = model::AsSubprog(p->GetEnclosing());
    if (!routine || routine->HasAssemblerCode()) continue;
    // A scalar is followed along the paths of its body: a read that no
    // path reaches with a set, wherever it lies (if B then WriteLn(N)).
    if (model::TDefiniteAssignment::TracksTypeKind(kind)) {
      if (!certain_reads_) {
        certain_reads_ = std::make_unique<std::unordered_set<const model::TAbsElement*>>();
        for (const model::TCodeStructures::TElementUse& use : structures->CertainReadsBeforeSet)
          certain_reads_->insert(use.Element);
      }
      if (certain_reads_->contains(e) && !DeclIsSuppressed(e, kKind, section)) AddElementItem(e);
      continue;
    }
    const source::TCodeReference* first = nullptr;
    for (const source::TCodeReference& r : *p->GetReferences())
      if (!r.IsDeleted()) {
        first = &r;
        break;
      }
    if (!first || !IsPureRead(*first) || structures->FindSubProgram(first->Location) != routine) continue;
    if (!control_ranges_->InControlStatement(first->Location) && !DeclIsSuppressed(e, kKind, section)) AddElementItem(e);
  }
}

// Every instance of a generic interface shares the declaration's GUID, so
// Supports, "as" and QueryInterface cannot tell IList<Integer> from
// IList<string>: a query for one succeeds on the other.
void TStrongWarningReport::CollectGenericInterfaceWithGuid(const model::TIdList& list, int section) {
  for (const model::TAbsElement* e : list) {
    const model::TPascalType* type = model::AsType(e);
    if (!type || !type->IsInterfaceKind() || !type->HasFlag(model::TElementFlag::kGuidMark)) continue;
    if (type->GetGenericParamElementCount() == 0 || DeclIsSuppressed(e, kKind, section)) continue;
    AddElementItem(e);
  }
}

void TStrongWarningReport::CollectPropertyAccessInAccessor(const model::TIdList& list, int section) {
  const model::TCodeStructures* structures = Structures();
  if (!structures) return;
  for (const model::TAbsElement* e : list) {
    if (e->GetClass() != model::TElementClass::kProperty) continue;
    if (AccessesItselfInAccessor(static_cast<const model::TPascalProperty&>(*e), *structures) &&
        !DeclIsSuppressed(e, kKind, section))
      AddElementItem(e);
  }
}

int TStrongWarningReport::FindSourceLine(std::string_view line_text, int column) const {
  if (line_text.find(',') == std::string_view::npos) {
    if (line_text.find('(') == std::string_view::npos) return 0;
    return TAbsCodeReport::FindSourceLine(line_text);
  }
  // "Foo (12), Bar (30)": the location whose parentheses follow the caret.
  const std::size_t from = column > 0 ? static_cast<std::size_t>(column) : 0;
  const std::size_t open = line_text.find('(', from);
  if (open == std::string_view::npos) return -1;
  const std::size_t close = line_text.find(')', open + 1);
  if (close == std::string_view::npos) return -1;
  return TextToLineIndex(line_text.substr(open + 1, close - open - 1));
}

std::string TStrongWarningReport::FindIdentifierName(std::string_view line_text, int column) const {
  if (line_text.find(',') != std::string_view::npos || line_text.find('(') == std::string_view::npos)
    return WordAtColumn(line_text, column);
  return TAbsCodeReport::FindIdentifierName(line_text, column);
}

}  // namespace reports
