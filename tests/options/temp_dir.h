// A fresh folder under the system's temporary folder, removed with its
// content when the test ends.
#pragma once

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

namespace options::testing {

class TempDir {
 public:
  TempDir() {
    std::random_device rd;
    // Two random draws keep the folders of tests that run at the same time apart.
    path_ = std::filesystem::temp_directory_path() / ("cvx_options_" + std::to_string(rd()) + std::to_string(rd()));
    std::filesystem::create_directories(path_);
  }
  ~TempDir() {
    std::error_code ec;
    // The error_code overload reports failure without throwing, which would end the program in a
    // destructor.
    std::filesystem::remove_all(path_, ec);
  }
  // A copy would remove the folder while the other object still uses it.
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  // The folder with a trailing "/".
  std::string Path() const { return path_.string() + "/"; }
  std::string File(const std::string& name) const { return Path() + name; }
  std::string Write(const std::string& name, const std::string& content) const {
    const std::filesystem::path p = path_ / name;
    // Lets name contain subfolders.
    std::filesystem::create_directories(p.parent_path());
    // Binary mode keeps line ends as given; the temporary stream closes before the path is
    // returned.
    std::ofstream(p, std::ios::binary) << content;
    return p.string();
  }
  // A file that cannot be opened reads as "".
  static std::string Read(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

 private:
  std::filesystem::path path_;
};

}  // namespace options::testing
