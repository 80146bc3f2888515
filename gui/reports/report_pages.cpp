/*
 * Makes the tabs that show reports, finds them again and closes them. An Add method of the page
 * control creates a sheet, fills it with a web view, a text viewer or a text browser, and makes it
 * the current tab; the Find methods bring a sheet back by its kind number. The text viewers take
 * font and colours from the application options, which the control holds by reference, and a zoom
 * in one viewer goes through the control to the other text pages.
 */
#include "gui/reports/report_pages.h"

#include <QFileInfo>
#include <QOpenGLContext>
#include <QOpenGLWidget>
#include <QVBoxLayout>
#include <QWebEngineView>

#include "gui/shell/bgr_color.h"
#include "gui/reports/text_report_viewer.h"
#include "options/app_options.h"

namespace gui {

namespace {

constexpr const char* kCaptionBlanks = "      ";  // room for the close box

QVBoxLayout* FillingLayout(QWidget* page) {
  auto* layout = new QVBoxLayout(page);
  layout->setContentsMargins(0, 0, 0, 0);
  return layout;
}

// The text pages' font, from the application options.
QFont ViewerFont(const options::TAppOptions& o) {
  QFont font(QString::fromStdString(o.FontName));
  font.setPointSize(o.FontSize);
  font.setBold(o.FontBold);
  font.setItalic(o.FontItalic);
  font.setUnderline(o.FontUnderline);
  font.setStrikeOut(o.FontStrikeOut);
  return font;
}

void ApplyViewerLook(TSourceBufferedViewer& viewer, const options::TAppOptions& o) {
  viewer.SetFixedFont(ViewerFont(o));
  QPalette colours = viewer.palette();
  colours.setColor(QPalette::Text, ColorFromBgr(o.FontColor));
  colours.setColor(QPalette::Base, ColorFromBgr(o.ViewerColor));
  viewer.setPalette(colours);
}

}  // namespace

// Everything from the first '#' on is cut off: "out/a.htm#w3" gives the file "out/a.htm".
// UpdateCaption runs here while the object is still a TAbsReportTabSheet, so C++ calls this
// class's GetCaption even when a derived sheet is being built.
TAbsReportTabSheet::TAbsReportTabSheet(TReportsPageControl* control, const QString& address, int kind)
    : TTabSheetDeluxe(control), file_(address.section('#', 0, 0)), kind_(kind) {
  setObjectName(QString("TAbsReportTabSheet%1").arg(reinterpret_cast<quintptr>(this)));
  SetHasCloseButton(true);
  SetHint(file_);
  UpdateCaption();
}

QString TAbsReportTabSheet::GetCaption() const { return QFileInfo(file_).fileName() + kCaptionBlanks; }

void TAbsReportTabSheet::UpdateCaption() { SetCaption(GetCaption()); }

// Browser() is null until this has run, and Navigate does nothing before it. The file is loaded
// without its anchor, since FileName() holds none.
void TReportBrowserTabSheet::CreateBrowser(TVelWebBrowser::TCommandState command_state,
                                           TVelWebBrowser::TDoubleClick double_click) {
  browser_ = new TVelWebBrowser(this, std::move(command_state), std::move(double_click));
  FillingLayout(this)->addWidget(browser_->View());
  browser_->NavigateToFile(FileName());
}

void TReportBrowserTabSheet::Navigate(const QString& address) {
  if (browser_) browser_->NavigateToFile(address);
}

// CreateBrowser is not called for this sheet, so Browser() stays null and the text goes to view_
// instead.
TStartBrowserTabSheet::TStartBrowserTabSheet(TReportsPageControl* control, TLinkClicked link_clicked)
    : TReportBrowserTabSheet(control, QString(), 0), view_(new QTextBrowser(this)) {
  view_->setObjectName("StartPageView");
  // With openLinks off, QTextBrowser still emits anchorClicked but does not load the target in
  // place of the page.
  view_->setOpenLinks(false);
  view_->setOpenExternalLinks(false);
  // An empty std::function throws when called, so without a handler nothing is connected.
  if (link_clicked) connect(view_, &QTextBrowser::anchorClicked, this, std::move(link_clicked));
  FillingLayout(this)->addWidget(view_);
  // The base constructor could not reach this class's GetCaption, so the caption is set again
  // here, now as "Start" and the blanks.
  UpdateCaption();
}

QString TStartBrowserTabSheet::GetCaption() const { return QString("Start") + kCaptionBlanks; }

void TStartBrowserTabSheet::Navigate(const QString& html) { view_->setHtml(html); }


TSourceBufferedViewer* TReportViewerTabSheet::CreateViewer(const options::TAppOptions& o, TDoubleClick double_click) {
  viewer_ = new TSourceBufferedViewer(this);
  ApplyViewerLook(*viewer_, o);
  FillingLayout(this)->addWidget(viewer_);
  viewer_->OpenFile(FileName());
  if (double_click)
    connect(viewer_, &TSourceBufferedViewer::LineDoubleClicked, this,
            [this, double_click](std::int64_t line, int column) { double_click(viewer_, line, column); });
  auto* control = static_cast<TReportsPageControl*>(PageControl());
  // The new size goes to the control rather than straight to this viewer, because the text pages
  // share one size.
  viewer_->OnFontSizeChanged = [control](int size) { control->SetViewerFontSize(size); };
  return viewer_;
}

TReportsPageControl::TReportsPageControl(QWidget* owner, TVelWebBrowser::TCommandState command_state,
                                         QMenu* tab_popup_menu, options::TAppOptions& app_options)
    : TPageControlDeluxe(owner, nullptr, tab_popup_menu),
      command_state_(std::move(command_state)),
      app_options_(app_options) {
  setObjectName("TReportsPageControl");
  // A web page renders into a texture that the window draws through
  // OpenGL. A window made without such a child is made anew, black until
  // painted, when the first page shows; a hidden one from the start has the
  // window made for it at once.
  // Only where OpenGL draws: elsewhere (no display) the child would break
  // the window's drawing.
  if (QOpenGLContext().create()) {
    auto* texture_child = new QOpenGLWidget(this);
    texture_child->setObjectName("TextureChild");
    texture_child->hide();
  }
}

TVelWebBrowser* TReportsPageControl::AddBrowserPage(int kind, const QString& address,
                                                    TVelWebBrowser::TDoubleClick double_click) {
  auto* page = new TReportBrowserTabSheet(this, address, kind);
  page->SetPopupMenu(TabPopupMenu());
  page->CreateBrowser(command_state_, std::move(double_click));
  page->Navigate(address);  // the file first, then its anchor
  setCurrentWidget(page);
  return page->Browser();
}

TSourceBufferedViewer* TReportsPageControl::AddViewerPage(int kind, const QString& file,
                                                          TReportViewerTabSheet::TDoubleClick double_click) {
  auto* page = new TReportViewerTabSheet(this, file, kind);
  page->SetPopupMenu(TabPopupMenu());
  // The page becomes current before its viewer exists, so code that reacts to the tab change can
  // meet a null Viewer().
  setCurrentWidget(page);
  return page->CreateViewer(app_options_, std::move(double_click));
}

QTextBrowser* TReportsPageControl::AddStartPage(QMenu* popup_menu, const QString& html,
                                                TStartBrowserTabSheet::TLinkClicked link_clicked) {
  auto* page = new TStartBrowserTabSheet(this, std::move(link_clicked));
  page->SetPopupMenu(popup_menu);
  page->Navigate(html);
  setCurrentWidget(page);
  return page->StartView();
}

TStartBrowserTabSheet* TReportsPageControl::StartPage() const {
  for (int i = 0; i < count(); ++i)
    if (auto* page = qobject_cast<TStartBrowserTabSheet*>(widget(i))) return page;
  return nullptr;
}

// The cast tests the page's class as well as its kind, so a text page of the same kind is passed
// over.
TVelWebBrowser* TReportsPageControl::FindBrowserPage(int kind) {
  for (int i = 0; i < count(); ++i)
    if (auto* page = qobject_cast<TReportBrowserTabSheet*>(widget(i)); page && page->Kind() == kind) {
      setCurrentWidget(page);
      return page->Browser();
    }
  return nullptr;
}

TSourceBufferedViewer* TReportsPageControl::FindViewerPage(int kind) {
  for (int i = 0; i < count(); ++i)
    if (auto* page = qobject_cast<TReportViewerTabSheet*>(widget(i)); page && page->Kind() == kind) {
      setCurrentWidget(page);
      return page->Viewer();
    }
  return nullptr;
}

void TReportsPageControl::CloseReportPages(bool keep_active) {
  // Read before the loop, since removing tabs can change the current one.
  QWidget* active = currentWidget();
  // Goes from the last tab down, because removeTab shifts the later pages one index lower. With
  // pages 0 to 3 and page 2 removed, old page 3 has already been handled and page 1 is next.
  for (int i = count() - 1; i >= 0; --i) {
    QWidget* page = widget(i);
    if (qobject_cast<TStartBrowserTabSheet*>(page) || (keep_active && page == active)) continue;
    removeTab(i);
    delete page;
  }
}

void TReportsPageControl::CloseFirstPage() {
  if (count() > 0) ClosePage(Page(0));
}

void TReportsPageControl::ApplyViewerOptions() {
  for (int i = 0; i < count(); ++i)
    if (auto* page = qobject_cast<TReportViewerTabSheet*>(widget(i)); page && page->Viewer())
      ApplyViewerLook(*page->Viewer(), app_options_);
}

void TReportsPageControl::SetViewerFontSize(int size) {
  // A call that comes back with the size just stored ends here, so a viewer that reports its new
  // font cannot start an endless round. This holds because the size is stored before the viewers
  // get the font.
  if (size == app_options_.FontSize) return;
  app_options_.FontSize = size;
  for (int i = 0; i < count(); ++i)
    if (auto* page = qobject_cast<TReportViewerTabSheet*>(widget(i)); page && page->Viewer())
      page->Viewer()->SetFixedFont(ViewerFont(app_options_));
}

}  // namespace gui
