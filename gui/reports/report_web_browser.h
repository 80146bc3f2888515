#pragma once
// The view of HTML reports and the start page, on Qt WebEngine. Report pages
// run no page script: the program's own double-click lookup runs in its own
// isolated world. Only local files are shown inside the view; every other
// link opens in the desktop's browser.

#include <QObject>
#include <QString>
#include <QWebEnginePage>
#include <functional>

class QPrinter;
class QProgressBar;
class QWebEngineView;
class QWidget;

namespace gui {

// Keeps the view on local files: any other address a link or a page asks
// for goes to `open_external` (the desktop's browser) and not into the view.
class TReportWebPage : public QWebEnginePage {
  Q_OBJECT
 public:
  using TOpenExternal = std::function<void(const QUrl& url)>;
  TReportWebPage(QObject* parent, TOpenExternal open_external);

 protected:
  bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool is_main_frame) override;

 private:
  TOpenExternal open_external_;
};

class TVelWebBrowser : public QObject {
  Q_OBJECT
 public:
  using TCommandState = std::function<void(TVelWebBrowser* sender, bool can_go_back, bool can_go_forward)>;
  // The text of the double-clicked element and of its parent element.
  using TDoubleClick = std::function<void(TVelWebBrowser* sender, const QString& text, const QString& parent_text)>;

  // The view is made a child of `parent`. Without a double-click callback
  // double-clicks are ignored (the start page).
  TVelWebBrowser(QWidget* parent, TCommandState command_state, TDoubleClick double_click,
                 TReportWebPage::TOpenExternal open_external = {});

  QWebEngineView* View() const { return view_; }
  // The sign below the page while it is still loading: a large report
  // shows its first rows long before its last, and without it would look
  // cut off. Its percentage only grows while it shows.
  QProgressBar* LoadingSign() const { return loading_; }
  QString Address() const { return address_; }
  bool CanGoBack() const { return can_go_back_; }
  bool CanGoForward() const { return can_go_forward_; }

  // A file path, optionally with "#anchor": shown when the file exists.
  bool NavigateToFile(const QString& address);
  void Navigate(const QString& address);
  void GoBack();
  void GoForward();

  void Copy();
  void SelectAll();
  // A report written with frames cannot be printed or previewed here; both
  // throw EOwnHandledError saying so. Print waits for the printer to finish.
  void Print(QPrinter& printer, bool frames);
  static void RefuseFrames(bool frames, bool preview);

  // Runs the double-click lookup at a point of the view (what a real
  // double-click does).
  void DoubleClickAt(const QPoint& point);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void CommandStateChange();
  void WatchRenderWidget();
  void ShowLoadingSign(bool show);
  void PlaceLoadingSign();

  QWebEngineView* view_;
  TCommandState command_state_;
  TDoubleClick double_click_;
  QString address_;
  bool can_go_back_ = false;
  bool can_go_forward_ = false;
  QObject* watched_render_widget_ = nullptr;
  QProgressBar* loading_;  // a child of view_
};

}  // namespace gui
