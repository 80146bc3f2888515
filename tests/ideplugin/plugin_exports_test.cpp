// The built plug-in library, loaded by the test host as an IDE loads it,
// with the request written from this process.

#include <elf.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>

#include "ideplugin/shared_source_location.h"
#include "tests/ideplugin/child_process.h"

namespace ideplugin_test {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::IsSupersetOf;
using testing::Not;

// Keeps the order of the lines, and a line that fits several prefixes comes out once, so callers
// can check a sequence with ElementsAre.
std::vector<std::string> Matching(const std::vector<std::string>& lines, const std::vector<std::string>& prefixes) {
  std::vector<std::string> out;
  for (const std::string& line : lines)
    if (std::any_of(prefixes.begin(), prefixes.end(), [&](const std::string& p) { return line.starts_with(p); }))
      out.push_back(line);
  return out;
}

// One run of the host: loads the plug-in, lets `before_go` (when given)
// write into the block, runs the IDE's timers for 600 ms (two polls), unloads.
struct HostRun {
  std::vector<std::string> lines;
  // Differs from 0 and 2, the codes the host itself returns, so a run that never finished is not
  // taken for either.
  int exit_code = -1;
};

// "Ready" is the meeting point: by then the plug-in is loaded and the host is blocked reading
// standard input, with no timer run yet. A request written here therefore comes after the reset
// done at loading and before the first poll.
HostRun RunHost(const std::vector<std::string>& options,
                const std::function<void(ideplugin::TSharedSourceLocation&)>& before_go) {
  std::vector<std::string> argv = {CVX_IDE_TEST_HOST_PATH, CVX_PLUGIN_PATH};
  argv.insert(argv.end(), options.begin(), options.end());
  RunningProgram host(argv);
  HostRun run;
  EXPECT_TRUE(host.ReadUntil("Ready", run.lines));
  // Opening resets the block, which is harmless as it is still empty here. The temporary mapping
  // lives until the end of this statement, so the reference stays valid during the call, and what
  // was written remains in the shared memory for the host.
  if (before_go) before_go(ideplugin::OpenSharedData()->Block());  // the graphical program's side
  host.WriteLine("go");
  std::vector<std::string> rest;
  // Collects the lines printed after "Ready"; they are appended so that run.lines holds the whole
  // output in order.
  run.exit_code = host.Finish(rest);
  run.lines.insert(run.lines.end(), rest.begin(), rest.end());
  return run;
}

TEST(PluginHostTest, LoadingAddsTheWizardAndUnloadingRemovesIt) {
  // Gives the test a block name of its own through the environment, which the host process
  // inherits, so the user's real block is not touched.
  ScopedTestBlockName name;
  const HostRun run = RunHost({}, nullptr);
  EXPECT_EQ(0, run.exit_code);
  // The order matters: the block is already empty before INITWIZARD0001 is called, the wizard
  // creates its timer before the IDE registers it, and at termination its removal comes before the
  // end of the timer. "Wizards 0" is printed while the library is still loaded, so no wizard is
  // left whose code dlclose would unmap.
  EXPECT_THAT(Matching(run.lines, {"Loaded", "Block", "INITWIZARD0001", "AddWizard", "CreateTimer", "RemoveWizard",
                                   "DestroyTimer", "Wizards", "Unloaded"}),
              ElementsAre("Loaded", "Block length 0 line -1", "CreateTimer 300",
                          "AddWizard Velmora.DelphiSourceWizard \"Velmora Delphi Source Wizard\" -> 0",
                          "INITWIZARD0001 -> true", "Block length 0 line -1", "RemoveWizard 0", "DestroyTimer",
                          "Wizards 0", "Unloaded"));
}

TEST(PluginHostTest, ARequestIsShownCentredAndMarkedWithin600Ms) {
  ScopedTestBlockName name;
  const HostRun run = RunHost({"--rows", "41", "--right-column", "96", "--file", "/p/Main.pas"},
                              [](auto& block) { ideplugin::WriteSourceRequest(block, "/p/Main.pas", 99); });
  EXPECT_EQ(0, run.exit_code);
  EXPECT_THAT(Matching(run.lines, {"OpenFile", "SetTopPos", "SetCursorPos", "Block.", "Paint"}),
              ElementsAre("OpenFile /p/Main.pas -> true", "Block.SetVisible false", "SetTopPos 1 80",
                          "SetCursorPos 1 100", "Block.BeginBlock 1 100", "SetCursorPos 96 100",
                          "Block.EndBlock 96 100", "Block.SetVisible true", "Block.EndingColumn -> 96",
                          "SetCursorPos 96 100", "Paint /p/Main.pas"));
  EXPECT_THAT(run.lines, Contains("Block length 0 line -1"));
}

// The block is empty again after the run although nothing opened, so a failed request is not tried
// again at the next poll.
TEST(PluginHostTest, ARequestForAFileTheIdeCannotOpenIsTakenAndDropped) {
  ScopedTestBlockName name;
  const HostRun run =
      RunHost({"--file", "/p/Main.pas"}, [](auto& block) { ideplugin::WriteSourceRequest(block, "/p/Gone.pas", 3); });
  EXPECT_THAT(run.lines, IsSupersetOf({"OpenFile /p/Gone.pas -> false", "Block length 0 line -1"}));
  EXPECT_THAT(Matching(run.lines, {"Show", "SetTopPos", "Paint"}), ElementsAre());
}

TEST(PluginHostTest, OfTwoRequestsWithinOnePollOnlyTheSecondOpens) {
  ScopedTestBlockName name;
  const HostRun run = RunHost({"--file", "/p/A.pas", "--file", "/p/B.pas"}, [](auto& block) {
    ideplugin::WriteSourceRequest(block, "/p/A.pas", 1);
    ideplugin::WriteSourceRequest(block, "/p/B.pas", 2);
  });
  EXPECT_THAT(Matching(run.lines, {"OpenFile", "SetCursorPos"}),
              ElementsAre("OpenFile /p/B.pas -> true", "SetCursorPos 1 3", "SetCursorPos 80 3", "SetCursorPos 80 3"));
}

TEST(PluginHostTest, ARequestWrittenBeforeTheIdeStartsIsDropped) {
  ScopedTestBlockName name;
  // Stays mapped during the whole run, so the last check reads the same block that the plug-in
  // reset when it was loaded.
  auto graphical = ideplugin::OpenSharedData();
  ideplugin::WriteSourceRequest(graphical->Block(), "/p/Main.pas", 5);
  const HostRun run = RunHost({"--file", "/p/Main.pas"}, nullptr);
  EXPECT_THAT(run.lines, Not(Contains(testing::StartsWith("OpenFile"))));
  EXPECT_EQ(0, graphical->Block().FileNameLength);
}

TEST(PluginHostTest, WithoutABlockTheIdeStillLoadsThePlugin) {
  ::setenv(ideplugin::kSharedDataNameVariable, "/no/such/folder/block", 1);
  // The host inherits the unusable name, so opening the block fails inside the plug-in. GetDLLData
  // then yields null, printed as "Block none", and INITWIZARD0001 must still succeed.
  const HostRun run = RunHost({"--file", "/p/Main.pas"}, nullptr);
  ::unsetenv(ideplugin::kSharedDataNameVariable);
  EXPECT_EQ(0, run.exit_code);
  EXPECT_THAT(Matching(run.lines, {"Block", "INITWIZARD0001", "OpenFile", "Unloaded"}),
              ElementsAre("Block none", "INITWIZARD0001 -> true", "Block none", "Unloaded"));
}

// The dynamic symbols that the library defines.
std::vector<std::string> DefinedDynamicSymbols(const std::string& file) {
  // Reads the library as plain bytes instead of loading it. The casts below take it for a 64-bit
  // ELF file in this machine's byte order, and the offsets used are offsets in the file, not load
  // addresses.
  std::ifstream in(file, std::ios::binary);
  const std::string image((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const auto* header = reinterpret_cast<const Elf64_Ehdr*>(image.data());
  const auto* sections = reinterpret_cast<const Elf64_Shdr*>(image.data() + header->e_shoff);
  std::vector<std::string> names;
  for (int i = 0; i < header->e_shnum; ++i) {
    if (sections[i].sh_type != SHT_DYNSYM) continue;
    // For a symbol table, sh_link is the index of the section that holds its names; st_name is an
    // offset into that section.
    const char* strings = image.data() + sections[sections[i].sh_link].sh_offset;
    const auto* symbols = reinterpret_cast<const Elf64_Sym*>(image.data() + sections[i].sh_offset);
    // Imported symbols have the section index SHN_UNDEF and are skipped, as is the reserved first
    // entry, which is undefined as well.
    for (std::size_t s = 0; s < sections[i].sh_size / sizeof(Elf64_Sym); ++s)
      if (symbols[s].st_shndx != SHN_UNDEF && ELF64_ST_BIND(symbols[s].st_info) != STB_LOCAL)
        names.emplace_back(strings + symbols[s].st_name);
  }
  // The table's order is up to the linker; sorting lets the caller compare with a fixed list.
  std::sort(names.begin(), names.end());
  return names;
}

// The host finds both functions with dlsym by exactly these names. A helper that becomes visible
// outside the library makes this test fail too.
TEST(PluginLibraryTest, ExportsOnlyItsTwoEntryPoints) {
  EXPECT_THAT(DefinedDynamicSymbols(CVX_PLUGIN_PATH), ElementsAre("GetDLLData", "INITWIZARD0001"));
}

}  // namespace
}  // namespace ideplugin_test
