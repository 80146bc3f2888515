// The window controls under the main window: the reopen menu, the page
// control with closable tabs, the splitter, the wait cursor and the font
// style conversion.
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QTabBar>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

#include <stdexcept>

#include "gui/shell/font_style.h"
#include "gui/shell/page_control.h"
#include "gui/shell/reopen_menu.h"
#include "gui/shell/splitter_pane.h"
#include "gui/shell/status_panes.h"
#include "gui/shell/wait_cursor.h"

namespace {

// Tests the window controls one at a time, without the main window or a settings file. Where
// clicks or layout matter, the control is shown and waited for first, and layout that settles
// later is polled with QTRY_COMPARE. The user's part is played by mouse events or, for the
// splitter's bar, by QSplitter's own move, and the outcome is read through getters and callbacks.
// The rest are plain conversions: captions, font styles, counter texts and target numbers.
struct ReopenFixture {
  QMenu menu;
  // Parent of the actions, which the menu only borrows. Declared after the menu, it is destroyed
  // first, and the dying actions take themselves out of a menu that still exists.
  QObject owner;
  // One fixed set, handed over at each call. The texts move through it while the actions stay in
  // place, so the top entry is actions[0] even after eleven additions.
  gui::TReopenActions actions{};
  ReopenFixture() {
    for (auto& a : actions) a = new QAction(&owner);
  }
  void Add(const QString& path) { gui::AddToReopenMenu(path, &menu, actions); }
  // The captions as shown, with number and shortcut mark; ReopenMenuPaths() gives the bare paths.
  QStringList Texts() const {
    QStringList t;
    for (const QAction* a : menu.actions()) t << a->text();
    return t;
  }
};

// A page with one control, as the report and editor pages have.
gui::TTabSheetDeluxe* AddPage(gui::TPageControlDeluxe& control, const QString& name, bool close_box = true) {
  // The sheet enters itself as a tab of the control given as parent: nothing here calls addTab(),
  // yet the tests find the page there.
  auto* page = new gui::TTabSheetDeluxe(&control, name);
  auto* label = new QLabel(name, page);
  // Lets ClosingPages tell which page's control was reported.
  label->setObjectName(name);
  page->SetHasCloseButton(close_box);
  // Set when the page is already in the control, so the tab's tooltip has to follow a later change
  // of the hint.
  page->SetHint("/reports/" + name + ".txt");
  return page;
}

}  // namespace

class WindowControlsTest : public QObject {
  Q_OBJECT
 private slots:
  void ReopenMenuKeepsTenEntries() {
    ReopenFixture f;
    for (int i = 1; i <= 11; ++i) f.Add(QString("/p/P%1.cvp").arg(i));
    const QStringList texts = f.Texts();
    QCOMPARE(texts.size(), 10);
    QCOMPARE(texts.first(), QString("&1 /p/P11.cvp"));
    // With P11 on top the ninth entry is P3. The tenth has 0 as its shortcut key, written behind a
    // plain 1.
    QCOMPARE(texts[8], QString("&9 /p/P3.cvp"));
    QCOMPARE(texts.last(), QString("1&0 /p/P2.cvp"));  // P1, the oldest, went
    QCOMPARE(f.menu.actions().first(), f.actions[0]);
  }

  void ReopenMenuMovesAnEntryUp_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("top entry again") << "/p/E.cvp"
                                     << QStringList{"/p/E.cvp", "/p/D.cvp", "/p/C.cvp", "/p/B.cvp", "/p/A.cvp"};
    // Paths are compared without regard to case: /P/a.CVP replaces /p/A.cvp, so the list stays at
    // five entries, and the new spelling is the one kept.
    QTest::newRow("entry 4 in other case") << "/P/a.CVP"
                                           << QStringList{"/P/a.CVP", "/p/E.cvp", "/p/D.cvp", "/p/C.cvp", "/p/B.cvp"};
    QTest::newRow("entry 2") << "/p/C.cvp"
                             << QStringList{"/p/C.cvp", "/p/E.cvp", "/p/D.cvp", "/p/B.cvp", "/p/A.cvp"};
  }
  void ReopenMenuMovesAnEntryUp() {
    QFETCH(QString, path);
    QFETCH(QStringList, expected);
    ReopenFixture f;
    // Added last, E is on top, and the menu starts as E, D, C, B, A. The row names count from 0,
    // so C is entry 2 and A is entry 4.
    for (const char* p : {"/p/A.cvp", "/p/B.cvp", "/p/C.cvp", "/p/D.cvp", "/p/E.cvp"}) f.Add(p);
    f.Add(path);
    QCOMPARE(gui::ReopenMenuPaths(&f.menu), expected);
  }

  void GetStrippedReopen_data() {
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("expected");
    QTest::newRow("first entry") << "&1 /p/A.cvp" << "/p/A.cvp";
    QTest::newRow("tenth entry") << "1&0 /p/A.cvp" << "/p/A.cvp";
    // Only the blanks at the two ends go. The one inside "A b" stays, so the caption cannot simply
    // be split at blanks.
    QTest::newRow("blanks trimmed") << "&2   /p/A b.cvp  " << "/p/A b.cvp";
  }
  void GetStrippedReopen() {
    QFETCH(QString, caption);
    QFETCH(QString, expected);
    QCOMPARE(gui::GetStrippedReopen(caption), expected);
  }

  void EnableChildNodesLeavesGrandchildren() {
    QTreeWidget tree;
    auto* node = new QTreeWidgetItem(&tree, {"report"});
    auto* child = new QTreeWidgetItem(node, {"section"});
    auto* grandchild = new QTreeWidgetItem(child, {"detail"});
    child->setDisabled(true);
    // Disabled in its own right. Had it been disabled only through its parent, Qt would enable it
    // again together with the child.
    grandchild->setDisabled(true);
    gui::EnableChildNodes(node);
    QVERIFY(child->flags() & Qt::ItemIsEnabled);
    QVERIFY(!(grandchild->flags() & Qt::ItemIsEnabled));
  }

  void ClosingPages_data() {
    QTest::addColumn<int>("pages");
    QTest::addColumn<int>("close");
    QTest::addColumn<QString>("expected_control");  // "" nullptr
    // The page to the right moves up when there is one: closing p1 leads to p2. Closing the last
    // one, p2, leads back to p1.
    QTest::newRow("last of three") << 3 << 2 << "p1";
    QTest::newRow("middle of three") << 3 << 1 << "p2";
    QTest::newRow("only page") << 1 << 0 << "";
  }
  void ClosingPages() {
    QFETCH(int, pages);
    QFETCH(int, close);
    QFETCH(QString, expected_control);
    // A mark that no widget has, to tell a reported nullptr from no report at all. It is never
    // followed: the check of calls comes before objectName() is read.
    QWidget* last_control = reinterpret_cast<QWidget*>(1);
    int calls = 0;
    gui::TPageControlDeluxe control(nullptr, [&](QWidget* w) { last_control = w, ++calls; }, nullptr);
    control.resize(400, 200);
    control.show();
    QVERIFY(QTest::qWaitForWindowExposed(&control));
    for (int i = 0; i < pages; ++i) AddPage(control, QString("p%1").arg(i));
    control.setCurrentIndex(close);
    // Forgets the reports made while the pages were added and selected, so that only those of the
    // closing count.
    calls = 0;
    // The page's close box, as the user clicks it.
    auto* box = qobject_cast<QToolButton*>(control.tabBar()->tabButton(close, QTabBar::RightSide));
    QVERIFY(box);
    QTest::mouseClick(box, Qt::LeftButton);
    QCOMPARE(control.count(), pages - 1);
    QVERIFY(calls >= 1);
    if (expected_control.isEmpty())
      QCOMPARE(last_control, nullptr);
    else
      QCOMPARE(last_control->objectName(), expected_control);
  }

  void PageWithoutCloseBoxHasNone() {
    // Both callbacks and the menu may be null; the control has to work without them.
    gui::TPageControlDeluxe control(nullptr, nullptr, nullptr);
    AddPage(control, "start", false);
    AddPage(control, "report", true);
    QVERIFY(!control.tabBar()->tabButton(0, QTabBar::RightSide));
    QVERIFY(control.tabBar()->tabButton(1, QTabBar::RightSide));
  }

  void RightClickActivatesAndOpensTheTabMenu_data() {
    QTest::addColumn<bool>("with_menu");
    QTest::newRow("page with a menu") << true;
    QTest::newRow("page without a menu only activates") << false;
  }
  void RightClickActivatesAndOpensTheTabMenu() {
    QFETCH(bool, with_menu);
    QMenu menu;
    menu.addAction("Close");
    // Handing the menu to the control is not enough. A page opens it only after SetPopupMenu(),
    // which the second row leaves out.
    gui::TPageControlDeluxe control(nullptr, nullptr, &menu);
    control.resize(400, 200);
    control.show();
    QVERIFY(QTest::qWaitForWindowExposed(&control));
    AddPage(control, "p0");
    gui::TTabSheetDeluxe* second = AddPage(control, "p1");
    if (with_menu) second->SetPopupMenu(control.TabPopupMenu());
    // Back to p0, or the right click would have no page to activate.
    control.setCurrentIndex(0);
    const QPoint on_tab = control.tabBar()->tabRect(1).center();
    QTest::mouseClick(control.tabBar(), Qt::RightButton, {}, on_tab);
    QCOMPARE(control.currentIndex(), 1);
    // The click has returned with the menu still open, so the control must not wait for the user's
    // choice; that would hold the test here.
    QCOMPARE(menu.isVisible(), with_menu);
    menu.hide();
  }

  void EachTabShowsItsPagesHint() {
    gui::TPageControlDeluxe control(nullptr, nullptr, nullptr);
    AddPage(control, "a");
    AddPage(control, "b");
    QCOMPARE(control.tabToolTip(0), QString("/reports/a.txt"));
    QCOMPARE(control.tabToolTip(1), QString("/reports/b.txt"));
  }

  void NewSplitter() {
    gui::TVelSplitter splitter;
    QCOMPARE(splitter.size(), QSize(200, 100));
    QCOMPARE(splitter.Position(), 100);
    // Whole percent: half the bar of 4 comes off the width, which leaves 198, and 100 of that is
    // 50.5, given as 50.
    QCOMPARE(splitter.Percent(), 50);
    QCOMPARE(splitter.SplitterWidth(), 4);
    QVERIFY(!splitter.UsePercent());
  }

  void SqueezedPaneGrowsBack() {
    gui::TVelSplitter splitter;
    splitter.resize(400, 100);
    splitter.show();
    QVERIFY(QTest::qWaitForWindowExposed(&splitter));
    // This is the wanted position. At a width of 200 the bar gets no further than 200 - 4 = 196,
    // but the 250 has to be kept, or the pane could not grow back at 500.
    splitter.SetPosition(250);
    splitter.resize(200, 100);
    QTRY_COMPARE(splitter.Position(), 196);  // all the room there is
    splitter.resize(500, 100);
    QTRY_COMPARE(splitter.Position(), 250);
  }

  void SplitterKeepsItsPercentAcrossResizes() {
    gui::TVelSplitter splitter;
    splitter.SetSplitterWidth(8);
    splitter.resize(808, 100);
    splitter.show();
    QVERIFY(QTest::qWaitForWindowExposed(&splitter));
    splitter.SetPercent(25);
    // The span is the width less half the bar: 808 - 4 = 804, and 25 percent of it is 201. After
    // the resize it is 1608 - 4 = 1604, which gives 401.
    QCOMPARE(splitter.Span(), 804);
    QCOMPARE(splitter.Position(), 201);
    splitter.resize(1608, 100);
    QTRY_COMPARE(splitter.Position(), 401);  // 25 percent of 1604
    QCOMPARE(splitter.Percent(), 25);
  }

  void HotSpotCollapsesAndRestores_data() {
    QTest::addColumn<int>("direction");
    QTest::addColumn<int>("collapsed_position");
    QTest::newRow("towards the upper-left pane") << int(gui::THotSpotDirection::kMin) << 0;
    // Collapsed to the far side, the bar itself still needs its room: 400 - 8 = 392.
    QTest::newRow("towards the lower-right pane") << int(gui::THotSpotDirection::kMax) << 392;
  }
  void HotSpotCollapsesAndRestores() {
    QFETCH(int, direction);
    QFETCH(int, collapsed_position);
    gui::TVelSplitter splitter;
    splitter.SetSplitterWidth(8);
    splitter.SetHotSpotVisible(true);
    splitter.SetHotSpotDirection(static_cast<gui::THotSpotDirection>(direction));
    splitter.resize(400, 100);
    splitter.show();
    QVERIFY(QTest::qWaitForWindowExposed(&splitter));
    splitter.SetPosition(150);
    int clicks = 0;
    connect(&splitter, &gui::TVelSplitter::HotSpotClick, [&] { ++clicks; });
    QToolButton* hot_spot = splitter.HotSpotButton();
    QVERIFY(hot_spot && hot_spot->isVisible());
    QTest::mouseClick(hot_spot, Qt::LeftButton);
    QCOMPARE(splitter.Position(), collapsed_position);
    QVERIFY(splitter.HotSpotClosed());
    // The same button does both: the first click collapses, the second goes back to the 150 from
    // before. HotSpotClick comes for each, hence two clicks.
    QTest::mouseClick(hot_spot, Qt::LeftButton);
    QCOMPARE(splitter.Position(), 150);
    QVERIFY(!splitter.HotSpotClosed());
    QCOMPARE(clicks, 2);
  }

  void DragAfterACollapseClearsIt() {
    // The bar as the user drags it: QSplitter's own move, as its handle makes it.
    struct Dragged : gui::TVelSplitter {
      // moveSplitter() is protected, so a subclass is needed to reach it. SetPosition() would be a
      // move by code and not by the user.
      void Drag(int to) { moveSplitter(to, 1); }
    } splitter;
    splitter.SetHotSpotVisible(true);
    splitter.resize(400, 100);
    splitter.show();
    QVERIFY(QTest::qWaitForWindowExposed(&splitter));
    splitter.SetPosition(150);
    splitter.CloseHotSpot();
    QVERIFY(splitter.HotSpotClosed());
    // The collapse has kept 150 for the way back. The drag has to drop that value, or
    // RestoreHotSpot() would pull the bar away from where the user put it.
    splitter.Drag(120);
    QVERIFY(!splitter.HotSpotClosed());
    QCOMPARE(splitter.Position(), 120);
    splitter.RestoreHotSpot();  // nothing to restore any more
    QCOMPARE(splitter.Position(), 120);
  }

  void VetoKeepsTheBar() {
    struct Dragged : gui::TVelSplitter {
      void Drag(int to) { moveSplitter(to, 1); }
    } splitter;
    splitter.resize(400, 100);
    splitter.show();
    QVERIFY(QTest::qWaitForWindowExposed(&splitter));
    splitter.SetPosition(150);
    int changes = 0;
    connect(&splitter, &gui::TVelSplitter::Changed, [&] { ++changes; });
    // Gets the position asked for and refuses it by returning false. 80 and 50 are under 100 and
    // are refused, 120 passes.
    splitter.OnChanging = [](int to) { return to >= 100; };
    splitter.Drag(80);
    QCOMPARE(splitter.Position(), 150);
    // The veto holds for moves by code as well as for drags, and a refused move must not send
    // Changed.
    splitter.SetPosition(50);
    QCOMPARE(splitter.Position(), 150);
    QCOMPARE(changes, 0);
    splitter.Drag(120);
    QCOMPARE(splitter.Position(), 120);
    QCOMPARE(changes, 1);
  }

  void HotSpotNeedsASevenPixelBar_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("expected");
    QTest::newRow("4 is raised") << 4 << 7;
    QTest::newRow("8 stays") << 8 << 8;
  }
  void HotSpotNeedsASevenPixelBar() {
    QFETCH(int, width);
    QFETCH(int, expected);
    gui::TVelSplitter splitter;
    splitter.SetSplitterWidth(width);
    // Showing the hot spot is what raises the width: the 4 set before becomes 7, while 8 is
    // already wide enough.
    splitter.SetHotSpotVisible(true);
    QCOMPARE(splitter.SplitterWidth(), expected);
  }

  void HiddenPaneGivesTheOtherTheWholeArea() {
    gui::TVelSplitter splitter;
    splitter.resize(400, 100);
    splitter.show();
    QVERIFY(QTest::qWaitForWindowExposed(&splitter));
    splitter.SetPosition(100);
    splitter.LowerRight()->hide();
    // The bar goes with the hidden pane, so the other gets all 400 and not 396. Hiding must not
    // overwrite the position either, as 100 has to come back with the pane.
    QTRY_COMPARE(splitter.UpperLeft()->width(), 400);
    splitter.LowerRight()->show();
    QTRY_COMPARE(splitter.UpperLeft()->width(), 100);
  }

  void HourGlassLastsWhileHeld() {
    QVERIFY(!QApplication::overrideCursor());
    {
      // The cursor lasts as long as this object. Without a name it would be destroyed at the end
      // of the statement, and the wait cursor would be gone at once.
      const gui::IHourGlassCursor outer = gui::HourGlass();
      QCOMPARE(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    }
    QVERIFY(!QApplication::overrideCursor());
    try {
      const gui::IHourGlassCursor wait = gui::HourGlass();
      // Unwinding destroys the object before the handler runs, so the cursor comes back also when
      // the work fails.
      throw std::runtime_error("save failed");
    } catch (const std::runtime_error&) {
    }
    QVERIFY(!QApplication::overrideCursor());
  }

  void FontStylesRoundTrip() {
    // One bit per style, so 0 to 15 covers every combination; 9, for example, is bold with
    // strike-out.
    for (int bits = 0; bits < 16; ++bits) {
      const bool b = bits & 1, i = bits & 2, u = bits & 4, s = bits & 8;
      gui::TFontStyles style = 0;
      gui::Bool2FontStyle(style, b, i, u, s);
      QCOMPARE(int(style), bits);
      QFont font;
      gui::ApplyFontStyles(font, style);
      QCOMPARE(font.bold(), b);
      QCOMPARE(font.strikeOut(), s);
      bool b2, i2, u2, s2;
      // The way back starts from the font and not from the style value, so a style lost in
      // ApplyFontStyles() shows up here.
      gui::FontStyle2Bool(gui::FontStylesOf(font), b2, i2, u2, s2);
      QCOMPARE(QList<bool>({b2, i2, u2, s2}), QList<bool>({b, i, u, s}));
    }
  }

  void LineCounterText_data() {
    QTest::addColumn<int>("number");
    QTest::addColumn<int>("total");
    QTest::addColumn<QString>("expected");
    // The text is filled with blanks to 30 characters: the figures take 12, which leaves 18. In
    // the same way "0 (0)" takes 5 and leaves 25.
    QTest::newRow("figures") << 1234 << 56789 << "1234 (56789)" + QString(18, ' ');
    QTest::newRow("both zero") << 0 << 0 << "0 (0)" + QString(25, ' ');
    // Two numbers of ten digits give 23 characters, which still leaves 7 blanks.
    QTest::newRow("too long is cut") << 1234567890 << 1234567890 << "1234567890 (1234567890)" + QString(7, ' ');
  }
  void LineCounterText() {
    QFETCH(int, number);
    QFETCH(int, total);
    QFETCH(QString, expected);
    QCOMPARE(gui::TLineCounterPane::CounterText(number, total), expected);
    QCOMPARE(gui::TLineCounterPane::CounterText(number, total).size(), 30);
  }

  void CompilerPaneIgnoresTheTargetItShows() {
    gui::TCompilerStatusPane pane;
    // A dash stands for no target, both in a new pane and after ClearTarget().
    QCOMPARE(pane.TargetName(), QString("-"));
    pane.SetCompilerTarget(87, QPixmap(16, 16));
    // Counted after the first call, so that only the repeated one is measured. It brings a new
    // pixmap, yet the same target number has to be enough to ignore it.
    const int changes = pane.ChangeCount();
    pane.SetCompilerTarget(87, QPixmap(16, 16));
    QCOMPARE(pane.ChangeCount(), changes);
    QCOMPARE(pane.TargetName(), QString("Delphi 10.4 (Win64)"));
    pane.ClearTarget();
    QCOMPARE(pane.TargetName(), QString("-"));
  }

  void TargetImage_data() {
    QTest::addColumn<int>("target");
    QTest::addColumn<int>("image");
    // Many pairs sit where the picture changes, and it does not simply rise with the target: 60
    // gives 9, 61 to 85 go back to 8, and 86 gives 9 again. From 96 on it is 10.
    for (auto [t, i] : {std::pair{0, 0}, {2, 1}, {3, 2}, {5, 3}, {6, 4}, {7, 5}, {15, 6}, {16, 7}, {18, 9},
                        {60, 9}, {61, 8}, {85, 8}, {86, 9}, {96, 10}, {106, 10}, {107, 10}})
      QTest::newRow(qPrintable(QString("target %1").arg(t))) << t << i;
  }
  void TargetImage() {
    QFETCH(int, target);
    QFETCH(int, image);
    QCOMPARE(gui::TargetImageIndex(target), image);
  }
};

QTEST_MAIN(WindowControlsTest)
#include "window_controls_test.moc"
