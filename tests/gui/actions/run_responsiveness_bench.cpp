// How long the window's event loop is held up while a large project is
// analysed from the window: generates a program of about 500,000 lines,
// runs it with Run, and ticks a 10 ms timer on the event loop meanwhile.
// Prints the longest gap between two ticks (the longest time the loop was
// blocked, plus the tick) and how the gaps spread, and the process's
// threads and resident memory before, during and after the run (linked
// with the programs' allocator, so the run's free-page trimmer is there as
// in cvx). Not a test: nothing is asserted; the figures are for people.
//
//   gui_actions_responsiveness_bench [lines [lines per unit [reports]]]
//   gui_actions_responsiveness_bench --project P.cvp [report threads]
//   (QT_QPA_PLATFORM=offscreen; reports "none": the parse with Contents
//   and Status only, "all": the project's default reports; a given project
//   runs with its own reports into its own report folder)
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "foundation/app_folders.h"
#include "foundation/free_page_trimmer.h"
#include "gui/shell/app_handler.h"
#include "gui/shell/main_form.h"
#include "gui/shell/status_panes.h"
#include "gui/actions/window_run.h"
#include "tests/support/thread_names.h"

namespace {

int kLinesPerUnit = 2000;
constexpr int kTickMs = 10;

void Write(const QString& path, const QString& text) {
  QFile f(path);
  if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) f.write(text.toUtf8());
}

// A unit of about kLinesPerUnit lines: routines with locals, loops and calls.
QString UnitText(int index) {
  QString text = QStringLiteral("unit U%1;\n\ninterface\n\nfunction Entry%1(A: Integer): Integer;\n\nimplementation\n\n").arg(index);
  int lines = 8;
  int routine = 0;
  while (lines < kLinesPerUnit - 20) {
    text += QStringLiteral(
                "function R%1_%2(A: Integer): Integer;\nvar\n  I, Sum, Unused: Integer;\nbegin\n  Sum := 0;\n"
                "  for I := 0 to A do\n  begin\n    if I mod 3 = 0 then\n      Sum := Sum + I\n    else\n"
                "      Sum := Sum - 1;\n  end;\n  Result := Sum;\nend;\n\n")
                .arg(index)
                .arg(routine++);
    lines += 15;
  }
  text += QStringLiteral("function Entry%1(A: Integer): Integer;\nbegin\n  Result := R%1_0(A);\nend;\n\nend.\n").arg(index);
  return text;
}

int ThreadCount() {
  std::error_code error;
  const auto tasks = std::filesystem::directory_iterator("/proc/self/task", error);
  return static_cast<int>(std::distance(begin(tasks), end(tasks)));
}

int Trimmers() { return CountThreadsNamed(foundation::TFreePageTrimmer::kThreadName); }

// A "Vm...:" line of /proc/self/status in MB.
long StatusMb(const std::string& field) {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind(field, 0) == 0) return std::stol(line.substr(field.size())) / 1024;
  return -1;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const bool given = argc > 1 && QString::fromLocal8Bit(argv[1]) == QLatin1String("--project");
  if (given && argc < 3) {
    std::fprintf(stderr, "usage: %s --project P.cvp [report threads]\n", argv[0]);
    return 2;
  }
  const int wanted = argc > 1 && !given ? std::atoi(argv[1]) : 500000;
  if (argc > 2 && !given) kLinesPerUnit = std::max(100, std::atoi(argv[2]));
  QTemporaryDir dir;
  const QString root = dir.path();
  for (const char* sub : {"home", "data/Velmora/Corvexa", "docs", "config", "program", "reports"}) QDir(root).mkpath(sub);
  qputenv("HOME", (root + "/home").toUtf8());
  qputenv("XDG_DATA_HOME", (root + "/data").toUtf8());
  qputenv("XDG_DOCUMENTS_DIR", (root + "/docs").toUtf8());
  qputenv("XDG_CONFIG_HOME", (root + "/config").toUtf8());
  foundation::ClearAppFolders();
  QString common = "[Common]\nShowWizard=0\nInformNewVersions=0\nLoadProject=0\nEnableReportWhenDone=1\n";
  if (given && argc > 3) common += QStringLiteral("NumReportThreads=%1\n").arg(std::atoi(argv[3]));
  Write(root + "/data/Velmora/Corvexa/CVX.INI", common);

  // A generated program unless a project is given.
  const int units = given ? 0 : std::max(1, wanted / kLinesPerUnit);
  QString uses;
  QString calls;
  for (int i = 0; i < units; ++i) {
    Write(QStringLiteral("%1/program/U%2.pas").arg(root).arg(i), UnitText(i));
    uses += QStringLiteral("%1\n  U%2 in 'U%2.pas'").arg(i ? "," : "").arg(i);
    calls += QStringLiteral("  Total := Total + Entry%1(%1);\n").arg(i);
  }
  const QString project = given ? QString::fromLocal8Bit(argv[2]) : root + "/Big.cvp";
  if (!given) {
    Write(root + "/program/Big.dpr", "program Big;\n\nuses" + uses + ";\n\nvar\n  Total: Integer;\n\nbegin\n  Total := 0;\n" +
                                        calls + "end.\n");
    Write(project, QStringLiteral("[Project]\nPath=%1/program/Big.dpr\n[General]\nReportDir=%1/reports\nReportFormat=0\n")
                       .arg(root));
  }

  gui::TMF window;
  window.AppHandler().Dialogs.MessageBox = [](QWidget*, const QString&, const QString& text, QMessageBox::Icon,
                                              QMessageBox::StandardButtons) {
    std::fprintf(stderr, "message: %s\n", text.toLocal8Bit().constData());
    return QMessageBox::Ok;
  };
  window.show();
  if (!window.OpenProjectFile(project)) return 1;
  const bool reports = given || argc <= 3 || QString::fromLocal8Bit(argv[3]) != QLatin1String("none");
  if (!reports) window.AppHandler().Project()->ProjectOptions().Options().ReportOn.fill(false);

  std::vector<qint64> gaps;
  int most_threads = 0;
  QElapsedTimer since_tick;
  QTimer tick;
  tick.setInterval(kTickMs);
  QObject::connect(&tick, &QTimer::timeout, [&] {
    gaps.push_back(since_tick.restart());
    most_threads = std::max(most_threads, ThreadCount());
  });
  QElapsedTimer run_time;
  bool ended = false;
  qint64 run_ms = 0;
  // Once the run has ended the window idles a second, as a user's would.
  constexpr int kIdleMs = 1000;
  long resident_after = 0;
  int threads_after = 0;
  int trimmers_after = 0;
  QObject::connect(&window.Run(), &gui::TWindowRun::RunEnded, [&](bool) {
    ended = true;
    run_ms = run_time.elapsed();
    tick.stop();
    resident_after = StatusMb("VmRSS:");
    threads_after = ThreadCount();
    trimmers_after = Trimmers();
    QTimer::singleShot(kIdleMs, &app, &QApplication::quit);
  });
  int threads_before = 0;
  int trimmers_before = 0;
  long resident_before = 0;
  int trimmers_during = 0;
  QTimer::singleShot(100, [&] {
    threads_before = ThreadCount();
    trimmers_before = Trimmers();
    resident_before = StatusMb("VmRSS:");
    run_time.start();
    since_tick.start();
    tick.start();
    window.Action(QStringLiteral("acRunAnalysis"))->trigger();
    // Run returns at once; the time until here counts as a gap too.
    gaps.push_back(since_tick.restart());
    trimmers_during = Trimmers();
  });
  app.exec();
  if (!ended || gaps.empty()) return 1;
  std::vector<qint64> sorted = gaps;
  std::sort(sorted.begin(), sorted.end());
  std::printf("reports: %s\n", given ? "the project's" : reports ? "the project's default selection" : "Status only");
  if (given)
    std::printf("lines parsed: %lld\n", static_cast<long long>(window.LineCounter()->ParseLineTotal));
  else
    std::printf("lines parsed: %lld in %d units\n", static_cast<long long>(window.LineCounter()->ParseLineTotal), units + 1);
  std::printf("run from Run to its end: %lld ms\n", static_cast<long long>(run_ms));
  std::printf("event-loop ticks (every %d ms): %zu\n", kTickMs, gaps.size());
  std::printf("gap between ticks: median %lld ms, 99th percentile %lld ms, longest %lld ms\n",
              static_cast<long long>(sorted[sorted.size() / 2]),
              static_cast<long long>(sorted[std::min(sorted.size() - 1, sorted.size() * 99 / 100)]),
              static_cast<long long>(sorted.back()));
  std::printf("threads: before the run %d (trimmer %d), during it up to %d (trimmer %d), after it %d (trimmer %d), "
              "idle %d ms later %d (trimmer %d)\n",
              threads_before, trimmers_before, most_threads, trimmers_during, threads_after, trimmers_after, kIdleMs,
              ThreadCount(), Trimmers());
  std::printf("resident: before the run %ld MB, peak %ld MB, after the run %ld MB, idle %d ms later %ld MB\n",
              resident_before, StatusMb("VmHWM:"), resident_after, kIdleMs, StatusMb("VmRSS:"));
  return 0;
}
