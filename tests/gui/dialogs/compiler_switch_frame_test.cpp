/*
 * Checks how the compiler switch page turns a list of switch entries into check boxes and back,
 * and which boxes a target leaves enabled. A test fills a string list, loads it into a frame and
 * saves into the same list, so the saving step can be seen to keep or change what was there. Lists
 * are compared as one string joined by "|", which makes order part of each check.
 */
#include "gui/dialogs/compiler_switch_frame.h"

#include <QCheckBox>
#include <QTest>

#include "options/project_options.h"

using foundation::TAutoStringList;

namespace {

QString Joined(const TAutoStringList& list) {
  QStringList parts;
  for (const std::string& s : list) parts << QString::fromStdString(s);
  return parts.join('|');
}

// Packs the state of the boxes into one string: a name stays in capitals when its box is enabled
// and turns to lower case when not. C disabled and E enabled give "cE".
QString Enabled(const gui::TCompilerSwitchFrame& frame, const QStringList& names) {
  QString result;
  for (const QString& n : names) result += frame.Box(n.toStdString())->isEnabled() ? n : n.toLower();
  return result;
}

}  // namespace

class CompilerSwitchFrameTest : public QObject {
  Q_OBJECT
 private slots:
  void FactoryListKeepsItsOtherEntries() {
    TAutoStringList switches;
    options::SetSwitchFactoryDefaults(switches);
    gui::TCompilerSwitchFrame frame;
    frame.LoadFromSwitches(switches);
    frame.SaveToSwitches(switches);
    // The entries that are not letter switches stay where they were; the
    // factory list has no $Y entry, so saving adds "Y-".
    QCOMPARE(Joined(switches), QString("A+|B-|C+|D+|E-|F-|G+|H+|HINTS ON|I+|J-|K+|L+|M-|N+|O+|P+|Q-|R-|S+|T-|U-|"
                                       "V+|W-|WARNINGS ON|X+|Y-|YD|Z-|SCOPEDENUMS OFF"));
  }

  void SavingWritesEveryLetter_data() {
    QTest::addColumn<QString>("stored");  // entries joined by "|"
    QTest::addColumn<QString>("saved");
    // The 23 letters from C to Y, off, which the rows below expect for letters not stored.
    const QString c_to_y = "C-|D-|E-|F-|G-|H-|I-|J-|K-|L-|M-|N-|O-|P-|Q-|R-|S-|T-|U-|V-|W-|X-|Y-";
    QTest::newRow("nothing stored") << ""
                                    << "A-|B-|" + c_to_y + "|Z-";
    // The missing letters go in ahead of the stored YD. YD is written only when marked: the other
    // rows store none and save none.
    QTest::newRow("YD only when on") << "YD|Z+"
                                     << "A-|B-|" + c_to_y + "|YD|Z+";
    // The stored a+ comes back as A+ in its old place, and the added letters follow the entry that
    // is not a switch.
    QTest::newRow("lower case, other entry kept") << "a+|B-|MINSTACKSIZE 4096"
                                                  << "A+|B-|MINSTACKSIZE 4096|" + c_to_y + "|Z-";
    QTest::newRow("other entry first") << "HINTS OFF|A+"
                                       << "HINTS OFF|A+|B-|" + c_to_y + "|Z-";
  }
  void SavingWritesEveryLetter() {
    QFETCH(QString, stored);
    QFETCH(QString, saved);
    TAutoStringList switches;
    // Splitting an empty string gives one empty part; without SkipEmptyParts the first row would
    // store an empty entry instead of nothing.
    for (const QString& entry : stored.split('|', Qt::SkipEmptyParts)) switches.Add(entry.toStdString());
    gui::TCompilerSwitchFrame frame;
    frame.LoadFromSwitches(switches);
    frame.SaveToSwitches(switches);
    QCOMPARE(Joined(switches), saved);
  }

  void BoxesFollowTheTarget_data() {
    QTest::addColumn<int>("target");
    QTest::addColumn<QString>("enabled");  // upper case: enabled
    QTest::newRow("Borland Pascal") << 0 << "cEFGhjKmNoSuydz";
    QTest::newRow("Delphi 1") << 1 << "ceFGhjKMNoSUydZ";
    QTest::newRow("Delphi 4") << 4 << "CefgHJkMnOsUYDZ";
  }
  void BoxesFollowTheTarget() {
    QFETCH(int, target);
    QFETCH(QString, enabled);
    gui::TCompilerSwitchFrame frame;
    frame.EnableForTarget(target);
    // The names must stand in the order used by the strings of the rows, since the result is
    // compared as a whole.
    QCOMPARE(Enabled(frame, {"C", "E", "F", "G", "H", "J", "K", "M", "N", "O", "S", "U", "YD", "Z"}), enabled);
  }

  void DisabledBoxKeepsAndSavesItsMark() {
    TAutoStringList switches;
    switches.Add("E+");
    gui::TCompilerSwitchFrame frame;
    frame.LoadFromSwitches(switches);
    // The mark is loaded first and the box disabled afterwards, so this shows that disabling
    // neither clears the mark nor keeps it from being saved.
    frame.EnableForTarget(options::kDelphi11);
    QVERIFY(!frame.Box("E")->isEnabled());
    frame.SaveToSwitches(switches);
    QVERIFY(switches.IndexOf("E+") >= 0);
  }
};

QTEST_MAIN(CompilerSwitchFrameTest)
#include "compiler_switch_frame_test.moc"
