// The free-page trimmer of a run from the window: started with the run,
// gone once the run has ended, whether it wrote its reports, was stopped or
// failed; an idle window has none. This program links the programs'
// allocator, so that the trimmer's thread runs here as it does in cvx.
#include <QAction>
#include <QSignalSpy>
#include <QTest>

#include <latch>
#include <stdexcept>

#include "foundation/free_page_trimmer.h"
#include "gui/shell/app_handler.h"
#include "gui/shell/main_form.h"
#include "gui/actions/window_run.h"
#include "tests/gui/actions/actions_test_env.h"
#include "tests/support/thread_names.h"

namespace {

constexpr int kRunTimeoutMs = 60000;

int Trimmers() { return CountThreadsNamed(foundation::TFreePageTrimmer::kThreadName); }

enum class TEnd { kReports, kStopped, kFailed };

// Lets a run held before its parse go on, also when a check fails first:
// the window's destructor waits for the run.
class THeldRun {
 public:
  ~THeldRun() { Release(); }
  void Hold(gui::TMF& window) {
    window.AppHandler().Project()->CheckBeforeParse = [this] {
      go_.wait();
      if (fail_) throw std::runtime_error("injected fault");
    };
  }
  void FailAfterRelease() { fail_ = true; }
  void Release() {
    if (!released_) go_.count_down();
    released_ = true;
  }

 private:
  std::latch go_{1};
  bool fail_ = false;  // set before the release, read after it
  bool released_ = false;
};

}  // namespace

Q_DECLARE_METATYPE(TEnd)

class RunTrimmerTest : public QObject {
  Q_OBJECT
 private slots:
  void init() {
    if (!foundation::TFreePageTrimmer::Available()) QSKIP("the linked allocator offers no free-page control");
    QCOMPARE(Trimmers(), 0);
  }
  void AnIdleWindowHasNone();
  void TheTrimmerLivesOnlyWhileTheRunGoes_data();
  void TheTrimmerLivesOnlyWhileTheRunGoes();
};

void RunTrimmerTest::AnIdleWindowHasNone() {
  ActionsTestEnv env;
  env.WriteCommon();
  gui::TMF window;
  QVERIFY(window.OpenProjectFile(env.WriteAppProject()));
  window.show();
  QCoreApplication::processEvents();
  QCOMPARE(Trimmers(), 0);
}

void RunTrimmerTest::TheTrimmerLivesOnlyWhileTheRunGoes_data() {
  QTest::addColumn<TEnd>("end");
  QTest::addColumn<QString>("message");
  QTest::newRow("reports written") << TEnd::kReports << QString();
  QTest::newRow("stopped") << TEnd::kStopped << QStringLiteral("Cancelled by user");
  QTest::newRow("failed") << TEnd::kFailed << QStringLiteral("Exception: injected fault");
}

void RunTrimmerTest::TheTrimmerLivesOnlyWhileTheRunGoes() {
  QFETCH(TEnd, end);
  QFETCH(QString, message);
  ActionsTestEnv env;
  env.WriteCommon();
  gui::TMF window;
  QStringList boxes;
  window.AppHandler().Dialogs.MessageBox = [&boxes](QWidget*, const QString&, const QString& text, QMessageBox::Icon,
                                                    QMessageBox::StandardButtons) {
    boxes << text;
    return QMessageBox::Ok;
  };
  QVERIFY(window.OpenProjectFile(env.WriteAppProject()));
  // Two runs: the second must start a trimmer of its own, not find the first.
  for (int round = 0; round < 2; ++round) {
    boxes.clear();
    THeldRun held;
    held.Hold(window);
    QSignalSpy ended(&window.Run(), &gui::TWindowRun::RunEnded);
    window.Action("acRunAnalysis")->trigger();
    QVERIFY(!window.AppHandler().Idle);
    QCOMPARE(Trimmers(), 1);
    if (end == TEnd::kStopped) window.Action("acStopAnalysis")->trigger();
    if (end == TEnd::kFailed) held.FailAfterRelease();
    held.Release();
    QVERIFY(ended.wait(kRunTimeoutMs));
    // The trimmer was joined before the run said it ended; the kernel lets go
    // of the thread a moment after the join.
    QTRY_COMPARE(Trimmers(), 0);
    if (message.isEmpty())
      QVERIFY2(boxes.isEmpty(), qPrintable(boxes.join('|')));
    else
      QVERIFY2(boxes.size() == 1 && boxes[0].startsWith(message), qPrintable(boxes.join('|')));
  }
}

QTEST_MAIN(RunTrimmerTest)
#include "run_trimmer_test.moc"
