/*
 * Runs second processes for tests and exchanges text lines with them over pipes. A forked child
 * runs a function of the test, while a spawned program gets two pipes as its standard input and
 * output. LinePipe and RunningProgram share one line reader, which keeps surplus bytes in the
 * object's own buffer between calls. Descriptors are closed by the owning object, and a running
 * program is also waited for.
 */
#include "tests/ideplugin/child_process.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <stdexcept>

#include "ideplugin/shared_source_location.h"

extern char** environ;

namespace ideplugin_test {

namespace {

// Reads one line from fd into line, keeping what follows in buffered.
bool ReadLineFrom(int fd, std::string& buffered, std::string& line) {
  // The buffer is searched before the read, so a line that has already arrived is returned without
  // blocking. A chunk "ab\ncd" yields "ab" and leaves "cd" for the next call.
  for (;;) {
    const std::size_t end = buffered.find('\n');
    if (end != std::string::npos) {
      line = buffered.substr(0, end);
      buffered.erase(0, end + 1);
      return true;
    }
    char chunk[4096];
    const ssize_t n = ::read(fd, chunk, sizeof chunk);
    // At the end of the stream an unfinished last line is still handed out once; the call after
    // that finds the buffer empty and returns false.
    if (n <= 0) {
      if (buffered.empty()) return false;
      line = std::move(buffered);
      buffered.clear();
      return true;
    }
    buffered.append(chunk, static_cast<std::size_t>(n));
  }
}

void WriteAll(int fd, const std::string& text) {
  std::size_t done = 0;
  while (done < text.size()) {
    // A pipe may take fewer bytes than offered, so the loop goes on from the first unwritten one.
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n <= 0) throw std::runtime_error("write to a pipe failed");
    done += static_cast<std::size_t>(n);
  }
}

void CloseFd(int& fd) {
  if (fd >= 0) ::close(fd);
  fd = -1;
}

}  // namespace

ScopedTestBlockName::ScopedTestBlockName() {
  static std::atomic<int> counter{0};
  // The process id separates test processes running at once, the counter separates blocks within
  // one process.
  name_ = "/cvx-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
  ::setenv(ideplugin::kSharedDataNameVariable, name_.c_str(), 1);
}

ScopedTestBlockName::~ScopedTestBlockName() {
  ::shm_unlink(name_.c_str());
  ::unsetenv(ideplugin::kSharedDataNameVariable);
}

LinePipe::LinePipe() {
  int fds[2];
  if (::pipe(fds) != 0) throw std::runtime_error("pipe failed");
  read_fd_ = fds[0];
  write_fd_ = fds[1];
}

LinePipe::~LinePipe() {
  CloseFd(read_fd_);
  CloseFd(write_fd_);
}

void LinePipe::Send(const std::string& line) { WriteAll(write_fd_, line + "\n"); }

std::string LinePipe::Receive() {
  std::string line;
  return ReadLineFrom(read_fd_, buffered_, line) ? line : std::string();
}

pid_t ForkChild(const std::function<int()>& body) {
  const pid_t pid = ::fork();
  if (pid < 0) throw std::runtime_error("fork failed");
  // _exit skips the exit handlers and stdio flushing that the child inherited from the test
  // runner.
  if (pid == 0) ::_exit(body());
  return pid;
}

int WaitChild(pid_t pid) {
  int status = 0;
  if (::waitpid(pid, &status, 0) != pid) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

RunningProgram::RunningProgram(const std::vector<std::string>& argv) {
  int in[2], out[2];
  // Close-on-exec keeps the program from inheriting in[1], a copy of which would stop it from ever
  // seeing the end of its input. The dup2 copies below do not carry the flag.
  if (::pipe2(in, O_CLOEXEC) != 0 || ::pipe2(out, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  const int error = ::posix_spawn(&pid_, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(in[0]);
  ::close(out[1]);
  in_fd_ = in[1];
  out_fd_ = out[0];
  if (error != 0) {
    pid_ = -1;
    throw std::runtime_error("cannot start " + argv[0]);
  }
}

RunningProgram::~RunningProgram() {
  std::vector<std::string> rest;
  if (pid_ > 0) Finish(rest);
  CloseFd(out_fd_);
}

bool RunningProgram::ReadLine(std::string& line) { return ReadLineFrom(out_fd_, buffered_, line); }

bool RunningProgram::ReadUntil(const std::string& want, std::vector<std::string>& seen) {
  std::string line;
  while (ReadLine(line)) {
    seen.push_back(line);
    if (line == want) return true;
  }
  return false;
}

void RunningProgram::WriteLine(const std::string& line) { WriteAll(in_fd_, line + "\n"); }

int RunningProgram::Finish(std::vector<std::string>& rest) {
  // The order matters: closing the input lets a program that reads to its end finish, and draining
  // the output before the wait keeps it from blocking on a full pipe.
  CloseFd(in_fd_);
  std::string line;
  while (ReadLine(line)) rest.push_back(line);
  const int code = WaitChild(pid_);
  pid_ = -1;
  return code;
}

}  // namespace ideplugin_test
