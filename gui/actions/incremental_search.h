// The incremental search of Ctrl+E, as in the Delphi editor: in a source
// editor or a text report view the typed characters search on as they come,
// from where the search began, letter case aside. Backspace takes the last
// character back, Ctrl+E again goes to the next hit; Enter, Escape, another
// key, a click or the focus leaving the view end it. While it runs the
// status pane says what is searched for.
//
// Window thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include <QObject>
#include <QPointer>
#include <QString>

class QWidget;

namespace gui {

class TIncrementalSearch : public QObject {
  Q_OBJECT
 public:
  // show: the status text while searching; ended: the search is over.
  TIncrementalSearch(QObject* parent, std::function<void(const QString& status)> show, std::function<void()> ended);

  // A QsciScintilla or a TSourceBufferedViewer; on the view already
  // searched, the next hit.
  void Start(QWidget* view);
  void Stop();
  bool Active() const { return view_ != nullptr; }
  QString Text() const { return text_; }
  // Adds a character (as typing does); false when the longer text is not found.
  bool Type(const QString& characters);
  void Backspace();
  bool Next();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct TPlace {
    std::int64_t line = 0;
    int column = 0;
  };
  // Selects the first hit of text at or after place; false when there is none.
  bool FindFrom(const QString& text, TPlace place, TPlace* hit);
  TPlace Caret() const;
  // Selects the current text's hit again, or puts the caret back where the search began.
  void Reselect();
  void ShowStatus(bool found);

  std::function<void(const QString&)> show_;
  std::function<void()> ended_;
  QPointer<QWidget> view_;
  QString text_;
  TPlace origin_;
  std::vector<TPlace> hits_;  // hits_[i]: where the first i + 1 characters were found
};

}  // namespace gui
