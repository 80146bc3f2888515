#pragma once
// Follows the lines of a text through insertions and deletions, so that a
// line number of the text as loaded (the text the analysis saw) can be
// found in the text as it is now, and back.
// Invariant: the original lines still present appear in current order, so
// both maps stay increasing apart from their -1 entries.

#include <vector>

namespace gui {

class TListChangeTracker {
 public:
  // count lines, each original line i at current line i.
  void Init(int count);
  // A new current line without an original line appears at index
  // (0 <= index <= current count).
  void Insert(int index);
  // The current line index disappears (0 <= index < current count).
  void Delete(int index);
  // The current line of an original line; -1 when it was deleted or lies
  // outside the original lines.
  int CurrentLineOf(int original) const;
  // The original line a current line came from; -1 for a new line.
  int OriginalLineOf(int current) const;
  int CurrentCount() const { return static_cast<int>(original_of_current_.size()); }

 private:
  std::vector<int> current_of_original_;
  std::vector<int> original_of_current_;
};

}  // namespace gui
