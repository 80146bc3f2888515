/*
 * Runs a search that grows with each typed character, driven by an event filter on the view
 * itself. Start records the caret and installs the filter, which turns keys into Type, Backspace
 * or Stop; a second Start on the same view goes to Next. The text and the hits grow and shrink
 * together, one place per character, so taking a character back returns to the hit of the shorter
 * text. A failed search changes neither and selects the old hit again.
 */
#include "gui/actions/incremental_search.h"

#include <QApplication>
#include <QKeyEvent>
#include <Qsci/qsciscintilla.h>

#include "gui/reports/text_report_viewer.h"

namespace gui {

TIncrementalSearch::TIncrementalSearch(QObject* parent, std::function<void(const QString&)> show,
                                       std::function<void()> ended)
    : QObject(parent), show_(std::move(show)), ended_(std::move(ended)) {}

void TIncrementalSearch::Start(QWidget* view) {
  if (!view) return;
  if (view_ == view) {
    Next();
    return;
  }
  // A search in another view ends here, with its ended callback, even when the new view is of a
  // kind that cannot be searched.
  Stop();
  if (!qobject_cast<QsciScintilla*>(view) && !qobject_cast<TSourceBufferedViewer*>(view)) return;
  view_ = view;
  text_.clear();
  hits_.clear();
  origin_ = Caret();
  view->installEventFilter(this);
  // A scroll area gets its mouse events on the viewport, so a filter on the view alone would miss
  // the click that ends the search.
  if (auto* area = qobject_cast<QAbstractScrollArea*>(view)) area->viewport()->installEventFilter(this);
  ShowStatus(true);
}

void TIncrementalSearch::Stop() {
  if (!view_) return;
  view_->removeEventFilter(this);
  if (auto* area = qobject_cast<QAbstractScrollArea*>(view_.data())) area->viewport()->removeEventFilter(this);
  view_ = nullptr;
  text_.clear();
  hits_.clear();
  // Called after the state is cleared, so the callback already sees Active() as false.
  if (ended_) ended_();
}

TIncrementalSearch::TPlace TIncrementalSearch::Caret() const {
  if (auto* editor = qobject_cast<QsciScintilla*>(view_.data())) {
    int line = 0, index = 0;
    editor->getCursorPosition(&line, &index);
    return {line, index};
  }
  if (auto* viewer = qobject_cast<TSourceBufferedViewer*>(view_.data()))
    return {viewer->CaretLine(), viewer->CaretColumn()};
  return {};
}

bool TIncrementalSearch::FindFrom(const QString& text, TPlace place, TPlace* hit) {
  if (auto* editor = qobject_cast<QsciScintilla*>(view_.data())) {
    if (!editor->findFirst(text, false, false, false, false, true, static_cast<int>(place.line), place.column, true))
      return false;
    int line_from = 0, index_from = 0, line_to = 0, index_to = 0;
    editor->getSelection(&line_from, &index_from, &line_to, &index_to);
    *hit = {line_from, index_from};
    return true;
  }
  auto* viewer = qobject_cast<TSourceBufferedViewer*>(view_.data());
  if (!viewer) return false;
  // The viewer searches from its caret, so even a miss moves the caret; Type and Next call
  // Reselect to undo that.
  viewer->SetCaret(place.line, place.column);
  // The hit is counted back from the caret behind it: caret column 7 after finding "abc" gives 7 -
  // 3 = 4.
  if (!viewer->Search(text, kSearchFind)) return false;
  *hit = {viewer->CaretLine(), viewer->CaretColumn() - static_cast<int>(text.size())};
  return true;
}

void TIncrementalSearch::Reselect() {
  TPlace hit;
  // hits_ is empty whenever text_ is, so the test for text must come before back().
  if (!text_.isEmpty() && FindFrom(text_, hits_.back(), &hit)) return;
  if (auto* editor = qobject_cast<QsciScintilla*>(view_.data()))
    editor->setCursorPosition(static_cast<int>(origin_.line), origin_.column);
  else if (auto* viewer = qobject_cast<TSourceBufferedViewer*>(view_.data()))
    viewer->SetCaret(origin_.line, origin_.column);
}

bool TIncrementalSearch::Type(const QString& characters) {
  if (!view_ || characters.isEmpty()) return false;
  const QString longer = text_ + characters;
  TPlace hit;
  // A longer text is searched from where the shorter one was found.
  if (!FindFrom(longer, hits_.empty() ? origin_ : hits_.back(), &hit)) {
    Reselect();
    QApplication::beep();
    ShowStatus(false);
    return false;
  }
  text_ = longer;
  // Pasted or composed input of several characters gets one entry for each, as Backspace drops one
  // entry per character.
  for (qsizetype i = 0; i < characters.size(); ++i) hits_.push_back(hit);
  ShowStatus(true);
  return true;
}

void TIncrementalSearch::Backspace() {
  if (!view_ || text_.isEmpty()) return;
  text_.chop(1);
  hits_.pop_back();
  Reselect();
  ShowStatus(true);
}

bool TIncrementalSearch::Next() {
  if (!view_ || text_.isEmpty()) return false;
  TPlace from = hits_.back();
  // One column past the start of the hit, not past its end, so overlapping hits count: "aa" in
  // "aaa" is found at 0, then at 1.
  ++from.column;
  TPlace hit;
  if (!FindFrom(text_, from, &hit)) {
    Reselect();
    QApplication::beep();
    ShowStatus(false);
    return false;
  }
  hits_.back() = hit;
  ShowStatus(true);
  return true;
}

void TIncrementalSearch::ShowStatus(bool found) {
  if (show_) show_(QStringLiteral("Searching for: ") + text_ + (found ? QString() : QStringLiteral(" (not found)")));
}

bool TIncrementalSearch::eventFilter(QObject* watched, QEvent* event) {
  if (!view_) return false;
  switch (event->type()) {
    case QEvent::KeyPress: {
      auto* key = static_cast<QKeyEvent*>(event);
      const Qt::KeyboardModifiers mods = key->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier);
      if (key->key() == Qt::Key_E && mods == Qt::ControlModifier) return false;  // the command: next hit
      if (key->key() == Qt::Key_Backspace && mods == Qt::NoModifier) {
        // The key is swallowed even when the text is empty; otherwise the editor would delete a
        // character.
        Backspace();
        return true;
      }
      if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter || key->key() == Qt::Key_Escape) {
        Stop();
        return true;
      }
      const QString text = key->text();
      if (mods == Qt::NoModifier && !text.isEmpty() && text.at(0).isPrint()) {
        Type(text);
        return true;
      }
      // Any other key ends the search and does its usual work.
      if (key->key() != Qt::Key_Shift && key->key() != Qt::Key_Control && key->key() != Qt::Key_Alt) Stop();
      return false;
    }
    case QEvent::MouseButtonPress:
    case QEvent::FocusOut:
      Stop();
      return false;
    default:
      return QObject::eventFilter(watched, event);
  }
}

}  // namespace gui
