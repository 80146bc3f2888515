// The report sections dialog: its catalogue per kind, the grayed state, and
// what reaches the caller's set.
#include <QApplication>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "gui/reports/sections_dialog.h"
#include "options/report_kinds.h"

using gui::TSelectSectionsDialog;
using options::TSectionSet;

namespace {

// Runs `act` on the dialog once SelectReportSections has opened it.
void WhenDialogShows(std::function<void(TSelectSectionsDialog*)> act) {
  // Must be called before SelectReportSections, which blocks while its dialog is open. The timer
  // fires in the dialog's own event loop, when it is the active modal widget. The action is copied
  // because this function has returned by then.
  QTimer::singleShot(0, [act] {
    auto* dialog = qobject_cast<TSelectSectionsDialog*>(QApplication::activeModalWidget());
    if (!dialog) qFatal("dialog not shown");
    act(dialog);
  });
}

// Gives the section numbers, counted from 1, of the entries that are checked or grayed: row 0
// becomes "1".
QStringList Checked(const TSelectSectionsDialog& dialog) {
  QStringList codes;
  for (int i = 0; i < dialog.Items()->count(); ++i)
    if (dialog.Items()->item(i)->checkState() != Qt::Unchecked) codes << QString::number(i + 1);
  return codes;
}

}  // namespace

class SectionsDialogTest : public QObject {
  Q_OBJECT
 private slots:
  void ShowsTheKindsCatalogue() {
    options::TProjectOptions project;
    // Bit n-1 stands for section n, so 0b101 selects sections 1 and 3, which is the 2 in the
    // header below.
    TSelectSectionsDialog warnings(4, project, 0b101);
    QCOMPARE(warnings.windowTitle(), QString("Select sections in Warnings Report"));
    const int count = options::SectionCountOfKind(4);
    QCOMPARE(warnings.Items()->count(), count);
    QCOMPARE(warnings.Items()->item(4)->text(), QString("Variables that are set, but never referenced (WARN5)"));
    QCOMPARE(warnings.Header(), QString("Report sections (2/%1):").arg(count));
    QCOMPARE(warnings.Items()->currentRow(), 0);

    // The wording of an entry can depend on the project: with this option off, the second entry
    // speaks of the right side.
    project.ControlALignmentReportLeft = false;
    TSelectSectionsDialog alignment(45, project, 0);
    QCOMPARE(alignment.Items()->item(1)->text(),
             QString("Vertical alignment right (max allowed space is 10 pixels) (COAL2)"));

    // This kind has no sections. The 64 bits passed in have no entries to land on, so nothing
    // counts as checked.
    TSelectSectionsDialog totals(12, project, ~0ull);
    QCOMPARE(totals.Items()->count(), 0);
    QCOMPARE(totals.Header(), QString("Report sections (0/0):"));
    QCOMPARE(totals.CheckedSections(), TSectionSet(0));
  }

  void GrayedEntryCountsAsSelected() {
    options::TProjectOptions project;
    TSelectSectionsDialog dialog(6, project, 0);
    QListWidgetItem* third = dialog.Items()->item(2);
    // Turning an entry goes from unchecked to grayed, to checked and back to unchecked.
    dialog.TurnEntry(third);
    QCOMPARE(third->checkState(), Qt::PartiallyChecked);
    QCOMPARE(dialog.Header(), QString("Report sections (1/7):"));
    // Row 2 is bit 2, hence 0b100, and grayed is enough to set it.
    QCOMPARE(dialog.CheckedSections(), TSectionSet(0b100));
    dialog.TurnEntry(third);
    QCOMPARE(third->checkState(), Qt::Checked);
    dialog.TurnEntry(third);
    QCOMPARE(third->checkState(), Qt::Unchecked);
    QCOMPARE(dialog.Header(), QString("Report sections (0/7):"));
    dialog.Items()->setCurrentRow(1);
    // The space key takes the same step as TurnEntry, on the current row.
    QTest::keyClick(dialog.Items(), Qt::Key_Space);
    QCOMPARE(dialog.Items()->item(1)->checkState(), Qt::PartiallyChecked);
    dialog.show();
    const QRect fourth = dialog.Items()->visualItemRect(dialog.Items()->item(3));
    // Six pixels from the left edge is on the check box and turns the entry. The later click near
    // the right edge must leave the state as it is.
    QTest::mouseClick(dialog.Items()->viewport(), Qt::LeftButton, {}, QPoint(fourth.left() + 6, fourth.center().y()));
    QCOMPARE(dialog.Items()->item(3)->checkState(), Qt::PartiallyChecked);
    QTest::mouseClick(dialog.Items()->viewport(), Qt::LeftButton, {}, QPoint(fourth.right() - 4, fourth.center().y()));
    QCOMPARE(dialog.Items()->item(3)->checkState(), Qt::PartiallyChecked);  // on the text: selects only
  }

  void DefaultsFollowTheKind() {
    options::TProjectOptions project;
    TSelectSectionsDialog literals(20, project, 0);
    literals.CmdDefaultsClick();
    QCOMPARE(Checked(literals), QStringList({"1", "2", "3", "4"}));
    // The first dialog began with nothing selected and this one with everything, so the defaults
    // are shown both to set entries and to clear them.
    TSelectSectionsDialog warnings(4, project, ~0ull);
    warnings.CmdDefaultsClick();
    QCOMPARE(Checked(warnings), QStringList({"1"}));
  }

  void CancelKeepsTheSetAndOkDropsBitsPastTheList() {
    options::TProjectOptions project;
    TSectionSet sections = 0b11;
    WhenDialogShows([](TSelectSectionsDialog* dialog) {
      // All entries are selected before the dialog is cancelled, so a dialog that wrote straight
      // into the caller's set would be noticed.
      dialog->CmdSelectAllClick();
      dialog->reject();
    });
    QVERIFY(!gui::SelectReportSections(3, sections, project));
    QCOMPARE(sections, TSectionSet(0b11));

    sections = ~0ull;
    WhenDialogShows([](TSelectSectionsDialog* dialog) { dialog->accept(); });
    QVERIFY(gui::SelectReportSections(3, sections, project));
    // Kind 3 has ten sections: of the 64 bits passed in, those for sections 1 to 10 come back.
    QCOMPARE(sections, options::AllSectionsUpTo(10));

    sections = ~0ull;
    WhenDialogShows([](TSelectSectionsDialog* dialog) { dialog->accept(); });
    // Accepting an empty list still counts as OK, and the set ends up empty.
    QVERIFY(gui::SelectReportSections(12, sections, project));
    QCOMPARE(sections, TSectionSet(0));
  }
};

QTEST_MAIN(SectionsDialogTest)
#include "sections_dialog_test.moc"
