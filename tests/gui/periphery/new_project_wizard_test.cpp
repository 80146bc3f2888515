// The new-project wizard: page flow, enabling rules and what reaches the options.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include "gui/periphery/new_project_wizard.h"

using gui::TNewWizardDialog;

namespace {

// Finds a child widget by type and object name. A missing one ends the program through qFatal with
// the name in the message, so callers can use the returned pointer without a null check.
template <typename T>
T* Child(QWidget* dialog, const char* name) {
  T* widget = dialog->findChild<T*>(name);
  if (!widget) qFatal("no control %s", name);
  return widget;
}

// Runs `act` on the wizard once ShowAnalyzerWizard has opened it.
void WhenWizardShows(std::function<void(TNewWizardDialog*)> act) {
  // ShowAnalyzerWizard blocks in the dialog's event loop, so a test has to call this first. The
  // zero timer then fires inside that loop, when the wizard is the active modal widget. `act` is
  // captured by value because this function has returned by then.
  QTimer::singleShot(0, [act] {
    auto* wizard = qobject_cast<TNewWizardDialog*>(QApplication::activeModalWidget());
    if (!wizard) qFatal("wizard not shown");
    act(wizard);
  });
}

}  // namespace

// Tests that look at the widgets build TNewWizardDialog directly and do not show it. Tests about
// what is stored go through ShowAnalyzerWizard, whose result tells finishing from cancelling.
class NewProjectWizardTest : public QObject {
  Q_OBJECT
 private slots:
  void NextWaitsForAMainFile() {
    options::TAppOptions app;
    options::TProjectOptions project;
    TNewWizardDialog wizard(app, project);
    auto* back = Child<QPushButton>(&wizard, "CmdBack");
    auto* next = Child<QPushButton>(&wizard, "CmdNext");
    QVERIFY(!back->isEnabled());
    QVERIFY(next->isEnabled());
    // Leaves the welcome page for the source page. Next turns off there because the new project
    // has no main file yet, while Back turns on.
    wizard.CmdNextClick();
    QCOMPARE(wizard.CurrentPage(), int(TNewWizardDialog::kSource));
    QVERIFY(back->isEnabled());
    QVERIFY(!next->isEnabled());
    QTest::keyClicks(Child<QLineEdit>(&wizard, "txtSourcePath"), "/p/App.dpr");
    QVERIFY(next->isEnabled());  // the file need not exist
    Child<QLineEdit>(&wizard, "txtSourcePath")->clear();
    QVERIFY(!next->isEnabled());
  }

  // `target` is the index in cbCompiler. The rows sit around the points where settings switch on:
  // the DFM box is off at 0 and on at 1, the append boxes are off at 1 and on at 5, and the field
  // for txtPathsIf is off at 5 and on at 6.
  void TargetDecidesWhichSettingsApply_data() {
    QTest::addColumn<int>("target");
    QTest::addColumn<bool>("dfm");
    QTest::addColumn<bool>("append");
    QTest::addColumn<bool>("ifs");
    QTest::newRow("Borland Pascal 7") << 0 << false << false << false;
    QTest::newRow("Delphi 1") << 1 << true << false << false;
    QTest::newRow("Delphi 5") << 5 << true << true << false;
    QTest::newRow("Delphi 6") << 6 << true << true << true;
    QTest::newRow("Delphi 10.4 Win64") << 87 << true << true << true;
  }
  void TargetDecidesWhichSettingsApply() {
    QFETCH(int, target);
    QFETCH(bool, dfm);
    QFETCH(bool, append);
    QFETCH(bool, ifs);
    options::TAppOptions app;
    options::TProjectOptions project;
    TNewWizardDialog wizard(app, project);
    // The index can be set without walking to the target page. The controls checked below belong
    // to later pages, so their enabled state has to follow the combo box at once and not wait for
    // a page change.
    Child<QComboBox>(&wizard, "cbCompiler")->setCurrentIndex(target);
    QCOMPARE(Child<QCheckBox>(&wizard, "chkSettingsDFM")->isEnabled(), dfm);
    QCOMPARE(Child<QCheckBox>(&wizard, "chkPathsAppendLibrary")->isEnabled(), append);
    QCOMPARE(Child<QCheckBox>(&wizard, "chkPathsAppendBrowsing")->isEnabled(), append);
    QCOMPARE(Child<QLineEdit>(&wizard, "txtPathsIf")->isEnabled(), ifs);
    QCOMPARE(Child<QPushButton>(&wizard, "CmdPathsIf")->isEnabled(), ifs);
  }

  void CancelStoresOnlyTheStartUpBox() {
    options::TAppOptions app;
    options::TProjectOptions project;
    project.Parser.Path = "/old/Main.dpr";
    // The changes are made on three different controls before reject(), so the checks after the
    // call can tell the one that is kept from those that are dropped.
    WhenWizardShows([](TNewWizardDialog* wizard) {
      Child<QCheckBox>(wizard, "chkWelcomeShowWizard")->setChecked(false);
      Child<QLineEdit>(wizard, "txtSourcePath")->setText("/new/App.dpr");
      Child<QComboBox>(wizard, "cbCompiler")->setCurrentIndex(3);
      wizard->reject();
    });
    QVERIFY(!gui::ShowAnalyzerWizard(app, project));
    QVERIFY(!app.ShowWizard);
    QCOMPARE(project.Parser.Path, std::string("/old/Main.dpr"));
    // The test sets no compiler itself, so 87 is the value held without the wizard; the index 3
    // picked in the dialog did not reach the project.
    QCOMPARE(int(project.Parser.Compiler), 87);
  }

  void FinishingStoresEveryPageAndBackKeepsTyping() {
    options::TAppOptions app;
    options::TProjectOptions project;
    WhenWizardShows([](TNewWizardDialog* wizard) {
      wizard->CmdNextClick();
      Child<QLineEdit>(wizard, "txtSourcePath")->setText("/p/App.dpr");
      wizard->CmdNextClick();
      Child<QComboBox>(wizard, "cbCompiler")->setCurrentIndex(7);
      wizard->CmdNextClick();
      // Takes the third radio button in the order findChildren returns them, so adding or moving
      // radio buttons in the wizard can change which one is picked. Its index 2 is the value
      // expected in FilesParsed below.
      wizard->findChildren<QRadioButton*>()[2]->setChecked(true);
      Child<QCheckBox>(wizard, "chkSettingsDFM")->setChecked(false);
      wizard->CmdNextClick();
      Child<QLineEdit>(wizard, "txtPathsCondDefines")->setText("DEBUG;TRACE");
      // Goes from the paths page back to settings and forward again. The defines typed before must
      // survive this, which the check of Parser.Defines at the end proves.
      wizard->CmdBackClick();
      wizard->CmdNextClick();
      // The button keeps its "Next" caption on the last page too; the click that follows finishes
      // the wizard and makes ShowAnalyzerWizard return true.
      QCOMPARE(Child<QPushButton>(wizard, "CmdNext")->text(), QString("&Next >"));
      wizard->CmdNextClick();
    });
    QVERIFY(gui::ShowAnalyzerWizard(app, project));
    QCOMPARE(project.Parser.Path, std::string("/p/App.dpr"));
    QCOMPARE(int(project.Parser.Compiler), 7);
    QCOMPARE(int(project.Parser.FilesParsed), 2);
    QCOMPARE(int(project.Parser.FilesParsedMode), 1);
    QCOMPARE(project.Parser.Defines, std::string("DEBUG;TRACE"));
  }

  void ListButtonsEditTheirLine() {
    options::TAppOptions app;
    options::TProjectOptions project;
    project.Parser.SearchDirs = "/a;/b";
    gui::TListEditRequest seen;
    // The fourth argument stands in for the list editor, so no dialog opens. It records the
    // request and returns the edited list, which the wizard puts into the line: "/a;/b" becomes
    // "/a;/b;/c".
    TNewWizardDialog wizard(app, project, nullptr,
                            [&seen](QWidget*, const gui::TListEditRequest& request) -> std::optional<QString> {
                              seen = request;
                              return request.Items + ";/c";
                            });
    QTest::mouseClick(Child<QPushButton>(&wizard, "CmdPathsSearchFolders"), Qt::LeftButton);
    QCOMPARE(seen.Header, QString("Ordered list of search folders"));
    QCOMPARE(seen.Caption, QString(" Select search folders"));
    QCOMPARE(seen.Items, QString("/a;/b"));
    QVERIFY(seen.FolderButton);
    QCOMPARE(Child<QLineEdit>(&wizard, "txtPathsSearchFolders")->text(), QString("/a;/b;/c"));
    // This click overwrites `seen`, so the checks below are about the exclude list and no longer
    // about the search folders.
    QTest::mouseClick(Child<QPushButton>(&wizard, "CmdPathsExclude"), Qt::LeftButton);
    QVERIFY(seen.CheckedMeansSubfolders);
    QCOMPARE(seen.Header, QString("Ordered list of exclude folders"));
  }
};

QTEST_MAIN(NewProjectWizardTest)
#include "new_project_wizard_test.moc"
