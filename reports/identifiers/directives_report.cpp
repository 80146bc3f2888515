#include "reports/identifiers/directives_report.h"

#include <array>

#include "model/code_elements.h"
#include "model/identifier_lists.h"
#include "options/report_kinds.h"

namespace reports {

using framework::IdKinds;
using model::TElementDirective;
using model::TIdentKind;

namespace {

constexpr int kKind = options::Code(options::TReportKind::kDirectives);

struct TSectionRule {
  std::string_view title;
  TElementDirective directive;
};

constexpr std::array<TSectionRule, TDirectivesReport::kSectionCount> kSections = {{
    {"Identifiers marked with the \"deprecated\" directive", TElementDirective::kDeprecated},
    {"Identifiers marked with the \"experimental\" directive", TElementDirective::kExperimental},
    {"Identifiers marked with the \"library\" directive", TElementDirective::kLibrary},
    {"Identifiers marked with the \"platform\" directive", TElementDirective::kPlatform},
    {"Subprograms marked with the \"inline\" directive", TElementDirective::kInline},
}};

}  // namespace

std::string TDirectivesReport::GetSectionTitle(int section) const {
  if (section < 1 || section > kSectionCount) return {};
  return std::string(kSections[static_cast<std::size_t>(section - 1)].title);
}

void TDirectivesReport::WriteBody() {
  SectionWritten = false;
  using K = TIdentKind;
  const framework::TIdentifierKindSet every = IdKinds(
      {Code(K::kModule), Code(K::kFunction), Code(K::kProcedure), Code(K::kConstructor), Code(K::kDestructor),
       Code(K::kMethodFunction), Code(K::kMethodProcedure), model::kOperatorsSelection, Code(K::kConstant),
       Code(K::kLabel), Code(K::kParameter), Code(K::kType), Code(K::kVariable), Code(K::kClassField),
       Code(K::kRecordField), Code(K::kProperty)});
  const framework::TIdentifierKindSet subprograms =
      IdKinds({Code(K::kFunction), Code(K::kProcedure), Code(K::kConstructor), Code(K::kDestructor),
               Code(K::kMethodFunction), Code(K::kMethodProcedure), model::kOperatorsSelection});
  for (int section = 1; section <= kSectionCount; ++section) {
    const TSectionRule& rule = kSections[static_cast<std::size_t>(section - 1)];
    WriteSection(kKind, section, Code(framework::TNotExaminedReason::kCompilerTarget),
                 TargetExamines(kKind, section), rule.title,
                 ElementCollector(section == 5 ? subprograms : every, [this, section, rule](const model::TIdList& list) {
                   for (const model::TAbsElement* e : list)
                     if (e->HasDirective(rule.directive) && !e->IsPredefined() && !DeclIsSuppressed(e, kKind, section))
                       AddElementItem(e);
                 }));
  }
  WriteNoneWhenNothingWritten();
}

}  // namespace reports
