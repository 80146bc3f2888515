/*
 * Exercises the options dialog of a multi-project through its own controls and click handlers,
 * then checks the options that come out. Some tests build TMultiOptionDialog directly and call
 * SaveControls before reading GetMultiProjectOptions. Others call SelectMultiProjectOptions, which
 * blocks, so they queue a WhenModal callback beforehand to work the dialog and close it. Where
 * files are to be picked, DialogPlatform().open_files is replaced with a function that returns
 * fixed paths.
 */
#include "gui/dialogs/multi_project_dialog.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include "dialog_test_support.h"
#include "gui/dialogs/list_edit_dialogs.h"
#include "gui/dialogs/report_selection_page.h"

namespace {

// One string carries both the order and the repeats of the entries, so a single comparison catches
// a lost, moved or merged member.
QString Joined(const foundation::TAutoStringList& list) {
  QStringList parts;
  for (const std::string& s : list) parts << QString::fromStdString(s);
  return parts.join('|');
}

}  // namespace

class MultiProjectDialogTest : public QObject {
  Q_OBJECT
 private slots:
  // Qt Test runs init before each test function and cleanup after it, so no test sees the home
  // object of the one before.
  void init() { home_ = std::make_unique<dialog_tests::TPrivateHome>(); }
  void cleanup() { home_.reset(); }

  void MemberAddedTwiceIsStoredTwice() {
    QString started_in;
    // The replacement also records the start folder, which is expected to be the application's
    // ProjectDir because the multi-project has no members yet to suggest one.
    gui::DialogPlatform().open_files = [&](QWidget*, const QString& start, const QString&, const QString&, bool) {
      started_in = start;
      return QStringList{"/p/A.cvp", "/p/B.cvp"};
    };
    options::TMultiProjectOptionsHandler handler;
    options::TAppOptions app;
    app.ProjectDir = "/p";
    int page = 0;
    dialog_tests::WhenModal<gui::TMultiOptionDialog>([](gui::TMultiOptionDialog* d) {
      // Each click appends both files again, so two clicks give 2 + 2 = 4 entries. Members are not
      // merged, and the second pair follows the first.
      d->CmdSelMultiProjectsClick();
      d->CmdSelMultiProjectsClick();
      d->accept();
    });
    QVERIFY(gui::SelectMultiProjectOptions(app, handler.Options(), options::TProjectOptions(), page));
    QCOMPARE(started_in, QString("/p"));
    QCOMPARE(Joined(*handler.Options().ProjectPaths), QString("/p/A.cvp|/p/B.cvp|/p/A.cvp|/p/B.cvp"));
    const std::string file = (home_->Path() + "/multi.cvm").toStdString();
    // The list also has to survive the project file: reading it into a fresh handler must give 4
    // members, not the 2 distinct paths.
    handler.WriteProjectFile(file);
    options::TMultiProjectOptionsHandler read;
    read.ReadProjectFile(file);
    QCOMPARE(read.Options().ProjectPaths->GetCount(), 4);
  }

  void EveryMemberIsKept() {
    options::TMultiProjectOptions multi;
    // The paths run from /p/P0.cvp to /p/P59.cvp. A limit on the number of members anywhere
    // between loading and saving would show as a count below 60.
    for (int i = 0; i < 60; ++i) multi.ProjectPaths->Add("/p/P" + std::to_string(i) + ".cvp");
    gui::TMultiOptionDialog d(options::TAppOptions(), multi, options::TProjectOptions(), 0);
    d.show();
    d.SaveControls();
    QCOMPARE(d.GetMultiProjectOptions().ProjectPaths->GetCount(), 60);
  }

  void RemoveSelectsTheEntryThatTookItsPlace() {
    options::TMultiProjectOptions multi;
    for (const char* p : {"/a.cvp", "/b.cvp", "/c.cvp"}) multi.ProjectPaths->Add(p);
    gui::TMultiOptionDialog d(options::TAppOptions(), multi, options::TProjectOptions(), 0);
    d.show();
    QCOMPARE(d.lbMultiProjects->currentRow(), 0);
    // Row 2 is the last of three, so nothing moves up into its place and the selection has to fall
    // back to row 1.
    d.lbMultiProjects->setCurrentRow(2);
    d.CmdRemoveMultiClick();
    QCOMPARE(d.lbMultiProjects->currentRow(), 1);  // the new last one
    // Each removal acts on the row that the previous one selected, taking the list from 2 entries
    // to 1 to 0 without selecting anything by hand.
    d.CmdRemoveMultiClick();
    d.CmdRemoveMultiClick();
    QCOMPARE(d.lbMultiProjects->count(), 0);
    QVERIFY(!d.CmdRemoveMulti->isEnabled());
  }

  void EmptyMemberListFocusesTheAddButton() {
    gui::TMultiOptionDialog d(options::TAppOptions(), options::TMultiProjectOptions(), options::TProjectOptions(), 0);
    d.show();
    // QWidget::focusWidget names the child that gets the focus once the window is active, so the
    // check does not depend on the window system activating the dialog.
    QCOMPARE(d.focusWidget(), static_cast<QWidget*>(d.CmdSelMultiProjects));
    QVERIFY(!d.CmdRemoveMulti->isEnabled());
  }

  void CancelLeavesTheMembers() {
    gui::DialogPlatform().open_files = [](QWidget*, const QString&, const QString&, const QString&, bool) {
      return QStringList{"/new.cvp"};
    };
    options::TMultiProjectOptions multi;
    multi.ProjectPaths->Add("/a.cvp");
    multi.ProjectPaths->Add("/b.cvp");
    options::TAppOptions app;
    int page = 0;
    dialog_tests::WhenModal<gui::TMultiOptionDialog>([](gui::TMultiOptionDialog* d) {
      // Inside the dialog the list goes from /a.cvp, /b.cvp to /b.cvp, /new.cvp. Both kinds of
      // edit are made before the reject, so the caller's list would show either one leaking out.
      d->CmdRemoveMultiClick();
      d->CmdSelMultiProjectsClick();
      d->reject();
    });
    QVERIFY(!gui::SelectMultiProjectOptions(app, multi, options::TProjectOptions(), page));
    QCOMPARE(Joined(*multi.ProjectPaths), QString("/a.cvp|/b.cvp"));
  }

  void HideEmptySectionsDefaultsDifferFromAProjects() {
    // The two option types have opposite defaults, and the dialog receives both objects. The
    // ticked box therefore proves that the page was loaded from the multi-project's options and
    // not from the project's.
    QVERIFY(options::TMultiProjectOptions().HideZeroItems);
    QVERIFY(!options::TProjectOptions().HideZeroItems);
    gui::TMultiOptionDialog d(options::TAppOptions(), options::TMultiProjectOptions(), options::TProjectOptions(), 1);
    d.show();
    QVERIFY(d.ReportsPage()->HideZeroItems()->isChecked());
  }

  void ExcludeFoldersAreEditedWithSubfolderMarks() {
    options::TMultiProjectOptions multi;
    multi.ExcludeDirs = "/lib<+>";
    gui::TMultiOptionDialog d(options::TAppOptions(), multi, options::TProjectOptions(), 0);
    d.show();
    // This callback is for the nested dialog, and it must be queued before the click below, which
    // does not return until that dialog closes.
    dialog_tests::WhenModal<gui::TSelectCheckDialog>([](gui::TSelectCheckDialog* s) {
      s->Editor()->Element()->setText("/vendor");
      s->Editor()->CmdAddClick();
      s->accept();
    });
    d.CmdMultiSelExcludeDirsClick();
    // The existing entry keeps its mark, and the new one, added without a mark, is appended after
    // a semicolon.
    QCOMPARE(d.txtMultiExcludeDirs->text(), QString("/lib<+>;/vendor"));
  }

  void UnchangedOkKeepsEveryField() {
    options::TMultiProjectOptions o;
    o.Description = "all";
    o.ProjectPaths->Add("/a.cvp");
    o.ReportDir = "/out";
    o.ExcludeDirs = "/x<+>;/y";
    // Flipping the flag makes it differ from its default whatever that default is, so a control
    // that failed to load it would show up in the comparison.
    o.KeepBackup = !o.KeepBackup;
    o.ShowProps = o.ShowLocalIds = false;
    o.SortMode = 5;
    o.HideZeroItems = false;
    o.ReportOn[55] = o.ReportOn[57] = false;
    // Only bit 1 is set, so a page that treated the sections as all or nothing could not reproduce
    // the value.
    o.SectionSets[56] = 0b10;
    o.ReportHeaderMaskNoHits = "%H!";
    o.TreeNeutralDeltaColor = 0xABCDEF;
    o.ReportFormat = 1;
    o.MultipleReportFiles = false;
    o.UseClassAttention = false;
    o.IndexFrameHeaderIncludePath = "/h.inc";
    gui::TMultiOptionDialog d(options::TAppOptions(), o, options::TProjectOptions(), 0);
    d.show();
    d.SaveControls();
    QVERIFY(!options::MultiProjectOptionsDiffer(d.GetMultiProjectOptions(), o));
  }

  void DefaultReportsRestoreTheFourReports() {
    options::TMultiProjectOptions multi;
    multi.ReportOn[56] = false;
    multi.SectionSets[54] = 0;
    gui::TMultiOptionDialog d(options::TAppOptions(), multi, options::TProjectOptions(), 1);
    d.show();
    // Clearing every report first makes sure that the defaults command has to switch the four on,
    // since three of them were still on when loaded.
    d.ReportsPage()->CmdDeselectAllClick();
    QVERIFY(!d.ReportsPage()->ReportCheck(54)->isChecked());
    d.ReportsPage()->CmdDefaultReportsClick();
    d.SaveControls();
    const options::TMultiProjectOptions& saved = d.GetMultiProjectOptions();
    for (int kind : {54, 55, 56, 57}) QVERIFY(saved.ReportOn[static_cast<std::size_t>(kind)]);
    // Restoring covers the sections too: report 54 started with an empty set and must end with its
    // default one.
    QCOMPARE(saved.SectionSets[54], options::DefaultSectionSet(54));
  }

 private:
  std::unique_ptr<dialog_tests::TPrivateHome> home_;
};

QTEST_MAIN(MultiProjectDialogTest)
#include "multi_project_dialog_test.moc"
