// Helpers for the source tests: temporary folders and short text forms.
#pragma once

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <string_view>

#include "source/source_module_list.h"

namespace source_test {

// A fresh folder under the system's temporary folder, removed at the end.
class TempDir {
 public:
  TempDir() {
    std::random_device rd;
    path_ = std::filesystem::temp_directory_path() /
            ("cvx_source_" + std::to_string(rd()) + "_" + std::to_string(rd()));
    std::filesystem::create_directories(path_);
  }
  ~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  std::string Path() const { return path_.string(); }
  // Writes bytes to a file below the folder (creating subfolders); returns its path.
  std::string Write(const std::string& relative, std::string_view bytes) const {
    auto p = path_ / relative;
    std::filesystem::create_directories(p.parent_path());
    std::ofstream out(p, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return p.string();
  }

 private:
  std::filesystem::path path_;
};

// Unit search settings with only the main folder.
inline source::TUnitSearchSettings SearchIn(const std::string& main_folder) {
  source::TUnitSearchSettings s;
  s.main_folder = main_folder;
  return s;
}

inline std::string DataDir() { return std::string(CVX_TEST_DATA_DIR) + "/source"; }

}  // namespace source_test
