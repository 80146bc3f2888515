/*
 * Drives the project options dialog the way a user would and checks what reaches the caller's
 * record. Some tests build the dialog directly and call its click handlers. Others register a
 * callback with WhenModal and then call gui::SelectProjectOptions, which returns once that
 * callback has accepted or rejected the dialog. Option records reach their string lists through
 * pointers, so a copied record can share lists with its source, and two tests check that neither
 * Cancel nor OK changes a list behind the caller's back. A fresh private home is built around
 * every test.
 */
#include "gui/dialogs/project_properties_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>

#include "dialog_test_support.h"
#include "gui/dialogs/compiler_switch_frame.h"
#include "gui/dialogs/list_edit_dialogs.h"
#include "gui/dialogs/parser_settings_frame.h"
#include "gui/dialogs/prefix_dialogs.h"
#include "gui/dialogs/project_properties_dialog_controls.h"
#include "gui/dialogs/report_format_page.h"
#include "gui/dialogs/report_selection_page.h"

using options::TProjectOptions;

namespace {

// Puts a whole list into one string, so a single compare covers content, count and order: the
// entries "a" and "b" give "a|b", and an empty list gives an empty string.
QString Joined(const foundation::TAutoStringList& list) {
  QStringList parts;
  for (const std::string& s : list) parts << QString::fromStdString(s);
  return parts.join('|');
}

// A file that cannot be opened reads as empty bytes, the same result as an empty file.
QByteArray FileText(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace

class ProjectPropertiesDialogTest : public QObject {
  Q_OBJECT
 private slots:
  // Qt Test runs init and cleanup around each data row as well, so rows share no home and no
  // collected messages.
  void init() { home_ = std::make_unique<dialog_tests::TPrivateHome>(); }
  void cleanup() { home_.reset(); }

  // The spy is attached before show(), so a count of 1 afterwards proves two things at once: the
  // early changeAction() emitted nothing, and showing emitted exactly one signal. From then on a
  // changeAction() refreshes directly, which takes the count to 2.
  void LoadingRefreshesOnceAfterShowing() {
    TProjectOptions project;
    gui::TOptionDialog d(options::TAppOptions(), project, 0);
    QSignalSpy refreshes(&d, &gui::TOptionDialog::ControlsUpdated);
    d.changeAction();  // before the dialog has shown: nothing
    d.show();
    QCOMPARE(refreshes.count(), 1);
    QVERIFY(d.Shown());
    d.changeAction();
    QCOMPARE(refreshes.count(), 2);
  }

  // The test starts with page index 1 and moves the dialog to page 3. OK must hand back 3 together
  // with the edited text; Cancel must leave both the 1 and "old" in place.
  void OkHandsBackTheActivePage_data() {
    QTest::addColumn<bool>("ok");
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("description");
    QTest::newRow("ok on the parser page") << true << 3 << "edited";
    QTest::newRow("cancel") << false << 1 << "old";
  }
  void OkHandsBackTheActivePage() {
    QFETCH(bool, ok);
    QFETCH(int, page);
    QFETCH(QString, description);
    TProjectOptions project;
    project.Description = "old";
    options::TAppOptions app;
    int page_index = 1;
    // Must be registered before SelectProjectOptions, because that call does not return until
    // something closes the dialog. The lambda takes ok by value and ends the dialog on both paths;
    // without that the test would hang.
    dialog_tests::WhenModal<gui::TOptionDialog>([ok](gui::TOptionDialog* d) {
      d->memDescription->setPlainText("edited");
      d->Pages()->setCurrentIndex(3);
      ok ? d->accept() : d->reject();
    });
    QCOMPARE(gui::SelectProjectOptions(app, project, page_index), ok);
    QCOMPARE(page_index, page);
    QCOMPARE(QString::fromStdString(project.Description), description);
  }

  // Cancel has to undo more than plain fields: the switch and prefix lists are changed through
  // buttons, and the prefix change is even confirmed in its own nested dialog. The outer reject
  // must still win over that inner accept.
  void CancelLeavesEveryListAndTheChangedMark() {
    options::TProjectOptionsHandler handler;
    TProjectOptions& project = handler.Options();
    // A list with the single entry R+ is unlike the factory switches, so defaults leaking out of
    // the cancelled dialog would show in the compare below.
    project.Parser.Switches->Clear();
    project.Parser.Switches->Add("R+");
    project.SearchStrings->Add("needle");
    const QString switches = Joined(*project.Parser.Switches);
    const QString prefixes = Joined(*project.TypeAndPrefix);
    options::TAppOptions app;
    int page = 4;
    dialog_tests::WhenModal<gui::TOptionDialog>([](gui::TOptionDialog* d) {
      d->CmdSwitchDefaultsClick();
      // The nested dialog needs its own callback, registered before the click that opens it, since
      // CmdSelPrefixesClick blocks in the same way as the outer call.
      dialog_tests::WhenModal<gui::TPrefixDialog>([](gui::TPrefixDialog* p) {
        p->Memo()->setPlainText("TNew;new");
        p->accept();
      });
      d->ReportsPage()->CmdSelPrefixesClick();
      d->reject();
    });
    QVERIFY(!gui::SelectProjectOptions(app, project, page));
    QCOMPARE(Joined(*project.Parser.Switches), switches);
    QCOMPARE(Joined(*project.TypeAndPrefix), prefixes);
    QCOMPARE(Joined(*project.SearchStrings), QString("needle"));
    // The direct list edits above went through the reference from Options() and are expected not
    // to set the mark, so a mark found here could come only from the cancelled dialog.
    QVERIFY(!handler.SettingsChanged());
    QCOMPARE(page, 4);
  }

  // After the copy both records point at the same lists. OK must therefore give project lists of
  // its own instead of editing the shared ones in place; otherwise kept would change along with it
  // and the two records would compare as equal.
  void OkHandsBackTheEditedListsAndKeepsTheOldRecordsLists() {
    TProjectOptions project;
    TProjectOptions kept;
    options::CopyProjectOptions(project, kept);  // shares the lists, as a caller's snapshot does
    const QString before = Joined(*kept.Parser.Switches);
    options::TAppOptions app;
    int page = 4;
    dialog_tests::WhenModal<gui::TOptionDialog>([](gui::TOptionDialog* d) {
      // Inverting the box guarantees a real change whatever the default for R is; setting a fixed
      // value might change nothing and make the test fail for the wrong reason.
      d->SwitchFrame()->Box("R")->setChecked(!d->SwitchFrame()->Box("R")->isChecked());
      d->accept();
    });
    QVERIFY(gui::SelectProjectOptions(app, project, page));
    QVERIFY(Joined(*project.Parser.Switches) != before);
    QCOMPARE(Joined(*kept.Parser.Switches), before);
    QVERIFY(options::ProjectOptionsDiffer(project, kept));
  }

  // The target number is cast to TCompilerTarget, so it must match that enum. Package and project
  // files are offered for 13 but for neither 0 nor 2.
  void MainFileChooserOffersTheTargetsFiles_data() {
    QTest::addColumn<int>("target");
    QTest::addColumn<bool>("packages");
    QTest::addColumn<bool>("projects");
    QTest::newRow("Borland Pascal") << 0 << false << false;
    QTest::newRow("Delphi 2") << 2 << false << false;
    QTest::newRow("Delphi 2007") << 13 << true << true;
  }
  void MainFileChooserOffersTheTargetsFiles() {
    QFETCH(int, target);
    QFETCH(bool, packages);
    QFETCH(bool, projects);
    QString filter, start, name;
    // Replaces the file chooser: it records what the dialog asked for and answers at once with a
    // fixed path. It refers to local variables, so it must not be called after the test function
    // has returned.
    gui::DialogPlatform().open_files = [&](QWidget*, const QString& s, const QString& n, const QString& f, bool) {
      filter = f, start = s, name = n;
      return QStringList{"/work/src/App.dpr"};
    };
    TProjectOptions project;
    project.Parser.Compiler = static_cast<options::TCompilerTarget>(target);
    // The dialog splits this path for the chooser, which gets Main.dpr as the preset name. The
    // folder part equals CurrentSourceDir, so the check on the start folder holds whichever of the
    // two it is taken from.
    project.Parser.Path = "/old/Main.dpr";
    options::TAppOptions app;
    app.CurrentSourceDir = "/old";
    gui::TOptionDialog d(app, project, 0);
    d.show();
    d.CmdSelMainPathClick();
    QVERIFY(filter.contains("*.pas"));
    QCOMPARE(filter.contains("*.dpk"), packages);
    QCOMPARE(filter.contains("*.dproj"), projects);
    // The oldest target gets an exact compare, which also rules out file types that the contains()
    // checks do not ask about.
    if (target == 0) QCOMPARE(filter, QString("Pascal files (*.pas)"));
    QCOMPARE(start, QString("/old"));
    QCOMPARE(name, QString("Main.dpr"));
    QCOMPARE(d.txtMainPath->text(), QString("/work/src/App.dpr"));
    // Choosing a file moves the current source folder to that file's folder: /work/src/App.dpr
    // gives /work/src. The value is read from the dialog's options, not from app.
    QCOMPARE(d.GetAppOptions().CurrentSourceDir, std::string("/work/src"));
  }

  // An empty number field must stop accept() halfway: the dialog stays visible, one message is
  // raised, and the page with the bad field comes to the front. The dialog opens on page 0, so
  // ending on kReports shows that accept() switched the page.
  void NumberEditWithoutNumberKeepsTheDialogOpen() {
    TProjectOptions project;
    gui::TOptionDialog d(options::TAppOptions(), project, 0);
    d.show();
    d.ReportsPage()->SubOptionEdit(int(options::TReportKind::kCallTree))->setText("");
    d.accept();
    QVERIFY(d.isVisible());
    QCOMPARE(home_->messages, QStringList{"'' is not a valid integer value"});
    QCOMPARE(d.ActivePage(), int(gui::TProjectPage::kReports));
  }

  // A project edited only in the dialog and one written by hand give the
  // same project file.
  void DialogEditsGiveTheFileWrittenByHand() {
    // Both files go to the private home, which keeps them apart from the files of other tests.
    const QString dialog_file = home_->Path() + "/dialog.cvp";
    const QString hand_file = home_->Path() + "/hand.cvp";

    options::TProjectOptionsHandler edited;
    gui::TOptionDialog d(options::TAppOptions(), edited.Options(), 0);
    d.show();
    d.memDescription->setPlainText("Accounting");
    d.txtMainPath->setText("/src/Books.dpr");
    d.rbSelectedFiles->SetItemIndex(1);
    d.chkSuppressedLines->setChecked(false);
    // The combo index is taken to equal the enum value, so the entries must stay in the order of
    // the compiler enum.
    d.ParserFrame()->cbCompiler->setCurrentIndex(options::kDelphi7);
    // The handler is called by hand because setting the index in code is not a user's click. The
    // defines and the R box are set after it, so nothing the handler does to those controls can
    // override them.
    d.ParserFrame()->cbCompilerClick();
    d.ParserFrame()->txtCondDefines->setText("DEBUG;TRACE");
    d.SwitchFrame()->Box("R")->setChecked(true);
    d.ReportsPage()->ReportCheck(int(options::TReportKind::kClone))->setChecked(false);
    d.ReportsPage()->SubOptionEdit(int(options::TReportKind::kCallTree))->setText("3");
    d.FormatPage()->gbReportFormat->SetItemIndex(1);
    d.FormatPage()->chkUseFrames->setChecked(false);
    // Moves the control values into the dialog's record. It has to come before GetProjectOptions,
    // or the copy would miss the edits made above.
    d.SaveControls();
    options::CopyProjectOptions(d.GetProjectOptions(), edited.Options());
    edited.WriteProjectFile(dialog_file.toStdString());

    options::TProjectOptionsHandler hand;
    TProjectOptions& o = hand.Options();
    o.Description = "Accounting";
    o.Parser.Path = "/src/Books.dpr";
    // Matches item 1 of rbSelectedFiles above: the item index is stored as the number itself.
    o.Parser.FilesParsed = 1;
    o.SuppressedLines = false;
    o.Parser.Compiler = options::kDelphi7;
    // No edit above touches this field or FormsAsDFM by name. The files can match only if the
    // dialog stores 0 and 1 for them by itself.
    o.Parser.FilesParsedMode = 0;
    o.Parser.FormsAsDFM = 1;
    o.Parser.Defines = "DEBUG;TRACE";
    // The factory switches with $R on and the $Y entry every save writes.
    o.Parser.Switches->Clear();
    for (const char* s : {"A+", "B-", "C+", "D+", "E-",          "F-", "G+", "H+", "HINTS ON", "I+",
                          "J-", "K+", "L+", "M-", "N+",          "O+", "P+", "Q-", "R+",       "S+",
                          "T-", "U-", "V+", "W-", "WARNINGS ON", "X+", "Y-", "YD", "Z-",       "SCOPEDENUMS OFF"})
      o.Parser.Switches->Add(s);
    o.ReportOn[int(options::TReportKind::kClone)] = false;
    o.IndentCallReport = 3;
    o.ReportFormat = 1;
    o.UseFrames = false;
    hand.WriteProjectFile(hand_file.toStdString());

    // Comparing bytes also covers the fields that neither half sets, so a dialog that alters an
    // untouched field on saving fails here.
    QCOMPARE(FileText(dialog_file), FileText(hand_file));
  }

  // Every control loads and saves the field it shows: a record far from the
  // defaults comes back unchanged from an OK without edits.
  void UnchangedOkKeepsEveryField() {
    // The values below are chosen to differ from the defaults, so a control that is never loaded,
    // or is saved to the wrong field, shows up as a difference. A new option with a control on the
    // dialog should get a line here too.
    TProjectOptions o;
    o.Description = "two\nlines";
    o.ReportDir = "/out";
    // Inverting instead of assigning keeps the value away from the default even if that default
    // changes.
    o.KeepBackup = !o.KeepBackup;
    o.SuppressedLines = !o.SuppressedLines;
    o.SuppressedLineMarker = "NOCHECK";
    o.ShowConstants = o.ShowLabels = o.ShowTypes = o.ShowRecFields = false;
    o.SortMode = 4;
    o.ReportHeaderMask = "%C";
    o.SectionHeaderMaskNoHits = "";
    // Three different bytes, so a conversion that swapped red and blue in one direction only would
    // return 0x563412.
    o.TreeMinusDeltaColor = 0x123456;
    o.HideZeroItems = true;
    // Switches off every second kind, 3, 5, 7 up to 53, so neighbouring check boxes hold different
    // values and a shift by one in the mapping is noticed.
    for (int kind = 3; kind <= 53; kind += 2) o.ReportOn[static_cast<std::size_t>(kind)] = false;
    // Bits 1 and 3 are set, a partial choice that is neither empty nor complete.
    o.SectionSets[4] = 0b1010;
    o.TotalsDetails = false;
    o.ClassIndexRepeatMembers = o.CallTreeReportComplete = o.AlsoSubFolders = true;
    o.ControlALignmentReportLeft = o.ComplexityCharts = false;
    o.ComplexitySortMode = 9;
    o.LenIdentifiers = 31;
    o.MaxRatedItems = 7;
    o.IndentCallReport = 4;
    o.IndentReverseCallReport = 5;
    o.IndentExceptionReport = 6;
    o.HelpReportIncludePath = "/h/help.h";
    o.MapReportIncludePath = "/m/app.map";
    o.ReportFormat = 2;
    o.UseSubFolders = !o.UseSubFolders;
    o.MultipleReportFiles = false;
    o.ReportTimeStamp = !o.ReportTimeStamp;
    o.SectionsInTree = false;
    o.ShowReportTime = true;
    o.CreateChmProjectFiles = o.CompileChmProject = true;
    o.UseFrames = o.UseFrameBorder = o.ShowSectionIndex = false;
    o.UseClassLegend = o.UseClassTableBorder = false;
    o.StyleSheetPath = "/s.css";
    o.IndexFrameFooterIncludePath = "/f.inc";
    o.Parser.Path = "/src/App.dpr";
    o.Parser.FilesParsed = 2;
    o.Parser.Compiler = options::kDelphi2007;
    o.Parser.FilesParsedMode = 1;
    o.Parser.FormsAsDFM = 0;
    o.Parser.ProjSettingsMode = o.Parser.AppendDelphiLibPath = false;
    o.Parser.BreakOnMissingInc = false;
    o.Parser.CompleteParsing = true;
    o.Parser.SearchDirs = "/a;/b";
    o.Parser.ExcludedSearchDirs = "/x<+>";
    o.Parser.ExcludedFiles = "Old.pas";
    o.Parser.UnitAliases = "WinTypes=Windows";
    o.Parser.Defines = "A;B";
    o.Parser.IdExcludeDirs = "";
    o.Parser.IFExpressions = "X>1";
    o.Parser.Namespaces = "Vcl;System";
    o.Parser.DefaultNamespace = "My";
    o.Parser.Switches->Clear();
    // Mixes the signs by character code: A is 65 and 65 % 3 is 2, giving A+; B is 66 with
    // remainder 0, giving B-; C is 67 with remainder 1, giving C+. Every third letter from B on is
    // therefore off.
    for (char c = 'A'; c <= 'Z'; ++c) o.Parser.Switches->Add(std::string(1, c) + (c % 3 ? "+" : "-"));
    o.Parser.Switches->Add("HINTS OFF");
    gui::TOptionDialog d(options::TAppOptions(), o, 0);
    d.show();
    d.SaveControls();
    QVERIFY(!options::ProjectOptionsDiffer(d.GetProjectOptions(), o));
  }

  // The topic numbers do not follow the tab order, since page 2 opens 55 between 46 and 47. Moving
  // a tab therefore means moving its topic as well. The dialog is never shown here; the handler
  // needs just the current tab.
  void PagesOpenTheirHelpTopics() {
    std::vector<int> topics;
    gui::DialogPlatform().show_help = [&](int context) { topics.push_back(context); };
    TProjectOptions project;
    gui::TOptionDialog d(options::TAppOptions(), project, 0);
    for (int page = 0; page < 5; ++page) {
      d.Pages()->setCurrentIndex(page);
      d.CmdHelpClick();
    }
    QCOMPARE(topics, (std::vector<int>{45, 46, 55, 47, 48}));
  }

 private:
  std::unique_ptr<dialog_tests::TPrivateHome> home_;
};

// The class with Q_OBJECT is defined in this .cpp, so the moc output has to be included after it
// for the program to link.
QTEST_MAIN(ProjectPropertiesDialogTest)
#include "project_properties_dialog_test.moc"
