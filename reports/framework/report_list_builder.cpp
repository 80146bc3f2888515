/*
 * Builds the outline of a run's reports (root, groups, reports, sections) and sends it either to a
 * tree view or to the contents of a help project; the contents sink wins when both are given.
 * Build picks the target and BuildNodes walks the outline, handing over to BuildGroups for a
 * single project or BuildMulti for a multi-project. The constant row tables fix the order, the
 * options decide what is listed, and the hit counts supply numbers and change markers. Tree nodes
 * are nested by parent id, contents entries by paired calls that begin and end a level, so every
 * path must keep those pairs balanced.
 */
#include "reports/framework/report_list_builder.h"

#include <array>
#include <memory>

#include "foundation/string_utils.h"
#include "options/project_options.h"
#include "options/section_catalogue.h"
#include "options/app_options.h"
#include "options/multi_project_options.h"
#include "reports/framework/chm_producer.h"
#include "reports/framework/code_report.h"
#include "reports/framework/report_base.h"
#include "reports/framework/report_class_table.h"

namespace reports::framework {

namespace {

// How a report row lists its sections.
enum class TSectionRule : std::uint8_t {
  kCount,       // SectionCount and sections 1..n
  kNone,        // no sections
  kMostCalled,  // no count; section 1 against every bit but bit 63
  kException,   // no count; sections 1 and 2 against the kind's own set
};

// One report line of the outline. The image is used only in a tree view; contents entries carry
// none.
struct TReportRow {
  options::ReportGroup group;
  int kind;
  int image;
  TSectionRule rule;
};

using G = options::ReportGroup;

// The outline in order. Rows of kinds the tree's own table leaves open (13,
// 19, 21, 22, 25-27, 29, 30, 34, 40-44, 49, 50, 53) sit beside their
// neighbours; Clone counts in the Reference group, so it is listed there too.
constexpr std::array kRows{
    TReportRow{G::kGeneral, 3, 54, TSectionRule::kCount},
    TReportRow{G::kGeneral, 4, 9, TSectionRule::kCount},
    TReportRow{G::kGeneral, 5, 11, TSectionRule::kCount},
    TReportRow{G::kGeneral, 6, 40, TSectionRule::kCount},
    TReportRow{G::kGeneral, 7, 10, TSectionRule::kCount},
    TReportRow{G::kGeneral, 8, 31, TSectionRule::kCount},
    TReportRow{G::kGeneral, 9, 39, TSectionRule::kCount},
    TReportRow{G::kGeneral, 10, 37, TSectionRule::kNone},
    TReportRow{G::kGeneral, 11, 61, TSectionRule::kCount},
    TReportRow{G::kMetrics, 12, 3, TSectionRule::kCount},
    TReportRow{G::kMetrics, 13, 3, TSectionRule::kCount},
    TReportRow{G::kMetrics, 14, 25, TSectionRule::kCount},
    TReportRow{G::kMetrics, 15, 47, TSectionRule::kCount},
    TReportRow{G::kReference, 16, 4, TSectionRule::kCount},
    TReportRow{G::kReference, 17, 5, TSectionRule::kCount},
    TReportRow{G::kReference, 18, 6, TSectionRule::kCount},
    TReportRow{G::kReference, 19, 6, TSectionRule::kCount},
    TReportRow{G::kReference, 20, 7, TSectionRule::kCount},
    TReportRow{G::kReference, 21, 5, TSectionRule::kNone},
    TReportRow{G::kReference, 22, 4, TSectionRule::kNone},
    TReportRow{G::kReference, 23, 50, TSectionRule::kCount},
    TReportRow{G::kReference, 24, 35, TSectionRule::kMostCalled},
    TReportRow{G::kReference, 25, 53, TSectionRule::kNone},
    TReportRow{G::kReference, 26, 53, TSectionRule::kNone},
    TReportRow{G::kReference, 27, 53, TSectionRule::kNone},
    TReportRow{G::kReference, 28, 57, TSectionRule::kException},
    TReportRow{G::kReference, 35, 18, TSectionRule::kCount},
    TReportRow{G::kReference, 31, 41, TSectionRule::kCount},
    TReportRow{G::kReference, 32, 51, TSectionRule::kCount},
    TReportRow{G::kReference, 33, 52, TSectionRule::kCount},
    TReportRow{G::kReference, 34, 18, TSectionRule::kCount},
    TReportRow{G::kReference, 36, 53, TSectionRule::kNone},
    TReportRow{G::kReference, 37, 58, TSectionRule::kCount},
    TReportRow{G::kReference, 38, 59, TSectionRule::kCount},
    TReportRow{G::kReference, 39, 60, TSectionRule::kCount},
    TReportRow{G::kReference, 29, 5, TSectionRule::kNone},
    TReportRow{G::kReference, 30, 5, TSectionRule::kNone},
    TReportRow{G::kReference, 53, 6, TSectionRule::kCount},
    TReportRow{G::kClass, 40, 30, TSectionRule::kNone},
    TReportRow{G::kClass, 41, 30, TSectionRule::kNone},
    TReportRow{G::kClass, 42, 30, TSectionRule::kNone},
    TReportRow{G::kClass, 43, 30, TSectionRule::kNone},
    TReportRow{G::kControl, 44, 27, TSectionRule::kCount},
    TReportRow{G::kControl, 45, 20, TSectionRule::kCount},
    TReportRow{G::kControl, 46, 21, TSectionRule::kCount},
    TReportRow{G::kControl, 47, 22, TSectionRule::kCount},
    TReportRow{G::kControl, 48, 23, TSectionRule::kCount},
    TReportRow{G::kControl, 49, 27, TSectionRule::kCount},
    TReportRow{G::kControl, 50, 27, TSectionRule::kCount},
    TReportRow{G::kControl, 51, 36, TSectionRule::kNone},
    TReportRow{G::kControl, 52, 48, TSectionRule::kCount},
};

// BuildMulti hangs all of these under the General node and does not read their group field.
constexpr std::array kMultiRows{
    TReportRow{G::kGeneral, 54, 9, TSectionRule::kCount},
    TReportRow{G::kGeneral, 55, 11, TSectionRule::kCount},
    TReportRow{G::kGeneral, 56, 10, TSectionRule::kCount},
    TReportRow{G::kGeneral, 57, 18, TSectionRule::kCount},
};

// By ReportGroup.
constexpr int kGroupCount = Code(options::ReportGroup::kControl) + 1;
// The names here and the images below are indexed by group code, so a new group needs an entry in
// both, at the position of its code.
constexpr std::array<std::string_view, kGroupCount> kGroupNames{"General", "Metrics", "Reference", "Class",
                                                                "Control"};
constexpr std::array<int, kGroupCount> kGroupImages{28, 24, 29, 30, 27};
constexpr int kSectionImage = 42;
constexpr int kStatusImage = 2;

// Sections whose tree title is their own whatever titles the tree is given.
std::string FixedSectionTitle(int kind, int section) {
  using options::TReportKind;
  // An empty result means there is no fixed title, and AddSections then asks the title function it
  // was given.
  if (section != 1) return {};
  switch (static_cast<TReportKind>(kind)) {
    case TReportKind::kTotals:
    case TReportKind::kMostCalled:
    case TReportKind::kMultiOptimization: return options::SectionTitle(kind, section, {});
    default: return {};
  }
}

std::string ReplaceAll(std::string text, std::string_view from, std::string_view to) {
  return foundation::StringReplaceAll(text, from, to);
}

}  // namespace

// The id returned is the node's index in Nodes, so ids stay good as long as nodes are only
// appended. A parent must be kNoNode or an id returned earlier; it is not checked. Levels follow
// from the parent: root 0, group 1, report 2, section 3.
IReportTreeView::TNodeId TReportTreeData::AddChild(TNodeId parent, std::string_view text,
                                                   std::uint32_t data, int image_index) {
  TReportTreeNode node;
  node.Text = std::string(text);
  node.Data = data;
  node.ImageIndex = node.SelectedIndex = image_index;
  node.Parent = parent;
  node.Level = parent == kNoNode ? 0 : Nodes[static_cast<std::size_t>(parent)].Level + 1;
  Nodes.push_back(std::move(node));
  return static_cast<TNodeId>(Nodes.size() - 1);
}

// Unlike AddChild, this goes through at(), so an id outside the list throws std::out_of_range.
void TReportTreeData::SetImageIndex(TNodeId node, int image_index) {
  auto& n = Nodes.at(static_cast<std::size_t>(node));
  n.ImageIndex = n.SelectedIndex = image_index;
}

// Section 0 finds the report's own node, because AddReportNode stores 0 there. The pointer leads
// into a vector, so a later AddChild may leave it dangling.
const TReportTreeNode* TReportTreeData::FindNode(int kind, int section) const {
  // The root and the groups carry kind 0 and section 0 in their data; the level test keeps them
  // from matching.
  for (const auto& n : Nodes)
    if (n.Level >= 2 && NodeKind(n.Data) == kind && NodeSection(n.Data) == section) return &n;
  return nullptr;
}

int DeltaMarker(int hits, int old_hits) {
  using options::THitCounts;
  // Without a count on both sides there is nothing to compare, so the marker stays neutral: 5
  // against 3 gives kMore, 5 against kNever gives kSame.
  if (hits == THitCounts::kNever || old_hits == THitCounts::kNever) return Code(TDeltaMarker::kSame);
  return Code(hits > old_hits   ? TDeltaMarker::kMore
              : hits < old_hits ? TDeltaMarker::kFewer
                                : TDeltaMarker::kSame);
}

// The function returned keeps a reference to the table, which must outlive it. The cache of
// reports holds unique_ptr and cannot be copied, so it sits behind a shared_ptr and copies of the
// function share it. It is filled on demand without a lock, so copies must not be called from
// several threads at once.
TSectionTitleFunc SectionTitlesFromClassTable(const TReportClassTable& table) {
  // One lookup-only report per kind answers for all its sections.
  auto reports = std::make_shared<std::array<std::unique_ptr<TAbsCodeReport>,
                                             options::kReportKindCount + 1>>();
  return [&table, reports](int kind, int section) -> std::string {
    if (kind >= 1 && kind <= options::kReportKindCount) {
      auto& report = (*reports)[static_cast<std::size_t>(kind)];
      // A kind with no lookup function leaves its slot empty, so it is looked up again at each
      // call and ends at the section code below.
      if (!report) {
        const TReportClass* cls = table.ReportClassOfKind(kind);
        if (cls && cls->CreateForLookup) report = cls->CreateForLookup(TReportFormat::kHtml);
      }
      if (report) return report->GetSectionTitle(section);
    }
    return options::GetReportSectionCode(kind, section);
  };
}

// A project takes precedence: multi_ is set only when there is no project. At most one of the two
// is therefore non-null, and the methods below can test them in either order.
TReportListBuilder::TReportListBuilder(
    const options::TAppOptions& AppOptions, IChmProducer* ContentsSink, IReportTreeView* TreeView,
    const options::TMultiProjectOptionsHandler* MultiProjectOptions,
    const options::TProjectOptionsHandler* ProjectOptions, TSectionTitleFunc SectionTitle)
    : app_(AppOptions),
      project_(ProjectOptions),
      multi_(ProjectOptions ? nullptr : MultiProjectOptions),
      view_(TreeView),
      sink_(ContentsSink),
      section_title_(std::move(SectionTitle)) {
  // Generic because project and multi-project options are separate types that share these member
  // names.
  const auto copy = [this](const auto& o) {
    hide_zero_items_ = o.HideZeroItems;
    report_mask_ = o.ReportHeaderMask;
    report_mask_no_hits_ = o.ReportHeaderMaskNoHits;
    section_mask_ = o.SectionHeaderMask;
    section_mask_no_hits_ = o.SectionHeaderMaskNoHits;
    sections_in_tree_ = o.SectionsInTree;
  };
  if (project_)
    copy(project_->Options());
  else if (multi_)
    copy(multi_->Options());
  // The root and the groups have no report code, so their mask is the report mask without "%C" and
  // the separators after it. "%C - X" loses five characters and becomes "X". The search goes on
  // from the same position, because the erase has moved the following text there.
  heading_mask_ = report_mask_;
  for (std::size_t at = heading_mask_.find("%C"); at != std::string::npos; at = heading_mask_.find("%C", at)) {
    std::size_t end = at + 2;
    while (end < heading_mask_.size() && (heading_mask_[end] == '-' || heading_mask_[end] == ' ' ||
                                          heading_mask_[end] == ':'))
      ++end;
    heading_mask_.erase(at, end - at);
  }
}

// Puts the user's word for a subprogram into a title. With the word "method", "subprograms"
// becomes "methods" and "Subprogram" becomes "Method".
std::string TReportListBuilder::Replace(std::string_view title) const {
  const std::string& word = app_.SubprogramDisplay;
  std::string text(title);
  // An empty word leaves the title as it is; going on would cut the word out of titles and read
  // the first character of an empty string.
  if (word.empty()) return text;
  text = ReplaceAll(std::move(text), "subprogram", word);
  std::string capital = word;
  capital[0] = static_cast<char>(foundation::UpperCase(std::string(1, capital[0]))[0]);
  return ReplaceAll(std::move(text), "Subprogram", capital);
}

// With separate pages a report named "Warnings" is linked as "Warnings.htm"; in a combined file
// "App.htm" the link is "App.htm#WarningsReport". The anchor goes through Replace as well, so it
// follows the user's word for a subprogram.
std::string TReportListBuilder::ReportLink(int kind) const {
  const std::string name(options::ReportNameOfKind(kind));
  if (combined_file_.empty()) return name + ".htm";
  // Inside a combined file each report starts at its title anchor.
  return combined_file_ + "#" +
         foundation::StrRemoveChars(Replace(name + " Report"), " ");
}

// The anchor is used only for kinds with more than one section. Otherwise the link leads to the
// report's page or, in a combined file, to the report's title.
std::string TReportListBuilder::SectionLink(int kind, std::string_view anchor) const {
  const std::string page = combined_file_.empty()
                               ? std::string(options::ReportNameOfKind(kind)) + ".htm"
                               : combined_file_;
  // Reports of one section write no section anchors: link to the page.
  if (options::SectionCountOfKind(kind) <= 1) return combined_file_.empty() ? page : ReportLink(kind);
  return page + "#" + std::string(anchor);
}

// The kind is used as an index without a check, so callers pass kinds from the row tables. With
// neither kind of options, no report is on.
bool TReportListBuilder::KindOn(int kind) const {
  if (project_) return project_->Options().ReportOn[static_cast<std::size_t>(kind)];
  return multi_ && multi_->Options().ReportOn[static_cast<std::size_t>(kind)];
}

// Without options both counts are kNever, which also keeps the marker neutral. When writing
// contents there is no node to return, so kNoNode comes back and nesting rests on the level calls
// alone.
TReportListBuilder::TNodeId TReportListBuilder::AddRootNode() {
  constexpr int kNever = options::THitCounts::kNever;
  const int hits = project_ ? project_->GetTotalHits() : multi_ ? multi_->GetTotalHits() : kNever;
  const int old = project_ ? project_->GetOldTotalHits() : multi_ ? multi_->GetOldTotalHits() : kNever;
  const std::string text = FormatHeader("Reports", hits, "", heading_mask_, old, false, true);
  if (sink_) {
    sink_->AddContentsHeading(text);
    return IReportTreeView::kNoNode;
  }
  if (!view_) return IReportTreeView::kNoNode;
  return view_->AddChild(IReportTreeView::kNoNode, text, ReportNodeData(0, 0, DeltaMarker(hits, old)),
                         -1);
}

// Needs root_ to be set, since the tree node is hung under it. The node is made with image -1, and
// the caller sets the group's image afterwards.
TReportListBuilder::TNodeId TReportListBuilder::AddGroupNode(int Group) {
  std::string text;
  int marker = Code(TDeltaMarker::kSame);
  if (Group == Code(G::kClass)) {
    text = "Class";  // the class reports keep no counts
  } else {
    constexpr int kNever = options::THitCounts::kNever;
    // A multi-project has only the General group, so that group shows the same total as the root.
    const int hits = project_ ? project_->GetGroupHits(Group) : multi_ ? multi_->GetTotalHits() : kNever;
    const int old =
        project_ ? project_->GetOldGroupHits(Group) : multi_ ? multi_->GetOldTotalHits() : kNever;
    text = FormatHeader(kGroupNames[static_cast<std::size_t>(Group)], hits, "", heading_mask_, old,
                        false, true);
    marker = DeltaMarker(hits, old);
  }
  if (sink_) {
    sink_->AddContentsHeading(text);
    return IReportTreeView::kNoNode;
  }
  if (!view_) return IReportTreeView::kNoNode;
  return view_->AddChild(root_, text, ReportNodeData(0, 0, marker), -1);
}

// A SectionCount of 0 means that no note about selected sections is wanted. Callers pass it for
// reports without sections and for those whose sections follow a rule of their own.
TReportListBuilder::TNodeId TReportListBuilder::AddReportNode(TNodeId Parent, std::string_view Name,
                                                              int SectionCount, int ImageIndex,
                                                              options::TSectionSet Sections,
                                                              int Kind) {
  const std::string code = options::GetReportSectionCode(Kind, -1);
  std::string text;
  int marker = Code(TDeltaMarker::kSame);
  // Kinds that keep no hits use the mask for headers without counts and a neutral marker, so no
  // number is asked of the options for them.
  if (options::HitsUsed(Kind, -1)) {
    constexpr int kNever = options::THitCounts::kNever;
    const int hits = project_ ? project_->GetReportTotalHits(Kind)
                              : multi_ ? multi_->GetReportTotalHits(Kind) : kNever;
    const int old = project_ ? project_->GetOldReportTotalHits(Kind)
                             : multi_ ? multi_->GetOldReportTotalHits(Kind) : kNever;
    text = FormatHeader(Replace(Name), hits, code, report_mask_, old, false, true);
    marker = DeltaMarker(hits, old);
  } else {
    constexpr int kNotWritten = options::THitCounts::kNotWritten;
    text = FormatHeader(Replace(Name), kNotWritten, code, report_mask_no_hits_, kNotWritten, false, false);
  }
  // With 10 sections, of which 3 are selected, the text gains " (3 of 10 sections selected)". If a
  // stray bit above section 10 were counted too, the note would say 4. A full selection adds
  // nothing.
  if (SectionCount > 0) {
    // Bits above the report's sections are not sections: they must not hide the note.
    const options::TSectionSet own =
        SectionCount >= options::kMaxSections ? Sections : Sections & options::AllSectionsUpTo(SectionCount);
    const int selected = foundation::BitCount64(own);
    if (selected < SectionCount)
      text += " (" + std::to_string(selected) + " of " + std::to_string(SectionCount) +
              " sections selected)";
  }
  if (sink_) {
    sink_->AddContentsEntry(text, ReportLink(Kind));
    return IReportTreeView::kNoNode;
  }
  if (!view_) return IReportTreeView::kNoNode;
  return view_->AddChild(Parent, text, ReportNodeData(Kind, 0, marker), ImageIndex);
}

void TReportListBuilder::AddSectionNode(TNodeId Parent, int Kind, int Section, int OldHits,
                                        int Hits, options::TSectionSet Sections,
                                        std::string_view Title) {
  // Tests the current count only: a section that fell from 4 hits to 0 is hidden too when zero
  // items are hidden.
  if (Hits == 0 && hide_zero_items_) return;
  if (!options::SectionInSet(Sections, Section)) return;
  const std::string& mask = Hits == options::THitCounts::kNotWritten ? section_mask_no_hits_ : section_mask_;
  const std::string title = Replace(Title);
  std::string text = FormatHeader(title, Hits, options::GetReportSectionCode(Kind, Section), mask,
                                  OldHits, false, true);
  if (sink_) {
    // Only the visible text has its double quotes changed. The anchor below is made from the title
    // before this change, so the link does not depend on it.
    for (char& c : text)
      if (c == '"') c = '\'';
    sink_->AddContentsEntry(text, SectionLink(Kind, AnchorOfTitle(title)));
    return;
  }
  if (!view_) return;
  view_->AddChild(Parent, text, ReportNodeData(Kind, Section, DeltaMarker(Hits, OldHits)),
                  kSectionImage);
}

// Lists sections 1 to count; AddSectionNode drops the unselected ones. The contents level is
// opened and closed even when all of them are dropped, which keeps the nesting balanced.
void TReportListBuilder::AddSections(TNodeId parent, int kind, int count,
                                     options::TSectionSet sections) {
  if (sink_) sink_->BeginContentsLevel();
  for (int s = 1; s <= count; ++s) {
    int hits = options::THitCounts::kNotWritten, old = options::THitCounts::kNotWritten;
    // A multi-project is asked for the counts of every section, a project only where HitsUsed says
    // the section keeps them. Other sections keep kNotWritten, which selects the mask without
    // counts. If multi_ is null, project_ must be set, as it is when BuildGroups calls this.
    if (multi_) {
      hits = multi_->GetReportHits(kind, s);
      old = multi_->GetOldReportHits(kind, s);
    } else if (options::HitsUsed(kind, s)) {
      hits = project_->GetReportHits(kind, s);
      old = project_->GetOldReportHits(kind, s);
    }
    // The title comes from the first source that has one: the fixed title, then the title
    // function, then, if no function was given, the section code.
    std::string title = FixedSectionTitle(kind, s);
    if (title.empty())
      title = section_title_ ? section_title_(kind, s) : options::GetReportSectionCode(kind, s);
    // The old count goes before the new one here, the reverse of FormatHeader and DeltaMarker.
    // Both are plain ints, so the compiler would not notice a swap.
    AddSectionNode(parent, kind, s, old, hits, sections, title);
  }
  if (sink_) sink_->EndContentsLevel();
}

// Expects project_ to be set, the General node to be made and, for contents, its level to be open
// already. The first pass of the loop closes that level; each later pass closes the one it opened
// itself.
void TReportListBuilder::BuildGroups() {
  const auto& sets = project_->Options().SectionSets;
  for (int group = Code(G::kGeneral); group < kGroupCount; ++group) {
    TNodeId group_node = IReportTreeView::kNoNode;
    // The General group's node is made before the Status report's.
    if (group != Code(G::kGeneral)) {
      // A group with no report turned on is left out altogether. The continue comes before the
      // level is opened, so no level is left without its end.
      bool any = false;
      for (const auto& row : kRows) any = any || (Code(row.group) == group && KindOn(row.kind));
      if (!any) continue;
      group_node = AddGroupNode(group);
      if (view_ && !sink_) view_->SetImageIndex(group_node, kGroupImages[static_cast<std::size_t>(group)]);
      if (sink_) sink_->BeginContentsLevel();
    } else {
      group_node = group_general_;
    }
    // The table is scanned once per group, and the order of its rows is the order on screen.
    // Moving a row among others of its group moves the report in the outline.
    for (const auto& row : kRows) {
      if (Code(row.group) != group || !KindOn(row.kind)) continue;
      const std::string name = options::ReportNameOfKind(row.kind);
      const options::TSectionSet set = sets[static_cast<std::size_t>(row.kind)];
      switch (row.rule) {
        case TSectionRule::kCount: {
          const int count = options::SectionCountOfKind(row.kind);
          const TNodeId node = AddReportNode(group_node, name, count, row.image, set, row.kind);
          if (sections_in_tree_ && count > 0) AddSections(node, row.kind, count, set);
          break;
        }
        case TSectionRule::kNone:
          AddReportNode(group_node, name, 0, row.image, set, row.kind);
          break;
        // The count of 0 suppresses the note about selected sections. Section 1 is tested against
        // a constant set, not the kind's own, so the section choice in the options has no effect
        // on it.
        case TSectionRule::kMostCalled: {
          const TNodeId node = AddReportNode(group_node, name, 0, row.image, 0, row.kind);
          if (sections_in_tree_) AddSections(node, row.kind, 1, ~(options::TSectionSet{1} << 63));
          break;
        }
        // Also without a note, but here the kind's own set does decide which of the two sections
        // are listed.
        case TSectionRule::kException: {
          const TNodeId node = AddReportNode(group_node, name, 0, row.image, 0, row.kind);
          if (sections_in_tree_) AddSections(node, row.kind, 2, set);
          break;
        }
      }
    }
    if (sink_) sink_->EndContentsLevel();
  }
}

// The level closed at the end was opened by BuildNodes, so this must run after the General heading
// is written.
void TReportListBuilder::BuildMulti() {
  const auto& sets = multi_->Options().SectionSets;
  for (const auto& row : kMultiRows) {
    if (!KindOn(row.kind)) continue;
    const int count = options::SectionCountOfKind(row.kind);
    const options::TSectionSet set = sets[static_cast<std::size_t>(row.kind)];
    const TNodeId node = AddReportNode(group_general_, options::ReportNameOfKind(row.kind), count,
                                       row.image, set, row.kind);
    if (sections_in_tree_ && count > 0) AddSections(node, row.kind, count, set);
  }
  if (sink_) sink_->EndContentsLevel();  // group 0
}

// For contents the calls run: root heading, begin, General heading, begin, the Status entry, the
// other reports, end, end. The inner end belongs to BuildGroups, BuildMulti or the last branch
// here, whichever runs; a new branch would have to close it too.
void TReportListBuilder::BuildNodes() {
  root_ = AddRootNode();
  if (sink_) sink_->BeginContentsLevel();
  group_general_ = AddGroupNode(Code(G::kGeneral));
  if (TreeMode()) view_->SetImageIndex(group_general_, kGroupImages[Code(G::kGeneral)]);
  if (sink_) sink_->BeginContentsLevel();
  constexpr int kStatusKind = Code(options::TReportKind::kStatus);
  // Added without asking KindOn, so the Status report is listed even when every other report is
  // turned off.
  AddReportNode(group_general_, options::ReportNameOfKind(kStatusKind), 0, kStatusImage, 0, kStatusKind);
  if (project_)
    BuildGroups();
  else if (multi_)
    BuildMulti();
  else if (sink_)
    sink_->EndContentsLevel();  // group 0
  if (sink_) sink_->EndContentsLevel();  // the root
}

// Replaces the view given to the constructor. A contents sink turns the view off, so one call does
// not feed both targets.
void TReportListBuilder::Build(IReportTreeView* TreeView) {
  view_ = sink_ ? nullptr : TreeView;
  if (!TreeMode()) {
    BuildNodes();
    return;
  }
  view_->Clear();
  view_->BeginUpdate();
  // Ends the update in a destructor, so the view is released even if building the nodes throws. It
  // runs as the function returns, after Expand and MakeFirstNodeTop, which therefore still belong
  // to the same update.
  struct TEndUpdate {
    IReportTreeView* view;
    ~TEndUpdate() { view->EndUpdate(); }
  } end_update{view_};
  BuildNodes();
  view_->Expand(app_.TreeExpandMode);
  view_->MakeFirstNodeTop();
}

}  // namespace reports::framework
