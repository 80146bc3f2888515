/*
 * Writes, for one type, a small table of its constructors, destructors, procedures and functions,
 * split into inherited, new and total. The member lists come from the base report, one per level
 * of the ancestor chain; they are tallied by kind, and each kind then becomes one row. Text, HTML
 * and XML share the tallies and differ only in how a row is put out.
 */
#include "reports/identifiers/class_summary_report.h"

#include <array>

#include "foundation/string_utils.h"
#include "model/code_elements.h"

namespace reports {

using framework::TReportFormat;

namespace {

// Text already at or over the width comes back uncut, so a large number pushes the rest of its row
// to the right.
std::string RightAligned(std::string text, std::size_t width) {
  if (text.size() < width) text.insert(0, width - text.size(), ' ');
  return text;
}

// The counted member kinds, by exact class.
enum class TCounted { kConstructor, kDestructor, kProcedure, kFunction, kNone };

// Members that pass none of the four tests, such as fields and properties, end as kNone, which the
// caller must drop because it has no slot in the tallies.
TCounted CountedKind(const model::TAbsBaseElement* m) {
  if (m->IsConstructor()) return TCounted::kConstructor;
  if (m->IsDestructor()) return TCounted::kDestructor;
  if (m->IsStrucProcedure()) return TCounted::kProcedure;
  if (m->IsStrucFunction()) return TCounted::kFunction;
  return TCounted::kNone;
}

}  // namespace

void TClassSummaryReport::WriteClassDetails(int, const model::TPascalType* type) {
  const std::vector<const model::TPascalType*> chain = AncestorChain(type);
  const auto levels = CollectMembers(chain);
  std::array<int, 4> inherited{}, added{};
  // Level 0 is the type itself, since the chain starts with it; all higher levels count as
  // inherited.
  for (std::size_t i = 0; i < levels.size(); ++i)
    for (const model::TAbsBaseElement* m : levels[i]) {
      const TCounted kind = CountedKind(m);
      if (kind == TCounted::kNone) continue;
      (i == 0 ? added : inherited)[static_cast<std::size_t>(kind)]++;
    }
  // With no ancestor in the chain, or just one that is neither in the project nor predefined, the
  // inherited counts are reported as unknown.
  const bool unknown = chain.size() == 1 ||
                       (chain.size() == 2 && !chain[1]->IsDeclaredInProject() && !chain[1]->IsPredefined());
  switch (Format_) {
    case TReportFormat::kText:
      Output_->Add("");
      PutText(std::string(20, ' ') + "Inherited    New  Total");
      PutText(std::string(20, ' ') + "---------    ---  -----");
      break;
    case TReportFormat::kHtml:
      Output_->Add(framework::HtmlTableRowColspan({}, {}, 4, 0, true));
      Output_->Add(framework::HtmlTableRow({"", "Inherited", "New", "Total"},
                                           {{}, ClassTableLegend, ClassTableLegend, ClassTableLegend}, {}, {}, {}, 0,
                                           false, true, true));
      break;
    case TReportFormat::kXml: break;
  }
  // Row order must match TCounted, whose values index the tallies. Labels are padded to 20
  // characters, the indent of the text heading.
  static constexpr std::array<std::pair<std::string_view, std::string_view>, 4> kRows = {{
      {"Constructors        ", "constructors"},
      {"Destructors         ", "destructors"},
      {"Procedures          ", "procedures"},
      {"Functions           ", "functions"},
  }};
  for (std::size_t k = 0; k < kRows.size(); ++k)
    PutNumericItem(kRows[k].first, kRows[k].second, unknown ? -1 : inherited[k], added[k]);
}

// A negative inherited count means unknown: it shows as "-" and adds nothing to the total, so -1
// and 3 give "-", 3 and 3.
void TClassSummaryReport::PutNumericItem(std::string_view label, std::string_view xml_name, int inherited,
                                         int added) {
  const std::string inherited_text = inherited < 0 ? "-" : std::to_string(inherited);
  const std::string total = std::to_string((inherited < 0 ? 0 : inherited) + added);
  const std::string name(xml_name);
  switch (Format_) {
    case TReportFormat::kText:
      // Widths 9, 3 and 5 with gaps of 4 and 2 keep the numbers right-aligned under the heading's
      // dashes.
      PutText(std::string(label) + RightAligned(inherited_text, 9) + "    " + RightAligned(std::to_string(added), 3) +
              "  " + RightAligned(total, 5));
      break;
    case TReportFormat::kHtml:
      Output_->Add(framework::HtmlTableRow(
          {foundation::Trim(label), inherited_text, std::to_string(added), total},
          {ClassLabel, ClassNumeric, ClassNumeric, ClassNumeric},
          {framework::THtmlAlign::haLeft, framework::THtmlAlign::haRight, framework::THtmlAlign::haRight,
           framework::THtmlAlign::haRight},
          {}, {}, 0, false, true, true));
      break;
    case TReportFormat::kXml:
      Xml_->WriteElement("inherited_" + name, inherited_text);
      Xml_->WriteElement("new_" + name, std::to_string(added));
      Xml_->WriteElement("total_" + name, total);
      break;
  }
}

}  // namespace reports
