#include "reports/quality/nextgen_report.h"

#include <array>
#include <string_view>

#include "model/code_elements.h"
#include "model/code_structures.h"
#include "model/identifier_lists.h"
#include "options/report_kinds.h"
#include "options/section_catalogue.h"

namespace reports {

using framework::IdKinds;
using model::TIdentKind;
using model::TPasTypeKind;

namespace {

constexpr int kKind = options::Code(options::TReportKind::kNextGenReadiness);

using K = TIdentKind;
// Declarations with a type, and the blocks that hold code.
constexpr framework::TIdentifierKindSet kTypedNames =
    IdKinds({Code(K::kType), Code(K::kVariable), Code(K::kClassField), Code(K::kRecordField), Code(K::kProperty),
             Code(K::kParameter)});
constexpr framework::TIdentifierKindSet kBodies =
    IdKinds({Code(K::kModuleBlock), Code(K::kFunction), Code(K::kProcedure), Code(K::kConstructor),
             Code(K::kDestructor), Code(K::kMethodFunction), Code(K::kMethodProcedure), model::kOperatorsSelection});

// A section's rule, named by the section's code; WriteBody's rows are in section order.
struct TRuleRow {
  options::TSectionCode code;
  framework::TIdentifierKindSet kinds;
  void (TNextGenReport::*rule)(const model::TIdList&, int section);
};

// The 1-byte character and string types and WideString (a COM string).
// PWideChar (PChar) and static arrays are supported: a static array is
// listed only when its elements are of an unsupported type.
constexpr std::array<TPasTypeKind, 5> kUnsupportedKinds = {
    TPasTypeKind::kAnsiChar, TPasTypeKind::kPAnsiChar, TPasTypeKind::kAnsiString, TPasTypeKind::kShortString,
    TPasTypeKind::kWideString,
};

bool IsUnsupportedKind(int kind) {
  for (TPasTypeKind k : kUnsupportedKinds)
    if (Code(k) == kind) return true;
  return false;
}

bool HasUnsupportedType(const model::TAbsBaseElement& e) {
  const int kind = e.GetTypeKind();
  if (kind == Code(TPasTypeKind::kStaticArray)) {
    const auto* typed = static_cast<const model::TAbsTypedElement*>(&e);
    return IsUnsupportedKind(typed->GetElementKind());
  }
  return IsUnsupportedKind(kind);
}

}  // namespace

std::string TNextGenReport::GetSectionTitle(int section) const {
  return options::SectionTitle(kKind, section, {});
}

void TNextGenReport::WriteBody() {
  SectionWritten = false;
  call_free_routines_.clear();
  WriteNotReportedKinds();
  using N = TNextGenReport;
  static constexpr TRuleRow kRows[] = {
      {.code = "NEXT1", .kinds = kTypedNames, .rule = &N::CollectUnsupported},
      {.code = "NEXT2", .kinds = kBodies, .rule = &N::CollectCallFreeTries},
      {.code = "NEXT3", .kinds = kBodies, .rule = &N::CollectAssembler},
  };
  static_assert(options::RowsInSectionOrder(kRows, options::TReportKind::kNextGenReadiness) &&
                std::size(kRows) == kSectionCount);
  for (const TRuleRow& row : kRows) {
    const int section = row.code.number;
    WriteElementRuleSection(kKind, section, row.kinds, row.rule);
  }
  WriteNoneWhenNothingWritten();
}

void TNextGenReport::CollectUnsupported(const model::TIdList& list, int section) {
  for (const model::TAbsElement* element : list) {
    const model::TAbsBaseElement* e = model::AsBase(element);
    // A field or property reached through a variable is judged at its
    // declaration; skipping it (not stopping) keeps every element after it.
    if (!e || e->IsFieldInstance() || e->IsPropertyInstance()) continue;
    if (DeclIsSuppressed(e, kKind, section)) continue;
    if (e->IsTypedElement() && HasUnsupportedType(*e)) AddElementItem(e);
  }
}

namespace {

// An inline routine is expanded in place when its body was read before the
// call (in the call's unit: above it) and that body calls nothing itself.
bool ExpandsInPlace(const model::TInlineCall& call, const model::TCodeStructures& structures) {
  if (!structures.CallFreeInlineBodies.contains(call.Callee)) return false;
  const source::TCodeLocation body = call.Callee->GetBodyLocation();
  return body.Line >= 0 && (body.Module != call.At.Module || body.Line < call.At.Line);
}

}  // namespace

void TNextGenReport::CollectCallFreeTries(const model::TIdList& list, int section) {
  const model::TCodeStructures* structures = Structures();
  if (!structures || structures->CallFreeTries.empty()) return;
  if (call_free_routines_.empty()) {
    for (const model::TCallFreeTry& t : structures->CallFreeTries) {
      bool expanded = true;
      for (const model::TInlineCall& call : t.InlineCalls) expanded = expanded && ExpandsInPlace(call, *structures);
      if (!expanded) continue;
      if (const model::TAbsSubprog* routine = structures->FindSubProgram(t.Try->GetLocation()))
        call_free_routines_.insert(routine);
    }
  }
  for (const model::TAbsElement* e : list)
    if (call_free_routines_.contains(e) && !DeclIsSuppressed(e, kKind, section)) AddElementItem(e);
}

void TNextGenReport::CollectAssembler(const model::TIdList& list, int section) {
  for (const model::TAbsElement* element : list) {
    const model::TAbsBaseElement* e = model::AsBase(element);
    if (e && e->IsSubprog() && e->HasAssemblerCode() && !DeclIsSuppressed(e, kKind, section)) AddElementItem(e);
  }
}

}  // namespace reports
