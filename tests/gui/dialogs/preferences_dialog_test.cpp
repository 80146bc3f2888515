/*
 * Checks the preferences dialog in two roles: as an editor of TAppOptions, whose changes count
 * only after OK, and as the place where the IDE plug-in is registered, which takes effect at once.
 * The registry tests first mark an IDE as installed with Install, then tick its box, call
 * CmdUpdateRegistryClick and read the value back. The option tests either inspect a dialog built
 * directly or call ShowPreferencesDialog with a queued callback, and compare the options and the
 * page afterwards.
 */
#include "gui/dialogs/preferences_dialog.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include "dialog_test_support.h"
#include "foundation/registry.h"
#include "gui/dialogs/project_properties_dialog_controls.h"

using foundation::kHKeyCurrentUser;

namespace {

// The row of an IDE's check box by its caption.
int IdeRow(std::string_view caption) {
  // The dialog's ide_checks are in the same order as IdeRegistrations, so the row found here is
  // also the index of the check box.
  for (int i = 0; i < gui::kIdeCount; ++i)
    if (gui::IdeRegistrations()[static_cast<std::size_t>(i)].caption == caption) return i;
  // The tests use the result directly as an index, so a caption passed in has to match a
  // registration exactly.
  return -1;
}

// A RootDir value under an IDE's key is what makes the dialog count it as installed. Without it
// the check box stays disabled, so this has to run before the dialog is built.
void Install(std::string_view ide_key) {
  foundation::WriteRegistryString(kHKeyCurrentUser, ide_key, "RootDir", "/opt/bds");
}

// The plug-in is expected beside the running program under the name of its registry value, so
// CvxWiz13 becomes CvxWiz13.so in the test's own folder.
std::string PluginData(const char* value) {
  return QCoreApplication::applicationDirPath().toStdString() + "/" + value + ".so";
}

// The application INI file the options make.
QByteArray IniText(const options::TAppOptions& o) {
  options::TAppOptionsHandler handler;
  handler.Options() = o;
  // The remaining arguments are the same for every call, so two texts can differ only through the
  // options.
  handler.WriteIniFile(nullptr, 0, 0, 600, 800);
  QFile f(QString::fromStdString(handler.IniFileName()));
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace

class PreferencesDialogTest : public QObject {
  Q_OBJECT
 private slots:
  void init() { home_ = std::make_unique<dialog_tests::TPrivateHome>(); }
  void cleanup() { home_.reset(); }

  void DoubleClickModeEnablesItsControls_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("enabled");  // editor page, external command, installed IDE, other IDE, update
    QTest::newRow("no action") << 0 << "-----";
    QTest::newRow("editor") << 1 << "E----";
    // Only Delphi 11 is installed in this test, so its box is enabled while the one for Delphi
    // 10.1 stays off, even in the mode that uses the IDE.
    QTest::newRow("Delphi IDE") << 2 << "--I-U";
    QTest::newRow("external program") << 3 << "-X---";
  }
  void DoubleClickModeEnablesItsControls() {
    QFETCH(int, mode);
    QFETCH(QString, enabled);
    Install("Software\\Embarcadero\\BDS\\22.0");
    options::TAppOptions app;
    app.SourceViewMode = mode;
    gui::TPreferencesDialog d(app, 1);
    d.show();
    QString shown;
    // The editor counts as enabled only when its tab and a control on the page are both enabled.
    shown += d.Pages()->isTabEnabled(gui::TPreferencesDialog::kEditorPage) && d.chkSourceLineNumbers->isEnabled() ? 'E'
                                                                                                                  : '-';
    shown += d.txtSourceExternalPath->isEnabled() && d.txtSourceExternalCommand->isEnabled() ? 'X' : '-';
    shown += d.ide_checks[IdeRow("Delphi 11")]->isEnabled() ? 'I' : '-';
    shown += d.ide_checks[IdeRow("Delphi 10.1")]->isEnabled() ? 'O' : '-';
    shown += d.CmdUpdateRegistry->isEnabled() ? 'U' : '-';
    QCOMPARE(shown, enabled);
  }

  void LoadingAndTheWizardExcludeEachOther_data() {
    QTest::addColumn<bool>("click_load");
    QTest::newRow("load latest project") << true;
    QTest::newRow("show wizard") << false;
  }
  void LoadingAndTheWizardExcludeEachOther() {
    QFETCH(bool, click_load);
    options::TAppOptions app;
    // Both options start opposite to the expected result. With click_load true, loading is off and
    // the wizard on, so one click has to change two boxes.
    app.LoadProject = !click_load;
    app.ShowWizard = click_load;
    gui::TPreferencesDialog d(app, 0);
    d.show();
    (click_load ? d.chkLoadProject : d.chkShowWizard)->click();
    QCOMPARE(d.chkLoadProject->isChecked(), click_load);
    QCOMPARE(d.chkShowWizard->isChecked(), !click_load);
  }

  void UpdateRegistryWritesAndRemovesThePlugin() {
    const std::string experts = "Software\\Embarcadero\\BDS\\18.0\\Experts";
    Install("Software\\Embarcadero\\BDS\\18.0");
    options::TAppOptions app;
    // The update button is enabled only in the IDE mode, so the tests that write registrations
    // start in it.
    app.SourceViewMode = Code(options::TSourceViewMode::kDelphiIde);
    {
      // The block ends the first dialog before the next one is built, so the second can know about
      // the registration only from the registry.
      gui::TPreferencesDialog d(app, 1);
      d.show();
      QVERIFY(!d.ide_checks[IdeRow("Delphi 10.1")]->isChecked());
      d.ide_checks[IdeRow("Delphi 10.1")]->setChecked(true);
      d.CmdUpdateRegistryClick();
    }
    QCOMPARE(foundation::ReadRegistryString(kHKeyCurrentUser, experts, "CvxWiz13"), PluginData("CvxWiz13"));
    gui::TPreferencesDialog d(app, 1);
    d.show();
    QVERIFY(d.ide_checks[IdeRow("Delphi 10.1")]->isChecked());  // the next show reads the store
    d.ide_checks[IdeRow("Delphi 10.1")]->setChecked(false);
    d.CmdUpdateRegistryClick();
    // Clearing the box and updating again takes the value away, which reads back as an empty
    // string.
    QCOMPARE(foundation::ReadRegistryString(kHKeyCurrentUser, experts, "CvxWiz13"), std::string());
  }

  void RegistrationReplacesTheOlderPlugin_data() {
    QTest::addColumn<int>("target");
    QTest::addColumn<bool>("reg");
    QTest::addColumn<QString>("left");  // the values left under the XE2 key
    // Registering leaves the new value alone under the key, and unregistering clears the old one
    // as well.
    QTest::newRow("register XE2") << options::kDelphiXE2 << true << "CvxWiz5";
    QTest::newRow("unregister XE2") << options::kDelphiXE2 << false << "";
    // A target without a registration row leaves the key untouched, so the older value is still
    // there even though registration was asked for.
    QTest::newRow("no row") << options::kDelphi3 << true << "CvxWiz4";
    QTest::newRow("Delphi 2005 writes nothing") << options::kDelphi2005 << true << "CvxWiz4";
  }
  void RegistrationReplacesTheOlderPlugin() {
    QFETCH(int, target);
    QFETCH(bool, reg);
    QFETCH(QString, left);
    const std::string key = "Software\\Embarcadero\\BDS\\9.0\\Experts";
    // The older plug-in's value is planted first, since the point is what happens to it.
    foundation::WriteRegistryString(kHKeyCurrentUser, key, "CvxWiz4", "/old/CvxWiz4.so");
    gui::UpdateIdePluginRegistration(reg, target);
    QStringList values;
    // Both names are looked up, so an old value left next to the new one would read as
    // CvxWiz4,CvxWiz5 and fail.
    for (const char* v : {"CvxWiz4", "CvxWiz5"})
      if (!foundation::ReadRegistryString(kHKeyCurrentUser, key, v).empty()) values << v;
    QCOMPARE(values.join(','), left);
  }

  void UnwritableRegistryStoreIsReported() {
    // The order matters: the IDE is installed and the dialog loaded from a working store, and only
    // then is the store replaced, so the write is the only step that can fail.
    Install("Software\\Embarcadero\\BDS\\18.0");
    options::TAppOptions app;
    app.SourceViewMode = Code(options::TSourceViewMode::kDelphiIde);
    gui::TPreferencesDialog d(app, 1);
    d.show();
    d.ide_checks[IdeRow("Delphi 10.1")]->setChecked(true);
    // A folder where the store's file should be: the write cannot succeed.
    qputenv("CVX_REGISTRY", home_->Path().toUtf8());
    d.CmdUpdateRegistryClick();
    // The failed write must reach the user as exactly one message, which the test home collects.
    QCOMPARE(home_->messages.size(), 1);
  }

  void CancelKeepsTheOptionsButNotTheRegistry() {
    Install("Software\\Embarcadero\\BDS\\18.0");
    options::TAppOptions app;
    app.SourceViewMode = Code(options::TSourceViewMode::kDelphiIde);
    app.AutoSave = true;
    int page = 1;
    dialog_tests::WhenModal<gui::TPreferencesDialog>([](gui::TPreferencesDialog* d) {
      d->chkAutoSave->setChecked(false);
      d->ide_checks[IdeRow("Delphi 10.1")]->setChecked(true);
      // The update writes at once, so the reject below can no longer undo it; only the option
      // changes are dropped.
      d->CmdUpdateRegistryClick();
      d->Pages()->setCurrentIndex(0);
      d->reject();
    });
    QVERIFY(!gui::ShowPreferencesDialog(app, page));
    QVERIFY(app.AutoSave);
    // The dialog was on page 0 when it was cancelled, yet the caller's page stays at 1.
    QCOMPARE(page, 1);
    QVERIFY(!foundation::ReadRegistryString(kHKeyCurrentUser, "Software\\Embarcadero\\BDS\\18.0\\Experts", "CvxWiz13")
                 .empty());
  }

  void BadWrapWidthKeepsTheDialogOpen_data() {
    QTest::addColumn<QString>("width");
    QTest::addColumn<QString>("message");
    QTest::newRow("letters") << "abc"
                             << "'abc' is not a valid integer value";
    QTest::newRow("empty") << ""
                           << "'' is not a valid integer value";
  }
  void BadWrapWidthKeepsTheDialogOpen() {
    QFETCH(QString, width);
    QFETCH(QString, message);
    options::TAppOptions app;
    app.SourceTextWrapWidth = 80;
    int page = 2;
    dialog_tests::WhenModal<gui::TPreferencesDialog>([this, width](gui::TPreferencesDialog* d) {
      d->txtSourceTextWrapWidth->setText(width);
      // With a width that is not a number, accept reports the problem and leaves the dialog open.
      // The reject that follows is needed to end the modal call.
      d->accept();
      QVERIFY(d->isVisible());
      QCOMPARE(home_->messages.size(), 1);
      d->reject();
    });
    QVERIFY(!gui::ShowPreferencesDialog(app, page));
    // There is just one message in the end, so cancelling does not check the width a second time.
    QCOMPARE(home_->messages, QStringList{message});
    QCOMPARE(app.SourceTextWrapWidth, 80);
  }

  // Every control loads and saves the option it shows.
  void UnchangedOkKeepsEveryOption() {
    options::TAppOptions o;
    o.LoadProject = true;
    o.ShowWizard = false;
    o.InformNewVersions = o.ShowStartPage = o.SuggestMainFileFolder = o.AutoSave = false;
    o.ProjectDir = "/projects";
    o.NumReportThreads = 7;
    o.EnableReportWhenDone = o.ManyReportTabs = false;
    o.ReselectReport = o.ShowImplLineNumber = true;
    o.SubprogramDisplay = "routine";
    o.ChmCompilerPath = "/usr/bin/chmcmd";
    o.TreeExpandMode = 3;
    o.SourceViewMode = 3;
    o.SourceExternalPath = "/usr/bin/kate";
    o.SourceExternalCommand = "%1 -l %2";
    o.SourceTextBackup = o.SourceTextAskToReload = o.SourceLineNumbers = false;
    o.SourceTextWriteMode = 2;
    o.SourceTextUseTabs = o.SourceTextShowTabs = o.SourceTextShowLineEnds = o.SourceTextShowWhitespace = true;
    o.SourceTextTabSize = 4;
    o.SourceTextHighlightLine = o.SourceTextAutoIndent = false;
    o.SourceTextHideShowScrollbars = o.SourceTextBoundCursor = o.SourceTextKeepBlanks = true;
    o.SourceTextWrapMode = 1;
    o.SourceTextWrapWidth = 132;
    o.SourceTextShowWrapRuler = true;
    o.SourceTextReadOnlyBgColor = 0x00FF00;
    gui::TPreferencesDialog d(o, 0);
    d.show();
    // Comparing the INI text covers each option that the file holds without naming the fields one
    // by one.
    QCOMPARE(IniText(d.GetOptions()), IniText(o));
  }

  void OkStoresTheControlsAndThePage() {
    options::TAppOptions app;
    int page = 0;
    dialog_tests::WhenModal<gui::TPreferencesDialog>([](gui::TPreferencesDialog* d) {
      // Mode 3 is the external program, the one mode in which the path and command edits are
      // enabled.
      d->rgSourceViewMode->SetItemIndex(3);
      d->txtSourceExternalPath->setText("  /usr/bin/kate ");
      // Blanks around the path and the command are trimmed on OK, while those between the
      // arguments stay.
      d->txtSourceExternalCommand->setText(" %1 --line %2 ");
      d->txtSourceTextWrapWidth->setText("100");
      d->Pages()->setCurrentIndex(1);
      d->accept();
    });
    QVERIFY(gui::ShowPreferencesDialog(app, page));
    // On OK the page variable receives the tab that was open, here 1 instead of the initial 0.
    QCOMPARE(page, 1);
    QCOMPARE(app.SourceViewMode, 3);
    QCOMPARE(app.SourceExternalPath, std::string("/usr/bin/kate"));
    QCOMPARE(app.SourceExternalCommand, std::string("%1 --line %2"));
    QCOMPARE(app.SourceTextWrapWidth, 100);
  }

 private:
  std::unique_ptr<dialog_tests::TPrivateHome> home_;
};

QTEST_MAIN(PreferencesDialogTest)
#include "preferences_dialog_test.moc"
