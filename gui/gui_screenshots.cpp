// Makes the screenshots of the graphical program for docs/: every entry of
// kShots builds a window in one state, and its grab is saved as
// <folder>/gui-<name>.png. Run by scripts/screenshots on an Xvfb screen;
// later windows and dialogs add their entries to kShots.
#include <cstdio>
#include <functional>
#include <memory>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "foundation/app_folders.h"
#include "gui/shell/input_dialog.h"
#include "gui/shell/main_form.h"
#include "gui/shell/app_handler.h"
#include "gui/reports/report_display.h"
#include "gui/reports/report_pages.h"
#include "gui/reports/text_report_viewer.h"
#include "gui/reports/report_tree_view.h"
#include "reports/framework/project_handler.h"
#include "gui/shell/page_control.h"
#include "gui/shell/splitter_pane.h"

namespace {

struct TShot {
  const char* name;
  std::function<std::unique_ptr<QWidget>()> make;
};

constexpr int kShotWidth = 960;
constexpr int kShotHeight = 640;

const char* const kReportText =
    "Corvexa Status Report\n\nProject:        /home/user/Inventory/Inventory.cvp\nMain file:      "
    "/home/user/Inventory/Inventory.dpr\nOutput folder:  /home/user/Inventory/Output\n\nParsed lines:   1234\n";
const char* const kSourceText =
    "unit Stock;\n\ninterface\n\nuses\n  SysUtils, Classes;\n\ntype\n  TStock = class\n  private\n    FCount: "
    "Integer;\n  public\n    procedure Add(const Amount: Integer);\n  end;\n\nimplementation\n";

// A window that the screen never shows is hidden again, and main reports it.
void ShowExposed(QWidget* window) {
  window->show();
  if (!QTest::qWaitForWindowExposed(window)) window->hide();
}

// A page of the window's page control holding a read-only text.
void AddTextPage(gui::TPageControlDeluxe* control, const QString& caption, const QString& hint, const char* text) {
  auto* page = new gui::TTabSheetDeluxe(control, caption);
  auto* view = new QPlainTextEdit(QString::fromLatin1(text), page);
  view->setReadOnly(true);
  view->setFont(QFont(QStringLiteral("monospace")));
  page->setLayout(new QVBoxLayout);
  page->layout()->setContentsMargins(0, 0, 0, 0);
  page->layout()->addWidget(view);
  page->SetHasCloseButton(true);
  page->SetHint(hint);
}

std::unique_ptr<QWidget> MainWindow(int arrangement, bool with_content) {
  auto window = std::make_unique<gui::TMF>();
  ShowExposed(window.get());
  if (with_content) {
    QTreeWidget* tree = window->ReportTree();
    auto* group = new QTreeWidgetItem(tree, {QStringLiteral("Code Quality")});
    for (const char* report : {"Status", "Strong Warnings", "Warnings", "Optimization", "Memory"})
      new QTreeWidgetItem(group, {QString::fromLatin1(report)});
    new QTreeWidgetItem(tree, {QStringLiteral("Metrics")});
    new QTreeWidgetItem(tree, {QStringLiteral("Cross-reference")});
    tree->expandAll();
    AddTextPage(window->ReportsPage(), QStringLiteral("Status.txt      "), QStringLiteral("/home/user/Inventory/Output/Status.txt"),
                kReportText);
    AddTextPage(window->EditorsPage(), QStringLiteral("Stock.pas"), QStringLiteral("/home/user/Inventory/Stock.pas"),
                kSourceText);
    window->Action(QStringLiteral("acShowEditors"))->trigger();
    window->EditorChanged(QStringLiteral("/home/user/Inventory/Stock.pas"), true);
    window->UpdateEditorPosition(QStringLiteral("9:3"), QStringLiteral("16"));
  }
  window->ApplyArrangement(arrangement);
  return window;
}

// The window with the example project open: its real report tree.
std::unique_ptr<QWidget> WindowWithProject() {
  auto window = std::make_unique<gui::TMF>();
  ShowExposed(window.get());
  const QString project = QDir::tempPath() + "/Inventory-screenshot.cvp";
  QFile file(project);
  if (file.open(QIODevice::WriteOnly))
    file.write("[Project]\nPath=" CVX_SOURCE_DIR "/examples/Inventory.dpr\n[Parser]\nCompiler=87\n");
  file.close();
  window->OpenProjectFile(project);
  QFile::remove(project);
  return window;
}

// The example project analysed into a temporary folder, its tree open and
// the Warnings report shown (HTML at the report, text at its fifth section).
std::unique_ptr<gui::TMF> AnalysedWindow(int format) {
  static QTemporaryDir work;  // lives until the program ends, like the shown pages
  const QString examples = work.path() + QString("/examples%1").arg(format);
  QDir().mkpath(examples);
  for (const QString& name : QDir(CVX_SOURCE_DIR "/examples").entryList(QDir::Files))
    QFile::copy(CVX_SOURCE_DIR "/examples/" + name, examples + "/" + name);
  auto window = std::make_unique<gui::TMF>();
  ShowExposed(window.get());
  window->OpenProjectFile(examples + "/Inventory.dpr");
  auto& o = window->AppHandler().Project()->ProjectOptions().Options();
  o.ReportFormat = format;
  o.ReportDir = (examples + "/Output").toStdString();
  o.SectionSets[4] = ~0ull;
  if (window->AutoRun() != 0) std::fprintf(stderr, "the example run failed\n");
  window->AppHandler().FillReportTree(window->ReportTree());
  window->ReportTree()->SelectNode(4, format == 0 ? 5 : 0);
  QTest::qWait(format == 0 ? 300 : 2500);  // a web page loads in the background
  return window;
}

std::unique_ptr<QWidget> WindowWithReport(int format) { return AnalysedWindow(format); }

// The program as it is used: the example analysed, the Warnings report at
// a section, and the source of its first finding opened in the editor (as
// a double-click on the finding does), beside the report.
std::unique_ptr<QWidget> MainWindowInUse() {
  std::unique_ptr<gui::TMF> window = AnalysedWindow(0);
  auto* viewer = window->ReportsPage()->FindViewerPage(4);
  if (!viewer) return window;
  viewer->FinishIndexing();
  for (std::int64_t line = viewer->CaretLine(); line < viewer->LineCount() && window->EditorsPage()->count() == 0;
       ++line)
    window->ReportDisplay()->OpenReportLineSource(viewer, line, 0);
  window->ArrangeReportsLeftViewerRight();
  QTest::qWait(300);
  return window;
}

const TShot kShots[] = {
    {"report-html", [] { return WindowWithReport(1); }},
    {"report-text", [] { return WindowWithReport(0); }},
    {"main-window", [] { return MainWindowInUse(); }},
    {"start-page", [] { return MainWindow(1, false); }},
    {"project-open", [] { return WindowWithProject(); }},
    {"arrangement-1-reports-left", [] { return MainWindow(1, true); }},
    {"arrangement-2-reports-top", [] { return MainWindow(2, true); }},
    {"arrangement-3-viewer-left", [] { return MainWindow(3, true); }},
    {"arrangement-4-viewer-top", [] { return MainWindow(4, true); }},
    {"input-dialog",
     []() -> std::unique_ptr<QWidget> {
       auto dialog = gui::CreateInputQueryDialog(QStringLiteral("Go to Line Number"),
                                                 QStringLiteral("Enter Line Number (1 to 1234)"), QString(), true);
       dialog->show();
       return dialog;
     }},
};

// A private home, so the screenshots never show (or change) the user's settings.
void UsePrivateHome(const QTemporaryDir& home) {
  const QString root = home.path();
  for (const char* sub : {"home", "data/Velmora/Corvexa", "docs", "config"}) QDir(root).mkpath(sub);
  qputenv("HOME", (root + "/home").toUtf8());
  qputenv("XDG_DATA_HOME", (root + "/data").toUtf8());
  qputenv("XDG_DOCUMENTS_DIR", (root + "/docs").toUtf8());
  qputenv("XDG_CONFIG_HOME", (root + "/config").toUtf8());
  QFile ini(root + "/data/Velmora/Corvexa/CVX.INI");
  if (ini.open(QIODevice::WriteOnly))
    ini.write(QStringLiteral("[Common]\nShowWizard=0\nLeft=0\nTop=0\nWidth=%1\nHeight=%2\n")
                  .arg(kShotWidth)
                  .arg(kShotHeight)
                  .toUtf8());
  foundation::ClearAppFolders();
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  if (argc < 2) {
    std::fprintf(stderr, "usage: cvx_gui_screenshots <folder> [name ...]\n");
    return 2;
  }
  const QString folder = QString::fromLocal8Bit(argv[1]);
  QDir().mkpath(folder);
  QStringList wanted;
  for (int i = 2; i < argc; ++i) wanted << QString::fromLocal8Bit(argv[i]);
  int failures = 0;
  for (const TShot& shot : kShots) {
    const QString name = QString::fromLatin1(shot.name);
    if (!wanted.isEmpty() && !wanted.contains(name)) continue;
    QTemporaryDir home;
    UsePrivateHome(home);
    std::unique_ptr<QWidget> widget = shot.make();
    QTest::qWait(300);  // let the layout settle
    if (!widget->isVisible()) {
      std::fprintf(stderr, "%s: the window was not shown\n", qPrintable(name));
      ++failures;
      continue;
    }
    const QString file = folder + "/gui-" + name + ".png";
    if (widget->grab().save(file)) {
      std::printf("%s\n", qPrintable(file));
    } else {
      std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
      ++failures;
    }
  }
  return failures == 0 ? 0 : 1;
}
