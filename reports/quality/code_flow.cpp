#include "reports/quality/code_flow.h"

#include <algorithm>

#include "model/code_elements.h"
#include "model/code_structures.h"
#include "model/identifier_lists.h"

namespace reports {

using model::TStructure;
using model::TStructureKind;
using source::TCodeLocation;

namespace {

// How far back past a sibling the search for a holding structure goes.
constexpr int kBackwardSearchLimit = 64;

// Code after the statement runs only when this part of it ran: true for
// both parts of a try..finally. An if, a case branch or a loop body may be
// skipped, and an except part may catch a raise of its try part.
bool AlwaysRunsBeforeItsEnd(const TStructure& s) {
  if (s.GetKind() != TStructureKind::kTry) return false;
  const auto& t = static_cast<const model::TTryStructure&>(s);
  return t.FinallyLine >= 0 && t.ExceptLine < 0;
}

// -1 when the line is the one that divides the statement (both sides share it).
int SideOf(std::int32_t line, std::int32_t divider) {
  if (divider < 0 || line < divider) return 0;
  return line > divider ? 1 : -1;
}

// Two locations inside one statement lie in parts of which only one runs (the
// then and else part of an if), or of which the second may run without the
// first (a try part and its except or finally part).
bool Separates(const TStructure& s, TCodeLocation a, TCodeLocation b) {
  std::int32_t divider = -1;
  if (s.GetKind() == TStructureKind::kIf) {
    const auto& i = static_cast<const model::TIfStructure&>(s);
    if (i.ElseLocation.Module >= 0) divider = i.ElseLocation.Line;
  } else if (s.GetKind() == TStructureKind::kTry) {
    const auto& t = static_cast<const model::TTryStructure&>(s);
    divider = t.ExceptLine >= 0 ? t.ExceptLine : t.FinallyLine;
  } else {
    // Case branches are structures of their own; loop bodies run in order.
    return false;
  }
  const int side_a = SideOf(a.Line, divider), side_b = SideOf(b.Line, divider);
  return side_a < 0 || side_a != side_b;
}

}  // namespace

TCodeFlow::TCodeFlow(const model::TCodeStructures& structures) {
  auto add = [this](const TStructure* s) {
    if (!s || s->GetModuleIndex() < 0) return;
    const auto module = static_cast<std::size_t>(s->GetModuleIndex());
    if (by_module_.size() <= module) by_module_.resize(module + 1);
    by_module_[module].push_back(s);
  };
  for (const auto* s : structures.IfStructures) add(s);
  for (const auto* s : structures.ForStructures) add(s);
  for (const auto* s : structures.WhileStructures) add(s);
  for (const auto* s : structures.RepeatStructures) add(s);
  for (const auto* s : structures.TryStructures) add(s);
  for (const auto* c : structures.CaseStructures) {
    add(c);
    for (const auto* label : c->GetLabels()) add(label);
  }
  // Outer first on a shared line: a nested statement is recorded after its
  // parent, and an ancestor never starts after its descendant.
  auto depth = [](const TStructure* s) {
    int d = 0;
    for (const TStructure* p = s->GetParent(); p; p = p->GetParent()) ++d;
    return d;
  };
  for (auto& list : by_module_)
    std::stable_sort(list.begin(), list.end(), [&](const TStructure* a, const TStructure* b) {
      if (a->GetStartLine() != b->GetStartLine()) return a->GetStartLine() < b->GetStartLine();
      return depth(a) < depth(b);
    });
}

const TStructure* TCodeFlow::Innermost(TCodeLocation location, bool& found) const {
  found = true;
  if (location.Module < 0 || static_cast<std::size_t>(location.Module) >= by_module_.size()) return nullptr;
  const auto& list = by_module_[static_cast<std::size_t>(location.Module)];
  auto it = std::upper_bound(list.begin(), list.end(), location.Line,
                             [](std::int32_t line, const TStructure* s) { return line < s->GetStartLine(); });
  if (it == list.begin()) return nullptr;
  // Statements nest: the one holding the line is the latest-starting one or
  // an ancestor of it, unless a sibling starts on the line where it ends.
  const TStructure* latest = *(it - 1);
  for (const TStructure* s = latest; s; s = s->GetParent())
    if (s->ContainsLocation(location)) {
      if (s != latest && s->GetEndLine() == location.Line) found = false;
      return s;
    }
  int steps = 0;
  for (auto back = it - 1; back != list.begin() && steps < kBackwardSearchLimit; ++steps) {
    --back;
    if ((*back)->ContainsLocation(location)) {
      found = false;
      return *back;
    }
  }
  if (steps == kBackwardSearchLimit) found = false;
  return nullptr;
}

bool TCodeFlow::ChainRunsBefore(const TStructure* first, TCodeLocation earlier, TCodeLocation later) const {
  const TStructure* s = first;
  for (; s && !s->ContainsLocation(later); s = s->GetParent())
    if (s != first && !AlwaysRunsBeforeItsEnd(*s)) return false;
  return !s || !Separates(*s, earlier, later);
}

bool TCodeFlow::AlwaysRunsBefore(TCodeLocation earlier, TCodeLocation later) const {
  if (earlier.Module != later.Module || earlier.Line > later.Line) return false;
  bool found_earlier = true, found_later = true;
  const TStructure* inner = Innermost(earlier, found_earlier);
  Innermost(later, found_later);
  if (!found_earlier || !found_later) return false;
  // The innermost statement itself is one part of the chain to test: a
  // statement within an if may be skipped unless later lies within it too.
  if (inner && !inner->ContainsLocation(later) && !AlwaysRunsBeforeItsEnd(*inner)) return false;
  return ChainRunsBefore(inner, earlier, later);
}

bool TCodeFlow::InExclusiveParts(const TStructure& statement, TCodeLocation later) const {
  const TStructure* s = &statement;
  const TStructure* below = nullptr;  // the part of s that holds the statement
  for (; s && !s->ContainsLocation(later); s = s->GetParent()) below = s;
  if (!s) return false;
  // Two branches of a case are two label structures under it.
  if (s->GetKind() == TStructureKind::kCase && below && below->GetKind() == TStructureKind::kCaseLabel) return true;
  return s->GetKind() == TStructureKind::kIf && Separates(*s, statement.GetLocation(), later);
}

bool TCodeFlow::StatementRunsBefore(const TStructure& statement, TCodeLocation later) const {
  if (statement.GetModuleIndex() != later.Module || statement.GetEndLine() >= later.Line) return false;
  bool found = true;
  Innermost(later, found);
  return found && ChainRunsBefore(&statement, statement.GetLocation(), later);
}

}  // namespace reports

namespace reports {

std::unordered_set<const model::TAbsSubprog*> RoutinesWithLabels(const model::TIdentifierLists& lists) {
  std::unordered_set<const model::TAbsSubprog*> routines;
  for (const model::TAbsElement* e : lists.Labels())
    if (const model::TAbsBaseElement* b = model::AsBase(e); b && b->GetEnclosing())
      if (const model::TAbsSubprog* routine = model::AsSubprog(b->GetEnclosing())) routines.insert(routine);
  return routines;
}

}  // namespace reports
