/*
 * Checks the frame that edits a project's parser options, mostly by how it reacts to the compiler
 * target. The tests load TParserOptions into a TParserFrame, change a control or call a click
 * handler, and read back either the controls or the options written by SaveToOptions. Picking a
 * target by hand and loading options that already name one follow different rules, so each has its
 * own table. The list buttons open modal dialogs, which callbacks queued through WhenModal
 * operate.
 */
#include "gui/dialogs/parser_settings_frame.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>

#include "dialog_test_support.h"
#include "gui/dialogs/list_edit_dialogs.h"
#include "gui/dialogs/project_properties_dialog_controls.h"

class ParserSettingsFrameTest : public QObject {
  Q_OBJECT
 private slots:
  void init() { home_ = std::make_unique<dialog_tests::TPrivateHome>(); }
  void cleanup() { home_.reset(); }

  void PickingATargetSetsTheFileChoices_data() {
    QTest::addColumn<int>("target");
    QTest::addColumn<int>("files_parsed");
    QTest::addColumn<int>("form_format");
    QTest::addColumn<QString>("first_format");
    QTest::addColumn<bool>("groups_enabled");
    // Picking this target leaves the file choice at 1 as it was and disables both groups. The
    // Delphi rows below go back to choice 0 and keep the groups enabled.
    QTest::newRow("Borland Pascal 7") << 0 << 1 << 0 << "DFM" << false;
    // The 64-bit OSX target moves the form format to the second choice, so FormsAsDFM is saved as
    // false, while the plain OSX target in the next row stays on the first.
    QTest::newRow("Delphi 11 (OSX 64-bits)") << 105 << 0 << 1 << "DFM" << true;
    QTest::newRow("Delphi 11 (OSX)") << 98 << 0 << 0 << "DFM" << true;
    QTest::newRow("Delphi 11 (Linux64)") << 104 << 0 << 0 << "DFM" << true;
    QTest::newRow("Delphi 10.4 (Android 64-bits)") << 93 << 0 << 1 << "DFM" << true;
    QTest::newRow("Delphi 11 (iOS Simulator)") << 101 << 0 << 1 << "DFM" << true;
    // For a .NET target the first form format is captioned NFM instead of DFM; its index is still
    // 0, so it is saved through the same flag.
    QTest::newRow("Delphi 2005 (.NET)") << 10 << 0 << 0 << "NFM" << true;
  }
  void PickingATargetSetsTheFileChoices() {
    QFETCH(int, target);
    QFETCH(int, files_parsed);
    QFETCH(int, form_format);
    QFETCH(QString, first_format);
    QFETCH(bool, groups_enabled);
    gui::TParserFrame frame;
    options::TParserOptions o;
    o.FilesParsedMode = 1;  // "Only source files" before the pick
    frame.LoadFromOptions(o);
    // The spy is attached after loading, so a signal sent by LoadFromOptions would not count, and
    // before the pick, which must give exactly one.
    QSignalSpy changed(&frame, &gui::TParserFrame::OnTargetChanged);
    frame.cbCompiler->setCurrentIndex(target);
    // The click handler is called directly because setCurrentIndex changes the box from code and
    // is not a user's pick.
    frame.cbCompilerClick();
    QCOMPARE(changed.count(), 1);
    QCOMPARE(frame.gbFilesParsedMode->ItemIndex(), files_parsed);
    QCOMPARE(frame.gbFilesParsedMode->Item(1)->text(), QString("Only source files"));
    QCOMPARE(frame.gbFormFilesFormat->ItemIndex(), form_format);
    QCOMPARE(frame.gbFormFilesFormat->Item(0)->text(), first_format);
    QCOMPARE(frame.gbFilesParsedMode->isEnabled(), groups_enabled);
    QCOMPARE(frame.gbFormFilesFormat->isEnabled(), groups_enabled);
    frame.SaveToOptions(o);
    QCOMPARE(o.Compiler, target);
    QCOMPARE(o.FormsAsDFM, form_format == 0);
  }

  void OldTargetsLoadTheFirstChoices_data() {
    QTest::addColumn<int>("target");
    QTest::addColumn<int>("files_parsed");
    QTest::addColumn<bool>("forms_as_dfm");
    // Loading differs from picking here: a stored file choice of 1 comes up as 0 for this target,
    // whereas picking the target by hand leaves the 1 alone.
    QTest::newRow("Borland Pascal keeps both file kinds") << 0 << 0 << true;
    // Only the form format falls back for this target. The file choice of 1 is kept, and the
    // stored 0 in FormsAsDFM is saved as true.
    QTest::newRow("Delphi 5 has no XFM") << 5 << 1 << true;
    QTest::newRow("Delphi 6 keeps XFM") << 6 << 1 << false;
  }
  void OldTargetsLoadTheFirstChoices() {
    QFETCH(int, target);
    QFETCH(int, files_parsed);
    QFETCH(bool, forms_as_dfm);
    options::TParserOptions o;
    o.Compiler = static_cast<options::TCompilerTarget>(target);
    o.FilesParsedMode = 1;
    // Zero asks for the second form format, which is the choice that targets before Delphi 6 in
    // this table cannot keep.
    o.FormsAsDFM = 0;
    gui::TParserFrame frame;
    frame.LoadFromOptions(o);
    QCOMPARE(frame.gbFilesParsedMode->ItemIndex(), files_parsed);
    // Saving into the same object shows that the corrected choices, not the ones first stored, are
    // what the options end up with.
    frame.SaveToOptions(o);
    QCOMPARE(o.FilesParsedMode, files_parsed);
    QCOMPARE(bool(o.FormsAsDFM), forms_as_dfm);
  }

  void ControlsFollowTheTarget_data() {
    QTest::addColumn<int>("target");
    QTest::addColumn<QString>("enabled");  // aliases, project options, library path, $IF, scopes
    // Each row keeps the letters of the row before and adds to them, so the rows mark the first
    // targets in this table at which a group of controls becomes available.
    QTest::newRow("Borland Pascal") << 0 << "-----";
    QTest::newRow("Delphi 1") << 1 << "-P---";
    QTest::newRow("Delphi 2") << 2 << "APL--";
    QTest::newRow("Delphi 6") << 6 << "APLI-";
    QTest::newRow("Delphi 8") << 8 << "APLIS";
  }
  void ControlsFollowTheTarget() {
    QFETCH(int, target);
    QFETCH(QString, enabled);
    gui::TParserFrame frame;
    frame.cbCompiler->setCurrentIndex(target);
    frame.UpdateControlStates();
    QString shown;
    // A letter appears only when both controls of a pair are enabled, so a pair that is only half
    // enabled reads as a dash and fails the rows that expect the letter.
    shown += frame.txtUnitAliases->isEnabled() && frame.CmdSelUnitAliases->isEnabled() ? 'A' : '-';
    shown += frame.chkProjSettings->isEnabled() ? 'P' : '-';
    shown += frame.chkDelphiLibPath->isEnabled() && frame.chkDelphiBrowsingPath->isEnabled() ? 'L' : '-';
    shown += frame.txtIFExpressions->isEnabled() ? 'I' : '-';
    shown += frame.txtNamespaces->isEnabled() && frame.txtDefaultNameSpace->isEnabled() ? 'S' : '-';
    QCOMPARE(shown, enabled);
  }

  void ListHintsShowOneEntryPerLine() {
    gui::TParserFrame frame;
    // Remembered before loading, because loading replaces the hint of an edit whose text changes.
    const QString fixed = frame.txtIdExcludeDirs->toolTip();
    QVERIFY(fixed.startsWith("Example: "));
    options::TParserOptions o;
    o.IdExcludeDirs = "";
    o.SearchDirs = "/a;/b<+>";
    frame.LoadFromOptions(o);
    // Semicolons become line breaks, and the subfolder mark stays part of its entry.
    QCOMPARE(frame.txtSearchDirs->toolTip(), QString("/a\n/b<+>"));
    QCOMPARE(frame.txtIdExcludeDirs->toolTip(), fixed);  // its text did not change
  }

  void ListDialogResultReachesTheEdit_data() {
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("text");
    QTest::newRow("ok") << true << "DEBUG;TRACE";
    QTest::newRow("cancel") << false << "DEBUG";
  }
  void ListDialogResultReachesTheEdit() {
    QFETCH(bool, ok);
    QFETCH(QString, text);
    gui::TParserFrame frame;
    frame.SubDialogHelpContext = 53;
    frame.txtCondDefines->setText("DEBUG");
    dialog_tests::WhenModal<gui::TSelectDialog>([ok](gui::TSelectDialog* d) {
      // Adding TRACE to the loaded DEBUG makes two entries. They are joined as DEBUG;TRACE on OK,
      // while a cancel must drop the addition even though it was already in the dialog's list.
      d->Editor()->Element()->setText("TRACE");
      d->Editor()->CmdAddClick();
      ok ? d->accept() : d->reject();
    });
    frame.CmdSelCondDefinesClick();
    QCOMPARE(frame.txtCondDefines->text(), text);
    // The hint has to follow the text in both cases: two lines after OK, the single entry after a
    // cancel.
    QCOMPARE(frame.txtCondDefines->toolTip(), QString(text).replace(';', '\n'));
  }

  void ExcludedFilesOfferTheTargetsSources_data() {
    QTest::addColumn<int>("target");
    QTest::addColumn<QString>("filter");
    QTest::newRow("Borland Pascal") << 0 << "Pascal files (*.pas)";
    // Two semicolons separate the filters, as Qt's file dialogs expect. Delphi 2 gets three
    // filters, and Delphi 2007 gets five, with project files and package sources added.
    QTest::newRow("Delphi 2") << 2 << "Delphi files (*.pas *.dpr *.dpk);;Unit source (*.pas);;Project source (*.dpr)";
    QTest::newRow("Delphi 2007") << 13
                                 << "Delphi files (*.pas *.dpr *.dpk);;Delphi projects (*.dproj);;Unit source (*.pas);;"
                                    "Project source (*.dpr);;Package source (*.dpk)";
  }
  void ExcludedFilesOfferTheTargetsSources() {
    QFETCH(int, target);
    QFETCH(QString, filter);
    QString offered, started_in;
    gui::DialogPlatform().open_files = [&](QWidget*, const QString& start, const QString&, const QString& f, bool) {
      offered = f;
      started_in = start;
      return QStringList{"/src/Skip.pas"};
    };
    gui::TParserFrame frame;
    options::TParserOptions o;
    o.Compiler = static_cast<options::TCompilerTarget>(target);
    // The picker's start folder comes from the main file's path: /src/Main.dpr gives /src.
    o.Path = "/src/Main.dpr";
    frame.LoadFromOptions(o);
    dialog_tests::WhenModal<gui::TSelectFilesDialog>([](gui::TSelectFilesDialog* d) {
      // The button inside the dialog is what calls the replaced file picker, so the filter and
      // start folder are recorded at this step.
      d->CmdAddClick();
      d->accept();
    });
    frame.CmdSelExcludedFilesClick();
    QCOMPARE(offered, filter);
    QCOMPARE(started_in, QString("/src"));
    QCOMPARE(frame.txtExcludedFiles->text(), QString("Skip.pas"));  // file names only
  }

  void SavingKeepsBlanksAndTheOtherFields() {
    gui::TParserFrame frame;
    options::TParserOptions o;
    o.Path = "/src/Main.dpr";
    // This field stands for those that the frame does not edit; it must still be 2 after saving.
    o.FilesParsed = 2;
    frame.LoadFromOptions(o);
    // The blanks and the trailing semicolon are deliberate: the frame stores the text exactly as
    // typed, without trimming or tidying the list.
    frame.txtSearchDirs->setText("  /lib ;");
    frame.txtDefaultNameSpace->setText(" Vcl ");
    // The path changes between loading and saving. SaveToOptions must not put the loaded path
    // back, while MainFolder keeps the folder taken at load time.
    o.Path = "/other.dpr";
    frame.SaveToOptions(o);
    QCOMPARE(o.SearchDirs, std::string("  /lib ;"));
    QCOMPARE(o.DefaultNamespace, std::string(" Vcl "));
    QCOMPARE(o.Path, std::string("/other.dpr"));
    QCOMPARE(int(o.FilesParsed), 2);
    QCOMPARE(frame.MainFolder, QString("/src"));
  }

 private:
  std::unique_ptr<dialog_tests::TPrivateHome> home_;
};

QTEST_MAIN(ParserSettingsFrameTest)
#include "parser_settings_frame_test.moc"
