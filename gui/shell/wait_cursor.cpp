#include "gui/shell/wait_cursor.h"

#include <QApplication>
#include <QCursor>

namespace gui {

THourGlassCursor::THourGlassCursor() {
  if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return;
  // The override stack restores whatever cursor was in force before.
  QApplication::setOverrideCursor(Qt::WaitCursor);
  active_ = true;
}

THourGlassCursor::~THourGlassCursor() {
  if (active_ && QCoreApplication::instance()) QApplication::restoreOverrideCursor();
}

IHourGlassCursor HourGlass() { return std::make_shared<THourGlassCursor>(); }

}  // namespace gui
