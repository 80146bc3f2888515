/*
 * Keeps the last request in one function-local static, which WriteSourceLocation overwrites and
 * counts and LastRequest hands out by const reference.
 */
#include "gui/ide_locator_stub.h"

namespace gui::ide_stub {

namespace {
TSourceRequest& Request() {
  static TSourceRequest request;
  return request;
}
}  // namespace

void WriteSourceLocation(const std::string& file, int line) {
  Request().file = file;
  Request().line = line;
  ++Request().count;
}

void FocusIDE() {}

const TSourceRequest& LastRequest() { return Request(); }

}  // namespace gui::ide_stub
