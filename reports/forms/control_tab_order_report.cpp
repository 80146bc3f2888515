/*
 * Reports steps of the tab order that run against the reading direction. CheckControlPairs walks
 * GroupControls and marks each control whose step from its predecessor IsDeviatingPair rejects;
 * WriteControlPair then words such a step. Both rely on GetTabDirection, so the direction printed
 * is the one the pair was judged by.
 */
#include "reports/forms/control_tab_order_report.h"

#include <array>
#include <string_view>

#include "model/form_object.h"
#include "model/form_queries.h"
#include "options/report_kinds.h"
#include "options/section_catalogue.h"

namespace reports {

using model::TDfmObject;

namespace {

constexpr int kKind = options::Code(options::TReportKind::kControlTabOrder);
constexpr int kProbablyWrongMode = 2;

// Direction codes of a tab step.
constexpr int kNoDirection = 0, kUp = 1, kUpRight = 2, kRight = 3, kDownRight = 4, kDown = 5, kDownLeft = 6,
              kLeft = 7, kUpLeft = 8;
// Indexed by the direction codes above, so the order of both must match.
constexpr std::array<std::string_view, 9> kDirectionTexts = {
    "----", "upwards", "upwards and right", "right", "downwards and right",
    "downwards", "downwards and left", "left", "upwards and left"};

}  // namespace

// The null test comes first because the first control of a group has no predecessor.
bool TControlTabOrderReport::InTabChain(const TDfmObject* o) const {
  return o && forms_.IsVisualControlClass(o->ObjectClass) && G(o).HasGeometry() &&
         o->HasFlag(model::TElementFlag::kDfmTabStop);
}

void TControlTabOrderReport::WriteBody() { WritePairReportBody(kKind, kProbablyWrongMode); }

std::string TControlTabOrderReport::GetSectionTitle(int section) const {
  return options::SectionTitle(kKind, section, {});
}

std::string TControlTabOrderReport::GetPairSectionTitle(int pair_mode) const {
  return GetSectionTitle(pair_mode == kProbablyWrongMode ? 1 : 2);
}

int TControlTabOrderReport::GetTabDirection(const TDfmObject* a, const TDfmObject* b) const {
  if (!a || !b || G(a).TabOrder == -1 || G(b).TabOrder == -1) return kNoDirection;
  // Positions are compared exactly, with Top growing downwards. From Left 10, Top 40 to Left 120,
  // Top 42 is kDownRight, not kRight: two units of offset make the step diagonal. Identical
  // positions give kNoDirection.
  if (G(a).Left == G(b).Left) return G(b).Top < G(a).Top ? kUp : G(a).Top < G(b).Top ? kDown : kNoDirection;
  if (G(b).Left < G(a).Left) return G(a).Top == G(b).Top ? kLeft : G(a).Top < G(b).Top ? kDownLeft : kUpLeft;
  return G(a).Top == G(b).Top ? kRight : G(a).Top < G(b).Top ? kDownRight : kUpRight;
}

std::string TControlTabOrderReport::GetDirectionText(int code) {
  if (code < 0 || code >= static_cast<int>(kDirectionTexts.size())) return {};
  return std::string(kDirectionTexts[static_cast<std::size_t>(code)]);
}

void TControlTabOrderReport::CheckControlPairs(int pair_mode) {
  // Each control against the one before it in tab order.
  const TDfmObject* p = nullptr;
  // GroupControls must already be in tab order, and PairMarks needs a slot for each of its
  // entries. The predecessor advances even past a control outside the tab chain, so the controls
  // on either side of it are not compared with each other.
  for (std::size_t i = 0; i < GroupControls.size(); ++i) {
    const TDfmObject* c = GroupControls[i];
    if (IsDeviatingPair(p, c, pair_mode)) PairMarks[i] = p;
    p = c;
  }
}

bool TControlTabOrderReport::IsDeviatingPair(const TDfmObject* p, const TDfmObject* c, int pair_mode) {
  if (!InTabChain(p) || !InTabChain(c)) return false;
  const int d = GetTabDirection(p, c);
  // The two modes share no direction, so a step falls into one section at most. kRight, kDown and
  // kDownLeft match neither: the last is the usual move to the start of a next row.
  if (pair_mode == kProbablyWrongMode) return d == kUp || d == kLeft || d == kUpLeft;
  return d == kUpRight || d == kDownRight;
}

std::string TControlTabOrderReport::WriteControlPair(const TDfmObject* p, const TDfmObject* c, int /*pair_mode*/) {
  const std::string direction = GetDirectionText(GetTabDirection(p, c));
  if (Format_ == framework::TReportFormat::kXml) {
    Xml_->OpenElement("item");
    Xml_->WriteElement("name1", ObjectName(p));
    Xml_->WriteElement("taborder1", std::to_string(G(p).TabOrder));
    Xml_->WriteElement("direction", direction);
    Xml_->WriteElement("name2", ObjectName(c));
    Xml_->WriteElement("taborder2", std::to_string(G(c).TabOrder));
    Xml_->CloseElement();
    return {};
  }
  return "  " + ObjectName(p) + " (TabOrder=" + std::to_string(G(p).TabOrder) + ") tabs " + direction + " to " +
         ObjectName(c) + " (TabOrder=" + std::to_string(G(c).TabOrder) + ")";
}

}  // namespace reports
