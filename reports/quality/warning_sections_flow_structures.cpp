// Warnings sections that read the statements the parser records: statements
// whose body is the empty statement, empty parameter lists, repeated lines,
// repeated "on" handlers, labels placed inside loops, and routines on a cycle
// of the call graph.

#include <algorithm>
#include <bit>
#include <cstdint>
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
#include "reports/quality/warning_report.h"
#include "reports/quality/warning_rules.h"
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
  if (lines.GetCount() == 0) return found;
  // A function named without parentheses (V := ReadNext) is a call too: each
  // run may give another value. The lines where a function is called.
  std::unordered_set<std::uint64_t> call_lines;
  auto line_key = [](source::TCodeLocation at) {
    return static_cast<std::uint64_t>(static_cast<std::uint32_t>(at.Module)) << 32 | static_cast<std::uint32_t>(at.Line);
  };
  const model::TIdentifierLists* lists = run->GetIdentifierLists();
  const model::TCodeStructures* structures = Structures();
  if (lists && lists->IsCreated() && structures) {
    const warning_rules::TProceduralValueIndex values(*structures);
    for (model::TIdListIndex index : {model::TIdListIndex::kFunctions, model::TIdListIndex::kMethodFunctions})
      for (const model::TAbsElement* e : lists->Get(index)) {
        const model::TAbsBaseElement* routine = model::AsBase(e);
        if (!routine || !routine->GetReferences()) continue;
        for (const source::TCodeReference& r : *routine->GetReferences())
          if (!r.IsDeleted() && warning_rules::IsCallReference(r, *routine, values)) call_lines.insert(line_key(r.Location));
      }
  }
  for (int i = 0; i < lines.GetCount(); ++i) {
    const std::string& entry = lines.GetString(i);
    const std::size_t a = entry.find(';');
    const std::size_t b = a == std::string::npos ? a : entry.find(';', a + 1);
    int own_line = 0;
    if (b == std::string::npos || !foundation::TryStrToInt(entry.substr(a + 1, b - a - 1), own_line)) continue;
    const int module = modules->Name2ModuleIndex(entry.substr(0, a));
    const int line = module < 0 ? -1 : modules->Line2ExpandedLine(own_line, module);
    if (line < 0) continue;
    const source::TCodeLocation at = source::MakeLocation(module, line);
    if (!call_lines.contains(line_key(at))) found.push_back(at);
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
  using L = model::TIdListIndex;
  constexpr L kRoutineLists[] = {L::kFunctions,    L::kProcedures,  L::kMethodFunctions, L::kMethodProcedures,
                                 L::kConstructors, L::kDestructors, L::kOperators};
  // The graph's nodes are the parsed routines of the lists, numbered in list
  // order: flat tables indexed by node instead of node-based maps and sets.
  // The cycles found do not depend on the numbering.
  std::vector<const model::TAbsSubprog*> nodes;
  std::size_t listed = 0;
  for (L index : kRoutineLists) listed += static_cast<std::size_t>(lists->Get(index).GetCount());
  nodes.reserve(listed);
  constexpr std::uint32_t kNoNode = UINT32_MAX;
  // Node of each routine by address: an open-addressing table of node
  // numbers, at most half full.
  std::size_t capacity = 16;
  while (capacity < 2 * listed) capacity *= 2;
  std::vector<std::uint32_t> slots(capacity, kNoNode);
  const int shift = 64 - std::countr_zero(capacity);
  auto slot_of = [&slots, &nodes, shift, mask = capacity - 1](const model::TAbsSubprog* r) -> std::uint32_t& {
    // Fibonacci hashing: the product's high bits mix all of the address.
    std::size_t at =
        static_cast<std::size_t>((static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(r)) * 0x9E3779B97F4A7C15ull) >> shift);
    for (;; ++at) {
      std::uint32_t& slot = slots[at & mask];
      if (slot == kNoNode || nodes[slot] == r) return slot;
    }
  };
  for (L index : kRoutineLists)
    for (const model::TAbsElement* e : lists->Get(index))
      if (IsParsedRoutine(e)) {
        const model::TAbsSubprog* routine = model::AsSubprog(e);
        std::uint32_t& slot = slot_of(routine);
        if (slot != kNoNode) continue;
        slot = static_cast<std::uint32_t>(nodes.size());
        nodes.push_back(routine);
      }
  auto node_of = [&slot_of](const model::TAbsSubprog* r) { return slot_of(r); };
  // Calls of overloaded routines are not followed.
  std::vector<bool> overloaded(nodes.size(), false);
  for (const model::TAbsSubprog* r : warning_rules::OverloadedRoutines(*lists))
    if (const std::uint32_t n = node_of(r); n != kNoNode) overloaded[n] = true;
  // A call graph edge is followed only where a reference in the caller's
  // body calls the callee: naming it as a value (OnClick := ButtonClick, @P)
  // also enters it in the graph. A caller that is no node starts no walk
  // and needs no edges.
  std::vector<std::uint32_t> first(nodes.size() + 1, 0);  // of each caller's callees in called
  std::vector<std::uint32_t> called;  // callee nodes, by caller, each caller's in node order
  {
    std::vector<std::uint64_t> edges;  // caller << 32 | callee
    const warning_rules::TProceduralValueIndex values(*structures);
    std::vector<std::uint32_t> callers;  // of one routine, made unique before they join edges
    for (std::uint32_t callee = 0; callee < nodes.size(); ++callee) {
      const model::TAbsSubprog* routine = nodes[callee];
      if (!routine->GetReferences()) continue;
      callers.clear();
      // The references come in source order: mostly the same caller in a row.
      const model::TAbsSubprog* last = nullptr;
      std::uint32_t last_node = kNoNode;
      for (const source::TCodeReference& r : *routine->GetReferences()) {
        if (!warning_rules::IsCallReference(r, *routine, values)) continue;
        const model::TAbsSubprog* caller = structures->FindSubProgram(r.Location);
        if (caller != last) {
          last = caller;
          last_node = caller ? node_of(caller) : kNoNode;
        }
        if (last_node != kNoNode) callers.push_back(last_node);
      }
      std::sort(callers.begin(), callers.end());
      callers.erase(std::unique(callers.begin(), callers.end()), callers.end());
      for (const std::uint32_t caller : callers) edges.push_back((static_cast<std::uint64_t>(caller) << 32) | callee);
    }
    std::sort(edges.begin(), edges.end());
    called.resize(edges.size());
    for (std::size_t i = 0; i < edges.size(); ++i) {
      ++first[(edges[i] >> 32) + 1];
      called[i] = static_cast<std::uint32_t>(edges[i]);
    }
    for (std::size_t n = 0; n < nodes.size(); ++n) first[n + 1] += first[n];
  }
  // The callee's node when the walk follows the call, else kNoNode. A
  // caller's callees are in node order.
  auto followed = [&](std::uint32_t caller, const model::TAbsSubprog* callee) {
    const std::uint32_t n = node_of(callee);
    if (n == kNoNode) return kNoNode;
    const auto begin = called.begin() + first[caller], end = called.begin() + first[caller + 1];
    const auto it = std::lower_bound(begin, end, n);
    return it == end || *it != n || overloaded[n] ? kNoNode : n;
  };
  struct TState {
    int index = -1, low = 0;
    bool on_stack = false;
  };
  std::vector<TState> state(nodes.size());
  std::vector<std::uint32_t> stack;
  struct TFrame {
    std::uint32_t node;
    std::size_t next = 0;  // the next callee to visit
  };
  std::vector<TFrame> frames;
  int counter = 0;
  auto open = [&](std::uint32_t n) {
    TState& st = state[n];
    st.index = st.low = counter++;
    st.on_stack = true;
    stack.push_back(n);
    frames.push_back({n});
  };
  auto visit_from = [&](std::uint32_t root) {
    open(root);
    while (!frames.empty()) {
      TFrame& frame = frames.back();
      const model::TSubprogList* callees = nodes[frame.node]->GetCallees();
      if (callees && frame.next < callees->size()) {
        const std::uint32_t callee = followed(frame.node, (*callees)[frame.next++]);
        if (callee == kNoNode) continue;
        if (state[callee].index < 0) {
          open(callee);
        } else if (state[callee].on_stack) {
          TState& st = state[frame.node];
          st.low = std::min(st.low, state[callee].index);
        }
        continue;
      }
      const std::uint32_t done = frame.node;
      frames.pop_back();
      const TState done_state = state[done];
      if (!frames.empty()) {
        TState& parent = state[frames.back().node];
        parent.low = std::min(parent.low, done_state.low);
      }
      if (done_state.low != done_state.index) continue;
      // done is the root of a component: pop it whole.
      std::size_t from = stack.size();
      do {
        --from;
        state[stack[from]].on_stack = false;
      } while (stack[from] != done);
      const model::TAbsSubprog* routine = nodes[done];
      const model::TSubprogList* own = routine->GetCallees();
      const bool self_call =
          own && followed(done, routine) != kNoNode && std::find(own->begin(), own->end(), routine) != own->end();
      if (stack.size() - from > 1 || self_call)
        for (std::size_t i = from; i < stack.size(); ++i) recursive_routines_.insert(nodes[stack[i]]);
      stack.resize(from);
    }
  };
  for (L index : kRoutineLists)
    for (const model::TAbsElement* e : lists->Get(index))
      if (IsParsedRoutine(e))
        if (const std::uint32_t n = node_of(model::AsSubprog(e)); state[n].index < 0) visit_from(n);
}

void TWarningReport::CollectRecursive(const model::TIdList& list, int section) {
  for (const model::TAbsElement* e : list) {
    if (!IsParsedRoutine(e) || !recursive_routines_.count(model::AsSubprog(e))) continue;
    if (!DeclIsSuppressed(e, warning_rules::kKind, section)) AddElementItem(e);
  }
}

}  // namespace reports
