// How long the editor takes to style a large unit as the user pages
// through it, and to restyle one screen after an edit near its end (run by
// hand: QT_QPA_PLATFORM=offscreen build/tests/gui/editor/gui_editor_styling_bench).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QByteArray>
#include <memory>

#include "gui/editor/source_editor.h"

namespace {

constexpr int kRoutines = 5000;  // four lines each
constexpr int kScreen = 60;      // lines styled per page

// QApplication keeps references to argc and argv, so they are static like the application itself.
// The platform is set first because the constructor reads it.
QApplication& App() {
  static int argc = 1;
  static char name[] = "gui_editor_styling_bench";
  static char* argv[] = {name, nullptr};
  qputenv("QT_QPA_PLATFORM", "offscreen");
  static QApplication app(argc, argv);
  return app;
}

QString LargeUnit() {
  QByteArray text = "unit Big;\ninterface\nimplementation\n";
  for (int i = 0; i < kRoutines; ++i)
    text += "procedure P" + QByteArray::number(i) + "; { a comment }\nbegin\n  X := 'text' + IntToStr(1);\nend;\n";
  return QString::fromLatin1(text + "end.\n");
}

// View and document point at each other: the view gets the document when built, the document gets
// its view afterwards. The document is declared first and so outlives the view.
struct TEditor {
  TEditor() : document(nullptr, nullptr), view(nullptr, &document, nullptr) {
    document.View = &view;
    view.setText(LargeUnit());
  }
  // The line `to` is not styled, since the range ends at its start. Past the end it is clamped to
  // the last line, which is empty in LargeUnit.
  void StyleLines(int from, int to) {
    view.SendScintilla(QsciScintilla::SCI_COLOURISE, view.positionFromLineIndex(from, 0),
                       view.positionFromLineIndex(std::min(to, view.lines() - 1), 0));
  }
  gui::TCvxEditorDocument document;
  gui::TCvxEditorView view;
};

void PageThroughLargeUnit(benchmark::State& state) {
  App();
  for (auto _ : state) {
    // Building and destroying the editor stay outside the measured time. Each round needs a fresh
    // one, as styled text would not show the first-time cost.
    state.PauseTiming();
    auto editor = std::make_unique<TEditor>();
    state.ResumeTiming();
    for (int line = 0; line < editor->view.lines(); line += kScreen) editor->StyleLines(line, line + kScreen);
    state.PauseTiming();
    editor.reset();
    state.ResumeTiming();
  }
  state.counters["lines"] = kRoutines * 4;
}
BENCHMARK(PageThroughLargeUnit)->Unit(benchmark::kMillisecond);

void RestyleScreenAfterEditNearTheEnd(benchmark::State& state) {
  App();
  TEditor editor;
  // Styles everything once, so that the loop measures only the work after an edit.
  editor.StyleLines(0, editor.view.lines());
  const int line = editor.view.lines() - 2 * kScreen;
  for (auto _ : state) {
    // Each round puts one more x into the same word: "procedure" becomes "prxocedure", then
    // "prxxocedure".
    editor.view.insertAt("x", line + 2, 2);
    editor.StyleLines(line, line + kScreen);
  }
}
BENCHMARK(RestyleScreenAfterEditNearTheEnd)->Unit(benchmark::kMicrosecond);

}  // namespace
