#pragma once

// Turns the report selection and section hit counts of a project or
// multi-project into the report outline: the root "Reports", the report
// groups, one node per selected report and, optionally, one per selected
// section. The same walk fills either a tree view (the graphical program's
// report tree, or TReportTreeData, which keeps the nodes as plain data) or the
// contents of the compiled help (IChmProducer).
//
// Node data: bits 0-7 the report kind, bits 16-23 the section, bits 24-31 the
// delta marker (TDeltaMarker).
//
// The builder holds the options, the sink and the view without owning them;
// it reads the options only, so it needs no lock.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "options/report_kinds.h"

namespace options {
class TProjectOptionsHandler;
class TMultiProjectOptionsHandler;
struct TAppOptions;
}  // namespace options

namespace reports::framework {

class IChmProducer;
class TReportClassTable;

// The tree view the builder fills. Node handles are the view's own numbers;
// kNoNode stands for "top level" as a parent and for "no node" as a result.
class IReportTreeView {
 public:
  using TNodeId = int;
  static constexpr TNodeId kNoNode = -1;

  virtual ~IReportTreeView() = default;
  virtual void Clear() = 0;
  virtual void BeginUpdate() = 0;
  virtual void EndUpdate() = 0;
  virtual TNodeId AddChild(TNodeId parent, std::string_view text, std::uint32_t data,
                           int image_index) = 0;
  virtual void SetImageIndex(TNodeId node, int image_index) = 0;
  // An options::TTreeExpandMode code.
  virtual void Expand(int tree_expand_mode) = 0;
  virtual void MakeFirstNodeTop() = 0;
};

struct TReportTreeNode {
  std::string Text;
  std::uint32_t Data = 0;
  int ImageIndex = -1;
  int SelectedIndex = -1;
  IReportTreeView::TNodeId Parent = IReportTreeView::kNoNode;
  int Level = 0;  // 0 root, 1 group, 2 report, 3 section
};

// The report tree as data: nodes in the order added (a preorder walk).
class TReportTreeData : public IReportTreeView {
 public:
  void Clear() override { Nodes.clear(); }
  void BeginUpdate() override { ++UpdateDepth; }
  void EndUpdate() override { --UpdateDepth; ++UpdatesEnded; }
  TNodeId AddChild(TNodeId parent, std::string_view text, std::uint32_t data,
                   int image_index) override;
  void SetImageIndex(TNodeId node, int image_index) override;
  void Expand(int tree_expand_mode) override { ExpandMode = tree_expand_mode; }
  void MakeFirstNodeTop() override { TopItem = Nodes.empty() ? kNoNode : 0; }

  // The node of a report kind and section (0 for the report node itself).
  const TReportTreeNode* FindNode(int kind, int section) const;

  std::vector<TReportTreeNode> Nodes;
  int UpdateDepth = 0;
  int UpdatesEnded = 0;
  int ExpandMode = -1;
  TNodeId TopItem = kNoNode;
};

// Data word of a node.
constexpr std::uint32_t ReportNodeData(int kind, int section, int marker) {
  return (static_cast<std::uint32_t>(marker & 0xFF) << 24) |
         (static_cast<std::uint32_t>(section & 0xFF) << 16) | static_cast<std::uint32_t>(kind & 0xFF);
}
constexpr int NodeKind(std::uint32_t data) { return static_cast<int>(data & 0xFF); }
constexpr int NodeSection(std::uint32_t data) { return static_cast<int>((data >> 16) & 0xFF); }
constexpr int NodeMarker(std::uint32_t data) { return static_cast<int>(data >> 24); }

// How a count changed against the previous run; the number is stored in the
// node data and picks the node's colour.
enum class TDeltaMarker : std::uint8_t { kSame = 0, kMore = 1, kFewer = 2 };
constexpr int Code(TDeltaMarker m) { return static_cast<int>(m); }

// The TDeltaMarker code of two counts; kSame also when either was never counted.
int DeltaMarker(int hits, int old_hits);

// Title of section `section` of report kind `kind`, as the report writes it.
using TSectionTitleFunc = std::function<std::string(int kind, int section)>;

// Section titles from the reports themselves (lookup-only objects of their
// classes); a kind without a registered class gives its section code.
TSectionTitleFunc SectionTitlesFromClassTable(const TReportClassTable& table);

class TReportListBuilder {
 public:
  using TNodeId = IReportTreeView::TNodeId;

  // Exactly one of the two option handlers is used, the project's first.
  // ContentsSink set: Build writes the help contents and no tree.
  TReportListBuilder(const options::TAppOptions& AppOptions, IChmProducer* ContentsSink,
                     IReportTreeView* TreeView,
                     const options::TMultiProjectOptionsHandler* MultiProjectOptions,
                     const options::TProjectOptionsHandler* ProjectOptions,
                     TSectionTitleFunc SectionTitle);

  // All reports in one file: contents links point into that file (the report
  // title anchors and the section anchors it holds) instead of per-report files.
  void SetCombinedFile(std::string file_name) { combined_file_ = std::move(file_name); }

  TNodeId AddRootNode();
  TNodeId AddGroupNode(int Group);
  TNodeId AddReportNode(TNodeId Parent, std::string_view Name, int SectionCount, int ImageIndex,
                        options::TSectionSet Sections, int Kind);
  void AddSectionNode(TNodeId Parent, int Kind, int Section, int OldHits, int Hits,
                      options::TSectionSet Sections, std::string_view Title);
  // TreeView nullptr: contents-sink mode. The view's update is ended on every path.
  void Build(IReportTreeView* TreeView);

 private:
  bool TreeMode() const { return sink_ == nullptr && view_ != nullptr; }
  std::string Replace(std::string_view title) const;
  std::string ReportLink(int kind) const;
  std::string SectionLink(int kind, std::string_view anchor) const;
  bool KindOn(int kind) const;
  void AddSections(TNodeId parent, int kind, int count, options::TSectionSet sections);
  void BuildGroups();
  void BuildMulti();
  void BuildNodes();

  const options::TAppOptions& app_;
  const options::TProjectOptionsHandler* project_;
  const options::TMultiProjectOptionsHandler* multi_;
  IReportTreeView* view_;
  TNodeId root_ = IReportTreeView::kNoNode;
  TNodeId group_general_ = IReportTreeView::kNoNode;
  IChmProducer* sink_;
  bool hide_zero_items_ = false;
  std::string report_mask_, report_mask_no_hits_, section_mask_, section_mask_no_hits_;
  // The report mask for the root and group nodes, which have no code: "%C"
  // goes with the separator behind it, so "%C-%H" reads "Reports", not "-Reports".
  std::string heading_mask_;
  bool sections_in_tree_ = false;
  TSectionTitleFunc section_title_;
  std::string combined_file_;
};

}  // namespace reports::framework
