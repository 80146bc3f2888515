// The project commands of the main window: the save question before a
// project is replaced, a missing file, multi-projects by extension, Save of
// a new project through Save As, a cancelled wizard and the reopen entries.
#include <QAction>
#include <QFileInfo>
#include <QTest>

#include "gui/shell/app_handler.h"
#include "gui/shell/main_form.h"
#include "gui/actions/project_commands.h"
#include "gui/shell/reopen_menu.h"
#include "tests/gui/actions/actions_test_env.h"

namespace {

// Keeps what each message box said, in the order shown, and holds the answer to give back.
struct Boxes {
  QStringList texts;
  QStringList titles;
  QMessageBox::StandardButton answer = QMessageBox::Ok;
};

// Replaces the window's message box with one that records and answers at once, so no modal dialog
// blocks the test. The boxes are captured by reference: the answer is read at each call, and the
// test sees the texts afterwards.
void AnswerBoxes(gui::TMF& window, Boxes& boxes) {
  window.AppHandler().Dialogs.MessageBox = [&boxes](QWidget*, const QString& title, const QString& text,
                                                    QMessageBox::Icon, QMessageBox::StandardButtons) {
    boxes.titles << title;
    boxes.texts << text;
    return boxes.answer;
  };
}

QString OpenFile(gui::TMF& window) { return QString::fromStdString(window.AppHandler().GetProjectFileName()); }

}  // namespace

class ProjectCommandsTest : public QObject {
  Q_OBJECT
 private slots:
  void OpeningOverAChangedProjectAsksFirst_data();
  void OpeningOverAChangedProjectAsksFirst();
  void AMissingFileIsToldAndTheProjectStays();
  void ACvmFileOpensAsAMultiProject();
  void SaveOfANewProjectGoesThroughSaveAs();
  void ACancelledWizardClosesTheNewProjectWithoutAQuestion();
  void AReopenEntryOpensItsProject();
};

// The button is carried as an int and cast back to its enum in the test.
void ProjectCommandsTest::OpeningOverAChangedProjectAsksFirst_data() {
  QTest::addColumn<int>("answer");
  QTest::addColumn<bool>("replaced");
  QTest::newRow("Cancel keeps it") << int(QMessageBox::Cancel) << false;
  QTest::newRow("No replaces it") << int(QMessageBox::No) << true;
}

void ProjectCommandsTest::OpeningOverAChangedProjectAsksFirst() {
  QFETCH(int, answer);
  QFETCH(bool, replaced);
  ActionsTestEnv env;
  env.WriteCommon();
  const QString first = env.WriteAppProject();
  const QString second = env.WriteProject("Second.cvp", "[General]\nDescription=second\n");
  gui::TMF window;
  Boxes boxes;
  boxes.answer = static_cast<QMessageBox::StandardButton>(answer);
  AnswerBoxes(window, boxes);
  QVERIFY(window.OpenProjectFile(first));
  // The change is marked by hand, which is what makes the next open ask.
  window.AppHandler().Project()->SetModified(true);
  // Taken before the second open, so that a cancelled open can be shown to leave the reopen list
  // as it was.
  const QStringList reopen = gui::ReopenMenuPaths(window.ReopenMenu());
  QCOMPARE(window.OpenProjectFile(second), replaced);
  // Exactly one box over both opens: the first had no changed project to ask about, and the second
  // asks once whatever the answer.
  QCOMPARE(boxes.titles, QStringList{"Message"});
  QCOMPARE(OpenFile(window), QFileInfo(replaced ? second : first).absoluteFilePath());
  // After Cancel the list is unchanged, while after No the second project stands first in it.
  if (!replaced) QCOMPARE(gui::ReopenMenuPaths(window.ReopenMenu()), reopen);
  else QCOMPARE(gui::ReopenMenuPaths(window.ReopenMenu()).first(), QFileInfo(second).absoluteFilePath());
}

void ProjectCommandsTest::AMissingFileIsToldAndTheProjectStays() {
  ActionsTestEnv env;
  env.WriteCommon();
  const QString first = env.WriteAppProject();
  gui::TMF window;
  Boxes boxes;
  AnswerBoxes(window, boxes);
  QVERIFY(window.OpenProjectFile(first));
  const QString missing = env.Root() + "/Gone.cvp";
  QVERIFY(!window.OpenProjectFile(missing));
  QCOMPARE(boxes.titles, QStringList{"Application Error"});
  // The text names the path just as it was passed in, and the single entry shows that nothing else
  // was told.
  QCOMPARE(boxes.texts, QStringList{"Cannot find " + missing});
  QCOMPARE(OpenFile(window), QFileInfo(first).absoluteFilePath());
}

void ProjectCommandsTest::ACvmFileOpensAsAMultiProject() {
  ActionsTestEnv env;
  env.WriteCommon();
  // The extension is in capitals on purpose: a multi-project has to be recognised whatever the
  // case of its letters.
  const QString multi = env.WriteProject("App.CVM", "[MultiGeneral]\nDescription=both\n");
  gui::TMF window;
  Boxes boxes;
  AnswerBoxes(window, boxes);
  QVERIFY(window.OpenProjectFile(multi));
  QVERIFY(window.AppHandler().IsMultiProject());
  window.UpdateActions(true);
  // A multi-project without members has nothing to run.
  QVERIFY(!window.Action("acRunAnalysis")->isEnabled());
  // Properties being on shows that a project is open, so Run is off for want of members and not
  // for want of a project.
  QVERIFY(window.Action("acProjectProperties")->isEnabled());
}

void ProjectCommandsTest::SaveOfANewProjectGoesThroughSaveAs() {
  ActionsTestEnv env;
  env.WriteCommon();
  gui::TMF window;
  Boxes boxes;
  AnswerBoxes(window, boxes);
  const QString target = env.Root() + "/Named.cvp";
  int asked = 0;
  // Stands in for the Save As dialog: it returns a fixed path and counts how often it was asked.
  window.ProjectCommands().AskSaveFileName = [&] {
    ++asked;
    return target;
  };
  // An empty name starts a project that has no file yet, which is why the first Save has to ask
  // for one.
  QVERIFY(window.ProjectCommands().StartProject(QString(), false));
  window.AppHandler().Project()->SetModified(true);
  window.UpdateActions(true);
  QVERIFY(window.Action("acSave")->isEnabled());
  window.Action("acSave")->trigger();
  QCOMPARE(asked, 1);
  QVERIFY(QFileInfo::exists(target));
  // The name given in Save As becomes the project's own, and the title and the first reopen entry
  // checked below follow it.
  QCOMPARE(OpenFile(window), target);
  QVERIFY2(window.windowTitle().contains("Named.cvp"), qPrintable(window.windowTitle()));
  QCOMPARE(gui::ReopenMenuPaths(window.ReopenMenu()).first(), target);
  // Named now: Save writes it without asking.
  window.Action("acSave")->trigger();
  // The count is still 1, so the second Save did not ask for a name.
  QCOMPARE(asked, 1);
}

void ProjectCommandsTest::ACancelledWizardClosesTheNewProjectWithoutAQuestion() {
  ActionsTestEnv env;
  env.WriteCommon();
  gui::TMF window;
  Boxes boxes;
  AnswerBoxes(window, boxes);
  // Set to true first, so that the false found at the end can only come from the wizard.
  window.AppHandler().Options().ShowWizard = true;
  int shown = 0;
  // Plays a user who changes two options and then cancels, which is what returning false means.
  window.ProjectCommands().ShowWizard = [&](options::TAppOptions& app, options::TProjectOptions&) {
    ++shown;
    app.ShowWizard = false;  // the user cleared "show at start-up", then cancelled
    // Flipped rather than set, so a change wrongly kept would show whatever the starting value
    // was.
    app.AutoSave = !app.AutoSave;
    return false;
  };
  const bool auto_save = window.AppHandler().Options().AutoSave;
  window.Action("acRunWizard")->trigger();
  QCOMPARE(shown, 1);
  // No project stays open after the cancel, and the empty box list below shows that it was closed
  // without a save question.
  QVERIFY(!window.AppHandler().HasSession());
  QVERIFY(boxes.texts.isEmpty());
  QVERIFY(!window.AppHandler().Options().ShowWizard);
  // Of the two options changed in the cancelled wizard, only ShowWizard is kept; AutoSave has its
  // old value again.
  QCOMPARE(window.AppHandler().Options().AutoSave, auto_save);
}

// After both opens the list runs Second, then the first project. Choosing the older entry opens
// that project and moves it back to the top.
void ProjectCommandsTest::AReopenEntryOpensItsProject() {
  ActionsTestEnv env;
  env.WriteCommon();
  const QString first = env.WriteAppProject();
  const QString second = env.WriteProject("Second.cvp", "[General]\nDescription=second\n");
  gui::TMF window;
  Boxes boxes;
  AnswerBoxes(window, boxes);
  QVERIFY(window.OpenProjectFile(first));
  QVERIFY(window.OpenProjectFile(second));
  // Entry 2 is the older one.
  window.Action("Action2")->trigger();
  QCOMPARE(OpenFile(window), QFileInfo(first).absoluteFilePath());
  QCOMPARE(gui::ReopenMenuPaths(window.ReopenMenu()).first(), QFileInfo(first).absoluteFilePath());
}

QTEST_MAIN(ProjectCommandsTest)
#include "project_commands_test.moc"
