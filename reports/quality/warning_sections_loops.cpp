// Warnings sections over for loops: a loop variable read after its loop,
// where Delphi leaves its value undefined, and a loop that never reads its
// variable. They read the for statements the parser records and the order
// of the references.

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "model/code_elements.h"
#include "model/code_structures.h"
#include "model/identifier_lists.h"
#include "model/text_util.h"
#include "predefined/predefined_identifiers.h"
#include "reports/quality/code_flow.h"
#include "reports/framework/project_handler.h"
#include "reports/quality/warning_report.h"
#include "reports/quality/warning_rules.h"
#include "source/code_reference.h"

namespace reports {

using source::TCodeReference;
using warning_rules::kKind;

void TWarningReport::PrepareLoopFacts() {
  loops_of_.clear();
  break_lines_.clear();
  loop_flow_.reset();
  const model::TCodeStructures* structures = Structures();
  if (!structures) return;
  loop_flow_ = std::make_unique<TCodeFlow>(*structures);
  read_after_loop_.clear();
  maybe_read_after_loop_.clear();
  for (const model::TCodeStructures::TElementUse& use : structures->ReadsAfterLoop) read_after_loop_.insert(use.Element);
  for (const model::TCodeStructures::TElementUse& use : structures->MaybeReadsAfterLoop)
    maybe_read_after_loop_.insert(use.Element);
  for (const model::TForStructure* s : structures->ForStructures)
    if (s && s->LoopVariable) loops_of_[s->LoopVariable].push_back(s);
  // Break is an intrinsic routine of the run's target: its calls are its references.
  const model::TAbsBaseElement* intrinsic = model::AsBase(predefined::FindPredefinedElement(model::FindLowerId("break")));
  if (!intrinsic || !intrinsic->GetReferences()) return;
  for (const TCodeReference& r : *intrinsic->GetReferences())
    if (!r.IsDeleted()) break_lines_.insert(warning_rules::LocationKey(r.Location));
}

bool TWarningReport::LoopHasBreak(const model::TForStructure& loop) const {
  // The lines of a loop are few against the run's Break calls: ask per line.
  for (std::int32_t line = loop.GetStartLine(); line <= loop.GetEndLine(); ++line)
    if (break_lines_.count(warning_rules::LocationKey({line, static_cast<std::int16_t>(loop.GetModuleIndex())})))
      return true;
  return false;
}

// After a for loop that ran to its end Delphi leaves the loop variable
// undefined; after a Break it keeps the value it had. A read after the loop
// before any assignment is listed in section 40 when the loop certainly ran
// before it and has no Break, in section 41 when the loop has a Break or
// may have been skipped on the way to the read.
int TWarningReport::ReadAfterLoopSection(const model::TForStructure& loop,
                                         const std::vector<TCodeReference>& references) const {
  const TCodeReference* after = nullptr;
  for (const TCodeReference& r : references) {
    if (r.Location.Module != loop.GetModuleIndex() || r.Location.Line < loop.GetEndLine()) continue;
    // The loop's last line may hold the code after it too: a set there may come first.
    if (r.Location.Line == loop.GetEndLine()) {
      if (r.IsSet()) return 0;
      continue;
    }
    after = &r;
    break;
  }
  if (!after || after->IsSet() || !after->IsRead()) return 0;
  // A read in the other branch of an if or case never follows the loop.
  if (loop_flow_->InExclusiveParts(loop, after->Location)) return 0;
  const bool certain = loop_flow_->StatementRunsBefore(loop, after->Location) && !LoopHasBreak(loop);
  return certain ? 40 : 41;
}

// Sections 40 to 42 read the same loops and references of each variable:
// one pass over a list finds the hits of all three (bits 1, 2, 4).
void TWarningReport::CollectLoopVariableUse(const model::TIdList& list, int section) {
  const std::uint8_t bit = section == 40 ? 1 : section == 41 ? 2 : section == 42 ? 4 : 0;
  AddKeptHits(loop_variable_hits_, list, &TWarningReport::FindLoopVariableHits, bit, section);
}

std::vector<std::pair<const model::TAbsElement*, std::uint8_t>> TWarningReport::FindLoopVariableHits(
    const model::TIdList& list) const {
  std::vector<std::pair<const model::TAbsElement*, std::uint8_t>> hits;
  const model::TCodeStructures* structures = Structures();
  if (!structures || !loop_flow_) return hits;
  std::vector<TCodeReference> references;
  for (const model::TAbsElement* e : list) {
    const model::TAbsPascalVariable* v = model::AsPascalVariable(e);
    if (!v || !v->IsVariable() || !v->HasFlag(model::TElementFlag::kForLoopVar) || !v->GetReferences()) continue;
    const auto loops = loops_of_.find(v);
    if (loops == loops_of_.end() || !AllUsesSeen(*v)) continue;
    const model::TAbsSubprog* routine = warning_rules::OwningRoutine(*v);
    // A goto may jump back into or over a loop; a nested routine may read
    // the variable at any time.
    if (!routine || routines_with_labels_.count(routine) || warning_rules::UsedOutsideOwnBody(*v, structures))
      continue;
    references.clear();
    for (const TCodeReference& r : *v->GetReferences())
      if (!r.IsDeleted()) references.push_back(r);
    std::uint8_t mask = 0;
    // A scalar local is followed along the paths: reads and sets of one
    // line in the order they run, branches and breaks as they go.
    const bool on_the_paths = structures->LoopVariablesOnThePaths.contains(v);
    if (on_the_paths) {
      if (read_after_loop_.contains(e)) mask |= 1;
      if (maybe_read_after_loop_.contains(e)) mask |= 2;
    }
    for (const model::TForStructure* loop : loops->second) {
      // Any use from the loop's first line to its last (an argument of
      // an unknown routine too); the header's own set, on the first line,
      // is the loop's and no use.
      const bool unused = std::none_of(references.begin(), references.end(), [loop](const TCodeReference& r) {
        const bool header_set = r.Location.Line == loop->GetStartLine() && (r.HasKind9() || (r.IsSet() && !r.IsRead()));
        return !header_set && loop->ContainsLocation(r.Location);
      });
      if (unused) mask |= 4;
      if (on_the_paths) continue;
      const int after = ReadAfterLoopSection(*loop, references);
      if (after == 40) mask |= 1;
      if (after == 41) mask |= 2;
    }
    if (mask != 0) hits.emplace_back(e, mask);
  }
  return hits;
}

}  // namespace reports
