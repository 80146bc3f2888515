#pragma once

// The report class table of the program: Contents, Status and, until their
// writers exist, the frames of every other kind.

#include "reports/framework/report_class_table.h"

namespace reports {

// Built on first use (before any report runs) and read-only afterwards.
const framework::TReportClassTable& StandardReportClasses();

}  // namespace reports
