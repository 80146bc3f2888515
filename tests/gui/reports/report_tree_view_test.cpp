// The report tree: colours by hit-count change, greyed nodes, lookups and zoom.
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>

#include "gui/reports/report_tree_adapter.h"
#include "gui/reports/report_tree_view.h"
#include "options/app_options.h"

using gui::TCvxTreeView;
using gui::TTreeColours;

namespace {

// In the order the tests show: the text colour for change 1, for change 2 and for no change, then
// the background of the selected node.
const TTreeColours kColours{Qt::red, Qt::darkGreen, Qt::black, Qt::yellow};

// Builds a report or section node. The parent owns it, so the pointer is not to be deleted by the
// caller.
QTreeWidgetItem* Node(QTreeWidgetItem* parent, const char* text, int kind, int section, int delta) {
  auto* item = new QTreeWidgetItem(parent, QStringList(text));
  // Three numbers share one value: the kind in the low 16 bits, the section from bit 16, the
  // change from bit 24. Kind 4, section 5, change 2 gives 0x02050004. A section above 255 would
  // run into the change.
  item->setData(0, gui::kNodeDataRole,
                static_cast<uint>(kind | (section << 16) | (static_cast<unsigned>(delta) << 24)));
  return item;
}

// A group with Warnings (two sections) and Memory.
QTreeWidgetItem* Fill(TCvxTreeView& tree) {
  // The group gets no node data, so it stands for no report and serves as a heading.
  auto* group = new QTreeWidgetItem(&tree, QStringList("General"));
  auto* warnings = Node(group, "Warnings", 4, 0, 0);
  Node(warnings, "WARN1", 4, 1, 1);
  Node(warnings, "WARN5", 4, 5, 2);
  Node(group, "Memory", 6, 0, 0);
  return group;
}

// Sends the event straight to the widget, so the zoom is done when this returns and the tree need
// not be shown.
void Wheel(QWidget* target, int delta) {
  QWheelEvent event(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::ControlModifier,
                    Qt::NoScrollPhase, false);
  QApplication::sendEvent(target, &event);
}

}  // namespace

class ReportTreeViewTest : public QObject {
  Q_OBJECT
 private slots:
  // A label wider than the tree is shown whole: the tree scrolls sideways.
  void LongLabelsAreNotCut() {
    options::TAppOptions app;
    TCvxTreeView tree(nullptr, app, [] { return std::optional<TTreeColours>(); });
    QTreeWidgetItem* group = Fill(tree);
    const QString label = QString("Virtual methods (procedures/functions) that are not overridden ").repeated(3);
    auto* wide = Node(group, "", 55, 1, 0);
    wide->setText(0, label);
    tree.resize(160, 200);
    tree.show();
    // The long label sits inside a group, and a node in a closed group takes no part in the width
    // of the column.
    tree.expandAll();
    QVERIFY(QTest::qWaitForWindowExposed(&tree));
    // The view lays itself out after events are processed, so the scroll range is polled.
    QTRY_VERIFY(tree.horizontalScrollBar()->maximum() > 0);
    QVERIFY(tree.columnWidth(0) >= tree.fontMetrics().horizontalAdvance(label));
  }

  void NodesTakeTheColourOfTheirChange() {
    options::TAppOptions app;
    bool project_open = true;
    // The colours are fetched through this function whenever they are needed. Clearing
    // project_open below therefore takes effect without filling the tree again.
    TCvxTreeView tree(nullptr, app, [&project_open]() -> std::optional<TTreeColours> {
      if (!project_open) return std::nullopt;
      return kColours;
    });
    Fill(tree);
    QCOMPARE(tree.NodeColours(tree.FindNode(4, 1)).first, QColor(Qt::red));
    QCOMPARE(tree.NodeColours(tree.FindNode(4, 5)).first, QColor(Qt::darkGreen));
    QCOMPARE(tree.NodeColours(tree.FindNode(6, 0)).first, QColor(Qt::black));
    // The first colour is for the text, the second for the background. An invalid colour means the
    // default is kept.
    QVERIFY(!tree.NodeColours(tree.FindNode(6, 0)).second.isValid());
    tree.SelectNode(6, 0);
    QCOMPARE(tree.NodeColours(tree.FindNode(6, 0)).second, QColor(Qt::yellow));
    project_open = false;  // no project: the tree's own colours
    QVERIFY(!tree.NodeColours(tree.FindNode(4, 1)).first.isValid());
  }

  void DisabledNodesAreGreyedUntilEnabled() {
    options::TAppOptions app;
    TCvxTreeView tree(nullptr, app, [] { return std::optional<TTreeColours>(kColours); });
    Fill(tree);
    tree.DisableAllNodes();
    // The iterator walks the group, the reports and the sections alike.
    for (QTreeWidgetItemIterator it(&tree); *it; ++it) QVERIFY(!((*it)->flags() & Qt::ItemIsEnabled));
    QVERIFY(!tree.NodeColours(tree.FindNode(4, 1)).first.isValid());  // drawn the default, greyed way
    tree.EnableAllNodes();
    for (QTreeWidgetItemIterator it(&tree); *it; ++it) QVERIFY((*it)->flags() & Qt::ItemIsEnabled);
  }

  void FindNodeTellsReportsFromSections() {
    options::TAppOptions app;
    TCvxTreeView tree(nullptr, app, {});
    Fill(tree);
    QCOMPARE(tree.FindNode(4, 0)->text(0), QString("Warnings"));
    QCOMPARE(tree.FindNode(4, 5)->text(0), QString("WARN5"));
    // The kind exists but has no node for section 2, and that gives null; the lookup does not fall
    // back to the report node.
    QVERIFY(!tree.FindNode(4, 2));
    QVERIFY(!tree.FindNode(9, 0));
    tree.ShowReports();  // groups and reports open, sections shown
    QVERIFY(tree.topLevelItem(0)->isExpanded());
    QVERIFY(tree.FindNode(4, 0)->isExpanded());
    // Called after ShowReports so that there are open reports to close. On a newly filled tree the
    // last check would hold without any call.
    tree.ShowReportGroups();  // groups open, reports closed
    QVERIFY(tree.topLevelItem(0)->isExpanded());
    QVERIFY(!tree.FindNode(4, 0)->isExpanded());
  }

  void CtrlWheelZoomsWithinBoundsAndIsStored() {
    options::TAppOptions app;
    app.TreeFontSize = 63;
    TCvxTreeView tree(nullptr, app, {});
    Wheel(tree.viewport(), 120);
    Wheel(tree.viewport(), 120);
    // The first notch goes from 63 to 64, the upper bound, and the second changes nothing.
    QCOMPARE(app.TreeFontSize, 64);
    QCOMPARE(tree.font().pointSize(), 64);
    // Each step starts from the stored option, not from the font in use: the font is at 64 here,
    // yet the next notch gives 3, the lower bound.
    app.TreeFontSize = 4;
    Wheel(tree.viewport(), -120);
    Wheel(tree.viewport(), -120);
    QCOMPARE(app.TreeFontSize, 3);
  }
};

QTEST_MAIN(ReportTreeViewTest)
#include "report_tree_view_test.moc"
