// Warnings sections that read the statements the parser records: statements
// whose body is the empty statement, empty parameter lists, repeated lines,
// repeated "on" handlers, labels placed inside loops, and routines on a cycle
// of the call graph.

#include <algorithm>
#include <functional>
#include <utility>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "analysis/analysis_globals.h"
#include "foundation/auto_lists.h"
#include "foundation/string_utils.h"
#include "model/code_elements.h"
#include "model/code_structures.h"
#include "model/identifier_lists.h"
#include "model/subprograms.h"
#include "reports/framework/project_handler.h"
#include "reports/warning_report.h"
#include "reports/warning_rules.h"
#include "source/source_module_list.h"

namespace reports {

namespace {

bool IsForLoop(const model::TStructure* s) { return s->GetKind() == model::TStructureKind::kFor; }

// A label placed inside a loop is dangerous when a goto from outside that
// loop leads to it: the jump enters the loop without its set-up (a for
// loop's control variable and limit are then undefined). A goto inside the
// same loop only repeats or ends the turn, and is no finding.
std::vector<source::TCodeLocation> LabelsInLoops(const model::TCodeStructures& s, bool for_loops) {
  std::unordered_map<const model::TAbsBaseElement*, std::vector<source::TCodeLocation>> gotos;
  for (const model::TCodeStructures::TElementUse& g : s.Gotos) gotos[g.Element].push_back(g.Location);
  std::vector<source::TCodeLocation> found;
  for (const model::TCodeStructures::TElementUse& placed : s.LabelPlacements) {
    const auto jumps = gotos.find(placed.Element);
    if (jumps == gotos.end()) continue;
    const std::vector<const model::TStructure*> loops = s.LoopsAround(placed.Location);
    const bool entered = std::any_of(loops.begin(), loops.end(), [&](const model::TStructure* loop) {
      if (IsForLoop(loop) != for_loops) return false;
      return std::any_of(jumps->second.begin(), jumps->second.end(),
                         [loop](source::TCodeLocation from) { return !loop->ContainsLocation(from); });
    });
    if (entered) found.push_back(placed.Location);
  }
  return found;
}

// A routine of the parsed code: predefined ones have no calls recorded.
bool IsParsedRoutine(const model::TAbsElement* e) {
  const model::TAbsBaseElement* base = model::AsBase(e);
  return base && base->IsSubprog() && !base->IsPredefined();
}

}  // namespace

std::vector<source::TCodeLocation> TWarningReport::EmptyForBodyLocations(const model::TCodeStructures& s) {
  return warning_rules::ListItems(s.EmptyForBodies);
}

std::vector<source::TCodeLocation> TWarningReport::EmptyIfBodyLocations(const model::TCodeStructures& s) {
  return warning_rules::ListItems(s.EmptyIfBodies);
}

std::vector<source::TCodeLocation> TWarningReport::EmptyHandlerLocations(const model::TCodeStructures& s) {
  return warning_rules::ListItems(s.EmptyHandlers);
}

std::vector<source::TCodeLocation> TWarningReport::EmptyRepeatBodyLocations(const model::TCodeStructures& s) {
  return warning_rules::ListItems(s.EmptyRepeatBodies);
}

std::vector<source::TCodeLocation> TWarningReport::EmptyWhileBodyLocations(const model::TCodeStructures& s) {
  return warning_rules::ListItems(s.EmptyWhileBodies);
}

std::vector<source::TCodeLocation> TWarningReport::EmptyParameterListLocations(const model::TCodeStructures& s) {
  return warning_rules::ListItems(s.EmptyParameterLists);
}

std::vector<source::TCodeLocation> TWarningReport::RepeatedHandlerLocations(const model::TCodeStructures& s) {
  std::vector<source::TCodeLocation> found;
  for (const model::TTryStructure* t : s.TryStructures)
    for (const source::TCodeLocation at : t->GetRepeatedHandlers()) found.push_back(at);
  return found;
}

std::vector<source::TCodeLocation> TWarningReport::LabelsInForLoops(const model::TCodeStructures& s) {
  return LabelsInLoops(s, true);
}

std::vector<source::TCodeLocation> TWarningReport::LabelsInOtherLoops(const model::TCodeStructures& s) {
  return LabelsInLoops(s, false);
}

// Entries "module;line;text", the line 0-based in the module's own file.
std::vector<source::TCodeLocation> TWarningReport::RepeatedLineLocations() const {
  std::vector<source::TCodeLocation> found;
  const framework::TAnalysisRun* run = Project ? Project->CodeHandler() : nullptr;
  const analysis::TAnalysisGlobals* globals = run ? run->GetAnalysisGlobals() : nullptr;
  const source::TSourceModuleList* modules = run ? run->GetSourceModules() : nullptr;
  if (!globals || !modules || !globals->RepeatedLines) return found;
  const foundation::TAutoStringList& lines = *globals->RepeatedLines;
  for (int i = 0; i < lines.GetCount(); ++i) {
    const std::string& entry = lines.GetString(i);
    const std::size_t a = entry.find(';');
    const std::size_t b = a == std::string::npos ? a : entry.find(';', a + 1);
    int own_line = 0;
    if (b == std::string::npos || !foundation::TryStrToInt(entry.substr(a + 1, b - a - 1), own_line)) continue;
    const int module = modules->Name2ModuleIndex(entry.substr(0, a));
    const int line = module < 0 ? -1 : modules->Line2ExpandedLine(own_line, module);
    if (line >= 0) found.push_back(source::MakeLocation(module, line));
  }
  // The list is sorted as text ("10" before "9"): put it in source order.
  std::sort(found.begin(), found.end(), [](source::TCodeLocation x, source::TCodeLocation y) {
    return x.Module != y.Module ? x.Module < y.Module : x.Line < y.Line;
  });
  return found;
}

// The routines on a cycle of the call graph (Tarjan's strongly connected
// components, without recursion so that a deep call chain cannot overflow
// the stack): a routine that calls itself, or calls one that leads back.
// Calls of overloaded routines are not followed: the parser may have given
// them to the wrong overload.
void TWarningReport::FindRecursiveRoutines() {
  recursive_routines_.clear();
  const model::TIdentifierLists* lists =
      Project && Project->CodeHandler() ? Project->CodeHandler()->GetIdentifierLists() : nullptr;
  if (!lists || !lists->IsCreated()) return;
  const model::TCodeStructures* structures = Structures();
  if (!structures) return;
  const std::unordered_set<const model::TAbsSubprog*> overloaded = warning_rules::OverloadedRoutines(*lists);
  // A call graph edge is followed only where a reference in the caller's
  // body calls the callee: naming it as a value (OnClick := ButtonClick, @P)
  // also enters it in the graph.
  const warning_rules::TProceduralValueIndex values(*structures);
  struct TPairHash {
    std::size_t operator()(const std::pair<const void*, const void*>& k) const {
      return std::hash<const void*>()(k.first) ^ (std::hash<const void*>()(k.second) * 31);
    }
  };
  std::unordered_set<std::pair<const void*, const void*>, TPairHash> calls;
  using L = model::TIdListIndex;
  constexpr L kRoutineLists[] = {L::kFunctions,    L::kProcedures,  L::kMethodFunctions, L::kMethodProcedures,
                                 L::kConstructors, L::kDestructors, L::kOperators};
  for (L index : kRoutineLists)
    for (const model::TAbsElement* e : lists->Get(index)) {
      const model::TAbsSubprog* routine = IsParsedRoutine(e) ? model::AsSubprog(e) : nullptr;
      if (!routine || !routine->GetReferences()) continue;
      for (const source::TCodeReference& r : *routine->GetReferences())
        if (warning_rules::IsCallReference(r, *routine, values))
          calls.insert({structures->FindSubProgram(r.Location), routine});
    }
  auto followed = [&](const model::TAbsSubprog* caller, const model::TAbsSubprog* callee) {
    return IsParsedRoutine(callee) && !overloaded.count(callee) && calls.count({caller, callee}) != 0;
  };
  struct TState {
    int index = -1, low = 0;
    bool on_stack = false;
  };
  std::unordered_map<const model::TAbsSubprog*, TState> state;
  std::vector<const model::TAbsSubprog*> stack;
  struct TFrame {
    const model::TAbsSubprog* routine;
    std::size_t next = 0;  // the next callee to visit
  };
  std::vector<TFrame> frames;
  int counter = 0;
  auto open = [&](const model::TAbsSubprog* r) {
    TState& st = state[r];
    st.index = st.low = counter++;
    st.on_stack = true;
    stack.push_back(r);
    frames.push_back({r});
  };
  auto visit_from = [&](const model::TAbsSubprog* root) {
    open(root);
    while (!frames.empty()) {
      TFrame& frame = frames.back();
      const model::TSubprogList* callees = frame.routine->GetCallees();
      if (callees && frame.next < callees->size()) {
        const model::TAbsSubprog* callee = (*callees)[frame.next++];
        if (!followed(frame.routine, callee)) continue;
        const auto it = state.find(callee);
        if (it == state.end() || it->second.index < 0) {
          open(callee);
        } else if (it->second.on_stack) {
          TState& st = state[frame.routine];
          st.low = std::min(st.low, it->second.index);
        }
        continue;
      }
      const model::TAbsSubprog* done = frame.routine;
      frames.pop_back();
      const TState done_state = state[done];
      if (!frames.empty()) {
        TState& parent = state[frames.back().routine];
        parent.low = std::min(parent.low, done_state.low);
      }
      if (done_state.low != done_state.index) continue;
      // done is the root of a component: pop it whole.
      std::vector<const model::TAbsSubprog*> component;
      for (;;) {
        const model::TAbsSubprog* member = stack.back();
        stack.pop_back();
        state[member].on_stack = false;
        component.push_back(member);
        if (member == done) break;
      }
      const model::TSubprogList* own = done->GetCallees();
      const bool self_call = own && followed(done, done) && std::find(own->begin(), own->end(), done) != own->end();
      if (component.size() > 1 || self_call) recursive_routines_.insert(component.begin(), component.end());
    }
  };
  for (L index : kRoutineLists)
    for (const model::TAbsElement* e : lists->Get(index))
      if (IsParsedRoutine(e)) {
        const model::TAbsSubprog* routine = model::AsSubprog(e);
        const auto it = state.find(routine);
        if (it == state.end() || it->second.index < 0) visit_from(routine);
      }
}

void TWarningReport::CollectRecursive(const model::TIdList& list, int section) {
  for (const model::TAbsElement* e : list) {
    if (!IsParsedRoutine(e) || DeclIsSuppressed(e, warning_rules::kKind, section)) continue;
    if (recursive_routines_.count(model::AsSubprog(e))) AddElementItem(e);
  }
}

}  // namespace reports
