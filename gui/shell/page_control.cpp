/*
 * Builds a tab widget whose pages register themselves and whose owner learns through one callback
 * which control is now in front. A page stores its hint and close box flag and has
 * PageAppearanceChanged put them on its tab, while its caption lives in the tab alone. Tab changes
 * reach the callback through PageChanged unless closing_ is set; the closing routines set it so
 * that their intermediate switches stay silent and one call follows at the end.
 */
#include "gui/shell/page_control.h"

#include <QMenu>
#include <QMouseEvent>
#include <QStyle>
#include <QTabBar>
#include <QToolButton>

namespace gui {

TTabSheetDeluxe::TTabSheetDeluxe(TPageControlDeluxe* control, const QString& caption)
    : QWidget(control), control_(control) {
  // addTab leads to tabInserted, which already reads the hint and the close box flag at their
  // default values. A derived page changes them through the setters, which update the tab again.
  control->addTab(this, caption);
}

int TTabSheetDeluxe::PageIndex() const { return control_->indexOf(this); }

QString TTabSheetDeluxe::Caption() const { return control_->tabText(PageIndex()); }

void TTabSheetDeluxe::SetCaption(const QString& caption) { control_->setTabText(PageIndex(), caption); }

void TTabSheetDeluxe::SetHint(const QString& hint) {
  hint_ = hint;
  control_->PageAppearanceChanged(this);
}

void TTabSheetDeluxe::SetHasCloseButton(bool has) {
  has_close_button_ = has;
  control_->PageAppearanceChanged(this);
}

bool TTabSheetDeluxe::PopupTabMenu(Qt::MouseButton button, const QPoint& global_pos) {
  if (button != Qt::RightButton || !popup_menu_) return false;
  popup_menu_->popup(global_pos);
  return true;
}

TPageControlDeluxe::TPageControlDeluxe(QWidget* owner, TPageChanged page_changed, QMenu* tab_popup_menu)
    : QTabWidget(owner), page_changed_(std::move(page_changed)), tab_popup_menu_(tab_popup_menu) {
  // Presses on a tab go to the tab bar, not to this widget, hence the filter.
  tabBar()->installEventFilter(this);
  connect(this, &QTabWidget::currentChanged, this, [this] { PageChanged(); });
}

TTabSheetDeluxe* TPageControlDeluxe::Page(int index) const { return qobject_cast<TTabSheetDeluxe*>(widget(index)); }

TTabSheetDeluxe* TPageControlDeluxe::ActivePage() const { return qobject_cast<TTabSheetDeluxe*>(currentWidget()); }

void TPageControlDeluxe::PageAppearanceChanged(TTabSheetDeluxe* page) {
  const int index = indexOf(page);
  if (index < 0) return;
  setTabToolTip(index, page->Hint());
  QWidget* button = tabBar()->tabButton(index, QTabBar::RightSide);
  if (page->HasCloseButton() && !button) {
    auto* close = new QToolButton(tabBar());
    close->setObjectName(QStringLiteral("CloseButton"));
    close->setIcon(style()->standardIcon(QStyle::SP_TitleBarCloseButton));
    close->setAutoRaise(true);
    close->setFixedSize(16, 16);
    close->setFocusPolicy(Qt::NoFocus);
    connect(close, &QToolButton::clicked, this, [this, page] { ClosePage(page); });
    tabBar()->setTabButton(index, QTabBar::RightSide, close);
  } else if (!page->HasCloseButton() && button) {
    tabBar()->setTabButton(index, QTabBar::RightSide, nullptr);
    // setTabButton only hides the old button, so it has to be deleted here; deleteLater lets a
    // click handler of that button finish first.
    button->deleteLater();
  }
}

void TPageControlDeluxe::tabInserted(int index) {
  QTabWidget::tabInserted(index);
  if (auto* page = Page(index)) PageAppearanceChanged(page);
}

void TPageControlDeluxe::CloseActivePage() {
  if (TTabSheetDeluxe* page = ActivePage()) {
    const int index = currentIndex();
    // Deleting the page removes its tab and makes QTabWidget switch to a neighbour; the flag keeps
    // that switch from the callback.
    closing_ = true;
    delete page;
    closing_ = false;
    ActivatePageAfterClose(index);
  }
}

void TPageControlDeluxe::ClosePage(TTabSheetDeluxe* page) {
  if (!page) return;
  // Taken before the delete, which moves the pages behind it down by one.
  const int index = indexOf(page);
  closing_ = true;
  delete page;
  closing_ = false;
  ActivateAllPages(currentIndex());
  ActivatePageAfterClose(index);
}

QWidget* TPageControlDeluxe::GetActiveControl() const {
  QWidget* page = currentWidget();
  if (!page) return nullptr;
  // The children also include layouts and other objects that are no widgets; the cast skips them.
  for (QObject* child : page->children())
    if (auto* w = qobject_cast<QWidget*>(child)) return w;
  return nullptr;
}

void TPageControlDeluxe::ActivateAllPages(int index) {
  // Every page shown once lays out its controls; the callback waits for the end.
  closing_ = true;
  for (int i = 0; i < count(); ++i) setCurrentIndex(i);
  setCurrentIndex(index);
  closing_ = false;
}

void TPageControlDeluxe::ActivatePageAfterClose(int index) {
  if (count() > 0) {
    closing_ = true;
    // With three pages, closing index 1 activates the page that moved to 1; closing index 2 leaves
    // two pages, so index 1 is taken.
    setCurrentIndex(index < count() ? index : count() - 1);
    closing_ = false;
  }
  // Called even if the page in front stayed the same, and with nullptr once the control is empty.
  if (page_changed_) page_changed_(count() > 0 ? GetActiveControl() : nullptr);
}

void TPageControlDeluxe::PageChanged() {
  if (!closing_ && page_changed_) page_changed_(GetActiveControl());
}

void TPageControlDeluxe::MouseDown(Qt::MouseButton button, const QPoint& pos) {
  const int index = tabBar()->tabAt(pos);
  if (index < 0) return;
  setCurrentIndex(index);
  // The click puts the keyboard in the page control, as a click on a tab
  // does: the commands of the tab's menu then act on its page.
  tabBar()->setFocus(Qt::MouseFocusReason);
  if (TTabSheetDeluxe* page = Page(index)) page->PopupTabMenu(button, tabBar()->mapToGlobal(pos));
}

bool TPageControlDeluxe::eventFilter(QObject* watched, QEvent* event) {
  // Qt's tab bar handles the left button (and its close buttons) itself.
  if (watched == tabBar() && event->type() == QEvent::MouseButtonPress) {
    auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->button() != Qt::LeftButton) {
      MouseDown(mouse->button(), mouse->position().toPoint());
      // The press was handled above, so the tab bar does not get it as well.
      return true;
    }
  }
  return QTabWidget::eventFilter(watched, event);
}

}  // namespace gui
