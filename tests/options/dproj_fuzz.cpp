// libFuzzer target: the text of an IDE project file, read as a .dproj (for
// Delphi 10.4 Win64 and Delphi 11 OSX ARM64) and as a .bdsproj, and its
// property groups evaluated directly. Any input must end in success or an
// EOwnHandledError (ReadProjectConfig turns errors into false); anything else
// (a crash, a sanitizer report, another exception) is a finding.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include <fcntl.h>
#include <unistd.h>

#include <pugixml.hpp>

#include "foundation/auto_lists.h"
#include "foundation/exceptions.h"
#include "options/ide_project_files.h"
#include "options/msbuild_evaluator.h"
#include "tests/support/temp_dir.h"

namespace {

// The targets read: two that read a .dproj, one that reads a .bdsproj.
constexpr int kTargets[] = {87, 106, 9};

void EvaluateDirectly(std::string_view text) {
  pugi::xml_document doc;
  if (!doc.load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_utf8)) return;
  options::TMsBuildProperties props;
  props.Set("Config", "Debug", true);
  props.AddFileProperty("Platform");
  try {
    options::EvaluatePropertyGroups(doc.child("Project"), props, "/p");
  } catch (const foundation::EOwnHandledError&) {
  }
}

// The folder of the project files: in memory where the system has one (on
// a disk, rewriting the files took 40% of each input's time). P.dproj and
// P.bdsproj are two names of one file, so one write per input serves both.
class TProjectFolder {
 public:
  TProjectFolder() : folder_(Parent()) {
    folder_.Write("P.dproj", "");
    if (::link(File("P.dproj").c_str(), File("P.bdsproj").c_str()) != 0) __builtin_trap();
  }
  std::string File(const std::string& name) const { return folder_.File(name); }
  void Write(std::string_view bytes) const {
    const int fd = ::open(File("P.dproj").c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    if (fd < 0) __builtin_trap();
    for (std::size_t done = 0; done < bytes.size();) {
      const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
      if (n <= 0) __builtin_trap();
      done += static_cast<std::size_t>(n);
    }
    ::close(fd);
  }

 private:
  static std::filesystem::path Parent() {
    std::error_code ec;
    const bool in_memory = std::filesystem::is_directory("/dev/shm", ec) && ::access("/dev/shm", W_OK) == 0;
    return in_memory ? std::filesystem::path("/dev/shm") : std::filesystem::temp_directory_path();
  }
  test_support::TempDir folder_;  // removed at exit
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const TProjectFolder folder;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  EvaluateDirectly(text);
  folder.Write(text);
  try {
    options::GetMainSourceFromDproj(folder.File("P.dproj"));
  } catch (const foundation::EOwnHandledError&) {
  }
  for (int target : kTargets) {
    std::string config;
    foundation::TAutoStringList switches;
    options::TProjectConfig project;
    options::ReadProjectConfig(folder.File("P.dpr"), target, config, &switches, project);
  }
  return 0;
}
