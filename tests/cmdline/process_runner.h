#pragma once
// Runs the built cvxcmd as a child process in a fresh temporary folder whose
// HOME and XDG folders are private to the test, and captures its output.

#include <sys/types.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace cmdline_test {

struct TRunResult {
  int exit_code = -1;
  std::string out;  // standard output
  std::string err;  // standard error
};

// How a child is run beyond its arguments.
struct TSpawnOptions {
  bool closed_output = false;
  // The child's file-size limit in bytes (as "ulimit -f"); negative: none.
  long long file_size_limit = -1;
  // Called once the child runs, with its id and the file its standard
  // output goes to; the child is waited for when it returns.
  std::function<void(pid_t, const std::filesystem::path&)> while_running;
};

// A temporary folder for one test, removed at the end. Its "home",
// "data" and "docs" sub-folders are the child's HOME, XDG_DATA_HOME and
// XDG_DOCUMENTS_DIR.
class TTestFolder {
 public:
  TTestFolder();
  ~TTestFolder();
  TTestFolder(const TTestFolder&) = delete;
  TTestFolder& operator=(const TTestFolder&) = delete;

  const std::filesystem::path& Path() const { return path_; }
  std::filesystem::path DataFolder() const { return path_ / "data" / "Velmora" / "Corvexa"; }
  // Writes a file below the folder (creating its folders); returns its path.
  std::filesystem::path Write(const std::string& relative, const std::string& text) const;
  // Runs cvxcmd with args, the folder as current folder.
  TRunResult Run(const std::vector<std::string>& args) const;
  // The same with standard output a pipe whose reading end is closed, as
  // after "cvxcmd ... | head -1" (out stays empty).
  TRunResult RunWithClosedOutput(const std::vector<std::string>& args) const;
  TRunResult RunWith(const std::vector<std::string>& args, const TSpawnOptions& options) const;

 private:
  TRunResult Spawn(const std::vector<std::string>& args, const TSpawnOptions& options) const;
  std::filesystem::path path_;
};

std::string ReadFile(const std::filesystem::path& file);

}  // namespace cmdline_test
