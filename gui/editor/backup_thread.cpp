/*
 * Runs one writer thread that turns queued items into numbered files, in the order they came.
 * AddBackup and Terminate change the shared state under lock_ and signal wake_. Execute takes one
 * item at a time, drops the lock while it writes, and signals idle_ once the queue is empty, which
 * WaitUntilIdle waits for. The destructor terminates and then joins, so it blocks until the queue
 * has been worked off.
 */
#include "gui/editor/backup_thread.h"

#include <charconv>
#include <fstream>
#include <iostream>

namespace gui {
namespace fs = std::filesystem;

namespace {
constexpr const char* kHistoryFolder = "__history";

// The number of an extension ".~N~"; 0 for any other extension.
int BackupNumber(const std::string& extension) {
  // Four characters are the least that can hold a digit: ".~7~" passes, ".~~" gives 0.
  if (extension.size() <= 3 || extension.compare(0, 2, ".~") != 0 || extension.back() != '~') return 0;
  const char* first = extension.data() + 2;
  const char* last = extension.data() + extension.size() - 1;
  int value = 0;
  auto [end, error] = std::from_chars(first, last, value);
  // All characters between the tildes must be the number: ".~1x~" stops short of last, and a
  // number too large for int sets error.
  if (error != std::errc() || end != last || value <= 0) return 0;
  return value;
}
}  // namespace

TBackupThread::TBackupThread() : thread_([this] { Execute(); }) {}

TBackupThread::~TBackupThread() {
  Terminate();
  if (thread_.joinable()) thread_.join();
}

void TBackupThread::AddBackup(std::string file_name, std::vector<std::string> lines,
                              std::optional<fs::file_time_type> file_date, std::string line_break) {
  {
    std::lock_guard<std::mutex> guard(lock_);
    queue_.push_back(TBackupItem{file_date, std::move(lines), std::move(file_name), std::move(line_break)});
  }
  wake_.notify_one();
}

void TBackupThread::Terminate() {
  {
    std::lock_guard<std::mutex> guard(lock_);
    terminated_ = true;
  }
  wake_.notify_one();
}

void TBackupThread::WaitUntilIdle() {
  std::unique_lock<std::mutex> guard(lock_);
  idle_.wait(guard, [this] { return queue_.empty() && !writing_; });
}

void TBackupThread::Execute() {
  std::unique_lock<std::mutex> guard(lock_);
  for (;;) {
    wake_.wait(guard, [this] { return terminated_ || !queue_.empty(); });
    if (queue_.empty()) break;  // terminated with nothing left
    TBackupItem item = std::move(queue_.front());
    queue_.pop_front();
    // Set before the lock is released: the queue may already be empty while this item is still
    // being written, and WaitUntilIdle must not return then.
    writing_ = true;
    guard.unlock();
    try {
      WriteBackup(item);
    } catch (const std::exception& e) {
      std::cerr << "cvx: backup of " << item.FileName << " not written: " << e.what() << '\n';
    }
    guard.lock();
    writing_ = false;
    if (queue_.empty()) idle_.notify_all();
  }
  idle_.notify_all();
}

std::string TBackupThread::GetBackupFileName(const std::string& file_name) {
  const fs::path file(file_name);
  const fs::path folder = file.parent_path() / kHistoryFolder;
  const std::string base = file.filename().string();
  int highest = 0;
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    if (it->is_directory(ec)) continue;
    const std::string name = it->path().filename().string();
    // Base followed by "." and anything: the extension starts at the last full stop.
    if (name.size() <= base.size() + 1 || name.compare(0, base.size(), base) != 0 || name[base.size()] != '.')
      continue;
    // For Unit1.pas, the name Unit1.pas.~12~ yields ".~12~" and raises highest to 12, so the next
    // copy is .~13~ even when lower numbers are free.
    highest = std::max(highest, BackupNumber(name.substr(name.rfind('.'))));
  }
  // The folder name marks it as history; Linux has no hidden attribute to set.
  if (highest == 0) fs::create_directories(folder);
  return (folder / (base + ".~" + std::to_string(highest + 1) + "~")).string();
}

void TBackupThread::WriteBackup(const TBackupItem& item) {
  const std::string name = GetBackupFileName(item.FileName);
  {
    std::ofstream out(name, std::ios::binary | std::ios::trunc);
    if (!out) throw std::runtime_error("cannot create " + name);
    for (const std::string& line : item.Lines) out << line << item.LineBreak;
    // Closing flushes the buffer, so a late write error shows in the test below.
    out.close();
    if (!out) throw std::runtime_error("cannot write " + name);
  }
  // Set after the stream is closed, since a later flush would change the date again.
  if (item.FileDate) fs::last_write_time(name, *item.FileDate);
}

}  // namespace gui
