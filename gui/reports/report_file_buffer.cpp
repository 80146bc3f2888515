/*
 * Serves single lines of a text file without holding the whole file in memory. After Open,
 * repeated IndexMore calls find the line starts and keep every kIndexStride-th as a checkpoint;
 * Line walks from a checkpoint through a small page cache. Only lines already indexed can be read,
 * so LineCount grows while indexing goes on.
 */
#include "gui/reports/report_file_buffer.h"

#include <algorithm>
#include <cstring>

namespace gui {

namespace {
constexpr qint64 kIndexChunk = 1024 * 1024;
}

bool TReportFileBuffer::Open(const QString& path) {
  Close();
  file_.setFileName(path);
  if (!file_.open(QIODevice::ReadOnly)) return false;
  size_ = file_.size();
  if (size_ > 0) {
    starts_known_ = 1;
    checkpoints_.push_back(0);
  }
  return true;
}

void TReportFileBuffer::Close() {
  file_.close();
  size_ = indexed_to_ = 0;
  starts_known_ = 0;
  current_start_ = 0;
  longest_ = 0;
  checkpoints_.clear();
  pages_.clear();
  order_.clear();
  last_line_ = -1;
  last_start_ = 0;
}

// Returns true while bytes remain to be indexed; false means the end was reached or a seek failed.
bool TReportFileBuffer::IndexMore(qint64 bytes) {
  QByteArray chunk;
  while (bytes > 0 && indexed_to_ < size_) {
    const qint64 length = std::min({kIndexChunk, bytes, size_ - indexed_to_});
    // Read beside the page cache, so indexing does not push out the pages shown.
    if (!file_.seek(indexed_to_)) return false;
    chunk = file_.read(length);
    if (chunk.isEmpty()) {
      indexed_to_ = size_;  // the file shrank: what was read is all there is
      break;
    }
    const char* data = chunk.constData();
    const char* end = data + chunk.size();
    for (const char* p = data; (p = static_cast<const char*>(std::memchr(p, '\n', end - p))) != nullptr; ++p) {
      const qint64 feed = indexed_to_ + (p - data);
      // current_start_ outlives the chunk, so a line crossing chunks is measured whole. The cap
      // keeps the cast to int in range.
      longest_ = std::max(longest_, static_cast<int>(std::min<qint64>(feed - current_start_, 1 << 30)));
      // A line feed as the last byte starts no further line: "a\nb\n" has 4 bytes and 2 lines,
      // starting at 0 and 2.
      if (feed + 1 >= size_) continue;
      current_start_ = feed + 1;
      // Before the increment starts_known_ is the new line's number, so checkpoints_[n] is the
      // start of line n * kIndexStride.
      if (starts_known_ % kIndexStride == 0) checkpoints_.push_back(current_start_);
      ++starts_known_;
    }
    indexed_to_ += chunk.size();
    bytes -= chunk.size();
  }
  if (indexed_to_ >= size_ && size_ > 0)
    longest_ = std::max(longest_, static_cast<int>(std::min<qint64>(size_ - current_start_, 1 << 30)));
  return indexed_to_ < size_;
}

std::int64_t TReportFileBuffer::LineCount() const { return starts_known_; }

const QByteArray& TReportFileBuffer::Page(qint64 page) {
  if (auto found = pages_.find(page); found != pages_.end()) {
    order_.splice(order_.begin(), order_, found->second.position);
    return found->second.bytes;
  }
  QByteArray bytes;
  if (file_.seek(page * kPageSize)) bytes = file_.read(kPageSize);
  order_.push_front(page);
  auto& cached = pages_[page];
  cached.bytes = std::move(bytes);
  cached.position = order_.begin();
  // The back of order_ is the page unused for longest. Loading a page may evict another, so finish
  // with one returned reference before asking for the next.
  if (static_cast<int>(pages_.size()) > kBufferPages) {
    pages_.erase(order_.back());
    order_.pop_back();
  }
  return cached.bytes;
}

qint64 TReportFileBuffer::NextLineFeed(qint64 offset) {
  while (offset < size_) {
    const QByteArray& page = Page(offset / kPageSize);
    const qint64 in_page = offset % kPageSize;
    // A page shorter than expected counts as the end of the file, which also keeps the length
    // given to memchr positive.
    if (in_page >= page.size()) return size_;
    const char* data = page.constData();
    const void* feed = std::memchr(data + in_page, '\n', static_cast<std::size_t>(page.size() - in_page));
    if (feed) return offset - in_page + (static_cast<const char*>(feed) - data);
    offset += page.size() - in_page;
  }
  return size_;
}

qint64 TReportFileBuffer::LineStart(std::int64_t line) {
  if (line < 0 || line >= starts_known_) return -1;
  std::int64_t from_line = (line / kIndexStride) * kIndexStride;
  qint64 offset = checkpoints_[static_cast<std::size_t>(line / kIndexStride)];
  // The line read last is used when it lies between the checkpoint and the target, so reading on
  // in order takes one step per line.
  if (last_line_ >= from_line && last_line_ <= line) {
    from_line = last_line_;
    offset = last_start_;
  }
  for (; from_line < line; ++from_line) offset = NextLineFeed(offset) + 1;
  return offset;
}

QByteArray TReportFileBuffer::Line(std::int64_t line) {
  const qint64 start = LineStart(line);
  if (start < 0) return {};
  last_line_ = line;
  last_start_ = start;
  const qint64 end = NextLineFeed(start);
  QByteArray text;
  text.reserve(static_cast<int>(std::min<qint64>(end - start, 1 << 20)));
  for (qint64 offset = start; offset < end;) {
    const QByteArray& page = Page(offset / kPageSize);
    const qint64 in_page = offset % kPageSize;
    const qint64 take = std::min<qint64>(end - offset, page.size() - in_page);
    // Without this a short page would leave offset unchanged and the loop would not end.
    if (take <= 0) break;
    text.append(page.constData() + in_page, static_cast<int>(take));
    offset += take;
  }
  if (text.endsWith('\r')) text.chop(1);
  return text;
}

}  // namespace gui
