#pragma once
// Helpers for the tests that need a second process: a forked child running
// a function, a started program with its standard input and output as
// pipes, and a block name of the test's own.

#include <sys/types.h>

#include <functional>
#include <string>
#include <vector>

namespace ideplugin_test {

// A block name no other test uses; sets CVX_SHARED_DATA_NAME to it (for the
// plug-in and for started programs) and removes the block at the end.
class ScopedTestBlockName {
 public:
  ScopedTestBlockName();
  ~ScopedTestBlockName();
  ScopedTestBlockName(const ScopedTestBlockName&) = delete;
  ScopedTestBlockName& operator=(const ScopedTestBlockName&) = delete;
  const std::string& name() const { return name_; }

 private:
  std::string name_;
};

// A one-way channel between two processes for short text lines.
class LinePipe {
 public:
  LinePipe();
  ~LinePipe();
  LinePipe(const LinePipe&) = delete;
  LinePipe& operator=(const LinePipe&) = delete;
  void Send(const std::string& line);
  // The next line, "" at the end of the stream.
  std::string Receive();

 private:
  int read_fd_ = -1;
  int write_fd_ = -1;
  std::string buffered_;
};

// Runs body in a forked child, which ends with body's result as exit code.
pid_t ForkChild(const std::function<int()>& body);
// Waits for a child; its exit code, or -1 when a signal ended it.
int WaitChild(pid_t pid);

// A started program talking through pipes. Waits for it at the end.
class RunningProgram {
 public:
  explicit RunningProgram(const std::vector<std::string>& argv);
  ~RunningProgram();
  RunningProgram(const RunningProgram&) = delete;
  RunningProgram& operator=(const RunningProgram&) = delete;

  // The next line of its output, without the line end; false at the end.
  bool ReadLine(std::string& line);
  // Reads lines up to and including want; all lines read so far go to seen.
  bool ReadUntil(const std::string& want, std::vector<std::string>& seen);
  void WriteLine(const std::string& line);
  // Closes its input, reads the rest of its output and waits for it.
  int Finish(std::vector<std::string>& rest);

 private:
  pid_t pid_ = -1;
  int in_fd_ = -1;   // its standard input
  int out_fd_ = -1;  // its standard output
  std::string buffered_;
};

}  // namespace ideplugin_test
