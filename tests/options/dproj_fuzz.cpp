// libFuzzer target: the text of an IDE project file, read as a .dproj (for
// Delphi 10.4 Win64 and Delphi 11 OSX ARM64) and as a .bdsproj, and its
// property groups evaluated directly. Any input must end in success or an
// EOwnHandledError (ReadProjectConfig turns errors into false); anything else
// (a crash, a sanitizer report, another exception) is a finding.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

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

// A folder in memory where the system has one: on a disk, rewriting the two
// files took half of each input's time.
test_support::TempDir& Folder() {
  static const std::unique_ptr<test_support::TempDir> folder = [] {  // removed at exit
    std::error_code ec;
    const bool in_memory = std::filesystem::is_directory("/dev/shm", ec) && access("/dev/shm", W_OK) == 0;
    return in_memory ? std::make_unique<test_support::TempDir>("/dev/shm") : std::make_unique<test_support::TempDir>();
  }();
  return *folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  test_support::TempDir& folder = Folder();
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  EvaluateDirectly(text);
  folder.Write("P.dproj", text);
  folder.Write("P.bdsproj", text);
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
