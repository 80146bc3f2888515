/*
 * Builds and prints the tree of used modules below a given module. Uses clauses give source module
 * indexes, which are turned into module elements through a map of lower-cased names; an explicit
 * stack then flattens the tree into a pre-order list of nodes. The writer goes over that list
 * once, and from level and last-child marks alone derives the branch lines in HTML and the closing
 * of elements in XML.
 */
#include "reports/metrics/module_hierarchy.h"

#include <algorithm>
#include <cstdint>
#include <unordered_set>

#include "foundation/string_utils.h"
#include "model/identifier_lists.h"
#include "model/module.h"
#include "reports/framework/html_writer.h"
#include "reports/framework/xml_writer.h"
#include "source/source_module.h"
#include "source/source_module_list.h"

namespace reports {

using framework::TReportFormat;

namespace {

constexpr std::string_view kCrLf = "\r\n";

}  // namespace

TModuleHierarchy::TModuleHierarchy(const source::TSourceModuleList* modules, const model::TIdentifierLists* lists)
    : modules_(modules) {
  if (!lists || !lists->IsCreated()) return;
  // Of modules whose names differ only in letter case the first in the list is kept, as
  // try_emplace leaves an existing entry alone.
  for (const model::TAbsElement* e : lists->Modules())
    if (e && e->IsBaseElement() && model::AsBase(e)->IsModule())
      by_name_.try_emplace(foundation::LowerCase(e->GetName()), static_cast<const model::TModule*>(e));
}

std::vector<int> TModuleHierarchy::CalledIndexes(const model::TModule* module) const {
  std::vector<int> called;
  const source::TSourceModule* source = module && modules_ ? modules_->GetModule(module->GetModuleIndex()) : nullptr;
  if (!source) return called;
  auto add = [&](const source::TUsesClause& units, const std::vector<int>& status) {
    for (int i = 0; i < units.GetCount(); ++i) {
      const std::size_t at = static_cast<std::size_t>(i);
      // The status list runs parallel to the clause: with entries A, B, C and status 1, 0 only A
      // passes, because B is unreferenced and C has no status.
      if (at >= status.size() || status[at] == 0) continue;
      const int index = units.GetModule(i);
      const source::TSourceModule* used = modules_->GetModule(index);
      if (used && used->IsIncludedInReports()) called.push_back(index);
    }
  };
  add(source->IntfUses, source->IntfUsesStatus);
  add(source->ImplUses, source->ImplUsesStatus);
  return called;
}

std::vector<const model::TModule*> TModuleHierarchy::Callees(const model::TModule* module) const {
  std::vector<const model::TModule*> callees;
  for (int index : CalledIndexes(module)) {
    // modules_ is not null here, since CalledIndexes returns nothing without it. A reported source
    // module with no element of that name is left out.
    const auto found = by_name_.find(foundation::LowerCase(modules_->GetModule(index)->GetName()));
    if (found != by_name_.end()) callees.push_back(found->second);
  }
  return callees;
}

bool TModuleHierarchy::CallsAnyReportedModules(const model::TModule* module) const {
  // Only callees that get a node count: a "..." promises a subtree printed elsewhere.
  return !Callees(module).empty();
}

std::vector<THierarchyRec> TModuleHierarchy::LoadModHier(const model::TModule* root, int max_level,
                                                         int& max_depth) const {
  std::vector<THierarchyRec> nodes;
  std::unordered_set<const model::TModule*> expanded;
  // Popped in pre-order: children are pushed last first.
  std::vector<THierarchyRec> stack{{root, 0, false, true}};
  while (!stack.empty()) {
    THierarchyRec node = stack.back();
    stack.pop_back();
    if (node.Level > max_level) continue;
    max_depth = std::max(max_depth, node.Level + 1);
    // The insert fails for a module already met, so a cycle such as A, B, A ends at the second A,
    // which stays in the list as a leaf.
    node.Repeated = !expanded.insert(node.Module).second;
    nodes.push_back(node);
    if (node.Repeated) continue;
    const std::vector<const model::TModule*> callees = Callees(node.Module);
    // For callees X and Y, Y is pushed first and marked last, then X; X and its whole subtree are
    // popped before Y.
    for (std::size_t i = callees.size(); i-- > 0;)
      stack.push_back({callees[i], node.Level + 1, false, i + 1 == callees.size()});
  }
  return nodes;
}

std::string AddIndentLD(int level, const std::vector<bool>& continue_flags, TReportFormat format) {
  std::string text;
  for (int i = 1; i <= level; ++i) {
    // A set flag means the node at that level has further siblings. For level 2 with flags[1] true
    // and flags[2] false, HTML gets a vertical line and then a corner. Level 0 gets no
    // indentation, so flags[0] is never read.
    const bool more = static_cast<std::size_t>(i) < continue_flags.size() && continue_flags[static_cast<std::size_t>(i)];
    if (format == TReportFormat::kText)
      text += "  ";
    else if (i == level)
      text += more ? "&nbsp;&#9500;" : "&nbsp;&#9492;";
    else
      text += more ? "&nbsp;&#9474;" : "&nbsp;&nbsp;";
  }
  return text;
}

std::string TModuleHierarchy::WriteModCallsHier(const model::TModule* module, int max_level, TReportFormat format,
                                                framework::TXmlStreamWriter* xml) const {
  if (!module || module->GetModuleIndex() == -1) return "-";
  if (max_level == 0) max_level = std::numeric_limits<int>::max();
  int max_depth = 0;
  const std::vector<THierarchyRec> nodes = LoadModHier(module, max_level, max_depth);
  // max_depth is the deepest level plus one, so each node's level is a valid index.
  std::vector<bool> flags(static_cast<std::size_t>(max_depth) + 1, false);
  std::string text;
  bool callee_printed = false;
  if (!nodes.empty() && format == TReportFormat::kHtml) text += "<pre><font class=\"HierId\">\r\n";
  int previous = -1;
  for (const THierarchyRec& node : nodes) {
    // In pre-order the entries below this level still describe the node's own ancestors, which is
    // what the indentation reads.
    flags[static_cast<std::size_t>(node.Level)] = !node.IsLast;
    std::string line = AddIndentLD(node.Level, flags, format);
    const std::string name = node.Module->GetName();
    // A later appearance of the root, reached through a cycle, is also emphasized in HTML and does
    // not count as a printed callee.
    if (node.Module != module) {
      callee_printed = true;
      if (format == TReportFormat::kText) line += name;
      else if (format == TReportFormat::kHtml) line += framework::HtmlEscape(name);
    } else if (format == TReportFormat::kText) {
      line += name;
    } else if (format == TReportFormat::kHtml) {
      line += "</font><font class=\"HierIdEmp\">" + framework::HtmlEscape(name) + "</font><font class=\"HierId\">";
    }
    if (node.Repeated && CallsAnyReportedModules(node.Module)) line += "...";
    text += line;
    text += kCrLf;
    if (format == TReportFormat::kXml && xml) {
      // Closes the elements that do not contain this node: going from level 2 to level 1 closes
      // two, to a sibling one, to a child none.
      for (int n = node.Level <= previous ? previous - node.Level + 1 : 0; n > 0; --n) xml->CloseElement();
      previous = node.Level;
      xml->OpenElement("module");
      xml->SetIndentCount(xml->IndentCount() + 2);
      xml->WriteIndent();
      xml->WriteEscaped(name);
      xml->WriteLine("");
      xml->SetIndentCount(xml->IndentCount() - 2);
    }
  }
  if (format == TReportFormat::kXml && xml)
    for (int n = previous + 1; n > 0; --n) xml->CloseElement();
  if (format == TReportFormat::kHtml) text += "</font></pre>\r\n";
  // Replaces the whole text, with the HTML frame and the root's line; elements already written to
  // xml stay.
  if (!callee_printed) text = "-";
  return text;
}

}  // namespace reports
