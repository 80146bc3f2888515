/*
 * Checks the page that selects reports, their sections and their sub-options, both for one project
 * and for multi-project options. The page works on the record passed to its constructor: check
 * boxes and edits reach it through SaveControls, while section sets and lists are written as soon
 * as their own dialog is confirmed. A section change asks for a refresh through the
 * UpdateRequested signal, which tests without an owning dialog connect to UpdateControls
 * themselves. The section dialog is reached through a replaceable global chooser, so tests can
 * swap in their own answer.
 */
#include "gui/dialogs/report_selection_page.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

#include "dialog_test_support.h"
#include "gui/dialogs/list_edit_dialogs.h"
#include "gui/dialogs/prefix_dialogs.h"
#include "gui/dialogs/project_properties_dialog.h"
#include "gui/dialogs/project_properties_dialog_controls.h"
#include "gui/reports/sections_dialog.h"

using options::TProjectOptions;
using options::TReportKind;
using options::TSectionSet;

namespace {

// Report kinds are used as plain numbers throughout, as array indexes and as arguments of the
// page.
constexpr int Kind(TReportKind k) { return static_cast<int>(k); }

}  // namespace

class ReportSelectionPageTest : public QObject {
  Q_OBJECT
 private slots:
  void init() {
    home_ = std::make_unique<dialog_tests::TPrivateHome>();
    // ReportSectionsChooser() gives access to one chooser shared by all tests. Keeping the value
    // here lets a test replace it freely.
    chooser_ = gui::ReportSectionsChooser();
  }
  // Runs after a failed test too. Putting the chooser back matters because the replacements refer
  // to local variables of the test that has just ended.
  void cleanup() {
    gui::ReportSectionsChooser() = chooser_;
    home_.reset();
  }

  // Uses the chooser that is installed by default, so the real section dialog opens and the path
  // from label click to stored set is covered from end to end.
  void LinkOpensTheReportSectionsDialog() {
    TProjectOptions project;
    const int kind = Kind(TReportKind::kWarnings);
    project.SectionSets[kind] = 0b1;
    gui::TReportSelectionPage page(project);
    page.LoadControls();
    // The page just asks for an update and leaves the refresh to its owner. Without this
    // connection the label would keep its former colour after the click.
    connect(&page, &gui::TReportSelectionPage::UpdateRequested, &page, &gui::TReportSelectionPage::UpdateControls);
    int shown_kind = 0;
    dialog_tests::WhenModal<gui::TSelectSectionsDialog>([&shown_kind](gui::TSelectSectionsDialog* d) {
      shown_kind = d->Kind();
      d->CmdSelectAllClick();
      d->accept();
    });
    page.LabelClick(kind);
    QCOMPARE(shown_kind, kind);
    QCOMPARE(project.SectionSets[kind], options::AllSectionsUpTo(options::SectionCountOfKind(kind)));
    QCOMPARE(page.ReportLabel(kind)->FontColor(), QColor(0, 0, 0));
  }

  // The colour shows whether a report that is switched on has anything to write: red for no
  // sections, blue for a part of them, black for all. A report that is off is black whatever its
  // set holds.
  void LabelColourFollowsTheSections_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("on");
    QTest::addColumn<quint64>("set");
    QTest::addColumn<QColor>("color");
    const int warnings = options::SectionCountOfKind(Kind(TReportKind::kWarnings));
    const quint64 all = options::AllSectionsUpTo(warnings);
    QTest::newRow("off, no sections") << Kind(TReportKind::kWarnings) << false << quint64(0) << QColor(0, 0, 0);
    QTest::newRow("off, some sections") << Kind(TReportKind::kWarnings) << false << quint64(1) << QColor(0, 0, 0);
    QTest::newRow("on, no section") << Kind(TReportKind::kWarnings) << true << quint64(0) << QColor(255, 0, 0);
    // 0b101 holds two separate sections, a partial choice with a gap in it.
    QTest::newRow("on, some sections") << Kind(TReportKind::kWarnings) << true << quint64(0b101) << QColor(0, 0, 255);
    QTest::newRow("on, all sections") << Kind(TReportKind::kWarnings) << true << all << QColor(0, 0, 0);
    QTest::newRow("NextGen on, no section")
        << Kind(TReportKind::kNextGenReadiness) << true << quint64(0) << QColor(255, 0, 0);
  }
  void LabelColourFollowsTheSections() {
    QFETCH(int, kind);
    QFETCH(bool, on);
    QFETCH(quint64, set);
    QFETCH(QColor, color);
    TProjectOptions project;
    project.SectionSets[static_cast<std::size_t>(kind)] = set;
    gui::TReportSelectionPage page(project);
    page.LoadControls();
    // Comes after LoadControls, which would otherwise overwrite the tick, and before
    // UpdateControls, which reads it to pick the colour.
    page.ReportCheck(kind)->setChecked(on);
    page.UpdateControls();
    QCOMPARE(page.ReportLabel(kind)->FontColor(), color);
    // The label stays a link even when its report is off, so sections can be chosen before
    // switching the report on.
    QVERIFY(page.ReportLabel(kind)->IsLink());
  }

  // Unticking a report greys out its own sub-options and leaves those of other reports alone. Grey
  // controls are still saved: the 40, 25 and 3 set below must arrive in the record although the
  // report is off.
  void SubOptionsFollowTheirReportAndAreStillStored() {
    TProjectOptions project;
    gui::TReportSelectionPage page(project);
    page.LoadControls();
    const int complexity = Kind(TReportKind::kComplexity);
    page.ReportCheck(complexity)->setChecked(false);
    page.UpdateControls();
    QVERIFY(!page.SubOptionCheck(complexity)->isEnabled());
    QVERIFY(!page.SubOptionEdit(complexity, 0)->isEnabled());
    QVERIFY(!page.SubOptionEdit(complexity, 1)->isEnabled());
    QVERIFY(!page.ComplexitySort()->isEnabled());
    QVERIFY(page.SubOptionCheck(Kind(TReportKind::kTotals))->isEnabled());
    // Setting values in code works on disabled widgets, which is how the test gets values into
    // them that differ from the loaded ones.
    page.SubOptionCheck(complexity)->setChecked(false);
    page.SubOptionEdit(complexity, 0)->setText("40");
    page.SubOptionEdit(complexity, 1)->setText("25");
    page.ComplexitySort()->setCurrentIndex(3);
    page.SaveControls();
    QVERIFY(!project.ReportOn[static_cast<std::size_t>(complexity)]);
    QVERIFY(!project.ComplexityCharts);
    QCOMPARE(project.LenIdentifiers, 40);
    QCOMPARE(project.MaxRatedItems, 25);
    QCOMPARE(project.ComplexitySortMode, 3);
  }

  // Select all and deselect all touch the report ticks and leave section sets alone. The defaults
  // button goes further and resets the section sets as well. None of the three may change a
  // sub-option.
  void ReportButtonsChangeOnlyTheReportFlags() {
    TProjectOptions project;
    project.SectionSets[Kind(TReportKind::kWarnings)] = 1;
    gui::TReportSelectionPage page(project);
    page.LoadControls();
    QCheckBox* details = page.SubOptionCheck(Kind(TReportKind::kModuleTotals));
    // Inverted so that the box differs from the default it was loaded with. A button that reset
    // sub-options would turn it back and fail the last check.
    details->setChecked(!details->isChecked());
    const bool shown = details->isChecked();
    page.CmdDeselectAllClick();
    QVERIFY(!page.ReportCheck(Kind(TReportKind::kStrongWarnings))->isChecked());
    QVERIFY(!page.ReportCheck(Kind(TReportKind::kClone))->isChecked());
    page.CmdSelectAllClick();
    QVERIFY(page.ReportCheck(Kind(TReportKind::kCrossReference))->isChecked());
    QCOMPARE(project.SectionSets[Kind(TReportKind::kWarnings)], TSectionSet{1});
    page.CmdDefaultReportsClick();
    // Cross reference was ticked by select all just before, so finding it unticked proves that the
    // defaults button also switches reports off.
    QVERIFY(!page.ReportCheck(Kind(TReportKind::kCrossReference))->isChecked());
    QCOMPARE(project.SectionSets[Kind(TReportKind::kWarnings)],
             options::DefaultSectionSet(Kind(TReportKind::kWarnings)));
    QCOMPARE(details->isChecked(), shown);
  }

  // The select-all button acts on the page inside the dialog, so the caller's flags must equal
  // those taken before it opened.
  void CancelAfterSelectAllKeepsTheCallersFlags() {
    TProjectOptions project;
    const auto flags = project.ReportOn;
    options::TAppOptions app;
    int page = 1;
    dialog_tests::WhenModal<gui::TOptionDialog>([](gui::TOptionDialog* d) {
      d->ReportsPage()->CmdSelectAllClick();
      d->reject();
    });
    QVERIFY(!gui::SelectProjectOptions(app, project, page));
    QVERIFY(project.ReportOn == flags);
  }

  void SearchStringsAreStoredOnce() {
    TProjectOptions project;
    gui::TReportSelectionPage page(project);
    dialog_tests::WhenModal<gui::TSelectDialog>([](gui::TSelectDialog* d) {
      gui::TListEditPanel* e = d->Editor();
      for (const char* s : {"a", "b", "c"}) {
        e->Element()->setText(s);
        e->CmdAddClick();
      }
      // The list is now a, b, c with c added last. Replacing c by a would give a, b, a; the
      // repeated text is dropped, which leaves a, b and the count of 2 checked below.
      e->Element()->setText("a");  // Replace takes a text the list holds
      e->CmdReplaceClick();
      d->accept();
    });
    page.CmdSelStringsClick();
    QCOMPARE(project.SearchStrings->GetCount(), 2);
    QCOMPARE(project.SearchStrings->GetString(0), std::string("a"));
    QCOMPARE(project.SearchStrings->GetString(1), std::string("b"));
  }

  // Confirming an empty prefix list also unticks the prefix report, which would have nothing to
  // look for. Cancelling keeps both the list and the tick.
  void PrefixReportFollowsItsList_data() {
    QTest::addColumn<bool>("ok");
    QTest::addColumn<bool>("prefix_on");
    QTest::newRow("cleared and OK") << true << false;
    QTest::newRow("cleared and cancelled") << false << true;
  }
  void PrefixReportFollowsItsList() {
    QFETCH(bool, ok);
    QFETCH(bool, prefix_on);
    TProjectOptions project;
    gui::TReportSelectionPage page(project);
    page.LoadControls();
    // Guards the starting point: were the report off by default, the first row would pass without
    // the dialog doing anything.
    QVERIFY(page.ReportCheck(Kind(TReportKind::kPrefix))->isChecked());
    dialog_tests::WhenModal<gui::TPrefixDialog>([ok](gui::TPrefixDialog* d) {
      d->Memo()->clear();
      ok ? d->accept() : d->reject();
    });
    page.CmdSelPrefixesClick();
    QCOMPARE(page.ReportCheck(Kind(TReportKind::kPrefix))->isChecked(), prefix_on);
  }

  void SectionChoiceIsStoredOnlyOnOk_data() {
    QTest::addColumn<bool>("ok");
    QTest::addColumn<quint64>("stored");
    QTest::addColumn<QColor>("color");
    QTest::newRow("ok") << true << quint64(0) << QColor(255, 0, 0);
    QTest::newRow("cancel") << false << quint64(0b1) << QColor(0, 0, 255);
  }
  void SectionChoiceIsStoredOnlyOnOk() {
    QFETCH(bool, ok);
    QFETCH(quint64, stored);
    QFETCH(QColor, color);
    int asked_kind = 0;
    // Clears the set it is given even when it then returns false. The cancel row thus checks that
    // the page does not let such a change reach the project unless the chooser confirms it.
    gui::ReportSectionsChooser() = [&](int kind, TSectionSet& set, const TProjectOptions&) {
      asked_kind = kind;
      set = 0;
      return ok;
    };
    TProjectOptions project;
    const int kind = Kind(TReportKind::kDuplicateIdentifiers);
    project.SectionSets[kind] = 0b1;
    gui::TReportSelectionPage page(project);
    page.LoadControls();
    connect(&page, &gui::TReportSelectionPage::UpdateRequested, &page, &gui::TReportSelectionPage::UpdateControls);
    // Colours the label before the click, so the cancel row finds blue even if a cancelled choice
    // asks for no update.
    page.UpdateControls();
    page.LabelClick(kind);
    QCOMPARE(asked_kind, kind);
    QCOMPARE(quint64(project.SectionSets[kind]), stored);
    QCOMPARE(page.ReportLabel(kind)->FontColor(), color);
  }

  void LabelsDescribeTheirReports_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("hint");
    QTest::newRow("Strong Warnings") << Kind(TReportKind::kStrongWarnings)
                                     << "This report shows Warnings that help you identify especially severe errors.";
    QTest::newRow("Clone") << Kind(TReportKind::kClone) << "This report lists blocks of code that are similar to each other";
    QTest::newRow("Map File") << Kind(TReportKind::kMapFile) << "This report presents information from the MAP file";
    // The tooltip is compared exactly, line breaks included, so the text must keep its \r\n pairs.
    QTest::newRow("Uses") << Kind(TReportKind::kUses)
                          << "This report lists all units that CVX finds. For each unit,\r\n"
                             "the uses statements are analyzed. The units specified in these\r\n"
                             "clauses are reported, indicating whether they are actually used.";
  }
  void LabelsDescribeTheirReports() {
    QFETCH(int, kind);
    QFETCH(QString, hint);
    TProjectOptions project;
    gui::TReportSelectionPage page(project);
    page.SetLabelHints();
    QCOMPARE(page.ReportLabel(kind)->toolTip(), hint);
  }

  void EveryReportLabelHasAHint() {
    TProjectOptions project;
    gui::TReportSelectionPage page(project);
    page.SetLabelHints();
    // Both ends of the range belong to it, so a report kind added inside it without a hint fails
    // here, with its number in the message.
    for (int kind = options::kFirstProjectReportKind; kind <= options::kLastProjectReportKind; ++kind)
      QVERIFY2(!page.ReportLabel(kind)->toolTip().isEmpty(), qPrintable(QString::number(kind)));
  }

  // The page for several projects reuses the single-project class. Kinds 54 to 57 are live; other
  // reports either have no check box at all or have one that is disabled and unticked.
  void MultiProjectPageHasOnlyItsFourReports() {
    options::TMultiProjectOptions multi;
    TProjectOptions context;
    gui::TReportSelectionPage page(multi, context);
    page.LoadControls();
    page.UpdateControls();
    for (int kind : {54, 55, 56, 57}) {
      QVERIFY2(page.ReportCheck(kind)->isEnabled(), qPrintable(QString::number(kind)));
      QVERIFY(page.ReportCheck(kind)->isChecked());
    }
    // ReportCheck returns null for a kind this page does not have, so callers must check before
    // using the result. Strong warnings, in contrast, do have a box here.
    QVERIFY(page.ReportCheck(Kind(TReportKind::kClone)) == nullptr);
    QVERIFY(!page.ReportCheck(Kind(TReportKind::kStrongWarnings))->isEnabled());
    QVERIFY(!page.ReportCheck(Kind(TReportKind::kStrongWarnings))->isChecked());
    QVERIFY(!page.Group(2)->isEnabled());  // Metrics
    QVERIFY(!page.SubOptionCheck(Kind(TReportKind::kUses))->isEnabled());  // a project's option
    QVERIFY(page.HideZeroItems()->isChecked());
    // Kind 55 writes one section: its label opens no choice, but its colour
    // follows its set.
    QVERIFY(!page.ReportLabel(55)->IsLink());
    QVERIFY(page.ReportLabel(54)->IsLink());
    // Changes the record directly after loading. The red label afterwards shows that
    // UpdateControls reads the section sets from the record itself and not from a copy made by
    // LoadControls.
    multi.SectionSets[55] = 0;
    page.UpdateControls();
    QCOMPARE(page.ReportLabel(55)->FontColor(), QColor(255, 0, 0));
    bool asked = false;
    // The assignment is also the return value, so the chooser notes the call and confirms the
    // choice without changing the set.
    gui::ReportSectionsChooser() = [&](int, TSectionSet&, const TProjectOptions&) { return asked = true; };
    // The order matters: asked must still be false after a label without a choice, and only then
    // does the second click show that the chooser is reachable at all.
    page.LabelClick(Kind(TReportKind::kOptimization));
    QVERIFY(!asked);
    page.LabelClick(Kind(TReportKind::kUses));
    QVERIFY(asked);
  }

 private:
  std::unique_ptr<dialog_tests::TPrivateHome> home_;
  // Holds the chooser found by init until cleanup restores it.
  gui::TReportSectionsChooser chooser_;
};

QTEST_MAIN(ReportSelectionPageTest)
#include "report_selection_page_test.moc"
