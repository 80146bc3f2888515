#pragma once
// Read access to a report file of any size without loading it: the file is
// read in blocks, at most kBufferPages of them kept (least recently used
// dropped first), and the line index keeps the offset of every
// kIndexStride-th line only. A 200 MB report costs a few megabytes.
// Lines end at LF; a CR before it is not part of the line.

#include <QByteArray>
#include <QFile>
#include <QString>
#include <cstdint>
#include <list>
#include <unordered_map>
#include <vector>

namespace gui {

class TReportFileBuffer {
 public:
  static constexpr int kBufferPages = 256;
  static constexpr qint64 kPageSize = 64 * 1024;
  static constexpr std::int64_t kIndexStride = 64;

  // False when the file cannot be read; the buffer is then empty.
  bool Open(const QString& path);
  void Close();
  bool IsOpen() const { return file_.isOpen(); }
  QString FileName() const { return file_.fileName(); }
  qint64 FileSize() const { return size_; }

  // Indexes up to `bytes` more of the file; true while some is left. The
  // viewer calls it in slices so a large file never blocks the window.
  bool IndexMore(qint64 bytes);
  bool IsIndexed() const { return indexed_to_ >= size_; }
  // Lines known so far (all of them once IsIndexed).
  std::int64_t LineCount() const;
  // The longest line seen so far, in bytes.
  int LongestLine() const { return longest_; }

  // The bytes of a line; empty for a line past the known ones.
  QByteArray Line(std::int64_t line);

  int CachedPages() const { return static_cast<int>(pages_.size()); }

 private:
  const QByteArray& Page(qint64 page);
  qint64 LineStart(std::int64_t line);  // -1 when not known yet
  qint64 NextLineFeed(qint64 offset);  // size_ when there is none

  QFile file_;
  qint64 size_ = 0;
  qint64 indexed_to_ = 0;
  std::int64_t starts_known_ = 0;  // lines whose start offset is known
  qint64 current_start_ = 0;        // offset of the last known line start
  int longest_ = 0;
  std::vector<qint64> checkpoints_;  // start of line k * kIndexStride
  // Least recently used pages last to go: front is the newest.
  std::list<qint64> order_;
  struct TCachedPage {
    QByteArray bytes;
    std::list<qint64>::iterator position;
  };
  std::unordered_map<qint64, TCachedPage> pages_;
  // The last line found, so painting consecutive lines does not rescan.
  std::int64_t last_line_ = -1;
  qint64 last_start_ = 0;
};

}  // namespace gui
