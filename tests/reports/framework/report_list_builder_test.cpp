/*
 * Checks the list of reports and sections that TReportListBuilder makes from the project options
 * and the stored hit counts. The same list goes either into a tree, whose nodes Describe turns
 * into strings, or into the contents entries of a help project, read back as HTML lines. The
 * options and counts must be set before Build, since it reads them as it runs; the tests change
 * one option and build again to see its effect. The Status report is listed even where no test
 * switches it on. The last test builds the list from the options of a multi-project run instead.
 */
#include "reports/framework/report_list_builder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "options/project_options.h"
#include "options/app_options.h"
#include "options/multi_project_options.h"
#include "options/report_kinds.h"
#include "reports/framework/chm_producer.h"

namespace reports::framework {
namespace {

using options::AllSectionsUpTo;
using options::SectionCountOfKind;

// Stands in for the reports' own section titles. The quotes of the first title test how it is put
// into an HTML attribute, the next two contain the word that SubprogramDisplay replaces, and the
// rest name their numbers, so that texts and anchors can be foretold.
std::string Title(int kind, int section) {
  if (kind == 8 && section == 1) return R"(Type names that do not start with "T")";
  if (kind == 14 && section == 2) return "Complexity per module/subprogram";
  if (kind == 14 && section == 3) return "Subprograms with many parameters";
  return "Section " + std::to_string(section) + " of " + std::to_string(kind);
}

// A project with no report on, plain masks and sections in the tree.
struct Fixture {
  options::TAppOptions app;
  options::TProjectOptionsHandler project;
  Fixture() {
    auto& o = project.Options();
    o.ReportOn.fill(false);
    o.ReportHeaderMask = "%H [%1/%2]";
    o.SectionHeaderMask = "%C %H [%1/%2]";
    o.ReportHeaderMaskNoHits = "%H";
    o.SectionHeaderMaskNoHits = "%C %H";
    o.SectionsInTree = true;
    o.HideZeroItems = true;
  }
  // The order of the calls matters: the second moves the first value into the place of the old
  // count. Hits(4, 1, 4, 7) leaves 7 as the count and 4 as the one before, shown as [7/4].
  void Hits(int kind, int section, int old_hits, int hits) {
    project.SetReportHits(kind, section, old_hits);
    project.SetReportHits(kind, section, hits);
  }
  // Makes a new tree from the options as they are now, so a test can change an option and call it
  // again without nodes left over from before.
  TReportTreeData Tree() {
    TReportTreeData tree;
    TReportListBuilder(app, nullptr, &tree, nullptr, &project, Title).Build(&tree);
    return tree;
  }
};

// "level|text|kind/section/marker|image" per node.
std::vector<std::string> Describe(const TReportTreeData& tree) {
  std::vector<std::string> out;
  for (const auto& n : tree.Nodes)
    out.push_back(std::to_string(n.Level) + "|" + n.Text + "|" + std::to_string(NodeKind(n.Data)) +
                  "/" + std::to_string(NodeSection(n.Data)) + "/" +
                  std::to_string(NodeMarker(n.Data)) + "|" + std::to_string(n.ImageIndex));
  return out;
}

// The marker is 1 for more hits than before, 2 for fewer and 0 for equal. A count of -2 on either
// side gives 0, as there is nothing to compare, but -1 is compared as a number: 0 against -1 gives
// 1.
TEST(ReportsFrameworkReportList, DeltaMarkers) {
  struct Case {
    int hits, old_hits, marker;
  };
  const Case kCases[] = {{7, 4, 1}, {4, 7, 2}, {5, 5, 0}, {-2, 3, 0}, {3, -2, 0}, {0, -1, 1}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::to_string(c.hits) + " vs " + std::to_string(c.old_hits));
    EXPECT_EQ(c.marker, DeltaMarker(c.hits, c.old_hits));
  }
  // The marker is in the top byte, the section in the byte below it and the kind at the bottom.
  EXPECT_EQ(0x01030004u, ReportNodeData(4, 3, 1));
}

TEST(ReportsFrameworkReportList, TreeNodesAsData) {
  Fixture f;
  auto& o = f.project.Options();
  o.ReportOn[4] = true;  // Warnings: sections 1, 2 and 3 of all
  o.SectionSets[4] = AllSectionsUpTo(3);
  f.Hits(4, 1, 4, 7);
  f.Hits(4, 2, 3, 0);  // hidden: zero hits
  f.Hits(4, 3, 7, 4);
  o.ReportOn[12] = true;  // Totals: one section without counts
  o.SectionSets[12] = 1;
  o.ReportOn[40] = true;  // Class Index: the plain "Class" group
  f.app.TreeExpandMode = 1;
  const TReportTreeData tree = f.Tree();
  // The totals of the report, its group and the root include the hidden section 2: 7 + 0 + 4 = 11
  // hits now and 4 + 3 + 7 = 14 before, hence marker 2. It also counts among the 3 selected
  // sections. Totals has no counts of its own, so its group shows [0/0], and the Class group shows
  // none at all.
  EXPECT_THAT(Describe(tree),
              ::testing::ElementsAre(
                  "0|Reports [11/14]|0/0/2|-1", "1|General [11/14]|0/0/2|28",
                  "2|Status|2/0/0|2",
                  "2|Warnings [11/14] (3 of " + std::to_string(SectionCountOfKind(4)) + " sections selected)|4/0/2|9",
                  "3|WARN1 Section 1 of 4 [7/4]|4/1/1|42", "3|WARN3 Section 3 of 4 [4/7]|4/3/2|42",
                  "1|Metrics [0/0]|0/0/0|24", "2|Totals|12/0/0|3", "3|TOTA1 Metrics|12/1/0|42",
                  "1|Class|0/0/0|30", "2|Class Index|40/0/0|30"));
  EXPECT_EQ(0, tree.UpdateDepth);
  EXPECT_EQ(1, tree.UpdatesEnded);
  EXPECT_EQ(1, tree.ExpandMode);
  EXPECT_EQ(0, tree.TopItem);
  ASSERT_NE(nullptr, tree.FindNode(4, 3));
  EXPECT_EQ(nullptr, tree.FindNode(4, 2));
}

// Three selected sections, three kinds of count: section 1 has zero hits and is hidden, section 2
// was never counted and shows as unknown, and section 3 has -1 and takes the mask for no hits.
// HideZeroItems hides only a true zero.
TEST(ReportsFrameworkReportList, SectionFilters) {
  Fixture f;
  auto& o = f.project.Options();
  o.ReportOn[9] = true;  // Inconsistent Case, three sections, all selected
  o.SectionSets[9] = AllSectionsUpTo(3);
  f.Hits(9, 1, 0, 0);
  f.project.SetReportHits(9, 3, -1);
  o.HideZeroItems = true;
  auto nodes = Describe(f.Tree());
  EXPECT_THAT(nodes, ::testing::Contains(::testing::StartsWith("2|Inconsistent Case [")));
  EXPECT_THAT(nodes, ::testing::Not(::testing::Contains(::testing::HasSubstr("sections selected"))));
  EXPECT_THAT(nodes, ::testing::Not(::testing::Contains(::testing::StartsWith("3|INCA1 "))));
  EXPECT_THAT(nodes, ::testing::Contains("3|INCA2 Section 2 of 9 [unknown/unknown]|9/2/0|42"));
  EXPECT_THAT(nodes, ::testing::Contains("3|INCA3 Section 3 of 9|9/3/0|42"));  // -1: no-hits mask

  o.HideZeroItems = false;
  EXPECT_THAT(Describe(f.Tree()), ::testing::Contains("3|INCA1 Section 1 of 9 [0/0]|9/1/0|42"));

  // The set is a bit mask with section 1 in the lowest bit, so 2 means section 2 and not two
  // sections.
  o.SectionSets[9] = 2;  // only section 2: the others have no node
  nodes = Describe(f.Tree());
  EXPECT_THAT(nodes, ::testing::Contains(::testing::HasSubstr("(1 of 3 sections selected)")));
  EXPECT_EQ(1, std::count_if(nodes.begin(), nodes.end(),
                             [](const std::string& n) { return n[0] == '3'; }));

  o.SectionsInTree = false;
  nodes = Describe(f.Tree());
  EXPECT_EQ(0, std::count_if(nodes.begin(), nodes.end(),
                             [](const std::string& n) { return n[0] == '3'; }));
}

// The word is replaced in section titles as well as report names, and keeps a capital at the start
// of a title. With the word cleared, the next build shows the original names again.
TEST(ReportsFrameworkReportList, SubprogramWord) {
  Fixture f;
  auto& o = f.project.Options();
  o.ReportOn[14] = true;
  o.SectionSets[14] = AllSectionsUpTo(24);
  o.ReportOn[21] = true;
  o.HideZeroItems = false;
  f.app.SubprogramDisplay = "routine";
  auto nodes = Describe(f.Tree());
  EXPECT_THAT(nodes, ::testing::Contains(::testing::StartsWith("3|COMP2 Complexity per module/routine [")));
  EXPECT_THAT(nodes, ::testing::Contains(::testing::StartsWith("3|COMP3 Routines with many parameters")));
  EXPECT_THAT(nodes, ::testing::Contains("2|Routine Index|21/0/0|5"));
  f.app.SubprogramDisplay.clear();
  nodes = Describe(f.Tree());
  EXPECT_THAT(nodes, ::testing::Contains("2|Subprogram Index|21/0/0|5"));
  EXPECT_THAT(nodes, ::testing::Contains(::testing::StartsWith("3|COMP3 Subprograms with many")));
}

TEST(ReportsFrameworkReportList, FixedRowsAndOrder) {
  Fixture f;
  auto& o = f.project.Options();
  for (int kind : {24, 28, 35, 31, 53}) o.ReportOn[kind] = true;
  o.SectionSets[28] = 2;  // Exception: section 2 only
  o.SectionSets[35] = AllSectionsUpTo(8);
  o.SectionSets[31] = 1;
  o.SectionSets[53] = 1;
  o.HideZeroItems = false;
  std::vector<std::string> reports;
  // Level 2 and below leaves out the root and the groups; section 0 marks the node of the report
  // itself. The range for keeps the temporary tree alive until the loop ends, because Nodes is a
  // member of it.
  for (const auto& n : f.Tree().Nodes)
    if (n.Level >= 2) reports.push_back(std::to_string(NodeKind(n.Data)) + "." + std::to_string(NodeSection(n.Data)));
  // Uses follows Exception; Most Called always has its one section; Clone
  // belongs to the Reference group.
  EXPECT_THAT(reports, ::testing::ElementsAre("2.0", "24.0", "24.1", "28.0", "28.2", "35.0", "35.1",
                                              "35.2", "35.3", "35.4", "35.5", "35.6", "35.7",
                                              "35.8", "31.0", "31.1", "53.0", "53.1"));
}

TEST(ReportsFrameworkReportList, ContentsSink) {
  Fixture f;
  auto& o = f.project.Options();
  o.ReportOn[8] = true;
  o.SectionSets[8] = 1;
  o.ReportOn[12] = true;
  o.SectionSets[12] = 1;
  o.ReportOn[45] = true;
  o.SectionSets[45] = 3;
  o.HideZeroItems = false;
  TChmProducer producer("Demo", "/tmp");
  TReportListBuilder(f.app, &producer, nullptr, nullptr, &f.project, Title).Build(nullptr);
  const auto& lines = producer.ContentsEntries();
  std::vector<std::string> links, names;
  int depth = 0, max_depth = 0;
  for (int i = 0; i < lines.GetCount(); ++i) {
    const std::string& l = lines.GetString(i);
    // Lists have to nest properly on the way, not just balance at the end, so the depth is checked
    // after each line and must not fall below zero.
    if (l == "<ul>") max_depth = std::max(max_depth, ++depth);
    if (l == "</ul>") --depth;
    EXPECT_GE(depth, 0);
    if (l.rfind("<param name=\"Local\"", 0) == 0) links.push_back(l);
    if (l.rfind("<param name=\"Name\"", 0) == 0) names.push_back(l);
  }
  EXPECT_EQ(0, depth);
  EXPECT_EQ(3, max_depth);
  // The double quotes of the title would end the attribute early, so they become single quotes
  // here; the anchor in the link drops them together with the blanks.
  EXPECT_THAT(names, ::testing::Contains(
                         "<param name=\"Name\" value=\"CONV1 Type names that do not start with 'T' "
                         "[unknown/unknown]\">"));
  // Convention Compliance and Totals both have one section selected, yet only the first gets an
  // anchor in its section link. The number selected is therefore not what decides.
  EXPECT_THAT(links, ::testing::ElementsAre(
                         "<param name=\"Local\" value=\"Status.htm\">",
                         "<param name=\"Local\" value=\"Convention Compliance.htm\">",
                         "<param name=\"Local\" value=\"Convention "
                         "Compliance.htm#TypenamesthatdonotstartwithT\">",
                         "<param name=\"Local\" value=\"Totals.htm\">",
                         // one section: the report writes no section anchor
                         "<param name=\"Local\" value=\"Totals.htm\">",
                         "<param name=\"Local\" value=\"Control Alignment.htm\">",
                         "<param name=\"Local\" value=\"Control Alignment.htm#Section1of45\">",
                         "<param name=\"Local\" value=\"Control Alignment.htm#Section2of45\">"));
  EXPECT_THAT(names, ::testing::Contains("<param name=\"Name\" value=\"Class\">").Times(0));
}

// With all reports in one file, the link of a report needs an anchor too, where separate files
// need only the file name.
TEST(ReportsFrameworkReportList, CombinedFileLinks) {
  Fixture f;
  f.project.Options().ReportOn[9] = true;
  f.project.Options().SectionSets[9] = 1;
  f.project.Options().HideZeroItems = false;
  TChmProducer producer("Demo", "/tmp");
  TReportListBuilder builder(f.app, &producer, nullptr, nullptr, &f.project, Title);
  builder.SetCombinedFile("Demo.htm");
  builder.Build(nullptr);
  std::vector<std::string> links;
  for (const auto& l : producer.ContentsEntries())
    if (l.rfind("<param name=\"Local\"", 0) == 0) links.push_back(l);
  EXPECT_THAT(links, ::testing::ElementsAre(
                         "<param name=\"Local\" value=\"Demo.htm#StatusReport\">",
                         "<param name=\"Local\" value=\"Demo.htm#InconsistentCaseReport\">",
                         "<param name=\"Local\" value=\"Demo.htm#Section1of9\">"));
}

TEST(ReportsFrameworkReportList, UpdateEndsWhenTheViewFails) {
  // A view whose third node cannot be added.
  struct TFailingView : TReportTreeData {
    TNodeId AddChild(TNodeId parent, std::string_view text, std::uint32_t data, int image) override {
      // Two nodes go in and the third throws, so Build fails in the middle of an update. The view
      // must still get its one end of update, or it would stay locked.
      if (Nodes.size() == 2) throw std::runtime_error("view full");
      return TReportTreeData::AddChild(parent, text, data, image);
    }
  } view;
  Fixture f;
  TReportListBuilder builder(f.app, nullptr, &view, nullptr, &f.project, Title);
  EXPECT_THROW(builder.Build(&view), std::runtime_error);
  EXPECT_EQ(0, view.UpdateDepth);
  EXPECT_EQ(1, view.UpdatesEnded);
}

TEST(ReportsFrameworkReportList, MultiProject) {
  options::TAppOptions app;
  options::TMultiProjectOptionsHandler multi;
  auto& o = multi.Options();
  o.ReportOn.fill(false);
  o.ReportOn[55] = true;
  o.ReportOn[57] = true;
  o.SectionSets[55] = 1;
  o.SectionSets[57] = 1;
  o.HideZeroItems = false;
  multi.SetReportHits(55, 1, 2);
  // The second call makes 2 the old count, which gives "5, was 2" and, at node 4 below, the marker
  // for more hits.
  multi.SetReportHits(55, 1, 5);
  TReportTreeData tree;
  TReportListBuilder(app, nullptr, &tree, &multi, nullptr, Title).Build(&tree);
  std::vector<std::string> shown;
  for (const auto& n : tree.Nodes) shown.push_back(std::to_string(n.Level) + "|" + n.Text);
  // The section title here is the report's own and not "Section 1 of 55", so the Title function is
  // not asked for it.
  EXPECT_THAT(shown, ::testing::ElementsAre(
                         // root and groups have no code, and no stray "-" of the mask's "%C-"
                         "0|Reports (5, was 2)", "1|General (5, was 2)",
                         "2|STAT-Status", ::testing::StartsWith("2|MOPT-Optimization"),
                         "3|MOPT1-Virtual methods (procedures/functions) that are not overridden "
                         "(5, was 2)",
                         ::testing::StartsWith("2|MUSE-Uses ("), ::testing::StartsWith("3|MUSE1-")));
  EXPECT_EQ(1, NodeMarker(tree.Nodes[4].Data));

  TChmProducer producer("Multi", "/tmp");
  TReportListBuilder(app, &producer, nullptr, &multi, nullptr, Title).Build(nullptr);
  int depth = 0;
  // Each opening tag adds one and each closing tag takes one away, so zero at the end means that
  // every list was closed.
  for (const auto& l : producer.ContentsEntries()) depth += (l == "<ul>") - (l == "</ul>");
  EXPECT_EQ(0, depth);
}

}  // namespace
}  // namespace reports::framework
