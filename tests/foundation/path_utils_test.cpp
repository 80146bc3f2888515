/*
 * Checks path helpers that only work on text by comparing them with literal results, and helpers
 * that touch the disk by running them on files written into a temporary folder. The lookup tests
 * write their files, call ClearFileLookupCache and only then search, because the lookup remembers
 * what it saw. FindFileCaseInsensitive is tested first; FindRegularFileCaseInsensitive is then
 * held against it, and TFolderFileFinder against that, so the three must keep agreeing.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "foundation/path_utils.h"
#include "foundation_fixture.h"

namespace foundation {
namespace {

using testing::ReadAll;
using testing::TempDir;

TEST(FoundationPathNames, SplitAndChange) {
  EXPECT_EQ(NormalizePath("C:\\src\\Unit1.pas"), "C:/src/Unit1.pas");
  // ExtractFilePath keeps the closing delimiter and returns forward slashes, while ExtractFileDir
  // on the next line drops the delimiter.
  EXPECT_EQ(ExtractFilePath("src\\sub\\Unit1.pas"), "src/sub/");
  EXPECT_EQ(ExtractFileDir("/a/b.pas"), "/a");
  EXPECT_EQ(ExtractFileName("src\\Unit1.pas"), "Unit1.pas");
  EXPECT_EQ(ExtractFileExt("/a.b/Unit1.pas"), ".pas");
  EXPECT_EQ(ExtractFileExt("/a.b/README"), "");
  EXPECT_EQ(ExtractFileExt(".gitignore"), "");
  EXPECT_EQ(ChangeFileExt("/p/App.dpr", ".cvp"), "/p/App.cvp");
  EXPECT_EQ(ExtractFileBaseName("/p/App.dpr"), "App");
  // The extension is the name's last dot on: never a folder's, never a
  // dot that opens the name.
  EXPECT_EQ(ExtractFileBaseName("/a.b/README"), "README");
  EXPECT_EQ(ExtractFileBaseName("C:\\x.y\\.gitignore"), ".gitignore");
  EXPECT_EQ(ExtractFileBaseName("U.x.pas"), "U.x");
  // A name without an extension has nothing to replace, so the new one is appended.
  EXPECT_EQ(ChangeFileExt("/a.b/README", ".pas"), "/a.b/README.pas");
  // Only the last dot counts, and the backslash stays as given, unlike in the result of
  // ExtractFilePath.
  EXPECT_EQ(ChangeFileExt("src\\U.x.pas", ".dfm"), "src\\U.x.dfm");
  EXPECT_EQ(ChangeFileExt("/p/.hidden", ""), "/p/.hidden");
  EXPECT_EQ(IncludeTrailingPathDelimiter("/p"), "/p/");
  EXPECT_EQ(ExcludeTrailingPathDelimiter("/p/"), "/p");
  EXPECT_TRUE(IsAbsolutePath("/x"));
  EXPECT_TRUE(IsAbsolutePath("C:\\x"));
  EXPECT_FALSE(IsAbsolutePath("x/y"));
}

TEST(FoundationCombinePathCanonical, ResolvesDotsWithoutLengthLimit) {
  struct Case {
    std::string folder, relative, expected;
  };
  // Backslashes separate folders too: in the second row ".." removes "proj" and "." vanishes,
  // giving "/lib/x.pas". An absolute second path replaces the folder. A ".." above the root is
  // dropped, but above a relative folder it is kept: with "rel" and "../../x" the first ".." uses
  // up "rel" and the second remains, giving "../x".
  const Case kCases[] = {
      {"/proj", "src/Unit1.pas", "/proj/src/Unit1.pas"},
      {"/proj/", "..\\lib\\.\\x.pas", "/lib/x.pas"},
      {"/proj/a/b", "../../c/", "/proj/c/"},
      {"/proj", "/abs/y.pas", "/abs/y.pas"},
      {"/", "../x", "/x"},
      {"rel", "../../x", "../x"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.folder + " + " + c.relative);
    EXPECT_EQ(CombinePathCanonical(c.folder, c.relative), c.expected);
  }
  const std::string long_name(600, 'n');  // never cut at 260 characters
  EXPECT_EQ(CombinePathCanonical("/p", long_name), "/p/" + long_name);
}

TEST(FoundationMakePathListAbsolute, OnlyRelativeEntriesChange) {
  // Each kind of entry is here once. "src" is joined to the folder, and " ..\common " loses its
  // blanks and resolves to "/common". "/usr/lib" is absolute and stays. An entry that opens with a
  // $(...) macro is not joined and only has its slashes changed. The empty entry between the two
  // semicolons disappears, and the "<+>" suffix survives.
  EXPECT_EQ(MakePathListAbsolute("/proj", "src;/usr/lib; ..\\common ;$(BDS)\\lib;;sub<+>"),
            "/proj/src;/usr/lib;/common;$(BDS)/lib;/proj/sub<+>");
  // An empty list must stay empty and not turn into the base folder itself.
  EXPECT_EQ(MakePathListAbsolute("/proj", ""), "");
}

TEST(FoundationBackupFile, NamesAndReplacesTheOldBackup) {
  // The tilde goes between the dot and the extension; a name without an extension gets ".~" at its
  // end.
  EXPECT_EQ(BackupFileName("/p/Unit1.pas"), "/p/Unit1.~pas");
  EXPECT_EQ(BackupFileName("/p/Makefile"), "/p/Makefile.~");
  TempDir dir;
  const std::string file = dir.Write("Report.txt", "new");
  // The backup name is already taken, so BackupFile has to replace the older file instead of
  // failing on it.
  dir.Write("Report.~txt", "old backup");
  BackupFile(file);
  // The file is moved, not copied, so its own name is free afterwards.
  EXPECT_FALSE(FileExists(file));
  EXPECT_EQ(ReadAll(dir.File("Report.~txt")), "new");
  const std::string bare = dir.Write("NOEXT", "x");
  BackupFile(bare);
  EXPECT_EQ(ReadAll(dir.File("NOEXT.~")), "x");
  BackupFile(dir.File("missing.pas"));  // nothing happens
  EXPECT_FALSE(FileExists(dir.File("missing.~pas")));
}

TEST(FoundationFindFileCaseInsensitive, MatchesEveryComponentIgnoringCase) {
  TempDir dir;
  dir.Write("Source/Units/MainForm.pas", "unit MainForm;");
  dir.Write("Source/Units/MainForm.dfm", "object");
  ClearFileLookupCache();
  // Path() ends with a delimiter, which is why names are appended to it directly throughout these
  // tests.
  const std::string want = dir.Path() + "Source/Units/MainForm.pas";
  EXPECT_EQ(FindFileCaseInsensitive(want), want);
  EXPECT_EQ(FindFileCaseInsensitive(dir.Path() + "source/UNITS/mainform.PAS"), want);
  EXPECT_EQ(FindFileCaseInsensitive(dir.Path() + "source\\units\\mainform.pas"), want);
  // A folder can be found as well, and the trailing slash of the question is kept in the answer.
  EXPECT_EQ(FindFileCaseInsensitive(dir.Path() + "source/units/"), dir.Path() + "Source/Units/");
  EXPECT_EQ(FindFileCaseInsensitive(dir.Path() + "source/units/other.pas"), std::nullopt);
  // One missing folder on the way ends the search, even though a file with the wanted name exists
  // elsewhere.
  EXPECT_EQ(FindFileCaseInsensitive(dir.Path() + "nofolder/mainform.pas"), std::nullopt);
  EXPECT_EQ(FindFileCaseInsensitive(""), std::nullopt);
}

TEST(FoundationFindFileCaseInsensitive, ExactSpellingWinsAndCacheClears) {
  TempDir dir;
  dir.Write("unit1.pas", "a");
  // The two names differ only in case, so this test needs a file system that tells them apart.
  dir.Write("Unit1.pas", "b");
  ClearFileLookupCache();
  // Both spellings are asked for, so returning merely the first match without case would fail one
  // of the two lines.
  EXPECT_EQ(FindFileCaseInsensitive(dir.Path() + "Unit1.pas"), dir.Path() + "Unit1.pas");
  EXPECT_EQ(FindFileCaseInsensitive(dir.Path() + "unit1.pas"), dir.Path() + "unit1.pas");
  // A file that appears later is seen after the cache is cleared.
  EXPECT_EQ(FindFileCaseInsensitive(dir.Path() + "late.pas"), std::nullopt);
  dir.Write("LATE.pas", "c");
  ClearFileLookupCache();
  EXPECT_EQ(FindFileCaseInsensitive(dir.Path() + "late.pas"), dir.Path() + "LATE.pas");
}

// Only a regular file is found, with the search's spelling rules: a folder
// spelt as asked, or the first spelling on disk, is no file, though a file
// differs from it only in case.
TEST(FoundationFindFileCaseInsensitive, RegularFilesOnly) {
  TempDir dir;
  dir.Write("Units/Main.pas", "unit Main;");
  dir.Write("Other.pas/inner.txt", "a folder named like a unit");
  dir.Write("other.PAS", "unit Other;");
  std::filesystem::create_symlink(dir.Path() + "Units/Main.pas", dir.Path() + "Linked.pas");
  // Gone.pas is not created, so this link is listed in the folder but leads to nothing.
  std::filesystem::create_symlink(dir.Path() + "Gone.pas", dir.Path() + "Dangling.pas");
  ClearFileLookupCache();
  struct Case {
    std::string asked;
    std::optional<std::string> found;
  };
  // Only names are respelt as on disk; "..", "." and doubled slashes come back as asked, so
  // "Units/../Units/main.pas" changes in its last part alone. A folder that matches ends the
  // search: "Other.pas" gives nothing and does not fall through to the file "other.PAS".
  const Case kCases[] = {
      {"Units/Main.pas", dir.Path() + "Units/Main.pas"},
      {"units/MAIN.pas", dir.Path() + "Units/Main.pas"},
      {"Units", std::nullopt},
      {"Other.pas", std::nullopt},
      {"OTHER.pas", std::nullopt},  // "Other.pas" comes before "other.PAS"
      {"other.PAS", dir.Path() + "other.PAS"},
      {"Units/None.pas", std::nullopt},
      {"linked.pas", dir.Path() + "Linked.pas"},  // a link to a file is a file
      {"Dangling.pas", std::nullopt},
      {"Units/../Units/main.pas", dir.Path() + "Units/../Units/Main.pas"},
      {"Units//Main.pas", dir.Path() + "Units//Main.pas"},
      {"Units/./main.pas", dir.Path() + "Units/./Main.pas"},
      {"Nowhere/Main.pas", std::nullopt},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.asked);
    EXPECT_EQ(FindRegularFileCaseInsensitive(dir.Path() + c.asked), c.found);
    // The same answer as a search followed by a look at what it found.
    const std::optional<std::string> any = FindFileCaseInsensitive(dir.Path() + c.asked);
    // The general search may return a folder or a dangling link; FileExists turns both into no
    // result, which is what the direct search must give.
    EXPECT_EQ(any && FileExists(*any) ? any : std::nullopt, c.found);
  }
}

// A folder's finder answers every name as the search of the joined path
// does: exact and other spellings, folders, links, names that are no file,
// and a folder that is not there.
TEST(FoundationFindFileCaseInsensitive, FolderFinderAnswersAsTheJoinedPath) {
  TempDir dir;
  dir.Write("Units/Main.pas", "unit Main;");
  dir.Write("Units/Sub/x.txt", "a folder");
  dir.Write("Other.pas/inner.txt", "a folder named like a unit");
  dir.Write("other.PAS", "unit Other;");
  std::filesystem::create_symlink(dir.Path() + "Units/Main.pas", dir.Path() + "Linked.pas");
  std::filesystem::create_symlink(dir.Path() + "Gone.pas", dir.Path() + "Dangling.pas");
  ClearFileLookupCache();
  // "units/" is spelt differently from the disk, so the finder has to resolve the folder as well
  // as the name. "Nowhere/" does not exist: building a finder for it must not throw, and its
  // answers must be empty.
  const std::string folders[] = {dir.Path(), dir.Path() + "Units/", dir.Path() + "units/", dir.Path() + "Nowhere/"};
  // The empty name, "." and ".." join to paths that are folders, so no file may be found for them.
  const std::string names[] = {"Main.pas", "main.PAS", "Other.pas", "OTHER.pas", "other.PAS", "Linked.pas",
                               "Dangling.pas", "None.pas", "Units", "Sub", "", ".", ".."};
  for (const std::string& folder : folders) {
    // One finder answers the whole list of names, so an answer must not depend on the names asked
    // before it.
    const TFolderFileFinder finder(folder);
    for (const std::string& name : names) {
      SCOPED_TRACE(folder + " | " + name);
      EXPECT_EQ(finder.Find(name), FindRegularFileCaseInsensitive(folder + name));
    }
  }
  // The loop only shows that both searches agree; this literal result also shows that a file is
  // really found.
  EXPECT_EQ(TFolderFileFinder(dir.Path() + "Units/").Find("main.pas"), dir.Path() + "Units/Main.pas");
}

}  // namespace
}  // namespace foundation
