#pragma once

// Long reports make their parts (an entry's lines) on the run's threads and
// write them in the order of the parts, so that the bytes never depend on
// the thread count. Parts are made a batch at a time, a few pieces a thread,
// so only a batch of made lines is held before it is written.

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

#include "analysis/parallel_loop.h"
#include "reports/framework/project_handler.h"

namespace reports {

// One identifier line made ahead of writing. Text and HTML get their whole
// line; XML keeps the texts, which its writer writes in order.
struct TMadeIdentifierLine {
  bool Made = false;      // false: written by WriteIdentifierItem
  bool NewGroup = false;  // a group separator goes first
  framework::TIdRec Rec;
  std::string Text;
};

using framework::ReportPieceThreads;

// Calls make(k, part) for the parts 0..count-1, per_piece parts a piece, on
// the report's own thread and the run's idle report threads, and write(k,
// part) on the calling thread in ascending k. The idle threads are counted
// again for each batch: the first long reports start while every thread is
// busy, and threads come free as the others end. make may read only what no
// other thread changes. A batch on one thread makes and writes each part in
// turn: nothing is cut, and its bytes are what a run on more threads must
// give.
template <typename Part, typename Make, typename Write>
void MakeInPiecesOnIdleThreads(framework::TProjectHandler* project, std::size_t count, std::size_t per_piece,
                               Make make, Write write) {
  std::vector<Part> parts;
  std::size_t begin = 0;
  while (begin < count) {
    const int now = ReportPieceThreads(project);
    // Each batch holds a few pieces a thread; a lone thread's batches are
    // short so that threads freed meanwhile are taken up soon.
    const std::size_t end = std::min(count, begin + per_piece * 4 * static_cast<std::size_t>(now));
    if (now == 1) {
      for (std::size_t k = begin; k < end; ++k) {
        Part part{};
        make(k, part);
        write(k, part);
      }
      begin = end;
      continue;
    }
    parts.assign(end - begin, Part{});
    const std::size_t pieces = (end - begin + per_piece - 1) / per_piece;
    analysis::ParallelFor(static_cast<int>(pieces), now, [&](int piece, analysis::TLoopState&) {
      const std::size_t first = begin + static_cast<std::size_t>(piece) * per_piece;
      for (std::size_t k = first; k < std::min(end, first + per_piece); ++k) make(k, parts[k - begin]);
    });
    for (std::size_t k = begin; k < end; ++k) write(k, parts[k - begin]);
    begin = end;
  }
}

}  // namespace reports
