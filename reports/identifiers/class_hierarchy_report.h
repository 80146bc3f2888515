#pragma once

// The Class hierarchy report (kind 42): the inheritance trees of the class,
// object and record types of the reported modules as an indented list, two
// blanks per level. Nested types are left out.

#include "reports/identifiers/class_index_report.h"

namespace reports {

class TClassHierReport : public TClassIndexReport {
 public:
  using TClassIndexReport::TClassIndexReport;

  void WriteBody() override;

 private:
  // One tree from root (nullptr: the trees of the types without ancestor).
  void WriteClassHierList(const model::TPascalType* root);
  void WriteTypeLine(const model::TPascalType* type, int depth, bool new_tree);

  bool any_written_ = false;
};

}  // namespace reports
