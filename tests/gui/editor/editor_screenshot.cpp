// Writes the screenshot of the source editor: the example project's unit
// StockStorage, analysed, with a saved and an unsaved change and the
// references menu of a field open. Run under scripts/run-under-xvfb:
//   cvx_editor_screenshot docs/gui-editor.png
// The example is copied to a temporary folder first, so it stays unchanged.
#include <QApplication>
#include <QDirIterator>
#include <QPainter>
#include <QTest>

#include "analysed_project.h"
#include "gui/editor/editor_tabs.h"
#include "gui/editor/references_menu.h"
#include "gui/editor/source_editor.h"
#include "gui/editor/source_navigator.h"
#include "options/app_options.h"

using namespace editor_testing;

namespace {
// Paths relative to the examples folder keep the sub-folders, which Write creates as needed.
void CopyExamples(TAnalysedProject& project) {
  const QDir examples(QString(CVX_SOURCE_DIR) + "/examples");
  QDirIterator it(examples.path(), QDir::Files, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString file = it.next();
    QFile in(file);
    in.open(QIODevice::ReadOnly);
    project.Write(examples.relativeFilePath(file), in.readAll());
  }
}

// Twenty rounds of at least 20 ms give timers and repaints about 0.4 s to finish before a grab.
void Settle() {
  for (int i = 0; i < 20; ++i) {
    QApplication::processEvents();
    QTest::qWait(20);
  }
}
}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const QString output = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString("gui-editor.png");
  TAnalysedProject project;
  CopyExamples(project);
  QString error;
  if (!project.Analyse("Inventory.dpr", &error)) {
    qCritical("analysis failed: %s", qPrintable(error));
    return 1;
  }
  options::TAppOptions options;
  // With mode 2 the unit opens writable, which the two inserts below need.
  options.SourceTextWriteMode = 2;
  options.SourceTextFontName = "DejaVu Sans Mono";
  options.SourceTextFontSize = 10;
  options.SourceTextBackup = false;
  QWidget window;
  window.resize(1000, 640);
  gui::TEditorsPageControl pages(&window, options, nullptr);
  pages.resize(window.size());
  pages.SetAnalysis(project.Analysis());
  window.show();
  const QString unit = project.Path("StockStorage.pas");
  gui::TCvxEditorView* view = pages.OpenFileAt(unit, 88, false);
  // A saved change (green) and an unsaved one (yellow).
  view->setCursorPosition(96, 0);
  view->insert("  // remembered for Load and Save\n");
  // Saving between the two inserts is what gives them different marks: the first is on disk, the
  // second is not.
  view->Document()->Save();
  view->setCursorPosition(99, 0);
  view->insert("  Assert(ASeparator <> #0);\n");
  view->setCursorPosition(98, 2);
  Settle();
  view->setFirstVisibleLine(84);
  Settle();
  // Taken before the menu opens. The menu is a window of its own that this grab would not contain,
  // so it is painted in later.
  QPixmap shot = window.grab();

  model::TAbsElement* field = view->Document()->FindElementAt(QPoint(
      static_cast<int>(view->SendScintilla(QsciScintilla::SCI_POINTXFROMPOSITION, 0,
                                           view->positionFromLineIndex(98, 4))) + 2,
      static_cast<int>(view->SendScintilla(QsciScintilla::SCI_POINTYFROMPOSITION, 0,
                                           view->positionFromLineIndex(98, 4))) + 4));
  if (!field || !pages.Navigator()) {
    qCritical("no element under the caret");
    return 1;
  }
  gui::TSourcePopupMenu& menu = pages.Navigator()->MenuOf(field);
  const QPoint at = view->viewport()->mapToGlobal(QPoint(260, 250));
  pages.Navigator()->ShowReferencesMenu(field, at, view->GetCaretPosition());
  Settle();
  QPainter painter(&shot);
  // The menu's position is in screen coordinates. Subtracting the window's origin gives its place
  // within the picture.
  painter.drawPixmap(menu.pos() - window.mapToGlobal(QPoint(0, 0)), menu.grab());
  painter.end();
  if (!shot.save(output)) {
    qCritical("cannot write %s", qPrintable(output));
    return 1;
  }
  return 0;
}
