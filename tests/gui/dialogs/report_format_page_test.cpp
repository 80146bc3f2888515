/*
 * Checks how the report format page maps a record to its widgets, enables them and writes them
 * back. Tests of the page alone call LoadControls, change widgets, and call UpdateControls to
 * recompute which are enabled; SaveControls then stores the values. UpdateControls is called by
 * hand because no owning dialog is there to do it. The colour test runs the whole options dialog,
 * since OK and Cancel decide whether the colour is kept. The same class also serves multi-project
 * options, selected by its constructor flag.
 */
#include "gui/dialogs/report_format_page.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include "dialog_test_support.h"
#include "gui/dialogs/project_properties_dialog.h"
#include "gui/dialogs/project_properties_dialog_controls.h"
#include "options/multi_project_options.h"
#include "options/project_options.h"

class ReportFormatPageTest : public QObject {
  Q_OBJECT
 private slots:
  void init() { home_ = std::make_unique<dialog_tests::TPrivateHome>(); }
  void cleanup() { home_.reset(); }

  // Each position of the enabled string stands for one control group and holds its letter when
  // enabled or a dash when not. "--SH-CM" means that frames, borders and index frame files are
  // off, while section index, style sheet, class tags and CHM stay on.
  void FormatEnablesTheHtmlControls_data() {
    QTest::addColumn<int>("format");
    QTest::addColumn<bool>("one_file_each");
    // frames, frame borders, section index, style sheet, index frame files, class tags, CHM
    QTest::addColumn<QString>("enabled");
    QTest::newRow("Text") << 0 << true << "-------";
    QTest::newRow("XML") << 2 << true << "-------";
    QTest::newRow("HTML, one file each") << 1 << true << "FBSHICM";
    // With a single output file there is nothing to spread over frames, so the frame controls go
    // off although the format is still HTML.
    QTest::newRow("HTML, one file for all") << 1 << false << "--SH-CM";
  }
  void FormatEnablesTheHtmlControls() {
    QFETCH(int, format);
    QFETCH(bool, one_file_each);
    QFETCH(QString, enabled);
    options::TProjectOptions project;
    project.ReportFormat = format;
    project.MultipleReportFiles = one_file_each;
    project.StyleSheetPath = "/css/a.css";
    project.UseClassLabel = false;
    // Needed for the letter M: the compile box is enabled only while project files are being
    // created.
    project.CreateChmProjectFiles = true;
    gui::TReportFormatPage page(false);
    page.LoadControls(project);
    page.UpdateControls();
    QString shown;
    shown += page.chkUseFrames->isEnabled() ? 'F' : '-';
    shown += page.chkUseFrameBorder->isEnabled() ? 'B' : '-';
    shown += page.chkShowSectionIndex->isEnabled() ? 'S' : '-';
    shown += page.path_edits[0]->isEnabled() && page.gbHtmlFiles->isEnabled() ? 'H' : '-';
    shown += page.path_edits[4]->isEnabled() && page.path_labels[4]->isEnabled() ? 'I' : '-';
    shown += page.class_tags[0]->isEnabled() ? 'C' : '-';
    shown += page.chkCreateChmProjectFiles->isEnabled() && page.chkCompileChmProject->isEnabled() ? 'M' : '-';
    QCOMPARE(shown, enabled);
    // Disabled controls keep their values, and they are stored.
    options::TProjectOptions saved;
    // Saves into a fresh record, so the checks see what the controls held and not what was loaded
    // into project.
    page.SaveControls(saved);
    QCOMPARE(saved.StyleSheetPath, std::string("/css/a.css"));
    QVERIFY(!saved.UseClassLabel);
    QVERIFY(saved.CreateChmProjectFiles);
  }

  // Disabling the border box must not untick it, so that the user's choice is still there when
  // frames are switched on again. The test relies on a new record having both frames and border
  // on.
  void UntickingFramesKeepsTheBorderTick() {
    options::TProjectOptions project;
    project.ReportFormat = 1;
    gui::TReportFormatPage page(false);
    page.LoadControls(project);
    page.chkUseFrames->setChecked(false);
    page.UpdateControls();
    QVERIFY(!page.chkUseFrameBorder->isEnabled());
    QVERIFY(page.chkUseFrameBorder->isChecked());
  }

  // Unticking the project files also clears the compile tick, unlike the border box, which keeps
  // its tick. A trip to Text (0) and back to HTML (1) must not bring either tick back or enable
  // the compile box.
  void NoCompilingWithoutChmProjectFiles() {
    options::TProjectOptions project;
    project.ReportFormat = 1;
    project.CreateChmProjectFiles = true;
    project.CompileChmProject = true;
    gui::TReportFormatPage page(false);
    page.LoadControls(project);
    page.chkCreateChmProjectFiles->setChecked(false);
    // setChecked() does not emit clicked(), so the handler that clears the dependent box has to be
    // called directly.
    page.chkCreateChmProjectFilesClick();
    page.gbReportFormat->SetItemIndex(0);
    page.UpdateControls();
    page.gbReportFormat->SetItemIndex(1);
    page.UpdateControls();
    QVERIFY(!page.chkCreateChmProjectFiles->isChecked());
    QVERIFY(!page.chkCompileChmProject->isChecked());
    QVERIFY(!page.chkCompileChmProject->isEnabled());
  }

  // Masks are neither trimmed nor replaced: the blanks around %H survive, and an empty mask is
  // stored as empty instead of falling back to the default text.
  void MasksAreStoredAsTyped() {
    options::TMultiProjectOptions multi;
    gui::TReportFormatPage page(true);
    page.LoadControls(multi);
    QCOMPARE(page.txtReportHeaderMask->text(), QString("%C-%H (%1, was %2)"));
    page.txtReportHeaderMask->setText("  %H ");
    page.txtSectionHeaderNoHitsMask->setText("");
    page.SaveControls(multi);
    QCOMPARE(multi.ReportHeaderMask, std::string("  %H "));
    QCOMPARE(multi.SectionHeaderMaskNoHits, std::string());
  }

  void ChosenColourIsStoredInTheFilesForm_data() {
    QTest::addColumn<bool>("ok");
    QTest::addColumn<int>("stored");
    // Qt::blue has red 0, green 0 and blue 255. With blue in bits 16 to 23 this gives 255 * 65536
    // = 0xFF0000, whereas Qt's usual RGB order would give 0x0000FF.
    QTest::newRow("ok: blue") << true << 0xFF0000;  // blue in the high byte
    QTest::newRow("cancel") << false << 65535;
  }
  void ChosenColourIsStoredInTheFilesForm() {
    QFETCH(bool, ok);
    QFETCH(int, stored);
    // Answers blue at once, so no colour dialog opens. It does so in the cancel row too: there the
    // colour is chosen and it is the options dialog that is rejected, which must leave 65535 in
    // the record.
    gui::DialogPlatform().choose_color = [](QWidget*, const QColor&) { return std::optional<QColor>(Qt::blue); };
    options::TProjectOptions project;
    project.TreeHiLiColor = 65535;
    options::TAppOptions app;
    int page = 2;
    dialog_tests::WhenModal<gui::TOptionDialog>([ok](gui::TOptionDialog* d) {
      d->FormatPage()->CmdColorClick(d->FormatPage()->CmdHiLiColor);
      ok ? d->accept() : d->reject();
    });
    QCOMPARE(gui::SelectProjectOptions(app, project, page), ok);
    QCOMPARE(project.TreeHiLiColor, stored);
  }

  // Both rows use the same edit and button at index 4; just the constructor flag differs, and with
  // it the file type offered.
  void IndexFrameHeaderFileTypeDiffersInTheMultiProjectPage_data() {
    QTest::addColumn<bool>("multi");
    QTest::addColumn<QString>("type");
    QTest::newRow("project") << false << "HTML files (*.htm *.html)";
    QTest::newRow("multi-project") << true << "Inc files (*.inc)";
  }
  void IndexFrameHeaderFileTypeDiffersInTheMultiProjectPage() {
    QFETCH(bool, multi);
    QFETCH(QString, type);
    QString offered, preset;
    gui::DialogPlatform().open_files = [&](QWidget*, const QString&, const QString& name, const QString& f, bool) {
      offered = f, preset = name;
      // The answer is an .inc file in both rows. The page takes over the path it gets and does not
      // compare it with the filter it offered.
      return QStringList{"/inc/head.inc"};
    };
    gui::TReportFormatPage page(multi);
    // The text already in the edit must reach the chooser as the preset name, before the answer
    // replaces it.
    page.path_edits[4]->setText("old.inc");
    page.path_buttons[4]->click();
    QCOMPARE(offered, type);
    QCOMPARE(preset, QString("old.inc"));
    QCOMPARE(page.path_edits[4]->text(), QString("/inc/head.inc"));
  }

 private:
  std::unique_ptr<dialog_tests::TPrivateHome> home_;
};

QTEST_MAIN(ReportFormatPageTest)
#include "report_format_page_test.moc"
