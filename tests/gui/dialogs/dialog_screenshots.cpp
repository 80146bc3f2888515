// Saves a picture of every page of the option dialogs as
// <folder>/gui-dialog-<page>.png. Run under Xvfb:
//   scripts/run-under-xvfb build/tests/gui/dialogs/cvx_dialog_screenshots docs
// The dialogs are filled with a small sample project; HOME, the XDG folders
// and the registry store point at a temporary folder, so nothing of the
// user's is read or written.
#include <QApplication>
#include <QDir>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextStream>
#include <cstdio>

#include "foundation/app_folders.h"
#include "foundation/auto_lists.h"
#include "gui/dialogs/list_edit_dialogs.h"
#include "gui/dialogs/multi_project_dialog.h"
#include "gui/dialogs/preferences_dialog.h"
#include "gui/dialogs/prefix_dialogs.h"
#include "gui/dialogs/project_properties_dialog.h"

namespace {

// Shared by the helpers below: main sets the folder before the first picture, and Save counts the
// pictures written.
QString out_dir;
int saved = 0;

// Shows the widget and lets pending events run, so that layout and painting are done before the
// picture is taken. The first file that cannot be written ends the program with code 1.
void Save(QWidget& w, const QString& page) {
  w.show();
  QApplication::processEvents();
  const QString file = QDir(out_dir).filePath("gui-dialog-" + page + ".png");
  if (!w.grab().save(file)) {
    std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
    std::exit(1);
  }
  ++saved;
}

// names[i] labels tab i, so the names must follow the order of the tabs. Tabs beyond the end of
// the list get no picture.
void SavePages(QDialog& d, QTabWidget* pages, const QString& prefix, const QStringList& names) {
  d.show();
  for (int i = 0; i < names.size(); ++i) {
    pages->setCurrentIndex(i);
    Save(d, prefix + "-" + names[i]);
  }
  d.hide();
}

options::TProjectOptions SampleProject() {
  options::TProjectOptions p;
  p.Description = "Accounting application, main branch";
  p.Parser.Path = "/home/dev/books/Books.dpr";
  p.Parser.SearchDirs = "/home/dev/books/lib;/home/dev/shared<+>";
  p.Parser.Defines = "DEBUG;USE_LOG";
  p.ReportDir = "/home/dev/books/Output";
  p.ReportFormat = 1;
  return p;
}

}  // namespace

int main(int argc, char** argv) {
  // Declared first and so destroyed last: the folder is still there while the dialogs and the
  // application are taken down.
  QTemporaryDir home;
  const QByteArray root = home.path().toUtf8();
  qputenv("HOME", root);
  qputenv("XDG_DATA_HOME", root + "/data");
  qputenv("XDG_CONFIG_HOME", root + "/config");
  qputenv("XDG_DOCUMENTS_DIR", root + "/documents");
  qputenv("CVX_REGISTRY", root + "/registry.ini");
  // Comes after the variables are set and before a dialog can ask for a folder.
  foundation::ClearAppFolders();
  QApplication app(argc, argv);
  // Read after QApplication is made, which takes Qt's own options out of argc and argv. The first
  // argument left is then the folder, even after "-platform offscreen".
  out_dir = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString("docs");
  QDir().mkpath(out_dir);

  const options::TProjectOptions project = SampleProject();
  options::TAppOptions app_options;
  app_options.ProjectDir = "/home/dev/projects";
  {
    // Each dialog has a block of its own, so it is gone before the next one is shown.
    gui::TOptionDialog d(app_options, project, 0);
    SavePages(d, d.Pages(), "project", {"general", "reports", "format", "parser", "switches"});
  }
  {
    options::TMultiProjectOptions multi;
    multi.Description = "All accounting projects";
    multi.ReportDir = "/home/dev/reports";
    multi.ProjectPaths->Add("/home/dev/books/Books.cvp");
    multi.ProjectPaths->Add("/home/dev/ledger/Ledger.cvp");
    gui::TMultiOptionDialog d(app_options, multi, options::TProjectOptions(), 0);
    SavePages(d, d.Pages(), "multi", {"general", "reports", "format"});
  }
  {
    gui::TPreferencesDialog d(app_options, 0);
    SavePages(d, d.Pages(), "preferences", {"general", "source-code", "editor"});
  }
  {
    gui::TSelectDialog d("/home/dev/books/lib;/home/dev/shared", "Ordered list of search folders",
                         " Select search folders", true, true, 53);
    Save(d, "select-items");
  }
  {
    // The <+> after a folder is the text form of a checked entry, so the picture shows one checked
    // and one unchecked row.
    gui::TSelectCheckDialog d("/opt/delphi/source<+>;/home/dev/vendor", "Ordered list of exclude folders",
                              " Select exclude folders", "Mark checkbox to include subfolders", true, false, 53);
    Save(d, "select-checked-items");
  }
  {
    gui::TSelectFilesDialog d("Generated.pas;Legacy.pas", "Sorted list of excluded files:", " Select excluded files",
                              "Pascal files (*.pas)", "/home/dev/books", false, 53, true);
    Save(d, "select-files");
  }
  {
    gui::TListboxDialog d;
    d.setWindowTitle("Class List");
    // The dialog puts the number of entries in place of %s.
    d.LabelFormat = "Select a class %s:";
    d.AddEntry("TBookForm", 1);
    d.AddEntry("TLedger", 2);
    Save(d, "listbox");
  }
  {
    gui::TPrefixDialog d(*project.TypeAndPrefix);
    Save(d, "prefixes");
  }
  {
    gui::TPropertyCheckDialog d(*project.TypeAndMissingPropCheck, false);
    Save(d, "property-checks");
  }
  // A complete run reports 17: 5, 3 and 3 tab pages and 6 single dialogs.
  QTextStream(stdout) << saved << " dialog pictures in " << out_dir << "\n";
  return 0;
}
