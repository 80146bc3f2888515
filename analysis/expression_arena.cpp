#include "analysis/expression_arena.h"

#include <stdexcept>

namespace analysis {

namespace {
// Blocks start small (most tests make a few expressions) and double up to
// a size where the block list stays short for a large run.
constexpr std::size_t kLargestBlock = std::size_t{1} << 20;
}  // namespace

void TExprText::Unfit() { throw std::length_error("expression text at an address beyond 48 bits"); }

void TExprArena::NewBlock(std::size_t at_least) {
  std::size_t size = blocks_.empty() ? first_block_ : std::min(room_ * 2, kLargestBlock);
  size = std::max(size, at_least);
  blocks_.push_back(std::make_unique_for_overwrite<char[]>(size));
  current_ = blocks_.back().get();
  used_ = 0;
  room_ = size;
  const auto start = reinterpret_cast<std::uintptr_t>(current_);
  const std::pair<std::uintptr_t, std::uintptr_t> range{start, start + size};
  ranges_.insert(std::upper_bound(ranges_.begin(), ranges_.end(), range), range);
}

bool TExprArena::Owns(const void* p) const {
  const auto a = reinterpret_cast<std::uintptr_t>(p);
  // The last block starting at or before a is the only one that may hold it.
  auto it = std::upper_bound(ranges_.begin(), ranges_.end(), a,
                             [](std::uintptr_t x, const auto& r) { return x < r.first; });
  return it != ranges_.begin() && a < std::prev(it)->second;
}

void TExprArena::Reset() {
  if (blocks_.size() > 1) {
    std::unique_ptr<char[]> last = std::move(blocks_.back());
    blocks_.clear();
    blocks_.push_back(std::move(last));
    const auto start = reinterpret_cast<std::uintptr_t>(current_);
    ranges_.assign(1, {start, start + room_});
  }
  used_ = 0;
}

void TExprArena::Release() {
  blocks_.clear();
  ranges_.clear();
  current_ = nullptr;
  used_ = room_ = 0;
}

}  // namespace analysis
