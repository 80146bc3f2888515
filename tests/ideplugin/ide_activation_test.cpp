/*
 * Checks how a running IDE is chosen and brought to the front. Most tests put fakes in place of
 * the registry, the process list and the window activator, so a case is a small table of installed
 * IDEs and processes, judged by the pids asked to come forward or by the pid found. The last two
 * tests use the real registry store, through a temporary file, and the real process list, through
 * a child process named bds.
 */
#include "ideplugin/ide_activation.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>

#include "ideplugin/delphi_ide_table.h"
#include "tests/ideplugin/child_process.h"

namespace ideplugin_test {
namespace {

namespace fs = std::filesystem;
using namespace ideplugin;
using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::IsEmpty;

class FakeRegistry : public IdeRegistry {
 public:
  // An installed IDE, with the plug-in registered when value is not empty.
  void Install(int number, const std::string& value) {
    // The number must be in the IDE table, since the result is dereferenced.
    const DelphiIde& ide = *FindDelphiIde(number);
    keys_.insert(std::string(ide.key));
    values_[{ExpertsKey(ide), std::string(ide.plugin_value)}] = value;
  }
  bool KeyExists(std::string_view key) const override { return keys_.contains(std::string(key)); }
  std::string ReadString(std::string_view key, std::string_view value_name) const override {
    auto it = values_.find({std::string(key), std::string(value_name)});
    // A missing value reads as "", the same as one installed empty, so both count as not
    // registered.
    return it == values_.end() ? "" : it->second;
  }

 private:
  std::set<std::string> keys_;
  std::map<std::pair<std::string, std::string>, std::string> values_;
};

// An empty optional stands for a process list that could not be had, which differs from a list
// with no processes in it.
class FakeProcessList : public IProcessList {
 public:
  explicit FakeProcessList(std::optional<std::vector<RunningProcess>> processes) : processes_(std::move(processes)) {}
  std::optional<std::vector<RunningProcess>> Processes() const override { return processes_; }

 private:
  std::optional<std::vector<RunningProcess>> processes_;
};

class RecordingActivator : public IWindowActivator {
 public:
  explicit RecordingActivator(std::set<int> refused = {}) : refused_(std::move(refused)) {}
  bool BringToFront(int pid) override {
    // Recorded before the answer, so refused pids appear in calls too.
    calls.push_back(pid);
    return !refused_.contains(pid);
  }
  std::vector<int> calls;

 private:
  std::set<int> refused_;
};

const RunningProcess kDelphi11{2700, "/opt/Embarcadero/Studio/22.0/bin/bds"};
const RunningProcess kDelphi104{2600, "/home/u/.wine/drive_c/Embarcadero/Studio/21.0/bin/bds.exe"};

// The first case lists 10.4 before 11 and still expects 2700, so the IDE number decides and not
// the list order. In the refusal case 2700 is asked first and says no, then 2600 is asked, giving
// {2700, 2600}. A success ends the search, which is why the first case holds a single pid.
TEST(FocusIdeTest, TheNewestRegisteredRunningIdeComesToTheFront) {
  const struct {
    const char* what;
    std::vector<std::pair<int, std::string>> installed;  // number, plug-in value
    std::optional<std::vector<RunningProcess>> running;
    std::set<int> refused;
    std::vector<int> activated;  // the pids asked to come to the front, in order
  } kCases[] = {
      {"11 and 10.4 registered and running", {{27, "x/CvxWiz17.so"}, {26, "x/CvxWiz16.so"}},
       std::vector{kDelphi104, kDelphi11}, {}, {2700}},
      {"11 registered but not running", {{27, "x/CvxWiz17.so"}, {26, "x/CvxWiz16.so"}},
       std::vector{kDelphi104}, {}, {2600}},
      {"11 running but its plug-in value empty", {{27, ""}, {26, "x/CvxWiz16.so"}},
       std::vector{kDelphi11, kDelphi104}, {}, {2600}},
      {"11 running but not installed", {{26, "x/CvxWiz16.so"}}, std::vector{kDelphi11, kDelphi104}, {}, {2600}},
      {"11 refuses the front: the next older one", {{27, "x/CvxWiz17.so"}, {26, "x/CvxWiz16.so"}},
       std::vector{kDelphi11, kDelphi104}, {2700}, {2700, 2600}},
      {"no process list", {{27, "x/CvxWiz17.so"}}, std::nullopt, {}, {}},
      {"nothing registered", {}, std::vector{kDelphi11}, {}, {}},
      {"Delphi 6 registered and running: not bds, never found", {{6, "x/CvxWiz.so"}},
       std::vector<RunningProcess>{{600, "/opt/Borland/Delphi6/6.0/bin/delphi32.exe"}}, {}, {}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    FakeRegistry registry;
    for (const auto& [number, value] : c.installed) registry.Install(number, value);
    const FakeProcessList processes(c.running);
    RecordingActivator activator(c.refused);
    FocusIDE({registry, processes, activator});
    EXPECT_THAT(activator.calls, ElementsAreArray(c.activated));
  }
}

// The program name must be exactly bds or bds.exe, and the version must match a whole folder name:
// 22.0 is not found in 122.0. The bin folder may be absent.
TEST(FocusIdeTest, OnlyBdsInTheVersionFolderIsTheIde) {
  const struct {
    int number;
    std::string path;
    bool found;
  } kCases[] = {
      {27, "/opt/Studio/22.0/bin/bds.exe", true},
      {27, "/opt/Studio/22.0/bds", true},
      {27, "/opt/Studio/22.0/bin/BDS.EXE", false},  // letter case counts
      {27, "/opt/Studio/22.0/bin/bdsx", false},
      {27, "/opt/Studio/122.0/bin/bds", false},
      {27, "/opt/Studio/21.0/bin/bds", false},
      {6, "/opt/Borland/Delphi6/6.0/bin/delphi32.exe", false},  // Delphi 5 to 7 are not bds
      {12, "/opt/CodeGear/6.0/bin/bds.exe", true},
      {99, "/anywhere/bds", true},  // outside the table: any version folder
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.path);
    // The shell at pid 1 comes first in the list and has to be skipped; 0 is the answer when
    // nothing matches.
    const FakeProcessList processes(std::vector<RunningProcess>{{1, "/usr/bin/bash"}, {42, c.path}});
    EXPECT_EQ(c.found ? 42 : 0, GetDelphiProcessID(c.number, processes));
  }
}

TEST(FocusIdeTest, TheFirstMatchingProcessOfTheListWins) {
  // The pids run downwards, so taking the lowest one would give 3 and fail.
  const FakeProcessList processes(
      std::vector<RunningProcess>{{9, "/a/22.0/bin/bds"}, {3, "/b/22.0/bin/bds.exe"}});
  EXPECT_EQ(9, GetDelphiProcessID(27, processes));
}

TEST(FocusIdeTest, RegisteredMeansAnInstalledIdeWithAPluginValue) {
  FakeRegistry registry;
  registry.Install(6, "x/CvxWiz.so");
  // Number 23 is installed with an empty value, while 27, 4 and 28 are not installed at all; these
  // are two separate ways to be unregistered.
  registry.Install(23, "");
  EXPECT_TRUE(WantsToJumpToIDE(6, registry));
  EXPECT_FALSE(WantsToJumpToIDE(23, registry));
  EXPECT_FALSE(WantsToJumpToIDE(27, registry));
  EXPECT_FALSE(WantsToJumpToIDE(4, registry));
  EXPECT_FALSE(WantsToJumpToIDE(28, registry));
}

// The registry store: a file, as the preferences dialog writes it.
TEST(FocusIdeTest, TheRegistryStoreHoldsTheRegistrations) {
  const fs::path file = fs::temp_directory_path() / ("cvx-ide-registry-" + std::to_string(::getpid()) + ".ini");
  // The temporary stream is closed at the end of this statement, so the text is on disk before the
  // registry is queried.
  std::ofstream(file) << "[HKEY_CURRENT_USER\\Software\\Embarcadero\\BDS\\18.0]\nRootDir=/opt/18.0\n"
                         "[HKEY_CURRENT_USER\\Software\\Embarcadero\\BDS\\18.0\\Experts]\n"
                         "CvxWiz13=/opt/cvx/lib/CvxWiz13.so\n"
                         "[HKEY_CURRENT_USER\\Software\\Embarcadero\\BDS\\22.0\\Experts]\n"
                         "CvxWiz17=/opt/cvx/lib/CvxWiz17.so\n";
  ::setenv("CVX_REGISTRY", file.c_str(), 1);
  const RegistryStoreIdeRegistry registry;
  // Number 23 goes with folder 18.0, which has both its own section and a plug-in value under
  // Experts.
  EXPECT_TRUE(WantsToJumpToIDE(23, registry));
  EXPECT_FALSE(WantsToJumpToIDE(27, registry));  // the IDE's own key is missing
  ::unsetenv("CVX_REGISTRY");
  fs::remove(file);
}

// The real process list finds a program named bds in a version folder.
TEST(FocusIdeTest, TheProcessListFindsARunningIde) {
  // The path imitates an installed IDE, with the version folder that number 27 needs; the process
  // id keeps test runs apart.
  const fs::path dir = fs::temp_directory_path() / ("cvx-ide-proc-" + std::to_string(::getpid())) / "22.0" / "bin";
  fs::create_directories(dir);
  // A copy of sleep serves as the IDE, because the lookup goes by the program's path and not by
  // what it does.
  fs::copy_file("/bin/sleep", dir / "bds", fs::copy_options::overwrite_existing);
  const pid_t ide = ForkChild([&] {
    const std::string program = (dir / "bds").string();
    ::execl(program.c_str(), "bds", "30", nullptr);
    // Reached only if execl fails, since on success the child's code is replaced.
    return 127;
  });
  const ProcProcessList processes;
  int found = 0;
  // Until execl has run, the child is still the test program and is not found. The loop allows 200
  // tries with 10 ms pauses, about two seconds, before the check fails.
  for (int tries = 0; tries < 200 && found != ide; ++tries) {  // until the child has started bds
    found = GetDelphiProcessID(27, processes);
    if (found != ide) ::usleep(10000);
  }
  // EXPECT and not ASSERT, so that a failure still goes on to end the child and remove the folder.
  EXPECT_EQ(ide, found);
  ::kill(ide, SIGTERM);
  // Collects the ended child before its program file is deleted. The result is ignored, as a child
  // ended by the signal gives -1.
  WaitChild(ide);
  // Two levels up from bin, past 22.0, is the folder made for this test.
  fs::remove_all(dir.parent_path().parent_path());
}

}  // namespace
}  // namespace ideplugin_test
