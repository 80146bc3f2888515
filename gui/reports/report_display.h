#pragma once
// Shows the report or section picked in the report tree: HTML and XML
// reports in a web page tab (the address carries the section's anchor),
// text reports in a text tab scrolled to the section's title. A
// double-click on a report line opens the source place it names, as the
// preferences' source view mode says: the editor, the IDE or an external
// program (a folder opens in the desktop's file manager).

#include <QObject>
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace gui {

class TAppHandler;
class TCvxTreeView;
class TReportsPageControl;
class TSourceBufferedViewer;
class TVelWebBrowser;

class TReportDisplay : public QObject {
  Q_OBJECT
 public:
  TReportDisplay(TAppHandler& controller, TCvxTreeView& tree, TReportsPageControl& pages, QObject* parent = nullptr);

  // Makes kind and section current and shows them. Throws EOwnHandledError
  // "Cannot find SectionIdx=<n>" for a text section without a title.
  void ShowReport(int kind, int section);
  void ShowHtmlReport(int kind);
  TSourceBufferedViewer* ShowTextReport(int kind);
  // The tree's click and change: a selected, enabled report or section node.
  void ReportTreeClick();

  void OpenReportLineSource(TSourceBufferedViewer* viewer, std::int64_t line, int column);
  void OpenBrowserLineSource(const QString& element_text, const QString& parent_text);

  // What the text tab searches for a section's title; nullopt when none.
  static std::optional<std::string> SectionSearchText(int kind, int section);

  // Hooks of the main window: opening a file in the internal editor, the
  // window's closing state, the status pane, Back and Forward.
  std::function<void(const std::string& file, int line0)> OpenInEditor;
  std::function<bool()> Closing;
  std::function<void(const QString& text)> ShowStatus;
  std::function<void(bool can_go_back, bool can_go_forward)> NavigationChanged;

 private:
  void OpenPlace(const std::string& file, int line0);

  TAppHandler& controller_;
  TCvxTreeView& tree_;
  TReportsPageControl& pages_;
};

}  // namespace gui
