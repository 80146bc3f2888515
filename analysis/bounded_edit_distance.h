// Edit distance with a bound: exact when the distance is at most the bound,
// bound + 1 otherwise. Only the diagonal band of width bound is computed
// (a path that leaves it costs more than the bound), the work stops as soon
// as a whole row exceeds the bound, and a common start and end cost nothing.
// The clone comparison only needs to know whether a pair stays within its
// budget, so this gives the same answers as the full table in a fraction of
// the time.
#pragma once

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace analysis {

// REQUIRES: len_a, len_b >= 0; bound >= 0.
template <typename W>
int BoundedEditDistance(const W* a, int len_a, const W* b, int len_b, int bound) {
  if (std::abs(len_a - len_b) > bound) return bound + 1;
  // Some cheapest alignment matches a common start and end at no cost, so
  // they are left out: cloned statements are mostly equal throughout.
  while (len_a > 0 && len_b > 0 && *a == *b) {
    ++a, ++b;
    --len_a, --len_b;
  }
  while (len_a > 0 && len_b > 0 && a[len_a - 1] == b[len_b - 1]) --len_a, --len_b;
  if (len_a == 0) return len_b;
  if (len_b == 0) return len_a;
  const int inf = bound + 1;
  thread_local std::vector<int> prev_row, cur_row;
  prev_row.assign(static_cast<std::size_t>(len_b) + 2, inf);
  cur_row.assign(prev_row.size(), inf);
  int* prev = prev_row.data();
  int* cur = cur_row.data();
  for (int j = 0; j <= std::min(len_b, bound); ++j) prev[j] = j;
  for (int i = 1; i <= len_a; ++i) {
    const int lo = std::max(1, i - bound);
    const int hi = std::min(len_b, i + bound);
    cur[lo - 1] = (lo == 1 && i <= bound) ? i : inf;
    int row_min = cur[lo - 1];
    const W x = a[i - 1];
    for (int j = lo; j <= hi; ++j) {
      int v = prev[j - 1] + (x == b[j - 1] ? 0 : 1);
      v = std::min(v, prev[j] + 1);
      v = std::min(v, cur[j - 1] + 1);
      v = std::min(v, inf);
      cur[j] = v;
      row_min = std::min(row_min, v);
    }
    if (hi < len_b) cur[hi + 1] = inf;
    if (row_min > bound) return inf;
    std::swap(prev, cur);
  }
  return std::min(prev[len_b], inf);
}

}  // namespace analysis
