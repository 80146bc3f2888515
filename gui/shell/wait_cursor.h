// The wait cursor of slow operations: it lasts while a reference to it is
// held, so an early return or an exception brings the old cursor back.
#pragma once

#include <memory>

namespace gui {

// Shows the wait cursor from construction to destruction. Does nothing when
// there is no application object (the console and some tests have none).
class THourGlassCursor {
 public:
  THourGlassCursor();
  ~THourGlassCursor();
  THourGlassCursor(const THourGlassCursor&) = delete;
  THourGlassCursor& operator=(const THourGlassCursor&) = delete;

 private:
  bool active_ = false;
};

using IHourGlassCursor = std::shared_ptr<THourGlassCursor>;

// Keep the result for as long as the operation runs.
[[nodiscard]] IHourGlassCursor HourGlass();

}  // namespace gui
