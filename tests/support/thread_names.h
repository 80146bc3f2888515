// How many threads of this process carry a name, from /proc/self/task: a
// thread shows there from its creation until it has exited.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

inline int CountThreadsNamed(std::string_view name) {
  int count = 0;
  std::error_code error;
  for (const auto& task : std::filesystem::directory_iterator("/proc/self/task", error)) {
    std::ifstream comm(task.path() / "comm");
    std::string line;
    // A thread that exits between the listing and the read has no name left.
    if (std::getline(comm, line) && line == name) ++count;
  }
  return count;
}
