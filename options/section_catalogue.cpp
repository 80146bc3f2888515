/*
 * Turns rows of the section table into display text. SectionTitle looks a row up and fills in what
 * depends on the context, and the two catalogue functions call it once InDialog has ruled out
 * kinds the dialog does not list. No state is kept: results are fresh strings.
 */
#include "options/section_catalogue.h"

#include "options/compiler_targets.h"
#include "options/report_kinds.h"
#include "options/section_table.h"

namespace options {

namespace {

constexpr int CataloguedKinds() {
  int kinds = 0;
  for (const TKindSections& k : kKindSections) kinds += k.in_dialog ? 1 : 0;
  return kinds;
}
// Changing an in_dialog flag moves the sum, so kCataloguedKindCount must change with it or the
// build stops here.
static_assert(CataloguedKinds() == kCataloguedKindCount);

bool InDialog(int kind) {
  for (const TKindSections& k : kKindSections)
    if (Code(k.kind) == kind) return k.in_dialog;
  return false;
}

}  // namespace

std::string SectionTitle(int kind, int section, const TSectionTitleContext& context) {
  const TSectionRow* row = FindSectionRow(kind, section);
  if (!row) return {};
  std::string title(row->title);
  if (const auto side = title.find("{side}"); side != std::string::npos)
    title.replace(side, 6, context.control_alignment_left ? "left" : "right");
  // A target equal to kDelphi6 gets the longer ending, since the test is strictly less than.
  if ((row->flags & kNamesTargetDirectives) && context.compiler_target)
    title += *context.compiler_target < kDelphi6 ? " ($IFDEF)" : " ($IF/$IFDEF/$ELSEIF)";
  return title;
}

std::vector<std::string> SectionCatalogue(int kind, bool control_alignment_left) {
  std::vector<std::string> entries;
  if (!InDialog(kind)) return entries;
  for (const TSectionRow& row : SectionsOfKind(kind))
    entries.push_back(SectionTitle(kind, row.number, {.control_alignment_left = control_alignment_left}) + " (" +
                      std::string(row.code) + ")");
  return entries;
}

std::optional<std::string> CatalogueSectionTitle(int kind, int section, bool control_alignment_left) {
  if (!InDialog(kind) || !FindSectionRow(kind, section)) return std::nullopt;
  return SectionTitle(kind, section, {.control_alignment_left = control_alignment_left});
}

}  // namespace options
