// Strong warnings section of routines that call themselves on every run of
// their body, which recurses until the stack overflows.

#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>

#include "model/code_elements.h"
#include "model/code_structures.h"
#include "model/identifier_lists.h"
#include "model/subprograms.h"
#include "options/report_kinds.h"
#include "reports/framework/project_handler.h"
#include "reports/quality/strong_warning_report.h"
#include "reports/quality/warning_rules.h"
#include "source/code_reference.h"
#include "source/source_module.h"
#include "source/source_module_list.h"

namespace reports {

namespace {

constexpr int kKind = options::Code(options::TReportKind::kStrongWarnings);

// Words after which the rest of a body may not run, or that make what
// follows conditional: branches, loops, try statements, leaving statements,
// the short-circuit operators, a nested routine or anonymous method, and
// inherited (which names the ancestor's routine even where the ancestor is
// not parsed). A line is judged by its words alone, comments and strings
// included: a word there only leaves a finding out.
bool HasStopWord(std::string_view line) {
  static const std::unordered_set<std::string> kStopWords = {
      "if", "then", "else", "case", "while", "for", "repeat", "until", "try", "except", "finally", "on",
      "exit", "raise", "goto", "halt", "abort", "break", "continue", "runerror", "assert", "and", "or",
      "inherited", "procedure", "function", "constructor", "destructor", "operator", "asm"};
  std::string word;
  for (std::size_t i = 0; i <= line.size(); ++i) {
    const char c = i < line.size() ? line[i] : ' ';
    const bool part = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
    if (part) {
      word += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
      continue;
    }
    if (!word.empty() && kStopWords.count(word)) return true;
    word.clear();
  }
  return false;
}

// A reference that calls the routine on the object at hand: not the
// function's name set as its result, not its address or a procedural value
// handed on, not a call on another object.
bool IsOwnCall(const source::TCodeReference& r, const model::TAbsSubprog& routine,
               const warning_rules::TProceduralValueIndex& values) {
  using source::TCodeReferenceKind;
  if (!warning_rules::IsCallReference(r, routine, values) || r.Has(TCodeReferenceKind::kOtherObjectMember) ||
      r.Has(TCodeReferenceKind::kInConditional))
    return false;
  // A function's result passed on may be the routine itself handed on as a
  // value: not judged.
  for (TCodeReferenceKind k : {TCodeReferenceKind::kArgument, TCodeReferenceKind::kValueArgument,
                               TCodeReferenceKind::kVarArgument, TCodeReferenceKind::kConstArgument,
                               TCodeReferenceKind::kOutArgument, TCodeReferenceKind::kUnknownParamArgument})
    if (r.Has(k)) return false;
  return true;
}

}  // namespace

bool TStrongWarningReport::CallsItselfUnconditionally(const model::TAbsSubprog& routine,
                                                      const warning_rules::TProceduralValueIndex& values) const {
  const model::TCodeStructures* structures = Structures();
  const source::TSourceModuleList* modules =
      Project && Project->CodeHandler() ? Project->CodeHandler()->GetSourceModules() : nullptr;
  const source::TCodeReferenceList* references = routine.GetReferences();
  if (!structures || !modules || !references) return false;
  const source::TSourceModule* module = modules->GetModule(routine.GetModuleIndex());
  const std::int32_t heading = routine.GetBodyLocation().Line;
  if (!module || heading < 0) return false;
  // Only the first call can be unconditional: a stop word before it stands
  // before every later one too.
  std::int32_t first_call = -1;
  for (const source::TCodeReference& r : *references) {
    if (!IsOwnCall(r, routine, values) || r.Location.Line <= heading) continue;
    if (first_call >= 0 && r.Location.Line >= first_call) continue;
    if (structures->FindSubProgram(r.Location) == &routine) first_call = r.Location.Line;
  }
  if (first_call < 0) return false;
  // Every line from the heading to the call must run unconditionally.
  for (std::int32_t line = heading + 1; line <= first_call; ++line)
    if (HasStopWord(module->GetLineText(line))) return false;
  return true;
}

// Overloads are left out: a call whose overload is not resolved stays with
// the first one found, which may be the routine itself.
void TStrongWarningReport::CollectSelfCalls(const model::TIdList& list, int section) {
  const model::TIdentifierLists* lists =
      Project && Project->CodeHandler() ? Project->CodeHandler()->GetIdentifierLists() : nullptr;
  if (!lists || !lists->IsCreated()) return;
  if (!overloaded_) {
    overloaded_ = std::make_unique<std::unordered_set<const model::TAbsSubprog*>>(
        warning_rules::OverloadedRoutines(*lists));
  }
  const model::TCodeStructures* structures = Structures();
  if (!structures) return;
  const warning_rules::TProceduralValueIndex values(*structures);
  for (const model::TAbsElement* e : list) {
    const model::TAbsSubprog* routine = model::AsSubprog(e);
    if (!routine || routine->IsPredefined() || routine->IsExternal() || routine->IsAbstract() ||
        routine->HasAssemblerCode() || !routine->IsImplemented() || overloaded_->count(routine))
      continue;
    if (CallsItselfUnconditionally(*routine, values) && !DeclIsSuppressed(e, kKind, section))
      AddElementItem(e);
  }
}

}  // namespace reports
