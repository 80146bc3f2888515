#include "reports/optimization_report.h"

#include <array>
#include <string_view>

#include "model/code_elements.h"
#include "model/event_handler.h"
#include "model/identifier_lists.h"
#include "options/report_kinds.h"
#include "source/code_reference.h"

namespace reports {

using framework::IdKinds;
using model::TPasTypeKind;
using source::TCodeReferenceKind;

namespace {

constexpr int kKind = options::Code(options::TReportKind::kOptimization);

constexpr std::array<std::string_view, TOptimizationReport::kSectionCount> kTitles = {
    "Missing \"const\" for unmodified string parameter",
    "Missing \"const\" for unmodified record parameter",
    "Missing \"const\" for unmodified array parameter",
    "Array properties that are referenced/set within methods",
    "Virtual methods (procedures/functions) that are not overridden",
    "Local subprograms with references to outer local variables",
    "Subprograms with local subprograms",
    "Parameter is \"var\", can be changed to \"out\"",
    "Inlined subprograms not inlined because not yet implemented",
    "Managed local variable can be declared inline",
    "Managed local variable is inlined in loop",
};

bool IsStringKind(int kind) {
  return kind == Code(TPasTypeKind::kAnsiString) || kind == Code(TPasTypeKind::kShortString) ||
         kind == Code(TPasTypeKind::kUnicodeString) || kind == Code(TPasTypeKind::kWideString);
}

// Some reference assigns the parameter or passes it on to be changed.
bool IsChangedOrPassedForChange(const model::TAbsBaseElement& parameter) {
  const source::TCodeReferenceList* references = parameter.GetReferences();
  if (!references) return false;
  for (const source::TCodeReference& reference : *references)
    if (!reference.IsDeleted() && reference.IsSet()) return true;
  if (parameter.HasOutArgumentReference()) return true;
  for (const source::TCodeReference& reference : *references)
    if (!reference.IsDeleted() && reference.Has(TCodeReferenceKind::kVarArgument)) return true;
  return false;
}

// A string value parameter that its routine only reads, whose routine is
// free to change its parameter list.
bool CouldBeConst(const model::TAbsBaseElement& e, bool bp7) {
  if (e.GetClass() != model::TElementClass::kParameter || e.GetParamKind() != Code(model::TParamKind::kVal))
    return false;
  if (!IsStringKind(e.GetTypeKind()) || !e.IsReferenced() || IsChangedOrPassedForChange(e)) return false;
  if (e.IsAbstract()) return false;
  const model::TAbsBaseElement* routine = e.GetEnclosing();
  if (!routine) return true;
  // An override keeps its ancestor's list; Borland Pascal 7 overrides with virtual or dynamic.
  if (routine->IsOverridingMethod(bp7)) return false;
  // An anonymous method's list is the method reference type's, and so is
  // the list of a routine assigned to an event or passed as a callback.
  if (routine->HasFlag(model::TElementFlag::kAnonymousMethod) || routine->HasFlag(model::TElementFlag::kEventHandler))
    return false;
  return !model::IsEventHandler(routine);
}

}  // namespace

std::string TOptimizationReport::GetSectionTitle(int section) const {
  if (section < 1 || section > kSectionCount) return {};
  return std::string(kTitles[static_cast<std::size_t>(section - 1)]);
}

void TOptimizationReport::WriteBody() {
  SectionWritten = false;
  WriteNotReportedKinds();
  WriteSection(kKind, 1, 0, true, GetSectionTitle(1),
               ElementCollector(IdKinds({Code(model::TIdentKind::kParameter)}),
                                [this](const model::TIdList& list) { CollectMissingConstString(list); }));
  WriteSectionsNotBuilt(kKind, 2, kSectionCount);
  WriteNoneWhenNothingWritten();
}

void TOptimizationReport::CollectMissingConstString(const model::TIdList& list) {
  const bool bp7 = CompilerTarget == options::kBorlandPascal7;
  for (const model::TAbsElement* e : list) {
    if (DeclIsSuppressed(e, kKind, 1)) continue;
    const model::TAbsBaseElement* base = model::AsBase(e);
    if (base && CouldBeConst(*base, bp7)) AddElementItem(e);
  }
}

}  // namespace reports
