/*
 * Runs the program under test in a private temporary folder and hands back its exit code and
 * output. The public run methods differ only in the options they pass to Spawn, which builds the
 * environment and arguments, forks, and sends the child's output to two hidden files in the
 * folder. The parent waits for the child before it reads and deletes those files. Because the file
 * names are fixed, two runs in one folder must not overlap.
 */
#include "process_runner.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <utility>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace cmdline_test {

namespace fs = std::filesystem;


TTestFolder::TTestFolder() {
  std::string pattern = (fs::temp_directory_path() / "cvxcmd_test_XXXXXX").string();
  // mkdtemp replaces the X's in the buffer itself, so path_ can only be taken from pattern after
  // this call.
  if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
  for (const char* sub : {"home", "data", "docs", "config"}) fs::create_directories(path_ / sub);
}

TTestFolder::~TTestFolder() {
  std::error_code ec;
  // With an error_code, a failed removal is not thrown; an exception leaving a destructor would
  // end the test program.
  fs::remove_all(path_, ec);
}

fs::path TTestFolder::Write(const std::string& relative, const std::string& text) const {
  const fs::path file = path_ / relative;
  fs::create_directories(file.parent_path());
  // The temporary stream closes at the end of this statement, so the text is in the file before a
  // child is started. Binary mode keeps "\r\n" as given.
  std::ofstream(file, std::ios::binary) << text;
  return file;
}

// A file that cannot be opened gives an empty string, not an error.
std::string ReadFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

TRunResult TTestFolder::Run(const std::vector<std::string>& args) const { return Spawn(args, {}); }

TRunResult TTestFolder::RunWithClosedOutput(const std::vector<std::string>& args) const {
  TSpawnOptions options;
  options.closed_output = true;
  return Spawn(args, options);
}

TRunResult TTestFolder::RunWith(const std::vector<std::string>& args, const TSpawnOptions& options) const {
  return Spawn(args, options);
}

TRunResult TTestFolder::Spawn(const std::vector<std::string>& args, const TSpawnOptions& options) const {
  const bool closed_output = options.closed_output;
  rlimit file_size{};
  file_size.rlim_cur = file_size.rlim_max = options.file_size_limit < 0 ? RLIM_INFINITY
                                                                        : static_cast<rlim_t>(options.file_size_limit);
  const fs::path out_file = path_ / ".stdout";
  const fs::path err_file = path_ / ".stderr";
  // Everything the child needs is prepared before fork: after it, only
  // async-signal-safe calls.
  const std::vector<std::pair<std::string, fs::path>> own = {
      {"HOME", path_ / "home"},
      {"XDG_DATA_HOME", path_ / "data"},
      {"XDG_DOCUMENTS_DIR", path_ / "docs"},
      {"XDG_CONFIG_HOME", path_ / "config"},
      {"CVX_REGISTRY", path_ / "data" / "registry.ini"},
  };
  std::vector<std::string> env_texts;
  for (char** e = ::environ; *e; ++e) {
    const std::string entry = *e;
    bool replaced = false;
    // The "=" is part of the prefix, so HOME replaces "HOME=/x" but leaves "HOMEPAGE=/x" alone.
    for (const auto& [name, value] : own) replaced = replaced || entry.rfind(name + "=", 0) == 0;
    if (!replaced) env_texts.push_back(entry);
  }
  for (const auto& [name, value] : own) env_texts.push_back(name + "=" + value.string());
  std::vector<char*> envp;
  // These pointers reach into env_texts, which must not grow or change from here until execve.
  for (std::string& e : env_texts) envp.push_back(e.data());
  envp.push_back(nullptr);
  std::string program = CVXCMD_PATH;
  std::vector<std::string> arg_texts = args;
  std::vector<char*> argv{program.data()};
  for (std::string& a : arg_texts) argv.push_back(a.data());
  argv.push_back(nullptr);
  const std::string folder = path_.string();
  int pipe_ends[2] = {-1, -1};
  if (closed_output && pipe(pipe_ends) != 0) throw std::runtime_error("pipe failed");
  // No reader from the start: the child's first write to the pipe fails.
  if (closed_output) close(pipe_ends[0]);

  const pid_t pid = fork();
  if (pid < 0) throw std::runtime_error("fork failed");
  if (pid == 0) {
    // _exit skips the exit handlers and stream buffers copied from the test program. Code 126
    // means the setup failed, 127 that execve did.
    if (chdir(folder.c_str()) != 0) _exit(126);
    // The limit survives execve and also covers the two capture files.
    if (options.file_size_limit >= 0 && setrlimit(RLIMIT_FSIZE, &file_size) != 0) _exit(126);
    signal(SIGPIPE, SIG_DFL);  // as from a shell, whatever the test program does
    const int out = open(out_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int err = open(err_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (out < 0 || err < 0) _exit(126);
    dup2(closed_output ? pipe_ends[1] : out, 1);
    dup2(err, 2);
    execve(program.c_str(), argv.data(), envp.data());
    _exit(127);
  }
  if (closed_output) close(pipe_ends[1]);
  // The child is not yet reaped, so pid stays valid even if it has ended. It may also not have
  // opened out_file yet.
  if (options.while_running) options.while_running(pid, out_file);
  int status = 0;
  waitpid(pid, &status, 0);
  TRunResult result;
  // A child ended by signal 13 gives 128 + 13 = 141, the way a shell reports it.
  result.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  result.out = ReadFile(out_file);
  result.err = ReadFile(err_file);
  fs::remove(out_file);
  fs::remove(err_file);
  return result;
}

}  // namespace cmdline_test
