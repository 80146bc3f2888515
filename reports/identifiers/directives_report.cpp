/*
 * Writes one section per hint directive, each listing the identifiers that carry it. The table
 * kRules ties a section number to a directive and says whether subprograms alone are looked at.
 * WriteBody walks the table and leaves counting and layout to the base class's WriteSection,
 * giving it a collector that picks the matching elements.
 */
#include "reports/identifiers/directives_report.h"


#include "model/code_elements.h"
#include "model/identifier_lists.h"
#include "options/report_kinds.h"
#include "options/section_catalogue.h"
#include "options/section_table.h"

namespace reports {

using framework::IdKinds;
using model::TElementDirective;
using model::TIdentKind;

namespace {

constexpr int kKind = options::Code(options::TReportKind::kDirectives);

// One section a directive, in section order.
struct TSectionRule {
  options::TSectionCode code;
  TElementDirective directive;
  // When set, the section collects from the narrower set of subprogram kinds, so variables, types
  // and the like are not looked at for it.
  bool subprograms_only = false;
};

constexpr TSectionRule kRules[] = {
    {.code = "DIRE1", .directive = TElementDirective::kDeprecated},
    {.code = "DIRE2", .directive = TElementDirective::kExperimental},
    {.code = "DIRE3", .directive = TElementDirective::kLibrary},
    {.code = "DIRE4", .directive = TElementDirective::kPlatform},
    {.code = "DIRE5", .directive = TElementDirective::kInline, .subprograms_only = true},
};
// Stops the build when a row is added, dropped or moved without the section table following, since
// the section number comes from the row.
static_assert(options::RowsInSectionOrder(kRules, options::TReportKind::kDirectives) &&
              std::size(kRules) == TDirectivesReport::kSectionCount);

}  // namespace

std::string TDirectivesReport::GetSectionTitle(int section) const {
  return options::SectionTitle(kKind, section, {});
}

void TDirectivesReport::WriteBody() {
  SectionWritten = false;
  using K = TIdentKind;
  // Both kind sets are the same for every section and so are built once, ahead of the loop.
  const framework::TIdentifierKindSet every = IdKinds(
      {Code(K::kModule), Code(K::kFunction), Code(K::kProcedure), Code(K::kConstructor), Code(K::kDestructor),
       Code(K::kMethodFunction), Code(K::kMethodProcedure), model::kOperatorsSelection, Code(K::kConstant),
       Code(K::kLabel), Code(K::kParameter), Code(K::kType), Code(K::kVariable), Code(K::kClassField),
       Code(K::kRecordField), Code(K::kProperty)});
  const framework::TIdentifierKindSet subprograms =
      IdKinds({Code(K::kFunction), Code(K::kProcedure), Code(K::kConstructor), Code(K::kDestructor),
               Code(K::kMethodFunction), Code(K::kMethodProcedure), model::kOperatorsSelection});
  for (const TSectionRule& rule : kRules) {
    const int section = rule.code.number;
    // The flag from TargetExamines goes along with the compiler target as the reason, so a section
    // the target does not examine can be told from one without hits.
    WriteSection(kKind, section, Code(framework::TNotExaminedReason::kCompilerTarget),
                 TargetExamines(kKind, section), GetSectionTitle(section),
                 ElementCollector(rule.subprograms_only ? subprograms : every, [this, section, rule](const model::TIdList& list) {
                   // Predefined elements and those suppressed for this very section are passed
                   // over, so an identifier hidden in one section can still appear in another. The
                   // rule is captured by value and does not depend on the loop variable.
                   for (const model::TAbsElement* e : list)
                     if (e->HasDirective(rule.directive) && !e->IsPredefined() && !DeclIsSuppressed(e, kKind, section))
                       AddElementItem(e);
                 }));
  }
  WriteNoneWhenNothingWritten();
}

}  // namespace reports
