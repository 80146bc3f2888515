// Commands, dialogs and panes as a user meets them in a real X window (Xvfb,
// xcb platform), driven by keys and the mouse: regular expressions and
// misses in Find, printing refused for framed reports, the property checks
// and their flags, the settings glyph after a failed run, the version check
// without a page, the window's placement, the start page, the reload
// question, the sections dialog, error boxes and the file dialogs.
#include <functional>

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QMap>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPageSetupDialog>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <QTreeView>
#include <QWebEngineView>
#include <Qsci/qsciscintilla.h>

#include "gui/actions/edit_commands.h"
#include "gui/actions/window_run.h"
#include "gui/dialogs/list_edit_dialogs.h"
#include "gui/dialogs/prefix_dialogs.h"
#include "gui/dialogs/project_properties_dialog.h"
#include "gui/editor/editor_tabs.h"
#include "gui/editor/source_editor.h"
#include "gui/reports/find_dialog.h"
#include "gui/reports/report_pages.h"
#include "gui/reports/report_tree_adapter.h"
#include "gui/reports/report_web_browser.h"
#include "gui/reports/sections_dialog.h"
#include "gui/reports/text_report_viewer.h"
#include "gui/shell/app_handler.h"
#include "gui/shell/main_form.h"
#include "gui/shell/status_panes.h"
#include "options/project_options.h"
#include "options/report_kinds.h"
#include "options/section_catalogue.h"
#include "tests/gui/actions/actions_test_env.h"
#include "tests/gui/actions/real_window_steps.h"

namespace {

constexpr int kRunWaitMs = 120000;

struct TBox {
  QString text;
  QMessageBox::Icon icon;
};

void RecordBoxes(gui::TMF& window, QList<TBox>& boxes) {
  window.AppHandler().Dialogs.MessageBox = [&boxes](QWidget*, const QString&, const QString& text,
                                                    QMessageBox::Icon icon, QMessageBox::StandardButtons) {
    boxes.append({text, icon});
    return QMessageBox::Ok;
  };
}

QStringList Texts(const QList<TBox>& boxes) {
  QStringList texts;
  for (const TBox& b : boxes) texts << b.text;
  return texts;
}

QWidget* Keys(gui::TMF& window) {
  return QApplication::focusWidget() ? QApplication::focusWidget() : static_cast<QWidget*>(&window);
}

QString StatusText(const gui::TMF& window) { return window.StatusPane()->Caption(); }

// Ctrl+F on the view, then the text typed into the find dialog, which stays open.
gui::TFindDialog* OpenFind(gui::TMF& window, QWidget* view) {
  QTest::keyClick(view, Qt::Key_F, Qt::ControlModifier);
  gui::TFindDialog* dialog = window.EditCommands().FindDialog();
  if (!dialog || !QTest::qWaitFor([dialog] { return dialog->isVisible(); }, kWaitMs)) return nullptr;
  if (!Focus(dialog->TextEdit())) return nullptr;
  return dialog;
}

void FindNext(gui::TFindDialog* dialog, const QString& text) {
  QLineEdit* edit = dialog->TextEdit();
  if (edit->text() != text) {
    edit->selectAll();
    QTest::keyClicks(edit, text);
  }
  QTest::keyClick(edit, Qt::Key_Return);
}

// A menu entry's letter: the one after its "&".
QChar Mnemonic(const QString& caption) {
  const int amp = caption.indexOf('&');
  return amp >= 0 && amp + 1 < caption.size() ? caption.at(amp + 1).toLower() : QChar();
}

// Lets the tree item of a report kind (section 0) be clicked as a user does.
bool ClickReportNode(gui::TMF& window, int kind) {
  QTreeWidget* tree = window.ReportTree();
  for (QTreeWidgetItemIterator it(tree); *it; ++it) {
    const std::uint32_t data = gui::NodeData(*it);
    if ((data & 0xFF) != static_cast<quint32>(kind) || ((data >> 16) & 0xFF) != 0) continue;
    tree->scrollToItem(*it);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(*it).center());
    return true;
  }
  return false;
}

}  // namespace

class CommandsAndPanesXvfbTest : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase() { QVERIFY2(QGuiApplication::platformName() == "xcb", "this test needs a real X display"); }
  void RegularExpressionsFindParenthesesAndAMissSaysSo();
  void AMissInATextReportStartsTheNextSearchOver();
  void AHitInATextReportIsNotUnderTheFindDialog();
  void PageSetupOfAFramedReportSaysToTurnOffFrames();
  void PropertyChecksOpenTickedAndAreStoredWithTheirFlag();
  void AFailedRunLeavesTheReportsOutOfSynch();
  void AStoppedRunLeavesTheReportsOutOfSynch();
  void AReportFolderThatCannotBeMadeIsAnError();
  void TheVersionCheckWithoutAPageNamesWhereItIsSet();
  void EachMenuGivesEveryEntryItsOwnLetter();
  void ANormalWindowAfterAMaximizedStartFitsTheScreen();
  void TheStartPageListsAProjectJustSaved();
  void TheEditorHasTheFocusAfterTheReloadQuestion();
  void SectionNamesShowWholeInTheSectionsDialog();
  void AFormatSwitchClearsTheReportNamedInTheStatusPane();
  void TheSaveDialogShowsItsColumnsWhole();
};

// With "Regular expressions" ticked, "\(" is a parenthesis, as a Delphi
// developer writes it; a search that finds nothing says so on the status
// line, and the dialog goes on searching after it.
void CommandsAndPanesXvfbTest::RegularExpressionsFindParenthesesAndAMissSaysSo() {
  Opened o("SourceTextWriteMode=2\n");
  ShellTestEnv::WriteFile(o.env.ProgramFolder() + "/Regex.pas",
                          "unit Regex;\ninterface\nimplementation\nprocedure P;\nbegin\n  X := 1 + 2;\n"
                          "  Inc(s, REOpSz);\n  ExecPrim(1);\nend;\nend.\n");
  QVERIFY(o.Open());
  gui::TCvxEditorView* view = o.Edit("Regex.pas");
  QVERIFY(view);
  gui::TFindDialog* dialog = OpenFind(*o.window, view);
  QVERIFY(dialog);
  auto* reg_exp = dialog->findChild<QCheckBox*>(QStringLiteral("RegExp"));
  QVERIFY(reg_exp && reg_exp->isVisible());
  QTest::mouseClick(reg_exp, Qt::LeftButton, {}, QPoint(8, reg_exp->height() / 2));
  QVERIFY(reg_exp->isChecked());
  QVERIFY(Focus(dialog->TextEdit()));
  const struct {
    const char* typed;
    int line;           // of the hit, -1 none
    const char* found;  // the text selected
  } kCases[] = {
      {"Inc\\(s, REOpSz", 6, "Inc(s, REOpSz"},
      {"NoSuch\\(", -1, ""},
      {"ExecPrim\\(", 7, "ExecPrim("},
      {"1 \\+ 2", 5, "1 + 2"},
      {"Inc\\(", 6, "Inc("},
      {"ExecPrim(", -1, ""},  // an unclosed group is no expression
      {"Ex.cPrim\\(1\\)", 7, "ExecPrim(1)"},
  };
  for (const auto& c : kCases) {
    const QString typed = QString::fromLatin1(c.typed);
    view->setCursorPosition(0, 0);
    FindNext(dialog, QString::fromLatin1(c.typed));
    if (c.line < 0) {
      QTRY_VERIFY_WITH_TIMEOUT(StatusText(*o.window).contains(QString::fromLatin1(c.typed)), kWaitMs);
      QVERIFY2(StatusText(*o.window).contains("not found") || StatusText(*o.window).contains("not a valid"),
               qPrintable(StatusText(*o.window)));
      continue;
    }
    QTRY_VERIFY2_WITH_TIMEOUT(view->selectedText() == QString::fromLatin1(c.found),
                              qPrintable(typed + " selected " + view->selectedText() + "; " + StatusText(*o.window)),
                              kWaitMs);
    QCOMPARE(view->GetCaretLine(), c.line);
    // The line that told of the miss is gone once the text is found.
    QVERIFY2(!StatusText(*o.window).contains("not found"), qPrintable(StatusText(*o.window)));
  }
  QVERIFY(dialog->isVisible());
  QTest::keyClick(dialog->TextEdit(), Qt::Key_Escape);
}

// In a text report Find Next goes on from the last hit; past the last one
// it says that nothing was found, and the next Find Next starts over at the
// first hit instead of finding nothing for ever.
void CommandsAndPanesXvfbTest::AMissInATextReportStartsTheNextSearchOver() {
  Opened o;
  QVERIFY(o.Open());
  const QString report = o.env.Root() + "/Warnings.txt";
  ShellTestEnv::WriteFile(report, "first line\nthe needle here\nmiddle\nanother needle\nlast line\n");
  gui::TSourceBufferedViewer* text = o.window->ReportsPage()->AddViewerPage(4, report, nullptr);
  QVERIFY(text);
  text->FinishIndexing();
  QVERIFY(Focus(text));
  gui::TFindDialog* dialog = OpenFind(*o.window, text);
  QVERIFY(dialog);
  FindNext(dialog, "needle");
  QTRY_COMPARE_WITH_TIMEOUT(text->CaretLine(), 1, kWaitMs);
  FindNext(dialog, "needle");
  QTRY_COMPARE_WITH_TIMEOUT(text->CaretLine(), 3, kWaitMs);
  FindNext(dialog, "needle");
  QTRY_COMPARE_WITH_TIMEOUT(StatusText(*o.window), QStringLiteral("Search string 'needle' not found"), kWaitMs);
  QCOMPARE(text->CaretLine(), 3);
  FindNext(dialog, "needle");
  QTRY_COMPARE_WITH_TIMEOUT(text->CaretLine(), 1, kWaitMs);
  QCOMPARE(text->SelectedText(), QStringLiteral("needle"));
  QVERIFY(!StatusText(*o.window).contains("not found"));
  QTest::keyClick(dialog->TextEdit(), Qt::Key_Escape);
}

// The find dialog, moved over the middle of a long text report, stays open
// while the user searches: each hit shows clear of it.
void CommandsAndPanesXvfbTest::AHitInATextReportIsNotUnderTheFindDialog() {
  Opened o;
  QVERIFY(o.Open());
  QString lines;
  for (int i = 0; i < 400; ++i) lines += (i % 90 == 45 ? QStringLiteral("a needle %1\n") : QStringLiteral("line %1\n")).arg(i);
  const QString report = o.env.Root() + "/Warnings.txt";
  ShellTestEnv::WriteFile(report, lines);
  gui::TSourceBufferedViewer* text = o.window->ReportsPage()->AddViewerPage(4, report, nullptr);
  QVERIFY(text);
  text->FinishIndexing();
  QVERIFY(Focus(text));
  gui::TFindDialog* dialog = OpenFind(*o.window, text);
  QVERIFY(dialog);
  // Over the middle rows of the report, where a hit is shown.
  const QRect view(text->viewport()->mapToGlobal(QPoint(0, 0)), text->viewport()->size());
  dialog->move(view.center() - QPoint(dialog->frameGeometry().width() / 2, dialog->frameGeometry().height() / 2));
  QTRY_VERIFY_WITH_TIMEOUT(dialog->frameGeometry().contains(view.center()), kWaitMs);
  QVERIFY(Focus(dialog->TextEdit()));
  const int row_height = QFontMetrics(text->viewport()->font()).lineSpacing();
  for (const int line : {45, 135, 225, 315}) {
    FindNext(dialog, "needle");
    QTRY_COMPARE_WITH_TIMEOUT(text->CaretLine(), line, kWaitMs);
    const QRect row(view.left(), view.top() + static_cast<int>(line - text->TopLine()) * row_height, view.width(),
                    row_height);
    QVERIFY2(view.contains(row.center()), qPrintable(QStringLiteral("line %1, top %2").arg(line).arg(text->TopLine())));
    QVERIFY2(!row.intersects(dialog->frameGeometry()),
             qPrintable(QStringLiteral("line %1 at y %2 under the dialog %3..%4")
                            .arg(line).arg(row.top()).arg(dialog->frameGeometry().top()).arg(dialog->frameGeometry().bottom())));
  }
  QTest::keyClick(dialog->TextEdit(), Qt::Key_Escape);
}

// File > Page Setup with a framed HTML report in front says why, as Print
// does, and opens no page setup; Print Preview is not offered for it.
void CommandsAndPanesXvfbTest::PageSetupOfAFramedReportSaysToTurnOffFrames() {
  Opened o;
  QList<TBox> boxes;
  RecordBoxes(*o.window, boxes);
  QVERIFY(o.window->OpenProjectFile(o.env.WriteAppProject("[Format]\nUseFrames=1\n", 1)));
  QVERIFY(Activate(o.window.get()));
  const QString file = o.env.Root() + "/Warnings.html";
  ShellTestEnv::WriteFile(file, "<html><body><p>a report</p></body></html>");
  gui::TVelWebBrowser* web = o.window->ReportsPage()->AddBrowserPage(4, file, nullptr);
  QVERIFY(web);
  QSignalSpy loaded(web->View(), &QWebEngineView::loadFinished);
  web->View()->setUrl(QUrl::fromLocalFile(file));
  QVERIFY(loaded.wait(30000));
  QVERIFY(Activate(o.window.get()));
  QWidget* render = web->View()->focusProxy() ? web->View()->focusProxy() : web->View();
  QVERIFY(Focus(render));
  bool setup_shown = false;
  QPointer<QTimer> setup_poll = WhenShown<QPageSetupDialog>([&setup_shown](QPageSetupDialog* d) {
    setup_shown = true;
    d->reject();
  });
  QTest::keyClick(render, Qt::Key_F, Qt::AltModifier);
  QMenu* menu = ShownMenu(*o.window, "File");
  QVERIFY(menu);
  QTest::qWait(600);  // the idle-time rules have run with the menu open
  QVERIFY(!o.window->Action("acPrintPreview")->isEnabled());
  QVERIFY(o.window->Action("acPageSetup")->isEnabled());
  QTest::keyClick(menu, Qt::Key_G);
  QTRY_COMPARE_WITH_TIMEOUT(Texts(boxes), QStringList({"Please turn off frames.\nPrinting a frame is not supported in this version"}),
                            kWaitMs);
  QTest::qWait(300);
  QVERIFY(!setup_shown);
  delete setup_poll;
  QCOMPARE(boxes.first().icon, QMessageBox::Warning);
}

// Options > Project Properties > Reports, "Edit.." of Missing Property: a
// new project's five default checks open ticked, an older file's checks
// without a flag open ticked, one stored off opens unticked; Save writes
// each entry with its flag.
void CommandsAndPanesXvfbTest::PropertyChecksOpenTickedAndAreStoredWithTheirFlag() {
  const struct {
    const char* stored;  // [Reports] lines
    const char* shown;   // the dialog's entries, "+" when ticked
    const char* saved;   // the keys written
  } kCases[] = {
      {"", "TBitBtn;OnClick+|TButton;OnClick+|TCustomLabel;Caption+|TLabel;Caption+|TUpDown;Associate+",
       "TypeAndMissingPropCheck1=TBitBtn;OnClick1|TypeAndMissingPropCheck2=TButton;OnClick1|"
       "TypeAndMissingPropCheck3=TCustomLabel;Caption1|TypeAndMissingPropCheck4=TLabel;Caption1|"
       "TypeAndMissingPropCheck5=TUpDown;Associate1"},
      {"TypeAndMissingPropCheck1=TEdit;Hint\nTypeAndMissingPropCheck2=TMemo;Lines0\n", "TEdit;Hint+|TMemo;Lines",
       "TypeAndMissingPropCheck1=TEdit;Hint1|TypeAndMissingPropCheck2=TMemo;Lines0"},
  };
  for (const auto& c : kCases) {
    Opened o;
    const QString project = o.env.WriteAppProject(QStringLiteral("[Reports]\nMissingProperty=1\n") + c.stored);
    QVERIFY(o.window->OpenProjectFile(project));
    QVERIFY(Activate(o.window.get()));
    QStringList shown;
    bool done = false;
    WhenShown<gui::TOptionDialog>([&shown, &done](gui::TOptionDialog* properties) {
      QTabBar* tabs = properties->Pages()->tabBar();
      QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
      // The report's row: its name, and the row's "Edit.." button beside it.
      QWidget* missing = nullptr;
      for (QWidget* w : properties->findChildren<QWidget*>())
        if (w->property("text").toString() == "Missing Property" && w->isVisible()) missing = w;
      QPushButton* edit = nullptr;
      if (missing)
        for (QPushButton* b : missing->parentWidget()->findChildren<QPushButton*>())
          if (b->text() == "Edit.." && b->isVisible() &&
              std::abs(b->mapToGlobal(b->rect().center()).y() - missing->mapToGlobal(missing->rect().center()).y()) < 8)
            edit = b;
      if (!edit) {
        qWarning("no Edit.. button beside Missing Property");
        properties->reject();
        done = true;
        return;
      }
      WhenShown<gui::TPropertyCheckDialog>([&shown, &done, properties](gui::TPropertyCheckDialog* checks) {
        for (int i = 0; i < checks->Editor()->Count(); ++i)
          shown << checks->Editor()->EntryText(i) + (checks->Editor()->EntryChecked(i) ? "+" : "");
        QTest::keyClick(checks, Qt::Key_Return);  // OK is the default button
        QTimer::singleShot(300, properties, [properties, &done] {
          for (QPushButton* b : properties->findChildren<QPushButton*>())
            if (b->text() == "OK" && b->isVisible()) {
              QTest::mouseClick(b, Qt::LeftButton);
              break;
            }
          done = true;
        });
      });
      QTest::mouseClick(edit, Qt::LeftButton);
    });
    QTest::keyClick(Keys(*o.window), Qt::Key_F11);
    QTRY_VERIFY_WITH_TIMEOUT(done && !QApplication::activeModalWidget(), 4 * kWaitMs);
    QCOMPARE(shown.join('|'), QString::fromLatin1(c.shown));
    QVERIFY(Activate(o.window.get()));
    QTest::keyClick(Keys(*o.window), Qt::Key_S, Qt::ControlModifier);
    QStringList saved;
    QTRY_VERIFY_WITH_TIMEOUT(
        [&] {
          saved.clear();
          for (const QString& line : ShellTestEnv::ReadFile(project).split('\n'))
            if (line.startsWith("TypeAndMissingPropCheck")) saved << line.trimmed();
          return !saved.isEmpty();
        }(),
        kWaitMs);
    QCOMPARE(saved.join('|'), QString::fromLatin1(c.saved));
  }
}

// A run that fails (its main file is gone) leaves the glyph saying that
// the reports are not in synch with the settings.
void CommandsAndPanesXvfbTest::AFailedRunLeavesTheReportsOutOfSynch() {
  Opened o;
  QList<TBox> boxes;
  RecordBoxes(*o.window, boxes);
  QVERIFY(o.Open());
  gui::TVelGlyphStatus* glyph = o.window->SettingsPane();
  QSignalSpy ended(&o.window->Run(), &gui::TWindowRun::RunEnded);
  QTest::keyClick(Keys(*o.window), Qt::Key_R, Qt::ControlModifier);
  QVERIFY(ended.wait(kRunWaitMs));
  QCOMPARE(ended.takeFirst().first().toBool(), false);
  QVERIFY2(glyph->toolTip().startsWith("The reports are in synch"), qPrintable(glyph->toolTip()));
  QVERIFY(QFile::remove(o.env.ProgramFolder() + "/App.dpr"));
  QVERIFY(Activate(o.window.get()));
  QTRY_VERIFY_WITH_TIMEOUT(o.window->Action("acRunAnalysis")->isEnabled(), kWaitMs);
  QTest::keyClick(Keys(*o.window), Qt::Key_R, Qt::ControlModifier);
  QVERIFY(ended.wait(kRunWaitMs));
  QCOMPARE(ended.takeFirst().first().toBool(), true);
  QVERIFY(!boxes.isEmpty());
  QVERIFY2(glyph->toolTip().startsWith("The settings have changed"), qPrintable(glyph->toolTip()));
  // And so it stays until a run writes the reports again.
  o.window->UpdateSettingsGlyph(false);
  QVERIFY2(glyph->toolTip().startsWith("The settings have changed"), qPrintable(glyph->toolTip()));
}

// Analysis > Stop during the parse of a long unit: the glyph then says that
// the reports are not in synch, although they were before the run.
void CommandsAndPanesXvfbTest::AStoppedRunLeavesTheReportsOutOfSynch() {
  Opened o;
  QList<TBox> boxes;
  RecordBoxes(*o.window, boxes);
  QString unit = "unit LongUnit;\ninterface\nimplementation\n";
  for (int i = 0; i < 6000; ++i)
    unit += QStringLiteral("procedure P%1(A: Integer);\nvar\n  B: Integer;\nbegin\n  B := A + %1;\nend;\n").arg(i);
  ShellTestEnv::WriteFile(o.env.ProgramFolder() + "/LongUnit.pas", unit + "end.\n");
  ShellTestEnv::WriteFile(o.env.ProgramFolder() + "/Long.dpr", "program Long;\nuses LongUnit;\nbegin\nend.\n");
  const QString project = o.env.WriteProject(
      "Long.cvp", QStringLiteral("[Project]\nPath=%1/Long.dpr\n[General]\nReportDir=%2\nReportFormat=0\nRefreshReports=0\n")
                      .arg(o.env.ProgramFolder(), o.env.ReportFolder()));
  QVERIFY(o.window->OpenProjectFile(project));
  QVERIFY(Activate(o.window.get()));
  gui::TVelGlyphStatus* glyph = o.window->SettingsPane();
  QVERIFY2(glyph->toolTip().startsWith("The reports are in synch"), qPrintable(glyph->toolTip()));
  QSignalSpy ended(&o.window->Run(), &gui::TWindowRun::RunEnded);
  QTest::keyClick(Keys(*o.window), Qt::Key_R, Qt::ControlModifier);
  QVERIFY(o.window->Action("acStopAnalysis")->isEnabled());
  QTest::keyClick(Keys(*o.window), Qt::Key_A, Qt::AltModifier);
  QMenu* analysis = ShownMenu(*o.window, "Analysis");
  QVERIFY(analysis);
  QTest::keyClick(analysis, Qt::Key_S);
  QTRY_VERIFY_WITH_TIMEOUT(!ended.isEmpty(), kRunWaitMs);
  QCOMPARE(ended.first().first().toBool(), true);
  QCOMPARE(Texts(boxes), QStringList{"Cancelled by user"});
  QVERIFY2(glyph->toolTip().startsWith("The settings have changed"), qPrintable(glyph->toolTip()));
}

// A report folder that cannot be made stops the run before the parse with
// an error box that shows the error icon.
void CommandsAndPanesXvfbTest::AReportFolderThatCannotBeMadeIsAnError() {
  Opened o;
  QList<TBox> boxes;
  RecordBoxes(*o.window, boxes);
  ShellTestEnv::WriteFile(o.env.Root() + "/blocker", "a file where a folder should be");
  const QString project = o.env.WriteProject(
      "Blocked.cvp", QStringLiteral("[Project]\nPath=%1/App.dpr\n[General]\nReportDir=%2/blocker/out\nReportFormat=0\n")
                         .arg(o.env.ProgramFolder(), o.env.Root()));
  QVERIFY(o.window->OpenProjectFile(project));
  QVERIFY(Activate(o.window.get()));
  QSignalSpy ended(&o.window->Run(), &gui::TWindowRun::RunEnded);
  QTest::keyClick(Keys(*o.window), Qt::Key_R, Qt::ControlModifier);
  // Refused before the run starts: it ends at once.
  QTRY_VERIFY_WITH_TIMEOUT(!ended.isEmpty(), kWaitMs);
  QCOMPARE(boxes.size(), 1);
  QVERIFY2(boxes.first().text.contains("blocker"), qPrintable(boxes.first().text));
  QCOMPARE(boxes.first().icon, QMessageBox::Critical);
  QVERIFY2(o.window->SettingsPane()->toolTip().startsWith("The settings have changed"),
           qPrintable(o.window->SettingsPane()->toolTip()));
}

// Help > Check for newer version with no version page set names the key
// and the file where it is set: no dialog of the program sets it.
void CommandsAndPanesXvfbTest::TheVersionCheckWithoutAPageNamesWhereItIsSet() {
  Opened o;
  QVERIFY(o.Open());
  QString told;
  WhenShown<QMessageBox>([&told](QMessageBox* box) {
    told = box->text();
    QTest::keyClick(box, Qt::Key_Return);
  });
  QTest::keyClick(Keys(*o.window), Qt::Key_H, Qt::AltModifier);
  QMenu* help = ShownMenu(*o.window, "Help");
  QVERIFY(help);
  QTest::keyClick(help, Qt::Key_H);
  QTRY_VERIFY_WITH_TIMEOUT(!told.isEmpty(), kWaitMs);
  QVERIFY2(told.contains("VersionCheckUrl") && told.contains("CVX.INI"), qPrintable(told));
  QVERIFY2(!told.contains("preferences", Qt::CaseInsensitive), qPrintable(told));
}

// In every menu of the menu bar each entry has a letter of its own, so
// that the letter chooses it and nothing else.
void CommandsAndPanesXvfbTest::EachMenuGivesEveryEntryItsOwnLetter() {
  Opened o;
  QVERIFY(o.Open());
  for (QAction* top : o.window->menuBar()->actions()) {
    QMenu* menu = top->menu();
    if (!menu) continue;
    QMap<QChar, QString> taken;
    for (QAction* a : menu->actions()) {
      if (a->isSeparator() || a->text().isEmpty()) continue;
      const QChar letter = Mnemonic(a->text());
      if (letter.isNull()) continue;  // chosen by its shortcut only
      QVERIFY2(!taken.contains(letter),
               qPrintable(menu->title() + ": " + a->text() + " and " + taken.value(letter) + " share " + letter));
      taken.insert(letter, a->text());
    }
  }
}

// A window that last closed maximized opens maximized; no longer maximized
// it is smaller than the screen and lies on it whole, status bar included.
void CommandsAndPanesXvfbTest::ANormalWindowAfterAMaximizedStartFitsTheScreen() {
  ActionsTestEnv env;
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  env.WriteIni(QStringLiteral("[Common]\nShowWizard=0\nInformNewVersions=0\nLoadProject=0\nShowStartPage=0\n"
                              "Left=%1\nTop=%2\nWidth=%3\nHeight=%4\n")
                   .arg(screen.x()).arg(screen.y()).arg(screen.width()).arg(screen.height()));
  gui::TMF window;
  window.show();
  QVERIFY(Activate(&window));
  QVERIFY(window.isMaximized());
  window.showNormal();
  QTRY_VERIFY_WITH_TIMEOUT(!window.isMaximized(), kWaitMs);
  QTest::qWait(300);
  const QRect frame = window.frameGeometry();
  QVERIFY2(frame.width() < screen.width() && frame.height() < screen.height(),
           qPrintable(QStringLiteral("%1x%2 on a screen of %3x%4").arg(frame.width()).arg(frame.height())
                          .arg(screen.width()).arg(screen.height())));
  QVERIFY(screen.contains(frame));
  QStatusBar* bar = window.statusBar();
  QVERIFY(screen.contains(QRect(bar->mapToGlobal(QPoint(0, 0)), bar->size())));
}

// The start page's recent projects are the Reopen menu's: a multi-project
// saved under a name shows on it at once.
void CommandsAndPanesXvfbTest::TheStartPageListsAProjectJustSaved() {
  Opened o;
  o.window->ShowStartPage();  // as the option ShowStartPage does at the start
  QVERIFY(Activate(o.window.get()));
  gui::TStartBrowserTabSheet* start = o.window->ReportsPage()->StartPage();
  QVERIFY(start);
  QCOMPARE(o.window->ReportsPage()->currentWidget(), start);
  const QString saved = SaveNewMultiProject(*o.window, {o.env.WriteAppProject()}, "Together");
  QVERIFY(!saved.isEmpty());
  QTRY_VERIFY_WITH_TIMEOUT(start->StartView()->toPlainText().contains(saved), kWaitMs);
  QVERIFY(o.window->CloseProject());
  QVERIFY(start->StartView()->toPlainText().contains(saved));
}

// A file changed by another program: after the user answers the reload
// question with Yes, the reloaded editor has the focus, so Print and Print
// Preview are offered at once.
void CommandsAndPanesXvfbTest::TheEditorHasTheFocusAfterTheReloadQuestion() {
  Opened o("SourceTextWriteMode=2\nSourceTextAskToReload=1\n");
  const QString file = o.env.ProgramFolder() + "/Changed.pas";
  ShellTestEnv::WriteFile(file, "unit Changed;\ninterface\nimplementation\nend.\n");
  QVERIFY(o.Open());
  gui::TCvxEditorView* view = o.Edit("Changed.pas");
  QVERIFY(view);
  gui::TEditorsPageControl* editors = Editors(*o.window);
  QString asked;
  WhenShown<QMessageBox>([&asked](QMessageBox* box) {
    asked = box->text();
    QTest::keyClick(box, Qt::Key_Y, Qt::AltModifier);
    if (box->isVisible()) box->button(QMessageBox::Yes)->click();
  });
  ShellTestEnv::WriteFile(file, "unit Changed;\n// changed outside\ninterface\nimplementation\nend.\n");
  QFile changed(file);
  QVERIFY(changed.open(QIODevice::ReadWrite));
  QVERIFY(changed.setFileTime(QDateTime::currentDateTime().addSecs(5), QFileDevice::FileModificationTime));
  changed.close();
  QTRY_VERIFY_WITH_TIMEOUT(editors->ActiveView() != view, kWaitMs);
  QVERIFY2(asked.contains("Reload?"), qPrintable(asked));
  gui::TCvxEditorView* reloaded = editors->ActiveView();
  QVERIFY(reloaded->text(1).contains("changed outside"));
  // The window has the keyboard again once the box is gone (a window
  // manager gives it back; here the test does).
  QVERIFY(Activate(o.window.get()));
  QVERIFY2(QTest::qWaitFor([reloaded] { return HasFocus(reloaded); }, kWaitMs),
           qPrintable(QStringLiteral("the focus is on %1 (%2)")
                          .arg(QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className() : "nothing",
                               o.window->focusWidget() ? o.window->focusWidget()->metaObject()->className() : "-")));
  QTRY_VERIFY_WITH_TIMEOUT(o.window->Action("acPrint")->isEnabled() && o.window->Action("acPrintPreview")->isEnabled(),
                           kWaitMs);
}

// The report whose section names are the longest: its sections dialog
// shows every name whole, with no ellipsis and no name past the list's edge.
void CommandsAndPanesXvfbTest::SectionNamesShowWholeInTheSectionsDialog() {
  ActionsTestEnv env;
  env.WriteCommon();
  options::TProjectOptions project;
  int widest_kind = 0;
  int widest = 0;
  const QFontMetrics metrics(QApplication::font());
  for (int kind = 3; kind <= options::kLastProjectReportKind; ++kind)
    for (const std::string& entry : options::SectionCatalogue(kind, true))
      if (const int w = metrics.horizontalAdvance(QString::fromStdString(entry)); w > widest) {
        widest = w;
        widest_kind = kind;
      }
  QVERIFY(widest_kind > 0);
  gui::TSelectSectionsDialog dialog(widest_kind, project, options::DefaultSectionSet(widest_kind));
  dialog.show();
  QVERIFY(Activate(&dialog));
  auto* items = dialog.findChild<QListWidget*>(QStringLiteral("lbItems"));
  QVERIFY(items);
  QTest::qWait(200);
  QVERIFY2(items->viewport()->width() >= items->sizeHintForColumn(0),
           qPrintable(QStringLiteral("the list shows %1 pixels of entries %2 wide (report kind %3)")
                          .arg(items->viewport()->width()).arg(items->sizeHintForColumn(0)).arg(widest_kind)));
  QVERIFY(items->textElideMode() == Qt::ElideNone);
  QVERIFY(QGuiApplication::primaryScreen()->availableGeometry().contains(dialog.frameGeometry()));
}

// After the report format changes in Project Properties no report is open,
// and the status pane names none (it named the text report before).
void CommandsAndPanesXvfbTest::AFormatSwitchClearsTheReportNamedInTheStatusPane() {
  Opened o;
  QList<TBox> boxes;
  RecordBoxes(*o.window, boxes);
  QVERIFY(o.Open());
  QSignalSpy ended(&o.window->Run(), &gui::TWindowRun::RunEnded);
  QTest::keyClick(Keys(*o.window), Qt::Key_R, Qt::ControlModifier);
  QVERIFY(ended.wait(kRunWaitMs));
  const int warnings = options::Code(options::TReportKind::kWarnings);
  QVERIFY(ClickReportNode(*o.window, warnings));
  QTRY_VERIFY_WITH_TIMEOUT(StatusText(*o.window).contains("Warnings.txt"), kWaitMs);
  o.window->AppHandler().Dialogs.ProjectProperties = [](options::TAppOptions&, options::TProjectOptions& project, int&) {
    project.ReportFormat = options::Code(options::TReportFormat::kHtml);
    return true;
  };
  QVERIFY(Activate(o.window.get()));
  QTest::keyClick(Keys(*o.window), Qt::Key_F11);
  QTRY_COMPARE_WITH_TIMEOUT(o.window->AppHandler().GetReportFormat(), options::Code(options::TReportFormat::kHtml),
                            kWaitMs);
  QTest::qWait(300);
  QVERIFY2(!StatusText(*o.window).contains("Warnings.txt"), qPrintable(StatusText(*o.window)));
  QVERIFY2(boxes.isEmpty(), qPrintable(Texts(boxes).join('|')));
}

// File > Save Project As: the dialog's list of files shows its Size, Type
// and Date Modified columns whole.
void CommandsAndPanesXvfbTest::TheSaveDialogShowsItsColumnsWhole() {
  Opened o;
  QVERIFY(o.Open());
  QStringList cut;
  bool checked = false;
  WhenShown<QFileDialog>([&cut, &checked](QFileDialog* dialog) {
    auto* tree = dialog->findChild<QTreeView*>(QStringLiteral("treeView"));
    if (!tree) {
      checked = true;  // a desktop's own dialog
      dialog->reject();
      return;
    }
    // The folder's files are read in the background.
    if (!QTest::qWaitFor([tree] { return tree->model() && tree->model()->rowCount(tree->rootIndex()) > 0; }, kWaitMs))
      cut << "no files listed";
    QTest::qWait(300);
    QHeaderView* header = tree->header();
    for (int column = 1; column < header->count(); ++column) {
      if (header->isSectionHidden(column)) continue;
      const int needed = std::max(static_cast<QAbstractItemView*>(tree)->sizeHintForColumn(column), header->sectionSizeHint(column));
      if (header->sectionSize(column) < needed)
        cut << QStringLiteral("%1: %2 of %3").arg(tree->model()->headerData(column, Qt::Horizontal).toString())
                   .arg(header->sectionSize(column)).arg(needed);
    }
    if (header->length() > tree->viewport()->width())
      cut << QStringLiteral("columns %1 wide in %2").arg(header->length()).arg(tree->viewport()->width());
    checked = true;
    dialog->reject();
  });
  QTest::keyClick(Keys(*o.window), Qt::Key_F, Qt::AltModifier);
  QMenu* file = ShownMenu(*o.window, "File");
  QVERIFY(file);
  QTest::keyClick(file, Qt::Key_A);
  QTRY_VERIFY_WITH_TIMEOUT(checked, 4 * kWaitMs);
  QVERIFY2(cut.isEmpty(), qPrintable(cut.join("; ")));
}

QTEST_MAIN(CommandsAndPanesXvfbTest)
#include "commands_and_panes_xvfb_test.moc"
