#pragma once

// The Class summary report (kind 41): the type lines of the Class index,
// each followed by the numbers of inherited and new constructors,
// destructors, method procedures and method functions.

#include "reports/identifiers/class_index_report.h"

namespace reports {

class TClassSummaryReport : public TClassIndexReport {
 public:
  using TClassIndexReport::TClassIndexReport;

 protected:
  void WriteClassDetails(int level, const model::TPascalType* type) override;

 private:
  // One row; inherited < 0 is unknown ("-", counted as 0 in the total).
  void PutNumericItem(std::string_view label, std::string_view xml_name, int inherited, int added);
};

}  // namespace reports
