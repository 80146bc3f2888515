#include "gui/reports/report_web_browser.h"

#include <QAction>
#include <QDesktopServices>
#include <QEventLoop>
#include <QFileInfo>
#include <QMouseEvent>
#include <QPrinter>
#include <QProgressBar>
#include <QResizeEvent>
#include <QWebEngineHistory>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineSettings>
#include <QWebEngineView>

#include "foundation/exceptions.h"

namespace gui {

namespace {

// The element under a point and the report line it belongs to, as texts,
// inside the frame under the point when the page is a frameset; in the
// isolated world, so it runs though page scripts are off. A table
// row is one report line: its cells are joined by a blank, as the columns
// of a text report are, since the page's own text parts cells by tabs and
// the line finder reads words between blanks.
QString LookupScript(const QPoint& point) {
  return QString(
             "(function(){var x=%1,y=%2,e=document.elementFromPoint(x,y);"
             "while(e&&(e.tagName=='FRAME'||e.tagName=='IFRAME')){"
             "var r=e.getBoundingClientRect(),d=null;try{d=e.contentDocument;}catch(_){}"
             "if(!d)break;x-=r.left;y-=r.top;e=d.elementFromPoint(x,y);}"
             "if(!e||e.tagName=='FRAME'||e.tagName=='IFRAME')return ['',''];"
             "function t(n){return (n.innerText||'').replace(/[\\s\\u00a0]+/g,' ').trim();}"
             "var row=e.closest('tr');"
             "var line=row?Array.from(row.cells).map(t).filter(function(s){return s.length>0;}).join(' ')"
             ":(e.parentElement?t(e.parentElement):'');"
             "return [t(e), line];})()")
      .arg(point.x())
      .arg(point.y());
}

bool IsLocal(const QUrl& url) { return url.isLocalFile() || url.scheme() == "data" || url.scheme() == "about"; }

}  // namespace

TReportWebPage::TReportWebPage(QObject* parent, TOpenExternal open_external)
    : QWebEnginePage(parent), open_external_(std::move(open_external)) {
  if (!open_external_) open_external_ = [](const QUrl& url) { QDesktopServices::openUrl(url); };
}

bool TReportWebPage::acceptNavigationRequest(const QUrl& url, NavigationType, bool) {
  if (IsLocal(url)) return true;
  open_external_(url);
  return false;
}

TVelWebBrowser::TVelWebBrowser(QWidget* parent, TCommandState command_state, TDoubleClick double_click,
                               TReportWebPage::TOpenExternal open_external)
    : QObject(parent),
      view_(new QWebEngineView(parent)),
      command_state_(std::move(command_state)),
      double_click_(std::move(double_click)) {
  // Reports are rewritten by every run: never show a cached copy.
  QWebEngineProfile::defaultProfile()->setHttpCacheType(QWebEngineProfile::NoCache);
  auto* page = new TReportWebPage(view_, std::move(open_external));
  view_->setPage(page);
  QWebEngineSettings* settings = page->settings();
  settings->setAttribute(QWebEngineSettings::JavascriptEnabled, false);
  settings->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
  settings->setAttribute(QWebEngineSettings::PluginsEnabled, false);
  connect(page->action(QWebEnginePage::Back), &QAction::changed, this, &TVelWebBrowser::CommandStateChange);
  connect(page->action(QWebEnginePage::Forward), &QAction::changed, this, &TVelWebBrowser::CommandStateChange);
  loading_ = new QProgressBar(view_);
  loading_->setObjectName(QStringLiteral("LoadingSign"));
  loading_->setRange(0, 100);
  loading_->setFormat(QStringLiteral("Loading the report... %p%"));
  loading_->setAlignment(Qt::AlignCenter);
  loading_->hide();
  view_->installEventFilter(this);
  connect(view_, &QWebEngineView::loadStarted, this, [this] {
    // A load that starts while the sign shows takes over the page's way
    // there: the sign goes on from where it stands.
    if (loading_->isHidden()) loading_->setValue(0);
    ShowLoadingSign(true);
  });
  connect(view_, &QWebEngineView::loadProgress, this, [this](int percent) {
    // The engine's estimate can fall back as more of the page comes in.
    if (percent > loading_->value()) loading_->setValue(percent);
  });
  connect(view_, &QWebEngineView::loadFinished, this, [this] {
    ShowLoadingSign(false);
    CommandStateChange();
    WatchRenderWidget();
  });
  WatchRenderWidget();
}

void TVelWebBrowser::ShowLoadingSign(bool show) {
  // The sign takes a strip below the page, never the page's own room: the
  // page's top, where a report has its heading, stays in sight.
  view_->setContentsMargins(0, 0, 0, show ? loading_->sizeHint().height() : 0);
  loading_->setVisible(show);
  if (show) {
    PlaceLoadingSign();
    loading_->raise();
    view_->setCursor(Qt::BusyCursor);
  } else {
    view_->unsetCursor();
  }
}

void TVelWebBrowser::PlaceLoadingSign() {
  const int height = loading_->sizeHint().height();
  loading_->setGeometry(0, view_->height() - height, view_->width(), height);
}

void TVelWebBrowser::WatchRenderWidget() {
  // Mouse events reach the widget WebEngine renders into, not the view.
  QObject* render = view_->focusProxy();
  if (!render || render == watched_render_widget_) return;
  render->installEventFilter(this);
  watched_render_widget_ = render;
}

bool TVelWebBrowser::eventFilter(QObject* watched, QEvent* event) {
  if (watched == view_ && event->type() == QEvent::Resize) PlaceLoadingSign();
  if (watched == watched_render_widget_ && event->type() == QEvent::MouseButtonDblClick)
    DoubleClickAt(static_cast<QMouseEvent*>(event)->position().toPoint());
  return QObject::eventFilter(watched, event);
}

void TVelWebBrowser::DoubleClickAt(const QPoint& point) {
  if (!double_click_) return;
  view_->page()->runJavaScript(LookupScript(point), QWebEngineScript::ApplicationWorld,
                               [this](const QVariant& result) {
                                 const QVariantList texts = result.toList();
                                 if (texts.size() == 2) double_click_(this, texts[0].toString(), texts[1].toString());
                               });
}

void TVelWebBrowser::CommandStateChange() {
  can_go_back_ = view_->page()->action(QWebEnginePage::Back)->isEnabled();
  can_go_forward_ = view_->page()->action(QWebEnginePage::Forward)->isEnabled();
  if (command_state_) command_state_(this, can_go_back_, can_go_forward_);
}

bool TVelWebBrowser::NavigateToFile(const QString& address) {
  const QString file = address.section('#', 0, 0);
  if (!QFileInfo(file).isFile()) return false;
  QUrl url = QUrl::fromLocalFile(QFileInfo(file).absoluteFilePath());
  const int hash = address.indexOf('#');
  if (hash >= 0) url.setFragment(address.mid(hash + 1));
  address_ = address;
  view_->load(url);
  return true;
}

void TVelWebBrowser::Navigate(const QString& address) {
  address_ = address;
  view_->load(QUrl::fromUserInput(address));
}

void TVelWebBrowser::GoBack() { view_->back(); }
void TVelWebBrowser::GoForward() { view_->forward(); }
void TVelWebBrowser::Copy() { view_->triggerPageAction(QWebEnginePage::Copy); }
void TVelWebBrowser::SelectAll() { view_->triggerPageAction(QWebEnginePage::SelectAll); }

void TVelWebBrowser::RefuseFrames(bool frames, bool preview) {
  if (!frames) return;
  throw foundation::EOwnHandledError(std::string("Please turn off frames.\r") +
                                     (preview ? "Previewing" : "Printing") +
                                     " a frame is not supported in this version");
}

void TVelWebBrowser::Print(QPrinter& printer, bool frames) {
  RefuseFrames(frames, false);
  QEventLoop wait;
  connect(view_, &QWebEngineView::printFinished, &wait, &QEventLoop::quit);
  view_->print(&printer);
  wait.exec();
}

}  // namespace gui
