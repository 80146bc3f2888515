#pragma once
// Numbered backup copies of saved source files, written off the main thread
// so that saving stays quick. Each save queues a copy of the saved lines; the
// thread writes them in order as <folder>/__history/<name>.~N~, N one more
// than the highest number already there, dated with the file's date from
// before the save. A copy that cannot be written is logged and the next one
// still runs: one bad folder must not end backups for every other file.
// The user's file itself is never touched here.

#include <condition_variable>
#include <deque>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace gui {

struct TBackupItem {
  // The file's modification date before the save; none when it was unknown
  // (the copy then keeps the date of its writing).
  std::optional<std::filesystem::file_time_type> FileDate;
  std::vector<std::string> Lines;  // UTF-8, without line ends
  std::string FileName;            // full path of the saved file
  std::string LineBreak = "\n";    // written after every line, as in the file
};

// Threads: AddBackup and Terminate may be called from any thread; the queue
// is touched only under its lock, and the writer works on items it took off.
class TBackupThread {
 public:
  TBackupThread();  // starts at once
  // Stops the thread after it has written everything still queued.
  ~TBackupThread();
  TBackupThread(const TBackupThread&) = delete;
  TBackupThread& operator=(const TBackupThread&) = delete;

  void AddBackup(std::string file_name, std::vector<std::string> lines,
                 std::optional<std::filesystem::file_time_type> file_date, std::string line_break = "\n");
  // Asks the thread to stop; queued copies are still written.
  void Terminate();
  // Blocks until the queue is empty and nothing is being written.
  void WaitUntilIdle();
  // The path of the next backup of file_name; creates the __history folder
  // when it holds no numbered copy yet.
  static std::string GetBackupFileName(const std::string& file_name);

 private:
  void Execute();
  static void WriteBackup(const TBackupItem& item);

  std::mutex lock_;
  std::condition_variable wake_, idle_;
  std::deque<TBackupItem> queue_;  // guarded by lock_
  bool terminated_ = false;        // guarded by lock_
  bool writing_ = false;           // guarded by lock_
  std::thread thread_;             // last: starts after the members above exist
};

}  // namespace gui
