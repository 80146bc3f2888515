// Helpers for the source tests: temporary folders and the test data folder.
#pragma once

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <string_view>

#include "source/source_module_list.h"
#include "tests/support/temp_dir.h"

namespace source_test {

using test_support::TempDir;

// Unit search settings with only the main folder.
inline source::TUnitSearchSettings SearchIn(const std::string& main_folder) {
  source::TUnitSearchSettings s;
  s.main_folder = main_folder;
  return s;
}

inline std::string DataDir() { return std::string(CVX_TEST_DATA_DIR) + "/source"; }

}  // namespace source_test
