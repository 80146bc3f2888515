// How long the window's event loop is held up while a large project is
// analysed from the window: generates a program of about 500,000 lines,
// runs it with Run, and ticks a 10 ms timer on the event loop meanwhile.
// Prints the longest gap between two ticks (the longest time the loop was
// blocked, plus the tick) and how the gaps spread. Not a test: nothing is
// asserted; the figures are for people.
//
//   gui_actions_responsiveness_bench [lines [lines per unit [reports]]]
//   (QT_QPA_PLATFORM=offscreen; reports "none": the parse with Contents
//   and Status only, "all": the project's default reports)
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "foundation/app_folders.h"
#include "gui/app_handler.h"
#include "gui/main_form.h"
#include "gui/status_panes.h"
#include "gui/window_run.h"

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

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const int wanted = argc > 1 ? std::atoi(argv[1]) : 500000;
  if (argc > 2) kLinesPerUnit = std::max(100, std::atoi(argv[2]));
  QTemporaryDir dir;
  const QString root = dir.path();
  for (const char* sub : {"home", "data/Velmora/Corvexa", "docs", "config", "program", "reports"}) QDir(root).mkpath(sub);
  qputenv("HOME", (root + "/home").toUtf8());
  qputenv("XDG_DATA_HOME", (root + "/data").toUtf8());
  qputenv("XDG_DOCUMENTS_DIR", (root + "/docs").toUtf8());
  qputenv("XDG_CONFIG_HOME", (root + "/config").toUtf8());
  foundation::ClearAppFolders();
  Write(root + "/data/Velmora/Corvexa/CVX.INI",
        "[Common]\nShowWizard=0\nInformNewVersions=0\nLoadProject=0\nEnableReportWhenDone=1\n");

  const int units = std::max(1, wanted / kLinesPerUnit);
  QString uses;
  QString calls;
  for (int i = 0; i < units; ++i) {
    Write(QStringLiteral("%1/program/U%2.pas").arg(root).arg(i), UnitText(i));
    uses += QStringLiteral("%1\n  U%2 in 'U%2.pas'").arg(i ? "," : "").arg(i);
    calls += QStringLiteral("  Total := Total + Entry%1(%1);\n").arg(i);
  }
  Write(root + "/program/Big.dpr", "program Big;\n\nuses" + uses + ";\n\nvar\n  Total: Integer;\n\nbegin\n  Total := 0;\n" +
                                      calls + "end.\n");
  Write(root + "/Big.cvp", QStringLiteral("[Project]\nPath=%1/program/Big.dpr\n[General]\nReportDir=%1/reports\nReportFormat=0\n")
                               .arg(root));

  gui::TMF window;
  window.AppHandler().Dialogs.MessageBox = [](QWidget*, const QString&, const QString& text, QMessageBox::Icon,
                                              QMessageBox::StandardButtons) {
    std::fprintf(stderr, "message: %s\n", text.toLocal8Bit().constData());
    return QMessageBox::Ok;
  };
  window.show();
  if (!window.OpenProjectFile(root + "/Big.cvp")) return 1;
  const bool reports = argc <= 3 || QString::fromLocal8Bit(argv[3]) != QLatin1String("none");
  if (!reports) window.AppHandler().Project()->ProjectOptions().Options().ReportOn.fill(false);

  std::vector<qint64> gaps;
  QElapsedTimer since_tick;
  QTimer tick;
  tick.setInterval(kTickMs);
  QObject::connect(&tick, &QTimer::timeout, [&] {
    gaps.push_back(since_tick.restart());
  });
  QElapsedTimer run_time;
  bool ended = false;
  QObject::connect(&window.Run(), &gui::TWindowRun::RunEnded, [&](bool) {
    ended = true;
    QTimer::singleShot(0, &app, &QApplication::quit);
  });
  QTimer::singleShot(100, [&] {
    run_time.start();
    since_tick.start();
    tick.start();
    window.Action(QStringLiteral("acRunAnalysis"))->trigger();
    // Run returns at once; the time until here counts as a gap too.
    gaps.push_back(since_tick.restart());
  });
  app.exec();
  tick.stop();
  if (!ended || gaps.empty()) return 1;
  std::vector<qint64> sorted = gaps;
  std::sort(sorted.begin(), sorted.end());
  std::printf("reports: %s\n", reports ? "the project's default selection" : "Status only");
  std::printf("lines parsed: %lld in %d units\n", static_cast<long long>(window.LineCounter()->ParseLineTotal), units + 1);
  std::printf("run from Run to its end: %lld ms\n", static_cast<long long>(run_time.elapsed()));
  std::printf("event-loop ticks (every %d ms): %zu\n", kTickMs, gaps.size());
  std::printf("gap between ticks: median %lld ms, 99th percentile %lld ms, longest %lld ms\n",
              static_cast<long long>(sorted[sorted.size() / 2]),
              static_cast<long long>(sorted[std::min(sorted.size() - 1, sorted.size() * 99 / 100)]),
              static_cast<long long>(sorted.back()));
  return 0;
}
