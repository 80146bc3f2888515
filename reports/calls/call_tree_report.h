#pragma once

// The Call tree (kind 25) and Reverse call tree (kind 27) reports: who calls
// whom among the reported subprograms, as indented trees. A subtree written
// once is referred to by its tree number afterwards; with "All" every tree is
// complete in itself and only recursion is cut.
//
// The per-subprogram marks live in the report's own table, never on the
// model, so these reports may run beside each other. The walk keeps its own
// stack, so a call chain of any depth cannot overflow the C++ stack.

#include <cstdint>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "reports/framework/code_report.h"

namespace model {
class TAbsSubprog;
}

namespace reports {

// The line a tree shows for a subprogram: its implementation heading's, or
// its declaration's when it has none (abstract, interface and external
// routines).
int ShownLine(const model::TAbsSubprog& s);

class TCallTreeReport : public framework::TAbsCodeReport {
 public:
  // With "All", a tree that has written this many lines stops repeating
  // subtrees it has already written (they become references): a call graph
  // of many shared diamonds would otherwise grow without bound.
  static constexpr int kCompleteTreeLineLimit = 100000;

  TCallTreeReport(const framework::TReportPropertyBag& bag, int kind);
  explicit TCallTreeReport(framework::TReportFormat format);

  void WriteBody() override;
  void FillSectionIndex(foundation::TAutoStringList&) override {}
  std::string GetSectionTitle(int section) const override { return section == 1 ? title_ : std::string(); }
  int FindSourceLine(std::string_view line_text) const override;
  std::string FindIdentifierName(std::string_view line_text, int column) const override;

 protected:
  // The subprograms below s in its tree: its callees, or its reported callers.
  virtual std::vector<const model::TAbsSubprog*> Children(const model::TAbsSubprog* s) const;
  virtual bool Reverse() const { return false; }
  bool IsReportedSubprog(const model::TAbsSubprog* s) const;
  std::string SubprogLine(const model::TAbsSubprog* s) const;

  // Writes every tree of the section; the marks stay until ClearTreeState.
  void WriteTrees();
  void ClearTreeState();
  // The line of a called subprogram; the Exception report adds its summary.
  virtual void WriteCallLine(const model::TAbsSubprog* s);
  std::string Indentation() const;
  void AddLine(const std::string& text);
  int Depth() const { return depth_; }

  std::string title_ = "Call Tree";
  bool complete_ = false;
  int indent_ = 1;
  bool has_output_ = false;

 private:
  struct TMarks {
    std::uint32_t branch = 0;  // tree where first met; 0 = not yet
    bool written = false, done = false, marked = false;
  };
  void WriteTreeOf(const model::TAbsSubprog* root);
  void WriteCallTree(const model::TAbsSubprog* root, std::uint32_t branch);

  std::unordered_map<const model::TAbsSubprog*, TMarks> marks_;
  // Expanded in any tree of the report; "All" clears marks_ after each tree.
  std::unordered_set<const model::TAbsSubprog*> ever_written_;
  std::uint32_t current_branch_ = 1;  // 32 bits: tree numbers never wrap
  int depth_ = 0;
  int tree_lines_ = 0;
  bool written_ = false;  // the current tree wrote a line
};

class TReverseCallTreeReport : public TCallTreeReport {
 public:
  TReverseCallTreeReport(const framework::TReportPropertyBag& bag, int kind);
  explicit TReverseCallTreeReport(framework::TReportFormat format) : TCallTreeReport(format) {
    title_ = "Reverse Call Tree";
  }

 protected:
  std::vector<const model::TAbsSubprog*> Children(const model::TAbsSubprog* s) const override;
  bool Reverse() const override { return true; }
};

}  // namespace reports
