// The Warnings report's rules over declared names: names that hide a
// System identifier, and names spelled like keywords or directives.

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/string_utils.h"
#include "model/code_elements.h"
#include "model/identifier_lists.h"
#include "model/module.h"
#include "model/run_registers.h"
#include "model/text_util.h"
#include "reports/framework/project_handler.h"
#include "reports/quality/warning_report.h"
#include "reports/quality/warning_rules.h"
#include "source/keywords.h"

namespace reports {

using model::TElementFlag;
using warning_rules::kKind;

namespace {

// Directive words that read as a directive where they stand in a heading or
// a property declaration (calling conventions, binding, visibility, hints).
// Words Delphi's own library uses as plain names (Name, Index, Message, Read,
// Write, Default, Stored, Register, Platform ...) are left out: warning on
// them would flag most code without helping a reader.
constexpr std::array<std::string_view, 36> kConfusingDirectives = {
    "absolute",  "abstract",    "assembler", "automated", "cdecl",    "deprecated",  "dispid",
    "dynamic",   "experimental", "far",      "final",     "forward",  "implements",  "inline",
    "interrupt", "near",        "nodefault", "overload",  "override", "pascal",      "private",
    "protected", "public",      "published", "readonly",  "reintroduce", "resident", "safecall",
    "sealed",    "stdcall",     "strict",    "unsafe",    "varargs",  "virtual",     "winapi",
    "writeonly"};

bool IsConfusingDirective(std::string_view name) {
  if (!source::IsDirective(name)) return false;
  return std::any_of(kConfusingDirectives.begin(), kConfusingDirectives.end(),
                     [name](std::string_view word) { return foundation::SameText(word, name); });
}

// The name is not the declaration's own choice: it is copied from an
// ancestor, an interface, an event type or the routine's other heading.
bool NameIsFixedElsewhere(const model::TAbsBaseElement& e) {
  if (e.IsOperator() || e.IsOverridingMethod()) return true;
  if (e.HasFlag(TElementFlag::kImplementsInterface) || e.HasFlag(TElementFlag::kEventHandler)) return true;
  if (!e.IsParameter()) return false;
  const model::TAbsBaseElement* enclosing = e.GetEnclosing();
  const model::TAbsSubprog* routine = enclosing ? model::AsSubprog(enclosing) : nullptr;
  return routine && warning_rules::HasFixedSignature(*routine);
}

// Per module index: whether the module is the System unit, asked once per module.
class TSystemModules {
 public:
  bool Holds(const model::TAbsBaseElement& e) {
    const int index = e.GetModuleIndex();
    if (index < 0) return Ask(index);
    if (static_cast<std::size_t>(index) >= known_.size()) known_.resize(index + 1, kUnknown);
    if (known_[index] == kUnknown) known_[index] = Ask(index) ? kYes : kNo;
    return known_[index] == kYes;
  }

 private:
  static constexpr signed char kUnknown = -1, kNo = 0, kYes = 1;
  static bool Ask(int index) {
    const model::TModule* module = model::ModuleOfIndex(index);
    return module && foundation::SameText(module->GetName(), "System");
  }
  std::vector<signed char> known_;
};

// The name to look up: the lookups ignore letter case, so the stored spelling
// serves unless generic parameters add to it.
std::string_view LookupName(const model::TAbsBaseElement& e, std::string& buffer) {
  if (e.GetGenericParamElementCount() == 0) return model::TextOfId(e.GetNameId());
  buffer.clear();
  e.AppendNameTo(buffer);
  return buffer;
}

// TRefCounting.False under {$SCOPEDENUMS ON} is named through its type: a
// bare False is still System's.
bool IsScopedEnumValue(const model::TAbsBaseElement& e) {
  if (!e.HasFlag(TElementFlag::kEnumValue)) return false;
  const model::TPascalType* type = e.GetTypeElement();
  return type && type->IsScopedEnum();
}

enum TNameFact : std::uint8_t { kKnown = 1, kPredefined = 2, kKeywordLike = 4 };

std::uint8_t NameFactsOf(std::string_view name, const framework::TAnalysisRun* run) {
  std::uint8_t facts = kKnown;
  if (run && run->IsPredefinedIdentifier(name)) facts |= kPredefined;
  // A reserved word names an identifier only when escaped (&Begin).
  if (source::IsRealKeyword(source::Str2Keyword(name)) || IsConfusingDirective(name)) facts |= kKeywordLike;
  return facts;
}

}  // namespace

// The facts depend on the name alone, and the lookups ignore letter case:
// one entry per name id serves every element of that name.
std::uint8_t TWarningReport::NameFacts(const model::TAbsBaseElement& e, std::string& buffer) {
  const framework::TAnalysisRun* run = Project ? Project->CodeHandler() : nullptr;
  const int id = e.GetNameId();
  if (id < 0 || e.GetGenericParamElementCount() != 0) return NameFactsOf(LookupName(e, buffer), run);
  if (static_cast<std::size_t>(id) >= name_facts_.size()) name_facts_.resize(static_cast<std::size_t>(id) + 1, 0);
  std::uint8_t& facts = name_facts_[static_cast<std::size_t>(id)];
  if (facts == 0) facts = NameFactsOf(model::TextOfId(id), run);
  return facts;
}

// Both rules ask the costly questions (the name, then suppression) only of
// the elements the cheap ones leave.
void TWarningReport::CollectRedeclaredSystemNames(const model::TIdList& list, int section) {
  const framework::TAnalysisRun* run = Project ? Project->CodeHandler() : nullptr;
  if (!run) return;
  TSystemModules system;
  std::string name;
  for (const model::TAbsElement* element : list) {
    const model::TAbsBaseElement* e = model::AsBase(element);
    if (!e || e->IsPredefined() || e->IsModule()) continue;
    // A member is named through its object or inside its class only; a
    // nested type goes with the type that holds it.
    if (e->IsTypeMember() || e->HasFlag(TElementFlag::kNestedType) || e->HasFlag(TElementFlag::kNestedConstant))
      continue;
    if (e->IsPascalVariable() && warning_rules::IsResultVariable(*model::AsPascalVariable(e))) continue;
    if (IsScopedEnumValue(*e)) continue;
    if ((NameFacts(*e, name) & kPredefined) == 0) continue;
    if (NameIsFixedElsewhere(*e) || system.Holds(*e) || DeclIsSuppressed(element, kKind, section)) continue;
    AddElementItem(element);
  }
}

void TWarningReport::CollectKeywordNames(const model::TIdList& list, int section) {
  std::string name;
  for (const model::TAbsElement* element : list) {
    const model::TAbsBaseElement* e = model::AsBase(element);
    if (!e || e->IsPredefined() || e->IsModule()) continue;
    const std::uint8_t facts = NameFacts(*e, name);
    if ((facts & kKeywordLike) == 0 || (facts & kPredefined) != 0) continue;
    if (NameIsFixedElsewhere(*e) || DeclIsSuppressed(element, kKind, section)) continue;
    AddElementItem(element);
  }
}

}  // namespace reports
