// Code paths through a subprogram body for the expression analysis: the
// raw paths are the body and the branches of its if and case statements;
// selection keeps the paths that touch given elements. One handler per
// thread of the expression loop.
#pragma once

#include <vector>

#include "model/code_elements.h"
#include "model/code_structures.h"

namespace model {

class TCodePath {
 public:
  TCodePath(TCodeLocation start, TCodeLocation end) : start_(start), end_(end) {}
  TCodeLocation GetStartLocation() const { return start_; }
  TCodeLocation GetEndLocation() const { return end_; }
  bool ContainsLocation(TCodeLocation loc) const { return source::InLocationRange(loc, start_, end_); }

 private:
  TCodeLocation start_, end_;
};

class TCodePathsHandler {
 public:
  TAbsSubprog* GetSubprogram() const { return subprog_; }
  void SetSubprogram(TAbsSubprog* s) { subprog_ = s; }
  void ClearRawPaths() { raw_.clear(); }
  // The whole body, then each if/case structure of the body as its own path.
  void CollectRawPaths(const TCodeStructures& store, TCodeLocation body_start, TCodeLocation body_end);
  // Work paths := raw paths holding a reference of one of the elements.
  void SelectPathsByElements(const std::vector<const TAbsBaseElement*>& elements);
  // Adds to the work paths the paths enclosing a selected one.
  void ExpandPaths();
  const std::vector<TCodePath>& GetPaths() const { return work_; }
  // The body has a branch statement that is not nested in another structure.
  bool HasTopLevelBranch() const { return top_level_branch_; }
  void ClearWorkPaths() { work_.clear(); }

 private:
  TAbsSubprog* subprog_ = nullptr;
  std::vector<TCodePath> raw_, work_;
  bool top_level_branch_ = false;
};

}  // namespace model
