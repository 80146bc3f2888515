#pragma once

// The Help report (kind 37, HELP): the help contexts the form files assign,
// and their comparison with the project's help-context include file
// (docs/reports/help.md): the topics no form uses and the contexts forms use
// that the file does not define.

#include <string>
#include <string_view>
#include <vector>

#include "options/section_table.h"
#include "reports/forms/control_report_base.h"

namespace reports {

// One topic of a help-context include file.
struct THelpTopic {
  std::string Name;
  std::int64_t Context = 0;
};
// The topics of an include file's text: "#define NAME 42" (the C header
// help compilers write) or "NAME = 42;" (a Pascal constant).
std::vector<THelpTopic> ParseHelpTopics(std::string_view text);

class THelpReport : public TFormReportBase {
 public:
  static constexpr int kSectionCount = options::SectionCount(options::TReportKind::kHelp);

  THelpReport(const framework::TReportPropertyBag& bag, int kind) : TFormReportBase(bag, kind) {}
  explicit THelpReport(framework::TReportFormat format) : TFormReportBase(format) {}

  void WriteBody() override;
  // Without form files no section is written, so none is indexed.
  void FillSectionIndex(foundation::TAutoStringList& lines) override;
  std::string GetSectionTitle(int section) const override;

 private:
  void CollectHelpContexts();
  void WriteTopicSections();
  void WriteTopicSectionNotExamined(int section, int reason);

  std::vector<TFormLine> HelpLines;   // one per object with a help context, sorted
  std::vector<std::int64_t> HelpValues;  // the contexts of HelpLines, in form order
  std::vector<THelpTopic> HelpTopics;    // of the include file
};

}  // namespace reports
