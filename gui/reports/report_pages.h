#pragma once
// The pages of the report page control: an HTML or XML report in a web view,
// a text report in the text viewer, and the start page. A page's caption is
// its file's name followed by six blanks (room for the close box), its hint
// the file.

#include <QString>
#include <QTextBrowser>
#include <QUrl>
#include <functional>

#include "gui/shell/page_control.h"
#include "gui/reports/report_web_browser.h"

namespace options {
struct TAppOptions;
}

namespace gui {

class TSourceBufferedViewer;
class TReportsPageControl;

class TAbsReportTabSheet : public TTabSheetDeluxe {
  Q_OBJECT
 public:
  // address: a file, optionally with "#anchor"; kind 0 for the start page.
  TAbsReportTabSheet(TReportsPageControl* control, const QString& address, int kind);
  QString FileName() const { return file_; }
  int Kind() const { return kind_; }
  virtual QString GetCaption() const;

 protected:
  void UpdateCaption();

 private:
  QString file_;
  int kind_;
};

class TReportBrowserTabSheet : public TAbsReportTabSheet {
  Q_OBJECT
 public:
  using TAbsReportTabSheet::TAbsReportTabSheet;
  void CreateBrowser(TVelWebBrowser::TCommandState command_state, TVelWebBrowser::TDoubleClick double_click);
  virtual void Navigate(const QString& address);
  TVelWebBrowser* Browser() const { return browser_; }

 private:
  TVelWebBrowser* browser_ = nullptr;
};

// The start page: a local page that the program writes, shown without a web
// engine; its links are handed to the program and never followed.
class TStartBrowserTabSheet : public TReportBrowserTabSheet {
  Q_OBJECT
 public:
  using TLinkClicked = std::function<void(const QUrl& link)>;
  TStartBrowserTabSheet(TReportsPageControl* control, TLinkClicked link_clicked);
  QString GetCaption() const override;
  // Shows the page's HTML (the address here is the page's text).
  void Navigate(const QString& html) override;
  QTextBrowser* StartView() const { return view_; }

 private:
  QTextBrowser* view_;
};

class TReportViewerTabSheet : public TAbsReportTabSheet {
  Q_OBJECT
 public:
  using TAbsReportTabSheet::TAbsReportTabSheet;
  using TDoubleClick = std::function<void(TSourceBufferedViewer* viewer, std::int64_t line, int column)>;
  TSourceBufferedViewer* CreateViewer(const options::TAppOptions& app_options, TDoubleClick double_click);
  TSourceBufferedViewer* Viewer() const { return viewer_; }

 private:
  TSourceBufferedViewer* viewer_ = nullptr;
};

// The page control of the reports. The start page survives closing all
// report pages; every text page shares one font size, kept in FontSize.
class TReportsPageControl : public TPageControlDeluxe {
  Q_OBJECT
 public:
  TReportsPageControl(QWidget* owner, TVelWebBrowser::TCommandState command_state, QMenu* tab_popup_menu,
                      options::TAppOptions& app_options);

  TVelWebBrowser* AddBrowserPage(int kind, const QString& address, TVelWebBrowser::TDoubleClick double_click);
  TSourceBufferedViewer* AddViewerPage(int kind, const QString& file, TReportViewerTabSheet::TDoubleClick double_click);
  // The start page: a local page (no page on the web is shown at start),
  // with the program's handler of its links.
  QTextBrowser* AddStartPage(QMenu* popup_menu, const QString& html,
                             TStartBrowserTabSheet::TLinkClicked link_clicked = {});
  // The start page when it is open; nullptr otherwise.
  TStartBrowserTabSheet* StartPage() const;
  // The first page of the kind becomes active; nullptr when there is none.
  TVelWebBrowser* FindBrowserPage(int kind);
  TSourceBufferedViewer* FindViewerPage(int kind);
  void CloseReportPages(bool keep_active);
  void CloseFirstPage();
  void SetViewerFontSize(int size);
  // The viewer font and colours of the application options, to every text page.
  void ApplyViewerOptions();

  options::TAppOptions& AppOptions() const { return app_options_; }
  TVelWebBrowser::TCommandState CommandState() const { return command_state_; }

 private:
  TVelWebBrowser::TCommandState command_state_;
  options::TAppOptions& app_options_;
};

}  // namespace gui
