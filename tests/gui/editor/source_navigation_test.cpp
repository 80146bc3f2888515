// Navigation from the editor view: the right button, a double-click and the
// three keys, over a parsed project, and why navigation is unavailable.
#include <QApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QTest>

#include "analysed_project.h"
#include "editor_fixture.h"
#include "gui/editor/editor_tabs.h"
#include "gui/editor/references_menu.h"
#include "gui/editor/source_navigator.h"
#include "model/element.h"
#include "options/app_options.h"

using namespace editor_testing;

namespace {

// The project has two units so that a jump can stay inside Unit1 or lead into My.Util. The dotted
// name is there for the Ctrl+Enter test.
const QByteArray kProject =
    "program Project1;\nuses My.Util in 'My.Util.pas', Unit1 in 'Unit1.pas';\nbegin\nend.\n";
const QByteArray kUtil =
    "unit My.Util;\n\ninterface\n\nprocedure Helper;\n\nimplementation\n\nprocedure Helper;\nbegin\nend;\n\nend.\n";
const QByteArray kUnit1 =
    "unit Unit1;\n"                // 0
    "\n"                           // 1
    "interface\n"                  // 2
    "\n"                           // 3
    "uses My.Util;\n"              // 4
    "\n"                           // 5
    "type\n"                       // 6
    "  TCounter = class\n"         // 7
    "    FCount: Integer;\n"       // 8
    "    procedure Bump;\n"        // 9
    "  end;\n"                     // 10
    "\n"                           // 11
    "implementation\n"             // 12
    "\n"                           // 13
    "procedure TCounter.Bump;\n"   // 14
    "begin\n"                      // 15
    "  FCount := FCount + 1;\n"    // 16
    "  Helper;\n"                  // 17
    "end;\n"                       // 18
    "\n"                           // 19
    "end.\n";                      // 20

// The point of a character, scrolled into view first: how many lines fit
// depends on the fonts the machine has.
QPoint PointAt(gui::TCvxEditorView* view, int line, int index) {
  // Scrolling has to come before the coordinates are read, since they are relative to the visible
  // part of the view and would be stale after a scroll.
  view->ensureLineVisible(line);
  const long pos = view->positionFromLineIndex(line, index);
  const int x = static_cast<int>(view->SendScintilla(QsciScintilla::SCI_POINTXFROMPOSITION, 0, pos));
  const int y = static_cast<int>(view->SendScintilla(QsciScintilla::SCI_POINTYFROMPOSITION, 0, pos));
  // Two pixels right and half a line down puts the point inside the character's cell instead of on
  // its top left corner, where rounding could pick a neighbour.
  return QPoint(x + 2, y + view->textHeight(line) / 2);
}

// Members are built in the order they are declared, not the order of use: options must come before
// pages, which receives it in its constructor. On the way out pages goes before project and
// options.
struct TFixture {
  TFixture() : pages(nullptr, options, nullptr) {
    // Keys types into a file opened under this mode. ReadOnlyBackground overrides it with 0 before
    // opening its file and expects typing to be refused.
    options.SourceTextWriteMode = 2;
    gui::TEditorDialogs dialogs;
    // Recording the text and answering Ok at once keeps a test from waiting on a modal box, and
    // lets it compare the messages afterwards.
    dialogs.Ask = [this](QWidget*, const QString&, const QString& text, QMessageBox::Icon,
                         QMessageBox::StandardButtons) {
      messages << text;
      return QMessageBox::Ok;
    };
    dialogs.Choose = [](QWidget*, const QString&, const QString&, const QStringList&, int&) { return false; };
    pages.SetDialogs(dialogs);
    pages.resize(900, 700);
  }
  // Writes the three files, runs the analysis and hands the result to the pages. On failure it
  // returns false before SetAnalysis, so callers wrap it in QVERIFY.
  bool Analyse() {
    project.Write("Project1.dpr", kProject);
    project.Write("My.Util.pas", kUtil);
    project.Write("Unit1.pas", kUnit1);
    if (!project.Analyse("Project1.dpr")) return false;
    pages.SetAnalysis(project.Analysis());
    return true;
  }
  // Call it after Analyse, which writes the file it opens. It scrolls back to the top so that each
  // test starts from the same view.
  gui::TCvxEditorView* OpenUnit1() {
    gui::TCvxEditorView* view = pages.OpenFileAt(project.Path("Unit1.pas"), 0, false);
    pages.show();
    view->setFirstVisibleLine(0);
    return view;
  }
  QString ActiveFile() const { return QFileInfo(pages.ActiveTab()->FileName()).fileName(); }

  options::TAppOptions options;
  TAnalysedProject project;
  gui::TEditorsPageControl pages;
  QStringList messages;
};

}  // namespace

class SourceNavigationTest : public QObject {
  Q_OBJECT
 private slots:
  void RightButtonOpensTheMenu_data() {
    QTest::addColumn<int>("line");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("element");  // "" when no menu opens
    QTest::newRow("field") << 16 << 3 << "FCount";
    QTest::newRow("routine of another unit") << 17 << 3 << "Helper";
    QTest::newRow("predefined type") << 8 << 14 << "";
    QTest::newRow("keyword") << 15 << 1 << "";
  }
  void RightButtonOpensTheMenu() {
    QFETCH(int, line);
    QFETCH(int, index);
    QFETCH(QString, element);
    TFixture f;
    QVERIFY(f.Analyse());
    gui::TCvxEditorView* view = f.OpenUnit1();
    QTest::mouseClick(view->viewport(), Qt::RightButton, {}, PointAt(view, line, index));
    gui::TSourceNavigator* navigator = f.pages.Navigator();
    QVERIFY(navigator);
    const model::TAbsElement* current = navigator->CurrentElement();
    QCOMPARE(current ? QString::fromStdString(current->GetName()) : QString(), element);
    // The rows without an element skip this block, as there is no menu to look up. The cast is
    // needed because MenuOf takes a pointer to a non-const element.
    if (current) {
      QMenu& menu = navigator->MenuOf(const_cast<model::TAbsElement*>(current));
      QVERIFY(menu.isVisible());
      menu.hide();
    }
    // Clicking a keyword or a predefined type must be silent too; messages are for navigation that
    // is unavailable as a whole.
    QVERIFY(f.messages.isEmpty());
  }

  // A menu entry moves the caret to its place; Next and Previous Reference
  // then walk the element's references and end at its declaration.
  void MenuEntryThenNextAndPrevious() {
    TFixture f;
    QVERIFY(f.Analyse());
    gui::TCvxEditorView* view = f.OpenUnit1();
    view->setCursorPosition(20, 0);
    QTest::mouseClick(view->viewport(), Qt::RightButton, {}, PointAt(view, 16, 3));
    gui::TSourceNavigator* navigator = f.pages.Navigator();
    QVERIFY(navigator && navigator->CurrentElement());
    gui::TSourcePopupMenu& menu = navigator->MenuOf(navigator->CurrentElement());
    menu.hide();
    // The first reference: the entry after the declaration and the separator.
    QCOMPARE(menu.actions().size(), 4);
    QVERIFY(menu.actions()[2]->text().startsWith("FCount Unit1 (17) "));
    menu.actions()[2]->trigger();
    QCOMPARE(view->GetCaretLine(), 16);
    QString walk;
    // From the first reference, Next goes to the second on the same line, giving "16 ". Previous
    // then goes to the first, 16, and to the declaration, 8. Hence "16 | 16 8".
    while (f.pages.CanGoToNextReference()) {
      f.pages.GoToNextReference();
      walk += QString::number(view->GetCaretLine()) + " ";
    }
    walk += "|";
    while (f.pages.CanGoToPreviousReference()) {
      f.pages.GoToPreviousReference();
      walk += " " + QString::number(view->GetCaretLine());
    }
    QCOMPARE(walk, QString("16 | 16 8"));
    // Back returns to where the last jump started, then to where the menu
    // was opened.
    int line = -1;
    QVERIFY(f.pages.GoBack(line));
    QCOMPARE(line, 16);
    QVERIFY(f.pages.GoBack(line));
    QCOMPARE(line, 20);
  }

  // A double-click goes to the declaration of the element under the mouse.
  void DoubleClickJumpsToDeclaration_data() {
    QTest::addColumn<int>("line");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("target");
    QTest::newRow("method body to its declaration") << 14 << 21 << "Unit1.pas" << 9;
    QTest::newRow("into a used unit") << 17 << 4 << "My.Util.pas" << 4;
  }
  void DoubleClickJumpsToDeclaration() {
    QFETCH(int, line);
    QFETCH(int, index);
    QFETCH(QString, file);
    QFETCH(int, target);
    TFixture f;
    QVERIFY(f.Analyse());
    gui::TCvxEditorView* view = f.OpenUnit1();
    // As a real double-click arrives: press, release, double-click, release.
    const QPoint point = PointAt(view, line, index);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, point);
    QMouseEvent twice(QEvent::MouseButtonDblClick, point, view->viewport()->mapToGlobal(point), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view->viewport(), &twice);
    QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, point);
    QCOMPARE(f.ActiveFile(), file);
    // The jump may have opened another tab, so the caret is read from the active view; the view
    // variable still means Unit1.
    QCOMPARE(f.pages.ActiveView()->GetCaretLine(), target);
  }

  void Keys_data() {
    QTest::addColumn<int>("inserted");  // lines typed at the top first
    QTest::addColumn<int>("line");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("expected");
    QTest::newRow("body to declaration") << 0 << 16 << int(Qt::Key_Up) << 9;
    QTest::newRow("declaration to body") << 0 << 9 << int(Qt::Key_Down) << 14;
    QTest::newRow("outside any subprogram") << 0 << 4 << int(Qt::Key_Up) << 4;
    QTest::newRow("after two lines typed above") << 2 << 18 << int(Qt::Key_Up) << 11;
  }
  void Keys() {
    QFETCH(int, inserted);
    QFETCH(int, line);
    QFETCH(int, key);
    QFETCH(int, expected);
    TFixture f;
    QVERIFY(f.Analyse());
    gui::TCvxEditorView* view = f.OpenUnit1();
    for (int i = 0; i < inserted; ++i) {
      // Return moves the caret down, so it is put back to the very top before each one.
      view->setCursorPosition(0, 0);
      QTest::keyClick(view, Qt::Key_Return);
    }
    view->setCursorPosition(line, 2);
    QTest::keyClick(view, static_cast<Qt::Key>(key), Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(view->GetCaretLine(), expected);
  }

  // Ctrl+Enter looks up the whole dotted unit name.
  void CtrlEnterOnDottedUnitName() {
    TFixture f;
    QVERIFY(f.Analyse());
    gui::TCvxEditorView* view = f.OpenUnit1();
    // Column 9 is inside Util, after the dot. Taking only the word under the caret would give
    // Util, and no file has that name.
    view->setCursorPosition(4, 9);
    QTest::keyClick(view, Qt::Key_Return, Qt::ControlModifier);
    QCOMPARE(f.ActiveFile(), QString("My.Util.pas"));
    QCOMPARE(f.pages.ActiveView()->GetCaretLine(), 0);
  }

  void WhyNavigationIsUnavailable_data() {
    QTest::addColumn<bool>("parsed");
    QTest::addColumn<bool>("multi");
    QTest::addColumn<QString>("message");
    QTest::newRow("no analysis") << false << false
                                 << "You must rerun the analysis before using the navigation functions.";
    QTest::newRow("file not analysed")
        << true << false
        << "You cannot move to this object, because browsing information has not been generated for it.\r\n\r\n"
           "Rerun the analysis and make sure its source code is among the reported units.";
    // Parsed is false here as well, so this row also checks that the multi-project message wins
    // over the one asking for a rerun.
    QTest::newRow("multi-project") << false << true << "Navigation functions are not available for a multi-report.";
  }
  void WhyNavigationIsUnavailable() {
    QFETCH(bool, parsed);
    QFETCH(bool, multi);
    QFETCH(QString, message);
    TFixture f;
    // The state is filled in by hand and no analysis runs, so Other.pas belongs to no analysed
    // module in any row.
    gui::TEditorAnalysis analysis;
    analysis.Parsed = parsed;
    analysis.MultiProject = multi;
    f.pages.SetAnalysis(analysis);
    QTemporaryDir dir;
    gui::TCvxEditorView* view = f.pages.OpenFileAt(WriteFile(dir, "Other.pas", kUnit1), 0, false);
    f.pages.show();
    // This is the same character that opens a menu in the "field" row, so only the analysis state
    // makes the difference. Exactly one message must follow.
    QTest::mouseClick(view->viewport(), Qt::RightButton, {}, PointAt(view, 16, 3));
    QCOMPARE(f.messages, QStringList{message});
  }

  // A file opened before the run gets its browsing index afterwards.
  void RefreshAfterAnalysis() {
    TFixture f;
    // The file has to exist before it is opened. Analyse later writes the same text again, so the
    // open view still matches what was analysed.
    f.project.Write("Unit1.pas", kUnit1);
    gui::TCvxEditorView* view = f.pages.OpenFileAt(f.project.Path("Unit1.pas"), 0, false);
    QVERIFY(!view->Document()->SourceRefs());
    QVERIFY(f.Analyse());
    f.pages.ClearNavigator();
    f.pages.RefreshAfterAnalysis();
    QVERIFY(f.pages.Navigator());
    QVERIFY(view->Document()->SourceRefs());
    // The view must be tied to its own module, not merely to some index, so its number is compared
    // with the project's module list.
    QCOMPARE(static_cast<int>(view->ModuleIndex), f.project.Modules().IndexOf("Unit1"));
  }

  // Read-only views show their own background; editing is refused.
  void ReadOnlyBackground() {
    TFixture f;
    f.options.SourceTextWriteMode = 0;
    // 65535 is 255 for red plus 255 * 256 for green, with no blue.
    f.options.SourceTextReadOnlyBgColor = 65535;  // yellow, stored blue-green-red
    QTemporaryDir dir;
    gui::TCvxEditorView* view = f.pages.OpenFileAt(WriteFile(dir, "U.pas", "end."), 0, false);
    // Scintilla keeps colours as blue-green-red integers, like the option.
    QCOMPARE(view->SendScintilla(QsciScintilla::SCI_STYLEGETBACK, 0), 65535L);
    QTest::keyClicks(view, "x");
    QCOMPARE(view->text(), QString("end."));
  }
};

QTEST_MAIN(SourceNavigationTest)
#include "source_navigation_test.moc"
