/*
 * Runs Qt's event dispatch inside a try block and turns an escaping exception into one call of the
 * handler.
 */
#include "gui/shell/exception_application.h"

#include <stdexcept>

namespace gui {

TExceptionApplication::TExceptionApplication(int& argc, char** argv) : QApplication(argc, argv) {}

TExceptionApplication* TExceptionApplication::Instance() {
  return qobject_cast<TExceptionApplication*>(QCoreApplication::instance());
}

bool TExceptionApplication::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (const std::exception& e) {
    // Without a handler the exception leaves notify() unchanged.
    if (!handler_) throw;
    handler_(e);
  } catch (...) {
    if (!handler_) throw;
    // The handler takes a std::exception, so a thrown value of another type is wrapped in one.
    handler_(std::runtime_error("Unknown exception"));
  }
  return false;
}

}  // namespace gui
