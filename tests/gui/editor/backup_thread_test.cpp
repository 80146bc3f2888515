// Numbered backup copies: names, dates, contents, order and failures.
#include <QTemporaryDir>
#include <QTest>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "gui/editor/backup_thread.h"

namespace fs = std::filesystem;

namespace {
// Makes the parent folders first, because std::ofstream does not create missing folders and would
// fail without a word.
void Touch(const fs::path& path, const std::string& text = "x") {
  fs::create_directories(path.parent_path());
  std::ofstream(path) << text;
}
// A missing file reads as an empty string, so comparing with the expected text also fails when no
// copy was written.
std::string Read(const fs::path& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}
}  // namespace

// The tests check the naming function directly and the thread through real files. AddBackup only
// queues a copy, so each test calls WaitUntilIdle or Terminate before it reads the result.
class BackupThreadTest : public QObject {
  Q_OBJECT
 private slots:
  // The next number is the highest one present plus one, and gaps are not filled: 7 and 3 give 8,
  // not 1 or 4. A name counts when it is the file's full name followed by a number between two
  // tildes.
  void NextNumber_data() {
    QTest::addColumn<QStringList>("present");
    QTest::addColumn<QString>("expected");
    QTest::newRow("none") << QStringList{} << "Unit1.pas.~1~";
    QTest::newRow("7 and 3") << QStringList{"Unit1.pas.~7~", "Unit1.pas.~3~"} << "Unit1.pas.~8~";
    QTest::newRow("12") << QStringList{"Unit1.pas.~12~"} << "Unit1.pas.~13~";
    QTest::newRow("other extensions") << QStringList{"Unit1.pas.bak", "Unit1.pas.~x~", "Unit1.pas.~~",
                                                     "Unit1.pas.~5"}
                                      << "Unit1.pas.~1~";
    QTest::newRow("other files") << QStringList{"Unit2.pas.~9~", "Unit1.pasx.~4~", "Unit1.pas.~2~"}
                                 << "Unit1.pas.~3~";
  }
  void NextNumber() {
    QFETCH(QStringList, present);
    QFETCH(QString, expected);
    QTemporaryDir dir;
    const fs::path root = dir.path().toStdString();
    for (const QString& name : present) Touch(root / "__history" / name.toStdString());
    const std::string next = gui::TBackupThread::GetBackupFileName((root / "Unit1.pas").string());
    QCOMPARE(QString::fromStdString(next), QString::fromStdString((root / "__history").string()) + "/" + expected);
    // In the row without present files nothing has made the folder yet, so GetBackupFileName
    // itself must create it.
    QVERIFY(fs::is_directory(root / "__history"));
  }

  // The copy holds the text as saved and the file's date from before.
  void CopyHasSavedTextAndOldDate() {
    QTemporaryDir dir;
    const fs::path file = fs::path(dir.path().toStdString()) / "Unit1.pas";
    Touch(file);
    // Thirty hours back, so that the date handed over cannot be mistaken for the time the copy was
    // written.
    const auto old_date = fs::file_time_type::clock::now() - std::chrono::hours(30);
    {
      gui::TBackupThread thread;
      thread.AddBackup(file.string(), {"unit Unit1;", "end."}, old_date);
      thread.WaitUntilIdle();
    }
    const fs::path copy = file.parent_path() / "__history" / "Unit1.pas.~1~";
    QCOMPARE(QString::fromStdString(Read(copy)), QString("unit Unit1;\nend.\n"));
    const auto difference = fs::last_write_time(copy) - old_date;
    // A second either way allows for file systems that store coarser times than the clock gives.
    QVERIFY(difference < std::chrono::seconds(1) && difference > -std::chrono::seconds(1));
  }

  // Two quick saves give two copies, numbered in the order of the saves;
  // copies still queued when the thread ends are all written.
  void QueuedCopiesAreWrittenInOrderAtShutdown() {
    QTemporaryDir dir;
    const fs::path file = fs::path(dir.path().toStdString()) / "Unit1.pas";
    Touch(file);
    {
      gui::TBackupThread thread;
      for (int i = 1; i <= 5; ++i) thread.AddBackup(file.string(), {"save " + std::to_string(i)}, std::nullopt);
      // Called straight after the five calls, while copies may still be queued. The files are read
      // after the inner block has destroyed the thread.
      thread.Terminate();
    }
    for (int i = 1; i <= 5; ++i)
      QCOMPARE(QString::fromStdString(Read(file.parent_path() / "__history" / ("Unit1.pas.~" + std::to_string(i) + "~"))),
               QString("save %1\n").arg(i));
  }

  // A copy that cannot be written does not stop the next one.
  void FailedCopyDoesNotEndBackups() {
    QTemporaryDir dir;
    const fs::path root = dir.path().toStdString();
    Touch(root / "blocked" / "Unit1.pas");
    // A plain file takes the name of the backup folder, so the folder cannot be created there.
    Touch(root / "blocked" / "__history", "a file where the folder should be");
    Touch(root / "ok" / "Unit2.pas");
    gui::TBackupThread thread;
    thread.AddBackup((root / "blocked" / "Unit1.pas").string(), {"lost"}, std::nullopt);
    thread.AddBackup((root / "ok" / "Unit2.pas").string(), {"kept"}, std::nullopt);
    thread.WaitUntilIdle();
    QCOMPARE(QString::fromStdString(Read(root / "ok" / "__history" / "Unit2.pas.~1~")), QString("kept\n"));
    // The "x" is Touch's default text: the failed copy leaves the source as it was.
    QCOMPARE(QString::fromStdString(Read(root / "blocked" / "Unit1.pas")), QString("x"));
  }
};

// No widget is used here, so a QCoreApplication without a display is enough.
QTEST_GUILESS_MAIN(BackupThreadTest)
#include "backup_thread_test.moc"
