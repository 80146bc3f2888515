// The controller's Properties and Preferences commands open these dialogs.
#include <QCheckBox>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTest>

#include "dialog_test_support.h"
#include "gui/shell/app_handler.h"
#include "gui/dialogs/multi_project_dialog.h"
#include "gui/dialogs/preferences_dialog.h"
#include "gui/actions/project_factory.h"
#include "gui/dialogs/project_properties_dialog.h"
#include "reports/framework/multi_project_handler.h"

// Runs the commands on TAppHandler rather than the dialogs themselves. Each test queues the user's
// actions, calls the command, and reads the outcome back from the handler, which shows that
// accepted options and the last open page really arrive there.
class OptionDialogsWiringTest : public QObject {
  Q_OBJECT
 private slots:
  void init() { home_ = std::make_unique<dialog_tests::TPrivateHome>(); }
  void cleanup() { home_.reset(); }

  void PropertiesCommandEditsTheProject() {
    gui::TAppHandler handler;
    // The properties belong to the project in the session, so a session has to be set before the
    // command runs.
    handler.SetSession(gui::CreateProjectHandler("", handler.AppOptions()));
    dialog_tests::WhenModal<gui::TOptionDialog>([](gui::TOptionDialog* d) {
      d->memDescription->setPlainText("from the dialog");
      // The page is changed only to see it remembered: PropertiesPage must be 2 after OK.
      d->Pages()->setCurrentIndex(2);
      d->accept();
    });
    QVERIFY(handler.EditProjectProperties());
    QCOMPARE(handler.Project()->ProjectOptions().Options().Description, std::string("from the dialog"));
    QVERIFY(handler.SettingsChanged());
    QCOMPARE(handler.PropertiesPage, 2);
  }

  void PropertiesCommandOfAMultiProjectEditsItsMembers() {
    gui::TAppHandler handler;
    // The third argument makes the session a multi-project, and for such a session the same
    // command opens TMultiOptionDialog instead of TOptionDialog.
    handler.SetSession(gui::CreateProjectHandler("", handler.AppOptions(), true));
    gui::DialogPlatform().open_files = [](QWidget*, const QString&, const QString&, const QString&, bool) {
      return QStringList{"/p/A.cvp"};
    };
    dialog_tests::WhenModal<gui::TMultiOptionDialog>([](gui::TMultiOptionDialog* d) {
      d->CmdSelMultiProjectsClick();
      d->accept();
    });
    QVERIFY(handler.EditProjectProperties());
    QCOMPARE(handler.MultiProject()->MultiOptions().Options().ProjectPaths->GetCount(), 1);
  }

  void PreferencesCommandEditsTheApplicationOptions() {
    gui::TAppHandler handler;
    // The old value is read first and the test expects its opposite, so it holds for either
    // default.
    const bool auto_save = handler.AppOptions().Options().AutoSave;
    dialog_tests::WhenModal<gui::TPreferencesDialog>([](gui::TPreferencesDialog* d) {
      d->chkAutoSave->setChecked(!d->chkAutoSave->isChecked());
      d->Pages()->setCurrentIndex(1);
      d->accept();
    });
    QVERIFY(handler.EditPreferences());
    QCOMPARE(handler.AppOptions().Options().AutoSave, !auto_save);
    QCOMPARE(handler.PreferencesPage, 1);
  }

 private:
  std::unique_ptr<dialog_tests::TPrivateHome> home_;
};

QTEST_MAIN(OptionDialogsWiringTest)
#include "option_dialogs_wiring_test.moc"
