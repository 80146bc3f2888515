/*
 * Finds pairs of same-class controls that line up in a column or row but differ in width or
 * height. WriteBody starts the base class's pair report; the overrides here title its sections,
 * judge a pair and word the finding. The same pair_mode runs through them: 0 compares widths down
 * a column, any other value compares heights along a row.
 */
#include "reports/forms/control_size_report.h"

#include <cstdint>

#include "model/form_object.h"
#include "options/report_kinds.h"
#include "options/section_catalogue.h"

namespace reports {

using model::TDfmObject;

namespace {

constexpr int kKind = options::Code(options::TReportKind::kControlSize);
constexpr std::int64_t kMaxAlignSpace = 10;
constexpr std::int64_t kMaxGap = 60;

// Labels, static texts, check boxes and radio buttons size themselves to
// their captions: a different size there is no fault.
bool IsSizeChecked(const TDfmObject* o) {
  for (const char* name : {"TLabel", "TStaticText", "TCustomStaticText", "TCustomCheckBox", "TRadioButton"})
    if (ObjectIsOrInherits(o, name)) return false;
  return true;
}

// a/b the near edges, a_len/b_len the extents; gap (when there is a previous
// control) the distance from it. Equal edges count as one row or column.
bool InSameLine(std::int64_t a, std::int64_t a_len, std::int64_t b, std::int64_t b_len, const TDfmObject* previous,
                std::int64_t gap) {
  // With a = 10 and a_len = 50, b = 19 passes but b = 20 does not, as the offset must stay below
  // 10. The gap is tested only when b starts before a.
  if (a <= b && b < a + a_len && b - a < kMaxAlignSpace) return true;
  if (b <= a && a < b + b_len && a - b < kMaxAlignSpace) return !previous || gap < kMaxGap;
  return false;
}

}  // namespace

void TControlSizeReport::WriteBody() { WritePairReportBody(kKind, 0); }

std::string TControlSizeReport::GetSectionTitle(int section) const {
  return options::SectionTitle(kKind, section, {});
}

std::string TControlSizeReport::GetPairSectionTitle(int pair_mode) const {
  return GetSectionTitle(pair_mode == 0 ? 1 : 2);
}

bool TControlSizeReport::IsDeviatingPair(const TDfmObject* s, const TDfmObject* e, int pair_mode) {
  if (!TakesPart(s) || !TakesPart(e) || !IsSizeChecked(s) || !IsSizeChecked(e)) return false;
  if (s->ObjectClass != e->ObjectClass) return false;
  const TDfmObject* p = PreviousControl;
  using I = std::int64_t;
  // The near edges and extents run along the compared dimension, the gap across it. If p has Top
  // 40 and Height 21 and e has Top 100, the gap is 39, below the limit of 60; overlapping controls
  // give a negative gap, which also passes.
  if (pair_mode == 0)
    return G(s).Width != G(e).Width &&
           InSameLine(G(s).Left, G(s).Width, G(e).Left, G(e).Width, p, p ? I{G(e).Top} - (I{G(p).Top} + G(p).Height) : 0);
  return G(s).Height != G(e).Height &&
         InSameLine(G(s).Top, G(s).Height, G(e).Top, G(e).Height, p, p ? I{G(e).Left} - (I{G(p).Left} + G(p).Width) : 0);
}

std::string TControlSizeReport::WriteControlPair(const TDfmObject* s, const TDfmObject* e, int pair_mode) {
  const bool width = pair_mode == 0;
  const char* label = width ? "Width" : "Height";
  auto size = [&](const TDfmObject* o) { return std::to_string(width ? G(o).Width : G(o).Height); };
  // XML goes straight to Xml_, so the returned text is empty; e comes first in both formats.
  if (Format_ == framework::TReportFormat::kXml) {
    Xml_->OpenElement("item");
    Xml_->WriteElement("name1", ObjectName(e));
    Xml_->WriteElement(width ? "width1" : "height1", size(e));
    Xml_->WriteElement("name2", ObjectName(s));
    Xml_->WriteElement(width ? "width2" : "height2", size(s));
    Xml_->CloseElement();
    return {};
  }
  return "   " + ObjectName(e) + " (" + label + " = " + size(e) + ") different size relative " + ObjectName(s) +
         " (" + label + " = " + size(s) + ")";
}

}  // namespace reports
