/*
 * Checks two dialogs that edit string lists of the form type;something: one takes name prefixes as
 * lines of text, the other property checks with a tick for each entry. Most tests fill a list,
 * build the dialog from it, and have StorePrefixes or StoreChecks write the result back, so the
 * same list serves as input and output. In the property lists the tick travels as a trailing 1 or
 * 0 on the entry. The cancel tests run the modal functions and expect the caller's list to be
 * unchanged.
 */
#include "gui/dialogs/prefix_dialogs.h"

#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include "dialog_test_support.h"
#include "gui/dialogs/list_edit_dialogs.h"
#include "options/project_options.h"

using foundation::TAutoStringList;

namespace {

// The bar separates the entries because they contain semicolons themselves.
QString Joined(const TAutoStringList& list) {
  QStringList parts;
  for (const std::string& s : list) parts << QString::fromStdString(s);
  return parts.join('|');
}

void Fill(TAutoStringList& list, const QString& joined) {
  list.Clear();
  // Empty parts are skipped, so an empty text gives an empty list and not a list with one empty
  // entry.
  for (const QString& s : joined.split('|', Qt::SkipEmptyParts)) list.Add(s.toStdString());
}

}  // namespace

class PrefixDialogsTest : public QObject {
  Q_OBJECT
 private slots:
  void init() { home_ = std::make_unique<dialog_tests::TPrivateHome>(); }
  void cleanup() { home_.reset(); }

  void PrefixLinesNeedTypeAndPrefix_data() {
    QTest::addColumn<QString>("memo");
    QTest::addColumn<QString>("stored");
    QTest::newRow("pair") << "TLabel;lbl"
                          << "TLabel;lbl";
    QTest::newRow("trimmed") << "  TEdit;txt  "
                             << "TEdit;txt";
    // A line lacking the semicolon, the type or the prefix is dropped without a message, and the
    // rest are stored.
    QTest::newRow("type only") << "TButton"
                               << "";
    QTest::newRow("no type") << ";cmd"
                             << "";
    QTest::newRow("no prefix") << "TButton;"
                               << "";
    // A further semicolon does not disqualify a line: it has text before and after the first one,
    // and it is stored whole.
    QTest::newRow("two semicolons") << "TA;b;c"
                                    << "TA;b;c";
    QTest::newRow("blank lines") << "\n  \nTMemo;mem\n"
                                 << "TMemo;mem";
  }
  void PrefixLinesNeedTypeAndPrefix() {
    QFETCH(QString, memo);
    QFETCH(QString, stored);
    TAutoStringList list;
    gui::TPrefixDialog d(list);
    d.Memo()->setPlainText(memo);
    d.StorePrefixes(list);
    QCOMPARE(Joined(list), stored);
  }

  void EveryValidPrefixLineIsKept() {
    QStringList lines;
    // Both markers take the same number, so the lines run from TType0;p0 to TType599;p599 and are
    // all distinct.
    for (int i = 0; i < 600; ++i) lines << QStringLiteral("TType%1;p%1").arg(i);
    TAutoStringList list;
    gui::TPrefixDialog d(list);
    d.Memo()->setPlainText(lines.join('\n'));
    d.StorePrefixes(list);
    QCOMPARE(list.GetCount(), 600);
  }

  void CancelLeavesThePrefixesEvenAfterDefaults() {
    TAutoStringList list;
    Fill(list, "TFoo;foo");
    dialog_tests::WhenModal<gui::TPrefixDialog>([](gui::TPrefixDialog* d) {
      // The defaults replace only the text in the dialog, so cancelling must still leave the
      // caller with TFoo;foo.
      d->CmdSetDefaultsClick();
      d->reject();
    });
    QVERIFY(!gui::SelectPrefixes(list));
    QCOMPARE(Joined(list), QString("TFoo;foo"));
  }

  void FlagCharactersRoundTrip_data() {
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("shown");  // text, "+" when checked
    QTest::addColumn<QString>("saved");
    // The last character is cut off and becomes the tick: Caption1 is shown as a ticked Caption,
    // and Text0 as an unticked Text.
    QTest::newRow("on and off") << "TLabel;Caption1|TEdit;Text0"
                                << "TLabel;Caption+|TEdit;Text"
                                << "TLabel;Caption1|TEdit;Text0";
    // Only "1" and "0" are flags; a pair without one (an older file's) keeps
    // its last letter and is an active check.
    QTest::newRow("no flag") << "TLabel;Caption" << "TLabel;Caption+" << "TLabel;Caption1";
    // Blanks around the semicolon are still shown in the dialog and disappear only when the entry
    // is stored.
    QTest::newRow("blanks trimmed") << "TLabel ; Caption1"
                                    << "TLabel ; Caption+"
                                    << "TLabel;Caption1";
    // The final 1 is again read as the flag. The rest counts as a type with an empty property, so
    // storing adds the semicolon and gives TLabel;1.
    QTest::newRow("no semicolon") << "TLabel1"
                                  << "TLabel+"
                                  << "TLabel;1";
  }
  void FlagCharactersRoundTrip() {
    QFETCH(QString, stored);
    QFETCH(QString, shown);
    QFETCH(QString, saved);
    TAutoStringList list;
    Fill(list, stored);
    // The second argument selects the mode: true checks property values, false checks for missing
    // properties.
    gui::TPropertyCheckDialog d(list, true);
    QStringList entries;
    for (int i = 0; i < d.Editor()->Count(); ++i)
      entries << d.Editor()->EntryText(i) + (d.Editor()->EntryChecked(i) ? "+" : "");
    QCOMPARE(entries.join('|'), shown);
    d.StoreChecks(list);
    QCOMPARE(Joined(list), saved);
  }

  void NewProjectDefaultsOpenWholeAndTicked() {
    options::TProjectOptions project;
    gui::TPropertyCheckDialog d(*project.TypeAndMissingPropCheck, false);
    QCOMPARE(d.Editor()->Count(), 5);
    // The full caption matters, since an entry whose last letter was taken for a flag would show
    // TLabel;Captio.
    QCOMPARE(d.Editor()->EntryText(3), QString("TLabel;Caption"));
    for (int i = 0; i < d.Editor()->Count(); ++i) QVERIFY(d.Editor()->EntryChecked(i));
  }

  void EveryPropertyCheckIsKept() {
    TAutoStringList list;
    // The closing 1 is the flag, so the dialog holds a ticked TType0;Prop and so on up to
    // TType119.
    for (int i = 0; i < 120; ++i) list.Add(QStringLiteral("TType%1;Prop1").arg(i).toStdString());
    gui::TPropertyCheckDialog d(list, true);
    d.StoreChecks(list);
    QCOMPARE(list.GetCount(), 120);
  }

  void MissingModeRefusesAnEntryWithoutType_data() {
    QTest::addColumn<bool>("value_mode");
    QTest::addColumn<bool>("closes");
    QTest::newRow("missing-property mode") << false << false;
    QTest::newRow("property-value mode") << true << true;
  }
  void MissingModeRefusesAnEntryWithoutType() {
    QFETCH(bool, value_mode);
    QFETCH(bool, closes);
    TAutoStringList list;
    Fill(list, "TLabel;Caption1|;Caption1");
    gui::TPropertyCheckDialog d(list, value_mode);
    // The selection starts on the valid row, so finding it on row 1 afterwards proves that the
    // refused OK moved it to the faulty entry.
    d.Editor()->SelectRow(0);
    d.CmdOKClick();
    // The result of a QDialog is not Accepted until accept is called, so a refused OK can be told
    // apart even though the dialog was never shown.
    QCOMPARE(d.result() == QDialog::Accepted, closes);
    if (!closes) {
      QCOMPARE(home_->messages, QStringList{"You must write both type and property"});
      QCOMPARE(d.Editor()->List()->currentRow(), 1);
    } else {
      d.StoreChecks(list);
      QCOMPARE(Joined(list), QString("TLabel;Caption1|;Caption1"));  // stored with an empty type
    }
  }

  void SetDefaultsIsOnlyForMissingProperties() {
    TAutoStringList list;
    gui::TPropertyCheckDialog missing(list, false);
    gui::TPropertyCheckDialog value(list, true);
    // These dialogs are never shown, so isVisible would be false for both buttons; isHidden tells
    // whether a button was hidden on purpose.
    QVERIFY(!missing.SetDefaultsButton()->isHidden());
    QVERIFY(value.SetDefaultsButton()->isHidden());
    missing.CmdSetDefaultsClick();
    // The list was empty, so all five entries come from the defaults, and each of them is ticked.
    QCOMPARE(missing.Editor()->Count(), 5);
    QCOMPARE(missing.Editor()->EntryText(0), QString("TBitBtn;OnClick"));
    for (int i = 0; i < 5; ++i) QVERIFY(missing.Editor()->EntryChecked(i));
  }

  void DeleteKeepsTheOtherMarks() {
    TAutoStringList list;
    // The deleted middle entry is the only unticked one. If ticks were kept by row and not moved
    // with their entries, C would inherit its mark and be stored as C;z0.
    Fill(list, "A;x1|B;y0|C;z1");
    gui::TPropertyCheckDialog d(list, true);
    d.Editor()->SelectRow(1);
    d.Editor()->CmdDeleteClick();
    d.StoreChecks(list);
    QCOMPARE(Joined(list), QString("A;x1|C;z1"));
  }

  void CancelLeavesThePropertyChecks() {
    TAutoStringList list;
    Fill(list, "TLabel;Caption1");
    dialog_tests::WhenModal<gui::TPropertyCheckDialog>([](gui::TPropertyCheckDialog* d) {
      // The mode passed below is the missing-property one, where the defaults button is available,
      // so the dialog's list really changes before the cancel.
      d->CmdSetDefaultsClick();
      d->reject();
    });
    QVERIFY(!gui::SelectPropertyChecks(list, false));
    QCOMPARE(Joined(list), QString("TLabel;Caption1"));
  }

 private:
  std::unique_ptr<dialog_tests::TPrivateHome> home_;
};

QTEST_MAIN(PrefixDialogsTest)
#include "prefix_dialogs_test.moc"
