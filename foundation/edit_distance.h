#pragma once
// Levenshtein distance with unit costs between two runs of words (the clone
// finder compares runs of one token array). Two rows of the distance table
// give the same result as the full table in O(len_b) memory.

#include <algorithm>
#include <cstdint>
#include <vector>

namespace foundation {

// Distance between a[a_start .. a_start+len_a-1] and b[b_start .. b_start+len_b-1].
// Returns len_b when len_a is 0 and len_a when len_b is 0, reading neither array.
// REQUIRES: lengths >= 0 and the runs inside their arrays.
template <typename W>
int EditDistance(const W* a, const W* b, int a_start, int b_start, int len_a, int len_b) {
  if (len_a == 0) return len_b;
  if (len_b == 0) return len_a;
  const W* x = a + a_start;
  const W* y = b + b_start;
  std::vector<int> prev(static_cast<std::size_t>(len_b) + 1), cur(prev.size());
  for (int j = 0; j <= len_b; ++j) prev[static_cast<std::size_t>(j)] = j;
  for (int i = 1; i <= len_a; ++i) {
    cur[0] = i;
    for (int j = 1; j <= len_b; ++j) {
      const auto uj = static_cast<std::size_t>(j);
      if (x[i - 1] == y[j - 1]) {
        cur[uj] = prev[uj - 1];
      } else {
        cur[uj] = 1 + std::min({cur[uj - 1], prev[uj], prev[uj - 1]});
      }
    }
    prev.swap(cur);
  }
  return prev[static_cast<std::size_t>(len_b)];
}

template <typename W>
int EditDistance(const std::vector<W>& a, const std::vector<W>& b) {
  return EditDistance(a.data(), b.data(), 0, 0, static_cast<int>(a.size()), static_cast<int>(b.size()));
}

}  // namespace foundation
