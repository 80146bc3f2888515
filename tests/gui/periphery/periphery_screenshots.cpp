// Saves pictures of the wizard's five pages and of the about box into the
// folder given as the argument (run under scripts/run-under-xvfb).
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QTest>

#include "foundation/app_version.h"
#include "gui/periphery/about_box.h"
#include "gui/periphery/new_project_wizard.h"

namespace {

// The wait runs the event loop for 200 ms, so that the window is laid out and painted before it is
// grabbed.
void Save(QWidget& widget, const QString& path) {
  widget.show();
  QTest::qWait(200);
  widget.grab().save(path);
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const QDir out(argc > 1 ? argv[1] : "docs");
  options::TAppOptions app_options;
  options::TProjectOptions project;
  project.Parser.SearchDirs = "/home/me/src/lib;/home/me/src/common";
  gui::TNewWizardDialog wizard(app_options, project);
  const char* names[] = {"welcome", "source", "target", "settings", "paths"};
  for (int page = 0; page < 5; ++page) {
    // Next stays off on the source page while the path is empty, so it is filled in before the
    // loop moves on, and before the picture so that the path shows in it.
    if (page == 1) wizard.findChild<QLineEdit*>("txtSourcePath")->setText("/home/me/src/Inventory.dpr");
    Save(wizard, out.filePath(QString("gui-wizard-%1-%2.png").arg(page + 1).arg(names[page])));
    // There is no click after the fifth picture, since Next on the last page would finish the
    // wizard. The file names count from 1, as in gui-wizard-1-welcome.png.
    if (page < 4) wizard.CmdNextClick();
  }
  gui::TAppAboutBox about(QString::fromStdString(foundation::GetAppCopyright()),
                          QString::fromStdString(foundation::GetAppVersionText()), "Corvexa",
                          QString::fromStdString(foundation::GetAppBuildDate()));
  Save(about, out.filePath("gui-about.png"));
  return 0;
}
