// The page control under the report pages and the editor tabs: a tab
// widget whose pages may carry a close box, show their own hint as the tab's
// tool tip, are activated by any mouse button and open the control's tab
// menu on the right button. Whenever the page in front changes, the owner's
// callback gets that page's first control (or nullptr when no page is left).
#pragma once

#include <functional>

#include <QString>
#include <QTabWidget>
#include <QWidget>

class QMenu;

namespace gui {

class TPageControlDeluxe;

// One page. Pages belong to their page control; closing one deletes it.
class TTabSheetDeluxe : public QWidget {
  Q_OBJECT
 public:
  // Creates the page and puts it into the control, behind the others.
  explicit TTabSheetDeluxe(TPageControlDeluxe* control, const QString& caption = {});

  TPageControlDeluxe* PageControl() const { return control_; }
  int PageIndex() const;

  QString Caption() const;
  void SetCaption(const QString& caption);
  QString Hint() const { return hint_; }
  void SetHint(const QString& hint);
  bool HasCloseButton() const { return has_close_button_; }
  void SetHasCloseButton(bool has);
  QMenu* PopupMenu() const { return popup_menu_; }
  void SetPopupMenu(QMenu* menu) { popup_menu_ = menu; }

  // Right button only, and only with a menu: the menu opens at the point
  // (global coordinates). Returns whether it opened.
  bool PopupTabMenu(Qt::MouseButton button, const QPoint& global_pos);

 private:
  TPageControlDeluxe* control_;
  QString hint_;
  bool has_close_button_ = false;  // a derived page sets it
  QMenu* popup_menu_ = nullptr;    // not owned
};

class TPageControlDeluxe : public QTabWidget {
  Q_OBJECT
 public:
  using TPageChanged = std::function<void(QWidget* first_control)>;

  TPageControlDeluxe(QWidget* owner, TPageChanged page_changed, QMenu* tab_popup_menu);

  QMenu* TabPopupMenu() const { return tab_popup_menu_; }
  TTabSheetDeluxe* Page(int index) const;
  TTabSheetDeluxe* ActivePage() const;
  int PageCount() const { return count(); }

  void CloseActivePage();
  void ClosePage(TTabSheetDeluxe* page);
  // The first control of the active page; nullptr without one.
  QWidget* GetActiveControl() const;
  void ActivateAllPages(int index);
  // The page now at the index becomes active, or the one before it when the
  // closed page was the last; then the callback hears of it.
  void ActivatePageAfterClose(int index);
  // What a mouse press on the tab bar does; the editor tabs add to it.
  virtual void MouseDown(Qt::MouseButton button, const QPoint& pos);

  // A page tells its control that its caption, hint or close box changed.
  void PageAppearanceChanged(TTabSheetDeluxe* page);

 protected:
  void tabInserted(int index) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void PageChanged();

  TPageChanged page_changed_;
  QMenu* tab_popup_menu_;  // not owned
  bool closing_ = false;
};

}  // namespace gui
