// The map from the lines as loaded to the lines as they are now.
#include <QTest>
#include <stdexcept>

#include "gui/editor/line_tracker.h"

class LineTrackerTest : public QObject {
  Q_OBJECT
 private slots:
  void Edits_data() {
    QTest::addColumn<QString>("edits");    // "+i" inserts at i, "-i" deletes i
    QTest::addColumn<QString>("current");  // current line of each original line
    QTest::addColumn<QString>("original"); // original line of each current line
    QTest::newRow("none") << "" << "0 1 2 3 4" << "0 1 2 3 4";
    QTest::newRow("two above line 3") << "+3 +3" << "0 1 2 5 6" << "0 1 2 -1 -1 3 4";
    QTest::newRow("deleted") << "-1" << "0 -1 1 2 3" << "0 2 3 4";
    QTest::newRow("new line deleted again") << "+2 -2" << "0 1 2 3 4" << "0 1 2 3 4";
    QTest::newRow("at the end") << "+5 -0" << "-1 0 1 2 3" << "1 2 3 4 -1";
  }
  void Edits() {
    QFETCH(QString, edits);
    QFETCH(QString, current);
    QFETCH(QString, original);
    gui::TListChangeTracker tracker;
    tracker.Init(5);
    for (const QString& edit : edits.split(' ', Qt::SkipEmptyParts)) {
      const int index = edit.mid(1).toInt();
      if (edit[0] == '+')
        tracker.Insert(index);
      else
        tracker.Delete(index);
    }
    QStringList c, o;
    for (int i = 0; i < 5; ++i) c << QString::number(tracker.CurrentLineOf(i));
    for (int i = 0; i < tracker.CurrentCount(); ++i) o << QString::number(tracker.OriginalLineOf(i));
    QCOMPARE(c.join(' '), current);
    QCOMPARE(o.join(' '), original);
    QCOMPARE(tracker.CurrentLineOf(5), -1);
    QCOMPARE(tracker.CurrentLineOf(-1), -1);
  }

  void IndexOutsideTheLinesIsAnError() {
    gui::TListChangeTracker tracker;
    tracker.Init(2);
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, tracker.Delete(2));
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, tracker.Insert(3));
    tracker.Insert(2);  // after the last line
    QCOMPARE(tracker.CurrentCount(), 3);
  }
};

QTEST_GUILESS_MAIN(LineTrackerTest)
#include "line_tracker_test.moc"
