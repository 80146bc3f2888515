/*
 * Keeps two index maps that mirror each other, one from original to current lines and one back. An
 * edit shifts the stored position of the original lines behind it, so it takes time linear in
 * those lines, while a lookup is a single index.
 */
#include "gui/editor/line_tracker.h"

#include <numeric>
#include <stdexcept>

namespace gui {

void TListChangeTracker::Init(int count) {
  current_of_original_.resize(static_cast<std::size_t>(count));
  std::iota(current_of_original_.begin(), current_of_original_.end(), 0);
  original_of_current_ = current_of_original_;
}

void TListChangeTracker::Insert(int index) {
  if (index < 0 || index > CurrentCount()) throw std::out_of_range("line index out of range");
  original_of_current_.insert(original_of_current_.begin() + index, -1);
  // After Init(3), Insert(1) makes original_of_current_ {0, -1, 1, 2}, and this loop turns
  // current_of_original_ into {0, 2, 3}.
  for (std::size_t i = static_cast<std::size_t>(index) + 1; i < original_of_current_.size(); ++i)
    if (original_of_current_[i] >= 0) ++current_of_original_[static_cast<std::size_t>(original_of_current_[i])];
}

void TListChangeTracker::Delete(int index) {
  if (index < 0 || index >= CurrentCount()) throw std::out_of_range("line index out of range");
  // Read before the erase, which puts the next line at this index. An inserted line has -1 here
  // and no entry to clear.
  const int original = original_of_current_[static_cast<std::size_t>(index)];
  if (original >= 0) current_of_original_[static_cast<std::size_t>(original)] = -1;
  original_of_current_.erase(original_of_current_.begin() + index);
  for (std::size_t i = static_cast<std::size_t>(index); i < original_of_current_.size(); ++i)
    if (original_of_current_[i] >= 0) --current_of_original_[static_cast<std::size_t>(original_of_current_[i])];
}

int TListChangeTracker::CurrentLineOf(int original) const {
  if (original < 0 || original >= static_cast<int>(current_of_original_.size())) return -1;
  return current_of_original_[static_cast<std::size_t>(original)];
}

int TListChangeTracker::OriginalLineOf(int current) const {
  if (current < 0 || current >= CurrentCount()) return -1;
  return original_of_current_[static_cast<std::size_t>(current)];
}

}  // namespace gui
