#pragma once

// The module call hierarchy printer: the tree of the modules a module calls
// (names in a uses clause with at least one reference into them, reported
// modules only), the modules those call, and so on. Each module is expanded
// once, at its first place in pre-order; a later appearance is a leaf. The
// tree is built with an explicit stack, so no uses chain can overflow ours,
// and the expanded marks live in the printer, never on the model.

#include <string>
#include <unordered_map>
#include <vector>

#include "reports/framework/report_base.h"

namespace model {
class TModule;
struct TIdentifierLists;
}
namespace source {
class TSourceModuleList;
}

namespace reports {

// One printed line: a node of the tree.
struct THierarchyRec {
  const model::TModule* Module = nullptr;
  int Level = 0;          // the root has level 0
  bool Repeated = false;  // expanded earlier in the walk: its callees are not listed again
  bool IsLast = false;    // the last child of its parent (the root counts as last)
};

class TModuleHierarchy {
 public:
  // Both are the run's and outlive the printer; either may be null.
  TModuleHierarchy(const source::TSourceModuleList* modules, const model::TIdentifierLists* lists);

  // The hierarchy of module, nodes deeper than max_level left out (0: no
  // limit). Text and HTML: the tree, every line ending in CR LF, or "-"
  // when no callee was printed (also for a null module or one without a
  // module index). XML: "module" elements written to xml; the text is unused.
  std::string WriteModCallsHier(const model::TModule* module, int max_level, framework::TReportFormat format,
                                framework::TXmlStreamWriter* xml) const;

  // The nodes in depth-first pre-order.
  std::vector<THierarchyRec> LoadModHier(const model::TModule* root, int max_level, int& max_depth) const;
  // The module elements the module calls, in uses-clause order (interface first).
  std::vector<const model::TModule*> Callees(const model::TModule* module) const;
  // The module has a callee that gets a node of its own.
  bool CallsAnyReportedModules(const model::TModule* module) const;

 private:
  // The used entries' module indexes that are reported, in clause order.
  std::vector<int> CalledIndexes(const model::TModule* module) const;

  const source::TSourceModuleList* modules_;
  std::unordered_map<std::string, const model::TModule*> by_name_;  // folded name -> module element
};

// The indentation of a line at level: two blanks per level in text; in HTML
// a tee or corner for the node's own branch and vertical lines where a
// parent's siblings follow.
std::string AddIndentLD(int level, const std::vector<bool>& continue_flags, framework::TReportFormat format);

}  // namespace reports
