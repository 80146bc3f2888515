/*
 * Checks the application folders, the registry store kept in an ini file, and the version details.
 * Folder and registry locations come from environment variables, which the tests point into a
 * temporary folder before they ask for a path. InitAppFolders keeps its first result, so tests
 * that depend on the application folders call ClearAppFolders after setting the environment.
 */
#include <gtest/gtest.h>

#include <string>

#include "foundation/app_folders.h"
#include "foundation/app_version.h"
#include "foundation/path_utils.h"
#include "foundation/registry.h"
#include "foundation_fixture.h"

namespace foundation {
namespace {

using testing::ReadAll;
using testing::ScopedEnv;
using testing::TempDir;

TEST(FoundationAppFolders, DataAndProjectFoldersFollowXdgAndAreCreated) {
  TempDir dir;
  ScopedEnv data("XDG_DATA_HOME", dir.Path() + "data");
  ScopedEnv docs("XDG_DOCUMENTS_DIR", dir.Path() + "docs");
  // Without this, folders remembered from an earlier test would win, since InitAppFolders does
  // nothing once they are set.
  ClearAppFolders();
  InitAppFolders("Velmora", "Corvexa", "Projects");
  // The data folder is built from the first two names, the project folder from the last two.
  EXPECT_EQ(GetAppDataFolder(), dir.Path() + "data/Velmora/Corvexa/");
  EXPECT_EQ(GetAppProjectFolder(), dir.Path() + "docs/Corvexa/Projects/");
  EXPECT_TRUE(DirectoryExists(GetAppDataFolder()));
  EXPECT_TRUE(DirectoryExists(GetAppProjectFolder()));
  // A second call changes nothing.
  InitAppFolders("Other", "Product", "");
  EXPECT_EQ(GetAppDataFolder(), dir.Path() + "data/Velmora/Corvexa/");
  // The remembered paths lie in this test's temporary folder, so they are dropped before another
  // test can inherit them.
  ClearAppFolders();
}

TEST(FoundationAppFolders, DocumentsFromUserDirsAndHome) {
  TempDir dir;
  ScopedEnv home("HOME", dir.Path() + "home");
  ScopedEnv config("XDG_CONFIG_HOME", dir.Path() + "config");
  // With the variable gone, the answer has to come from user-dirs.dirs or, failing that, from
  // HOME.
  unsetenv("XDG_DOCUMENTS_DIR");
  EXPECT_EQ(GetUserDocumentsFolder(), dir.Path() + "home/Documents/");
  // The parser has to skip the comment line, strip the quotes and replace $HOME.
  dir.Write("config/user-dirs.dirs", "# comment\nXDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n");
  // Nothing is cleared between the two calls, so the new file must be noticed by the call itself.
  EXPECT_EQ(GetUserDocumentsFolder(), dir.Path() + "home/Dokumente/");
  // The first name does not appear in the resulting path, and the backslashes of the subfolder
  // become forward slashes.
  EXPECT_EQ(ForceDocumentsSubFolder("Velmora", "Corvexa", "Projects\\Output\\"),
            dir.Path() + "home/Dokumente/Corvexa/Projects/Output/");
  EXPECT_TRUE(DirectoryExists(dir.Path() + "home/Dokumente/Corvexa/Projects/Output"));
  unsetenv("XDG_DATA_HOME");
  EXPECT_EQ(GetUserDataHome(), dir.Path() + "home/.local/share/");
}

TEST(FoundationRegistry, FileBackedStoreReadsWritesAndDeletes) {
  TempDir dir;
  ScopedEnv reg("CVX_REGISTRY", dir.File("registry.ini"));
  // A missing file reads as empty.
  EXPECT_EQ(ReadRegistryString(kHKeyCurrentUser, "Software\\Embarcadero\\BDS\\22.0", "RootDir"), "");
  EXPECT_FALSE(RegistryKeyExists(kHKeyCurrentUser, "Software\\Embarcadero\\BDS\\22.0"));
  // The file is written directly, not through the registry functions, so the next read must not
  // rely on the empty result seen before.
  dir.Write("registry.ini",
            "[HKEY_CURRENT_USER\\Software\\Embarcadero\\BDS\\22.0]\nRootDir=/opt/delphi\n"
            "[HKEY_CURRENT_USER\\Software\\Embarcadero\\BDS\\22.0\\Library\\Win32]\n"
            "Search Path=$(BDSLIB)\\$(Platform)\\release\n");
  // Key and value names are matched without regard to case.
  EXPECT_EQ(ReadRegistryString(kHKeyCurrentUser, "software\\embarcadero\\bds\\22.0", "rootdir"), "/opt/delphi");
  // Forward slashes and a trailing one are accepted in the key. The value comes back as stored:
  // its macros are not expanded and its backslashes stay.
  EXPECT_EQ(ReadRegistryString(kHKeyCurrentUser, "Software/Embarcadero/BDS/22.0/Library/Win32/", "Search Path"),
            "$(BDSLIB)\\$(Platform)\\release");
  // The root belongs to the key, so the same path under another root finds nothing.
  EXPECT_EQ(ReadRegistryString(kHKeyLocalMachine, "Software\\Embarcadero\\BDS\\22.0", "RootDir"), "");
  EXPECT_TRUE(RegistryKeyExists(kHKeyCurrentUser, "Software\\Embarcadero\\BDS\\22.0"));

  // The file has no section for this key yet, so writing must create it.
  WriteRegistryString(kHKeyCurrentUser, "Software\\Embarcadero\\BDS\\22.0\\Experts", "CvxWiz", "/x/cvxwiz.so");
  EXPECT_EQ(ReadRegistryString(kHKeyCurrentUser, "Software\\Embarcadero\\BDS\\22.0\\Experts", "CvxWiz"),
            "/x/cvxwiz.so");
  // Reading the file itself shows that the value reached the disk and is not merely held in
  // memory.
  EXPECT_NE(ReadAll(dir.File("registry.ini")).find("CvxWiz=/x/cvxwiz.so"), std::string::npos);
  DeleteRegistryValue(kHKeyCurrentUser, "Software\\Embarcadero\\BDS\\22.0\\Experts", "CvxWiz");
  // A deleted value reads as an empty string, just like one that was never there.
  EXPECT_EQ(ReadRegistryString(kHKeyCurrentUser, "Software\\Embarcadero\\BDS\\22.0\\Experts", "CvxWiz"), "");
}

TEST(FoundationRegistry, DefaultFileIsInTheDataFolder) {
  TempDir dir;
  ScopedEnv data("XDG_DATA_HOME", dir.Path());
  unsetenv("CVX_REGISTRY");
  // InitAppFolders is not called after this, so the two folder names expected below must come from
  // the code under RegistryFileName.
  ClearAppFolders();
  EXPECT_EQ(RegistryFileName(), dir.Path() + "Velmora/Corvexa/registry.ini");
}

TEST(FoundationAppVersion, FourNumbersFromTheBuild) {
  const auto v = GetAppVersionNumbers();
  EXPECT_EQ(GetAppVersionText(),
            std::to_string(v[0]) + "." + std::to_string(v[1]) + "." + std::to_string(v[2]) + "." +
                std::to_string(v[3]));
  EXPECT_FALSE(GetAppCopyright().empty());
  // Only the length is checked, as the value changes with the build.
  EXPECT_EQ(GetAppBuildDate().size(), 10u);
  // Zero stands below every real Windows version, so the check for old versions must not take it
  // for one.
  EXPECT_EQ(GetWinVersion(), 0);
  EXPECT_FALSE(IsWindowsXPOrOlder());
}

}  // namespace
}  // namespace foundation
