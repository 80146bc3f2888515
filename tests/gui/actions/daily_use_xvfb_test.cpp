// Faults of daily use, met in a real X window (Xvfb, xcb platform) driven by
// keys and the mouse: menus opened from the keyboard, the editor's margin
// and colours, find and replace, reloads and the reference keys.
#include <QAction>
#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QTabBar>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <QWebEngineScript>
#include <QWebEngineView>
#include <QTimer>
#include <QWheelEvent>

#include "gui/actions/edit_commands.h"
#include "gui/actions/main_actions.h"
#include "gui/editor/editor_tabs.h"
#include "gui/editor/replace_dialog.h"
#include "gui/editor/source_editor.h"
#include "gui/reports/find_dialog.h"
#include "gui/reports/report_pages.h"
#include "gui/reports/report_web_browser.h"
#include "gui/reports/text_report_viewer.h"
#include "gui/periphery/new_project_wizard.h"
#include "gui/shell/app_handler.h"
#include "gui/shell/reopen_menu.h"
#include "gui/shell/status_panes.h"
#include "options/app_options.h"
#include "options/multi_project_options.h"
#include "options/project_options.h"
#include "gui/shell/main_form.h"
#include "tests/gui/actions/actions_test_env.h"
#include "tests/gui/actions/real_window_steps.h"

class DailyUseXvfbTest : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase() { QVERIFY2(QGuiApplication::platformName() == "xcb", "this test needs a real X display"); }
  void MenusOpenedByKeysOfferTheFocusedEditorsCommands();
  void EditorTabMenuOffersReadOnly();
  void LineNumbersFitAtALargeFont();
  void ReadOnlyRecoloursTheEditor();
  void ProjectFilesOpenWritableBeforeARun();
  void MultiProjectNavigationSaysWhyNot();
  void ReloadKeepsTheCaretLine();
  void ReplaceAsksBeforeEachAndCounts();
  void FindShowsTheHitWellInView();
  void FindInAReportPageShowsTheHitWellInView();
  void ReferenceKeysHaveASubstituteShownInTheMenu();
  void NewThingsStartInTheDocumentsFolder();
  void ABinaryProjectFileIsRefused();
  void ClosingTheProjectClearsTheLineCount();
  void SaveDocumentAsOffersPascalFiles();
  void F1InADialogOpensItsOwnPage();
};

// Alt+F, Esc, Alt+S and Alt+E open the menus from the keyboard; each shows
// the focused editor's commands enabled, as the mouse-opened menu does.
void DailyUseXvfbTest::MenusOpenedByKeysOfferTheFocusedEditorsCommands() {
  Opened o("SourceTextWriteMode=2\n");
  QVERIFY(o.Open());
  gui::TCvxEditorView* view = o.Edit("UnitA.pas");
  QVERIFY(view);
  QTest::qWait(300);
  const QStringList file_commands = {"acFileReadOnly", "acSaveDocumentAs", "acCloseTabSheet", "acPrint",
                                     "acPrintPreview"};
  QCOMPARE(Disabled(*o.window, file_commands), QStringList());
  QTest::keyClick(view, Qt::Key_F, Qt::AltModifier);
  QMenu* file = ShownMenu(*o.window, "File");
  QVERIFY(file);
  QTest::qWait(600);  // the idle-time rules have run with the menu open
  QCOMPARE(Disabled(*o.window, file_commands), QStringList());
  QTest::keyClick(file, Qt::Key_Escape);
  QTRY_VERIFY_WITH_TIMEOUT(!file->isVisible(), kWaitMs);
  QTest::qWait(300);
  // After Esc the menu bar keeps the keyboard; the next menu still means the editor.
  QWidget* keys = QApplication::focusWidget() ? QApplication::focusWidget() : static_cast<QWidget*>(view);
  QTest::keyClick(keys, Qt::Key_S, Qt::AltModifier);
  QMenu* search = ShownMenu(*o.window, "Search");
  QVERIFY(search);
  QTest::qWait(600);
  QCOMPARE(Disabled(*o.window, {"acFind", "acReplace", "acFindReplaceNext"}), QStringList());
  QTest::keyClick(search, Qt::Key_Escape);
  QTRY_VERIFY_WITH_TIMEOUT(!search->isVisible(), kWaitMs);
  QTest::keyClick(o.window->menuBar(), Qt::Key_Escape);
  QVERIFY(Focus(view));
  QTest::keyClick(view, Qt::Key_E, Qt::AltModifier);
  QMenu* edit = ShownMenu(*o.window, "Edit");
  QVERIFY(edit);
  QTest::qWait(600);
  QCOMPARE(Disabled(*o.window, {"acSelectAll", "acPaste"}), QStringList());
  QTest::keyClick(edit, Qt::Key_Escape);
}

// The editor tab's own menu, under the right button on the tab, offers Read
// Only for that tab's document.
void DailyUseXvfbTest::EditorTabMenuOffersReadOnly() {
  Opened o("SourceTextWriteMode=2\n");
  QVERIFY(o.Open());
  QVERIFY(o.Edit("UnitA.pas"));
  gui::TEditorsPageControl* editors = Editors(*o.window);
  // The focus elsewhere in the window, as after a click in the report tree.
  QVERIFY(Focus(o.window->ReportTree()));
  QTabBar* tabs = editors->tabBar();
  QTest::mouseClick(tabs, Qt::RightButton, {}, tabs->tabRect(0).center());
  QMenu* menu = o.window->Actions().PopupMenu(QStringLiteral("EditorPopupMenu"));
  QTRY_VERIFY_WITH_TIMEOUT(menu->isVisible(), kWaitMs);
  QTest::qWait(600);
  QVERIFY(o.window->Action("acFileReadOnly")->isEnabled());
  QVERIFY(!o.window->Action("acFileReadOnly")->isChecked());
  menu->hide();
}

// A 2,000-line unit zoomed by six Ctrl+wheel steps: the margin still holds
// every digit of the last line's number.
void DailyUseXvfbTest::LineNumbersFitAtALargeFont() {
  Opened o("SourceTextWriteMode=2\n");
  QString text = "unit Long;\ninterface\nimplementation\n";
  for (int i = 0; i < 2000; ++i) text += QStringLiteral("// line %1\n").arg(i);
  text += "end.\n";
  ShellTestEnv::WriteFile(o.env.ProgramFolder() + "/Long.pas", text);
  QVERIFY(o.Open());
  gui::TCvxEditorView* view = o.Edit("Long.pas", 1715);
  QVERIFY(view);
  const auto fits = [view] {
    const QByteArray last = QByteArray::number(view->lines());
    const int digits = static_cast<int>(view->SendScintilla(QsciScintilla::SCI_TEXTWIDTH, QsciScintilla::STYLE_LINENUMBER,
                                                            last.constData()));
    return view->marginWidth(0) >= digits + digits / static_cast<int>(last.size()) / 2;
  };
  QVERIFY(fits());
  const int size = view->FontSize();
  for (int step = 0; step < 6; ++step) {
    const QPointF at(view->viewport()->width() / 2.0, view->viewport()->height() / 2.0);
    QWheelEvent wheel(at, view->viewport()->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton,
                      Qt::ControlModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(view->viewport(), &wheel);
  }
  QCOMPARE(view->FontSize(), size + 6);
  QVERIFY(fits());
  // And back down: the margin narrows with the font.
  const int wide = view->marginWidth(0);
  view->SetFontSize(size);
  QVERIFY(fits());
  QVERIFY(view->marginWidth(0) < wide);
}

// File > Read Only, chosen from the keyboard, turns the editor's background
// to the read-only colour and back.
void DailyUseXvfbTest::ReadOnlyRecoloursTheEditor() {
  Opened o("SourceTextWriteMode=2\nSourceTextBgColor=16777215\nSourceTextReadOnlyBgColor=65535\n");
  QVERIFY(o.Open());
  gui::TCvxEditorView* view = o.Edit("UnitA.pas");
  QVERIFY(view);
  QVERIFY(!view->isReadOnly());
  // Below the last line, where only the background is painted.
  const auto background = [view] {
    QTest::qWait(100);
    const QImage shot = view->viewport()->grab().toImage();
    return QColor(shot.pixel(shot.width() - 30, shot.height() - 10));
  };
  QCOMPARE(background(), QColor(Qt::white));
  for (const bool read_only : {true, false}) {
    QTest::keyClick(view, Qt::Key_F, Qt::AltModifier);
    QMenu* file = ShownMenu(*o.window, "File");
    QVERIFY(file);
    QTest::keyClick(file, Qt::Key_L);
    QTRY_COMPARE_WITH_TIMEOUT(view->isReadOnly(), read_only, kWaitMs);
    QCOMPARE(background(), read_only ? QColor(Qt::yellow) : QColor(Qt::white));
  }
}

// "Read only if outside project folder" knows the project's folder as soon
// as the project is open, not only after a run.
void DailyUseXvfbTest::ProjectFilesOpenWritableBeforeARun() {
  Opened o("SourceTextWriteMode=1\n");
  QVERIFY(o.Open());
  gui::TCvxEditorView* inside = o.Edit("UnitA.pas");
  QVERIFY(inside);
  QVERIFY(!inside->isReadOnly());
  const QString outside = o.env.Root() + "/elsewhere/Other.pas";
  QDir().mkpath(o.env.Root() + "/elsewhere");
  ShellTestEnv::WriteFile(outside, "unit Other;\ninterface\nimplementation\nend.\n");
  gui::TCvxEditorView* other = Editors(*o.window)->OpenFileAt(outside, 0, false);
  QVERIFY(other);
  QVERIFY(other->isReadOnly());
}

// After a multi-project run the editor's navigation keys say that a
// multi-report has nothing to navigate.
void DailyUseXvfbTest::MultiProjectNavigationSaysWhyNot() {
  Opened o("SourceTextWriteMode=2\n");
  QStringList boxes;
  o.window->AppHandler().Dialogs.MessageBox = [&boxes](QWidget*, const QString&, const QString& text,
                                                       QMessageBox::Icon, QMessageBox::StandardButtons) {
    boxes << text;
    return QMessageBox::Ok;
  };
  const QString member = o.env.WriteAppProject();
  const QString multi = o.env.WriteProject(
      "All.cvm", QStringLiteral("[MultiGeneral]\nProjectPaths1=%1\nReportDir=%2\nReportFormat=0\n[MultiReports]\nWarnings=1\n")
                     .arg(member, o.env.ReportFolder() + "/multi"));
  QVERIFY(o.window->OpenProjectFile(multi));
  QVERIFY(Activate(o.window.get()));
  o.window->Action("acRunAnalysis")->trigger();
  QTRY_VERIFY_WITH_TIMEOUT(o.window->AppHandler().Idle, 60000);
  QVERIFY2(boxes.isEmpty(), qPrintable(boxes.join('|')));
  gui::TCvxEditorView* view = o.Edit("UnitA.pas", 3);
  QVERIFY(view);
  QStringList said;
  gui::TEditorDialogs dialogs = Editors(*o.window)->Dialogs();
  dialogs.Ask = [&said](QWidget*, const QString&, const QString& text, QMessageBox::Icon,
                        QMessageBox::StandardButtons) {
    said << text;
    return QMessageBox::Ok;
  };
  Editors(*o.window)->SetDialogs(dialogs);
  QTest::keyClick(view, Qt::Key_Down, Qt::ControlModifier | Qt::ShiftModifier);
  QCOMPARE(said, QStringList({"Navigation functions are not available for a multi-report."}));
}

// A file changed by another program and reloaded keeps the caret's line and
// the first line shown.
void DailyUseXvfbTest::ReloadKeepsTheCaretLine() {
  Opened o("SourceTextWriteMode=2\nSourceTextAskToReload=1\n");
  QString text = "unit Long;\ninterface\nimplementation\n";
  for (int i = 0; i < 300; ++i) text += QStringLiteral("// line %1\n").arg(i);
  text += "end.\n";
  const QString file = o.env.ProgramFolder() + "/Long.pas";
  ShellTestEnv::WriteFile(file, text);
  QVERIFY(o.Open());
  gui::TEditorsPageControl* editors = Editors(*o.window);
  gui::TEditorDialogs dialogs = editors->Dialogs();
  int asked = 0;
  dialogs.Ask = [&asked](QWidget*, const QString&, const QString&, QMessageBox::Icon, QMessageBox::StandardButtons) {
    ++asked;
    return QMessageBox::Yes;
  };
  editors->SetDialogs(dialogs);
  gui::TCvxEditorView* view = o.Edit("Long.pas", 200);
  QVERIFY(view);
  QTest::qWait(200);
  // Lines of the file, not shown lines: those depend on the wrap width.
  const auto first_shown = [](gui::TCvxEditorView* v) {
    return static_cast<int>(v->SendScintilla(QsciScintilla::SCI_DOCLINEFROMVISIBLE, v->firstVisibleLine()));
  };
  const int first = first_shown(view);
  QVERIFY(first > 100);
  QCOMPARE(view->GetCaretLine(), 200);
  // Another program changes a line near the top, a few seconds later.
  ShellTestEnv::WriteFile(file, QString(text).replace("// line 5\n", "// line five\n"));
  QFile changed(file);
  QVERIFY(changed.open(QIODevice::ReadWrite));
  QVERIFY(changed.setFileTime(QDateTime::currentDateTime().addSecs(5), QFileDevice::FileModificationTime));
  changed.close();
  QTRY_VERIFY_WITH_TIMEOUT(editors->ActiveView() != view, kWaitMs);
  QCOMPARE(asked, 1);
  view = editors->ActiveView();
  QVERIFY(view->text(8).contains("line five"));
  QCOMPARE(view->GetCaretLine(), 200);
  QTRY_COMPARE_WITH_TIMEOUT(first_shown(view), first, kWaitMs);
}

namespace {

// Fills the replace dialog once it is up, sets its prompt box, and ends it
// with the button of that object name.
void AnswerReplaceDialog(const QString& find, const QString& with, bool prompt, const char* button,
                         QStringList* seen) {
  QTimer::singleShot(50, [=] {
    if (!QTest::qWaitFor([] { return qobject_cast<gui::TReplaceDialog*>(QApplication::activeModalWidget()); }, kWaitMs))
      return;
    auto* dialog = qobject_cast<gui::TReplaceDialog*>(QApplication::activeModalWidget());
    auto* scope = dialog->findChild<QRadioButton*>(QStringLiteral("SelectedText"));
    auto* box = dialog->findChild<QCheckBox*>(QStringLiteral("PromptOnReplace"));
    *seen << dialog->windowTitle() << (box->isChecked() ? "prompt" : "no prompt")
          << (scope->isChecked() ? "selection" : "global");
    auto* find_edit = dialog->findChild<QLineEdit*>(QStringLiteral("ReplaceFind"));
    find_edit->selectAll();
    QTest::keyClicks(find_edit, find);
    auto* with_edit = dialog->findChild<QLineEdit*>(QStringLiteral("ReplaceWith"));
    with_edit->selectAll();
    QTest::keyClicks(with_edit, with);
    if (box->isChecked() != prompt) QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
    QPushButton* end = dialog->findChild<QPushButton*>(QString::fromLatin1(button));
    QTest::mouseClick(end, Qt::LeftButton);
  });
}

}  // namespace

// Ctrl+H opens "Replace text" with the prompt on; Replace All asks before
// each occurrence (Yes, No, Yes to All), counts what it replaced, and with a
// selection stays inside it; OK replaces one and F3 the next.
void DailyUseXvfbTest::ReplaceAsksBeforeEachAndCounts() {
  Opened o("SourceTextWriteMode=2\n");
  QVERIFY(o.Open());
  gui::TCvxEditorView* view = o.Edit("UnitA.pas");
  QVERIFY(view);
  QCOMPARE(view->text().count("Integer"), 5);
  view->setCursorPosition(0, 0);  // no selection: Replace All covers the text
  QStringList answers = {"Yes", "No", "YesToAll"};
  QStringList asked, boxes;
  o.window->AppHandler().Dialogs.MessageBox = [&](QWidget*, const QString&, const QString& text, QMessageBox::Icon,
                                                  QMessageBox::StandardButtons) {
    if (text.startsWith("Replace this occurrence")) {
      asked << text;
      const QString a = answers.isEmpty() ? "Cancel" : answers.takeFirst();
      return a == "Yes" ? QMessageBox::Yes : a == "No" ? QMessageBox::No : a == "YesToAll" ? QMessageBox::YesToAll
                                                                                          : QMessageBox::Cancel;
    }
    boxes << text;
    return QMessageBox::Ok;
  };
  QStringList seen;
  AnswerReplaceDialog("Integer", "Int64", true, "ReplaceAll", &seen);
  QTest::keyClick(view, Qt::Key_H, Qt::ControlModifier);
  QTRY_COMPARE_WITH_TIMEOUT(boxes, QStringList({"OK. Number of replacements: 4"}), kWaitMs);
  QCOMPARE(seen, QStringList({"Replace text", "prompt", "global"}));
  QCOMPARE(asked.size(), 3);
  QCOMPARE(asked.first(), QStringLiteral("Replace this occurrence of 'Integer'?"));
  QCOMPARE(view->text().count("Integer"), 1);
  QCOMPARE(view->text().count("Int64"), 4);
  // Replace All on a selection: the implementation's three, not the interface's.
  QVERIFY(Focus(view));
  view->setSelection(8, 0, 11, 0);
  boxes.clear();
  seen.clear();
  AnswerReplaceDialog("Int64", "Cardinal", false, "ReplaceAll", &seen);
  QTest::keyClick(view, Qt::Key_H, Qt::ControlModifier);
  QTRY_COMPARE_WITH_TIMEOUT(boxes, QStringList({"OK. Number of replacements: 3"}), kWaitMs);
  QCOMPARE(seen, QStringList({"Replace text", "prompt", "selection"}));
  QCOMPARE(view->text(4), QStringLiteral("function Twice(Value: Int64): Integer;\n"));
  QCOMPARE(view->text().count("Cardinal"), 3);
  // OK replaces the next one from the caret; F3 the one after, asking first.
  QVERIFY(Focus(view));
  view->setCursorPosition(0, 0);
  boxes.clear();
  seen.clear();
  asked.clear();
  answers = {"Yes", "Yes"};
  AnswerReplaceDialog("Cardinal", "Word", true, "OK", &seen);
  QTest::keyClick(view, Qt::Key_H, Qt::ControlModifier);
  QTRY_COMPARE_WITH_TIMEOUT(view->text().count("Word"), 1, kWaitMs);
  QCOMPARE(boxes, QStringList());
  QVERIFY(Focus(view));
  QTest::keyClick(view, Qt::Key_F3);
  QTRY_COMPARE_WITH_TIMEOUT(view->text().count("Word"), 2, kWaitMs);
  QCOMPARE(asked.size(), 2);
  QCOMPARE(view->text(8), QStringLiteral("function Twice(Value: Word): Word;\n"));
}

namespace {

QString ManyLines(int count, int hit_line) {
  QString text;
  for (int i = 0; i < count; ++i) text += i == hit_line ? QStringLiteral("the needle\n") : QStringLiteral("line %1\n").arg(i);
  return text;
}

}  // namespace

// Find in a text report and in the editor leaves the hit away from the
// view's edges, not on its half-hidden bottom row.
void DailyUseXvfbTest::FindShowsTheHitWellInView() {
  Opened o("SourceTextWriteMode=2\n");
  QVERIFY(o.Open());
  const QString report = o.env.Root() + "/Warnings.txt";
  ShellTestEnv::WriteFile(report, ManyLines(400, 150));
  gui::TSourceBufferedViewer* text = o.window->ReportsPage()->AddViewerPage(4, report, nullptr);
  text->FinishIndexing();
  QVERIFY(Focus(text));
  QVERIFY(FindWithTheDialog(*o.window, text, "needle"));
  QCOMPARE(text->CaretLine(), 150);
  QVERIFY2(text->CaretLine() >= text->TopLine() + 1 && text->CaretLine() <= text->TopLine() + text->VisibleLines() - 3,
           qPrintable(QStringLiteral("top %1, rows %2").arg(text->TopLine()).arg(text->VisibleLines())));

  ShellTestEnv::WriteFile(o.env.ProgramFolder() + "/Long.pas", ManyLines(400, 150));
  gui::TCvxEditorView* view = o.Edit("Long.pas");
  QVERIFY(view);
  // The hit on the row just below the last whole one, which shows in part.
  const int rows = static_cast<int>(view->SendScintilla(QsciScintilla::SCI_LINESONSCREEN));
  view->setCursorPosition(150 - rows + 1, 0);
  view->setFirstVisibleLine(150 - rows);
  QTest::qWait(50);
  QVERIFY(Focus(view));
  QVERIFY(FindWithTheDialog(*o.window, view, "needle"));
  QCOMPARE(view->GetCaretLine(), 150);
  const int first = view->firstVisibleLine();
  QVERIFY2(150 >= first + 1 && 150 <= first + rows - 3, qPrintable(QStringLiteral("first %1, rows %2").arg(first).arg(rows)));
}

// Find in a report page scrolls the hit well into the page.
void DailyUseXvfbTest::FindInAReportPageShowsTheHitWellInView() {
  Opened o;
  QVERIFY(Activate(o.window.get()));
  QString body;
  for (int i = 0; i < 300; ++i) body += i == 150 ? QStringLiteral("<p id='hit'>the needle</p>") : QStringLiteral("<p>line %1</p>").arg(i);
  const QString file = o.env.Root() + "/Warnings.html";
  ShellTestEnv::WriteFile(file, "<html><body>" + body + "</body></html>");
  gui::TVelWebBrowser* web = o.window->ReportsPage()->AddBrowserPage(4, file, nullptr);
  QVERIFY(web);
  QWebEngineView* page = web->View();
  QSignalSpy loaded(page, &QWebEngineView::loadFinished);
  page->setUrl(QUrl::fromLocalFile(file));
  QVERIFY(loaded.wait(30000));
  QVERIFY(Activate(o.window.get()));
  QWidget* render = page->focusProxy() ? page->focusProxy() : page;
  QVERIFY(Focus(render));
  int matches = 0;
  o.window->EditCommands().BrowserFound = [&matches](int, int count) { matches = count; };
  QVERIFY(FindWithTheDialog(*o.window, render, "needle"));
  QTRY_COMPARE_WITH_TIMEOUT(matches, 1, kWaitMs);
  // Where the hit is, once the page has scrolled to it.
  QVariantList place;
  for (int tries = 0; tries < 50; ++tries) {
    bool done = false;
    page->page()->runJavaScript(
        "(function(){var r=document.getElementById('hit').getBoundingClientRect();"
        "return [r.top, r.bottom, window.innerHeight, window.scrollY];})()",
        QWebEngineScript::ApplicationWorld, [&](const QVariant& v) {
          place = v.toList();
          done = true;
        });
    QTRY_VERIFY_WITH_TIMEOUT(done, kWaitMs);
    if (place.size() == 4 && place[3].toDouble() > 0) break;
    QTest::qWait(100);
  }
  QCOMPARE(place.size(), 4);
  const double top = place[0].toDouble(), bottom = place[1].toDouble(), height = place[2].toDouble();
  const double row = bottom - top;
  QVERIFY2(top >= row && bottom <= height - 2 * row,
           qPrintable(QStringLiteral("hit %1..%2 of %3").arg(top).arg(bottom).arg(height)));
}

// Previous and Next Reference keep their keys and add a second pair that
// desktops leave alone; the menu shows both. (The whole-program run presses them.)
void DailyUseXvfbTest::ReferenceKeysHaveASubstituteShownInTheMenu() {
  Opened o;
  QCOMPARE(gui::MenuShortcutText(o.window->Action("acPrevRef")), QStringLiteral("Ctrl+Alt+Left, Ctrl+Alt+,"));
  QCOMPARE(gui::MenuShortcutText(o.window->Action("acNextRef")), QStringLiteral("Ctrl+Alt+Right, Ctrl+Alt+."));
  QCOMPARE(o.window->Action("acNextRef")->shortcut(), QKeySequence(QStringLiteral("Ctrl+Alt+Right")));
}

// A new multi-project's report folder and the wizard's source chooser start
// in the documents folder, not in the program's own folder.
void DailyUseXvfbTest::NewThingsStartInTheDocumentsFolder() {
  Opened o;
  const QString docs = o.env.Root() + "/docs/";
  QString report_dir;
  o.window->AppHandler().Dialogs.MultiProjectProperties = [&report_dir](options::TAppOptions&,
                                                                        options::TMultiProjectOptions& multi, int&) {
    report_dir = QString::fromStdString(multi.ReportDir);
    return false;
  };
  QVERIFY(Activate(o.window.get()));
  QTest::keyClick(o.window.get(), Qt::Key_M, Qt::ControlModifier);
  QTRY_VERIFY_WITH_TIMEOUT(!report_dir.isEmpty(), kWaitMs);
  QVERIFY2(report_dir.startsWith(docs), qPrintable(report_dir));
  options::TAppOptions app;
  app.CurrentSourceDir.clear();
  gui::TNewWizardDialog wizard(app, options::TProjectOptions());
  QCOMPARE(QDir(wizard.SourceChooserFolder()).absolutePath(), QDir(docs).absolutePath());
  app.CurrentSourceDir = o.env.ProgramFolder().toStdString();
  gui::TNewWizardDialog again(app, options::TProjectOptions());
  QCOMPARE(again.SourceChooserFolder(), o.env.ProgramFolder());
}

// A file of random bytes named as a project is refused with a message: the
// open project stays, and the reopen list does not take it.
void DailyUseXvfbTest::ABinaryProjectFileIsRefused() {
  Opened o;
  QStringList boxes;
  o.window->AppHandler().Dialogs.MessageBox = [&boxes](QWidget*, const QString&, const QString& text,
                                                       QMessageBox::Icon, QMessageBox::StandardButtons) {
    boxes << text;
    return QMessageBox::Ok;
  };
  QVERIFY(o.Open());
  QByteArray noise;
  quint32 seed = 71;
  for (int i = 0; i < 3000; ++i) noise.append(static_cast<char>((seed = seed * 1103515245u + 12345u) >> 24));
  const QString bad = o.env.Root() + "/Noise.cvp";
  QFile file(bad);
  QVERIFY(file.open(QIODevice::WriteOnly));
  file.write(noise);
  file.close();
  const QString caption = o.window->windowTitle();
  QVERIFY(!o.window->OpenProjectFile(bad));
  QCOMPARE(boxes.size(), 1);
  QVERIFY2(boxes[0].startsWith(QFileInfo(bad).absoluteFilePath() + " is binary"), qPrintable(boxes[0]));
  QCOMPARE(o.window->windowTitle(), caption);
  QVERIFY(!gui::ReopenMenuPaths(o.window->ReopenMenu()).join('|').contains("Noise.cvp"));
}

// After a run the line counter shows the project's lines; once the project
// is closed it shows none.
void DailyUseXvfbTest::ClosingTheProjectClearsTheLineCount() {
  Opened o;
  QVERIFY(o.Open());
  o.window->Action("acRunAnalysis")->trigger();
  QTRY_VERIFY_WITH_TIMEOUT(o.window->AppHandler().Idle, 60000);
  QVERIFY(o.window->LineCounter()->ParseLineTotal > 0);
  const QString after_run = o.window->LineCounter()->text();
  o.window->Action("acCloseProject")->trigger();
  QTRY_VERIFY_WITH_TIMEOUT(!o.window->AppHandler().HasSession(), kWaitMs);
  QCOMPARE(o.window->LineCounter()->ParseLineTotal, 0);
  QVERIFY(o.window->LineCounter()->text() != after_run);
}

// Save Document As offers the one file type "Pascal files".
void DailyUseXvfbTest::SaveDocumentAsOffersPascalFiles() {
  Opened o("SourceTextWriteMode=2\n");
  QVERIFY(o.Open());
  gui::TCvxEditorView* view = o.Edit("UnitA.pas");
  QVERIFY(view);
  QString filter, start;
  o.window->EditCommands().AskSaveDocumentName = [&](const QString& from, const QString& types) {
    start = from;
    filter = types;
    return QString();
  };
  QTest::keyClick(view, Qt::Key_F, Qt::AltModifier);
  QMenu* file = ShownMenu(*o.window, "File");
  QVERIFY(file);
  QTest::keyClick(file, Qt::Key_D);
  QTRY_COMPARE_WITH_TIMEOUT(filter, QStringLiteral("Pascal files (*.pas)"), kWaitMs);
  QCOMPARE(QFileInfo(start).fileName(), QStringLiteral("UnitA.pas"));
}

// F1 in the preferences dialog (F12) opens the help page of the page in
// front, which tells what its fields do.
void DailyUseXvfbTest::F1InADialogOpensItsOwnPage() {
  Opened o;
  QList<QUrl> opened;
  o.window->OpenUrl = [&opened](const QUrl& url) {
    opened << url;
    return true;
  };
  QVERIFY(Activate(o.window.get()));
  QTimer::singleShot(50, [&opened] {
    if (!QTest::qWaitFor([] { return QApplication::activeModalWidget() != nullptr; }, kWaitMs)) return;
    QWidget* dialog = QApplication::activeModalWidget();
    QTest::qWaitForWindowExposed(dialog);
    QWidget* keys = QApplication::focusWidget() ? QApplication::focusWidget() : dialog;
    QTest::keyClick(keys, Qt::Key_F1);
    QTest::qWaitFor([&opened] { return !opened.isEmpty(); }, kWaitMs);
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : dialog, Qt::Key_Escape);
  });
  QTest::keyClick(o.window.get(), Qt::Key_F12);
  QTRY_COMPARE_WITH_TIMEOUT(opened.size(), 1, kWaitMs);
  QCOMPARE(QFileInfo(opened[0].toLocalFile()).fileName(), QStringLiteral("Dialog68.htm"));
  QFile page(opened[0].toLocalFile());
  QVERIFY(page.open(QIODevice::ReadOnly));
  QVERIFY(QString::fromUtf8(page.readAll()).contains("<dt>Startup</dt>"));
}

QTEST_MAIN(DailyUseXvfbTest)
#include "daily_use_xvfb_test.moc"
