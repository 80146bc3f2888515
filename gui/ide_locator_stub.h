// STUB until the IDE plug-in issue delivers the shared source-location
// block and the IDE activation (ideplugin/, gui/ide_activation*): records
// the last request instead of writing the block, so the controller's side
// (the 0-based line made 1-based, the name cut to 255 bytes) is complete
// and testable. Replaced by that issue.
#pragma once

#include <string>

namespace gui::ide_stub {

struct TSourceRequest {
  std::string file;  // UTF-8, at most 255 bytes
  int line = 0;      // 1-based
  int count = 0;     // requests so far
};

void WriteSourceLocation(const std::string& file, int line);
void FocusIDE();
const TSourceRequest& LastRequest();

}  // namespace gui::ide_stub
