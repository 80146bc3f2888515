#include "reports/forms/control_alignment_report.h"

#include <cstdint>

#include "model/form_object.h"
#include "options/project_options.h"
#include "options/report_kinds.h"
#include "options/section_catalogue.h"
#include "reports/framework/project_handler.h"

namespace reports {

using model::TDfmObject;

namespace {

constexpr int kKind = options::Code(options::TReportKind::kControlAlignment);
// Edges this close (but not equal) are taken as meant to line up.
constexpr std::int64_t kMaxAlignSpace = 10;
// A control further than this from the previous one starts a new row or column.
constexpr std::int64_t kMaxGap = 60;

// The near-alignment rule on one axis: a and b are the compared edges, a_len
// and b_len the extents that must hold the other edge, gap the distance of
// the previous control, which must stay small when b lies before a.
bool NearlyAligned(std::int64_t a, std::int64_t a_len, std::int64_t b, std::int64_t b_len, std::int64_t gap) {
  if (a < b && b < a + a_len && b - a < kMaxAlignSpace) return true;
  if (b < a && a < b + b_len && a - b < kMaxAlignSpace) return gap < kMaxGap;
  return false;
}

}  // namespace

bool TControlAlignmentReport::CompareLeftEdges() const {
  const options::TProjectOptionsHandler* opts = ProjectOptions();
  return !opts || opts->Options().ControlALignmentReportLeft;
}

void TControlAlignmentReport::WriteBody() { WritePairReportBody(kKind, 0); }

std::string TControlAlignmentReport::GetSectionTitle(int section) const {
  return options::SectionTitle(kKind, section, {.control_alignment_left = CompareLeftEdges()});
}

std::string TControlAlignmentReport::GetPairSectionTitle(int pair_mode) const {
  return GetSectionTitle(pair_mode == 0 ? 1 : 2);
}

bool TControlAlignmentReport::IsDeviatingPair(const TDfmObject* s, const TDfmObject* e, int pair_mode) {
  const TDfmObject* p = PreviousControl;
  if (!p) return false;
  using I = std::int64_t;
  if (pair_mode == 0)
    return NearlyAligned(G(s).Top, G(s).Height, G(e).Top, G(e).Height, I{G(e).Left} - (I{G(p).Left} + G(p).Width));
  const I gap = I{G(e).Top} - (I{G(p).Top} + G(p).Height);
  if (CompareLeftEdges()) return NearlyAligned(G(s).Left, G(s).Width, G(e).Left, G(e).Width, gap);
  const I sr = I{G(s).Left} + G(s).Width, er = I{G(e).Left} + G(e).Width;
  if (sr < er && G(s).Left < er && er - sr < kMaxAlignSpace) return true;
  if (er < sr && G(e).Left < sr && sr - er < kMaxAlignSpace) return gap < kMaxGap;
  return false;
}

std::string TControlAlignmentReport::WriteControlPair(const TDfmObject* s, const TDfmObject* e, int pair_mode) {
  const bool left = CompareLeftEdges();
  const char* direction = pair_mode == 0 ? "Top" : left ? "Left" : "Right";
  auto edge = [&](const TDfmObject* o) -> std::int64_t {
    if (pair_mode == 0) return G(o).Top;
    return left ? std::int64_t{G(o).Left} : std::int64_t{G(o).Left} + G(o).Width;
  };
  if (Format_ == framework::TReportFormat::kXml) {
    Xml_->OpenElement("item");
    Xml_->WriteElement("name1", ObjectName(s));
    Xml_->WriteElement("name2", ObjectName(e));
    Xml_->WriteElement("direction", direction);
    Xml_->WriteElement("value1", std::to_string(edge(s)));
    Xml_->WriteElement("value2", std::to_string(edge(e)));
    Xml_->CloseElement();
    return {};
  }
  return "   " + ObjectName(e) + " (" + direction + " = " + std::to_string(edge(e)) + ") misaligned relative " +
         ObjectName(s) + " (" + direction + " = " + std::to_string(edge(s)) + ")";
}

}  // namespace reports
