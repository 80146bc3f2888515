/*
 * Marks the sections of a kind, from 1 to its section count, as not examined; a kind that has no
 * sections gets a single such line instead.
 */
#include "reports/report_frames.h"

#include "options/project_options.h"
#include "options/report_kinds.h"

namespace reports {

std::string TFrameReport::GetSectionTitle(int section) const {
  return "Section " + std::to_string(section) + " (" + options::GetReportSectionCode(FrameKind(), section) +
         ")";
}

void TFrameReport::WriteBody() {
  const int count = options::SectionCountOfKind(Kind());
  if (count == 0) {
    WriteNotExamined(Code(framework::TNotExaminedReason::kNone));
    WriteLineBreak();
    return;
  }
  WriteSectionsNotBuilt(Kind(), 1, count);
}

}  // namespace reports
