/*
 * Starts child processes and collects their end. Both public functions go through Spawn:
 * ExecuteAndWait polls the child on the calling thread and runs queued work between polls, while
 * BrowseUrl leaves the waiting to a detached thread.
 */
#include "foundation/process.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <thread>

#include "foundation/threads.h"
#include "foundation/exceptions.h"

extern char** environ;

namespace foundation {

namespace {

// Spawns the program; returns the process id, or -1 with errno set.
pid_t Spawn(const std::string& file_name, const std::string& work_folder,
            const std::vector<std::string>& parameters) {
  std::vector<std::string> args;
  args.push_back(file_name);
  args.insert(args.end(), parameters.begin(), parameters.end());
  std::vector<char*> argv;
  // argv points into the strings of args, so args must be complete before this loop and outlive
  // the spawn call. The list has to end with a null pointer.
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The folder change takes place in the child; the current folder of this process, shared by its
  // threads, stays as it is.
  if (!work_folder.empty()) posix_spawn_file_actions_addchdir_np(&actions, work_folder.c_str());
  pid_t pid = -1;
  const bool search_path = file_name.find('/') == std::string::npos;
  const int rc = search_path ? posix_spawnp(&pid, file_name.c_str(), &actions, nullptr, argv.data(), environ)
                             : posix_spawn(&pid, file_name.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) {
    // posix_spawn returns its error code instead of setting errno. It is stored after the destroy
    // call, so that call cannot overwrite it.
    errno = rc;
    return -1;
  }
  return pid;
}

// For the error message only: parameters are joined by blanks without quoting, so the text does
// not show where one ends.
std::string Joined(const std::string& file_name, const std::vector<std::string>& parameters) {
  std::string r = file_name;
  for (const std::string& p : parameters) r += " " + p;
  return r;
}

}  // namespace

bool ExecuteAndWait(const std::string& file_name, const std::string& work_folder,
                    const std::vector<std::string>& parameters, int& exit_code, int /*show_mode*/) {
  const pid_t pid = Spawn(file_name, work_folder, parameters);
  if (pid < 0) throw EOwnHandledError("Error executing \"" + Joined(file_name, parameters) + "\"");
  // Poll the process state, pumping queued work in between; the pause grows
  // so a quick child costs little and a slow one no CPU.
  auto pause = std::chrono::milliseconds(1);
  for (;;) {
    int status = 0;
    const pid_t r = waitpid(pid, &status, WNOHANG);
    if (r == pid) {
      // An exit with 3 gives 3; a child ended by signal 9 gives 137.
      exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
      return true;
    }
    // EINTR just leads to another poll. After any other error the status can no longer be had, so
    // the wait ends with -1 as exit code.
    if (r < 0 && errno != EINTR) {
      exit_code = -1;
      return true;
    }
    // Queued work runs inside this call, so state the caller shares with it may have changed on
    // return.
    ProcessAllMessages();
    WaitForMessage(pause);
    // Doubles from 1 ms while below 50, so it settles at 64 ms.
    if (pause < std::chrono::milliseconds(50)) pause *= 2;
  }
}

void BrowseUrl(const std::string& address) {
  const pid_t pid = Spawn("xdg-open", "", {address});
  if (pid < 0) return;
  // Reap the child without making the caller wait.
  std::thread([pid] {
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
  }).detach();
}

}  // namespace foundation
