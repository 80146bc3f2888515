#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include "foundation/exceptions.h"
#include "foundation/ini_file.h"
#include "foundation_fixture.h"

namespace foundation {
namespace {

using testing::ReadAll;
using testing::TempDir;

TEST(FoundationExtendedIniFile, RoundTripKeepsOrderCaseAndComments) {
  TempDir dir;
  const std::string text =
      "[Common]\n"
      "; kept comment\n"
      "ReportDir=C:\\Out\\ \n"
      "Target=87\n"
      "\n"
      "[Paths]\n"
      "Search1=src\n";
  const std::string file = dir.Write("CVX.INI", text);
  TExtendedIniFile ini(file);
  EXPECT_EQ(ini.ReadString("COMMON", "reportdir", ""), "C:\\Out\\ ");  // value as written
  EXPECT_EQ(ini.ReadInteger("common", "TARGET", 0), 87);
  ini.WriteString("common", "target", "88");  // existing spelling stays
  ini.WriteString("New", "Key", "v");
  ini.UpdateFile();
  EXPECT_EQ(ReadAll(file),
            "[Common]\n"
            "; kept comment\n"
            "ReportDir=C:\\Out\\ \n"
            "Target=88\n"
            "\n"
            "[Paths]\n"
            "Search1=src\n"
            "\n"
            "[New]\n"
            "Key=v\n"
            "\n");
  TExtendedIniFile again(file);
  EXPECT_EQ(again.ReadSections(), (std::vector<std::string>{"Common", "Paths", "New"}));
  EXPECT_EQ(again.ReadSection("paths"), (std::vector<std::string>{"Search1"}));
}

TEST(FoundationExtendedIniFile, UnmodifiedFileIsNotRewritten) {
  TempDir dir;
  const std::string file = dir.Write("a.cvp", "[S]\nK=1\n");
  struct stat before {};
  ASSERT_EQ(stat(file.c_str(), &before), 0);
  {
    TExtendedIniFile ini(file);
    ini.WriteString("s", "k", "1");  // same value: not a change
    EXPECT_FALSE(ini.Modified());
    ini.UpdateFile();
  }
  struct stat after {};
  ASSERT_EQ(stat(file.c_str(), &after), 0);
  EXPECT_EQ(before.st_ino, after.st_ino);  // a rewrite would have replaced the file
  EXPECT_EQ(ReadAll(file), "[S]\nK=1\n");
}

// Limits the size of files this process may write, for one scope. Unlike
// folder permissions this binds root too, so the failure is real everywhere.
class ScopedFileSizeLimit {
 public:
  explicit ScopedFileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &old_);
    old_handler_ = signal(SIGXFSZ, SIG_IGN);  // a failed write, not a killed process
    rlimit limit = old_;
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~ScopedFileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &old_);
    signal(SIGXFSZ, old_handler_);
  }

 private:
  rlimit old_{};
  void (*old_handler_)(int) = nullptr;
};

TEST(FoundationExtendedIniFile, FailedWriteLeavesOldFileIntact) {
  TempDir dir;
  const std::string file = dir.Write("p.cvp", "[S]\nK=old\n");
  TExtendedIniFile ini(file);
  ini.WriteString("S", "K", std::string(100000, 'x'));
  {
    ScopedFileSizeLimit limit(4096);
    try {
      ini.UpdateFile();
      FAIL() << "no error";
    } catch (const EOwnHandledError& e) {
      EXPECT_NE(std::string(e.what()).find("Cannot create file"), std::string::npos);
      EXPECT_NE(std::string(e.what()).find("p.cvp"), std::string::npos);
    }
  }
  EXPECT_EQ(ReadAll(file), "[S]\nK=old\n");
  EXPECT_TRUE(ini.Modified());  // still to be written
  // No temporary file is left behind.
  int entries = 0;
  for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir.Path())) ++entries;
  EXPECT_EQ(entries, 1);
}

TEST(FoundationExtendedIniFile, FailedWriteToMissingFolderKeepsNothingHalfWritten) {
  TExtendedIniFile ini;
  ini.SetFileName("/nonexistent-cvx-folder/x.ini");
  ini.WriteString("S", "K", "v");
  EXPECT_THROW(ini.UpdateFile(), EOwnHandledError);
}

// A rewrite changes the keys it writes and nothing else: every other line
// stays where it was, as it was written, with the file's own line ends.
TEST(FoundationExtendedIniFile, RewriteKeepsEveryLineItDoesNotOwnAndTheLineEnds) {
  const struct {
    const char* name;
    const char* eol;
  } kEnds[] = {{"CR LF", "\r\n"}, {"LF", "\n"}, {"CR", "\r"}};
  for (const auto& e : kEnds) {
    SCOPED_TRACE(e.name);
    const auto text = [&e](std::initializer_list<const char*> lines) {
      std::string t;
      for (const char* l : lines) t.append(l).append(e.eol);
      return t;
    };
    TempDir dir;
    const std::string file = dir.Write("p.cvp", text({"; made by hand", "", "[General]", "  ; indented note",
                                                      "Description=old", "# not a key, kept", "Description=again",
                                                      "Mine=1", "", "[MyTool]", "Colour=red", ""}));
    TExtendedIniFile ini(file);
    EXPECT_EQ(ini.LineEnd(), e.eol);
    ini.WriteString("General", "Description", "new");
    ini.WriteString("General", "Added", "1");  // before the blank line that ends the section
    ini.UpdateFile();
    EXPECT_EQ(ReadAll(file), text({"; made by hand", "", "[General]", "  ; indented note", "Description=new",
                                   "# not a key, kept", "Description=again", "Mine=1", "Added=1", "", "[MyTool]",
                                   "Colour=red", ""}));
    // Read again and written unchanged, the file stays byte for byte.
    TExtendedIniFile again(file);
    again.WriteString("General", "Description", "newer");
    again.WriteString("General", "Description", "new");
    again.UpdateFile();
    EXPECT_EQ(ReadAll(file), text({"; made by hand", "", "[General]", "  ; indented note", "Description=new",
                                   "# not a key, kept", "Description=again", "Mine=1", "Added=1", "", "[MyTool]",
                                   "Colour=red", ""}));
  }
}

TEST(FoundationExtendedIniFile, DeleteKeysRemovesTheNamedKeysInOnePass) {
  TExtendedIniFile ini;
  ini.SetText("[S]\nA1=a\n; note\nA2=b\nA3=c\nB=d\n");
  ini.DeleteKeys("s", {"a2", "A3", "none"});
  EXPECT_EQ(ini.GetText(), "[S]\nA1=a\n; note\nB=d\n");
  EXPECT_EQ(ini.ReadString("S", "B", ""), "d");
  ini.WriteString("S", "A2", "x");
  EXPECT_EQ(ini.ReadSection("S"), (std::vector<std::string>{"A1", "B", "A2"}));
}

TEST(FoundationExtendedIniFile, TypedValuesAndMalformedLines) {
  TExtendedIniFile ini;
  ini.SetText(
      "[T]\n"
      "Hex=$1F\n"
      "Bool=2\n"
      "False=0\n"
      "Word=true\n"
      "Big=1234567890123\n"
      "  Spaced Key  =  x\n"
      "no equals sign\n"
      "=no key\n"
      "Dup=first\n"
      "dup=second\n");
  EXPECT_EQ(ini.ReadInteger("T", "Hex", 0), 31);
  EXPECT_TRUE(ini.ReadBool("T", "Bool", false));
  EXPECT_FALSE(ini.ReadBool("T", "False", true));
  EXPECT_TRUE(ini.ReadBool("T", "Word", false));
  EXPECT_EQ(ini.ReadInt64("T", "Big", 0), 1234567890123LL);
  EXPECT_EQ(ini.ReadInteger("T", "Missing", -5), -5);
  EXPECT_EQ(ini.ReadInteger("T", "Spaced Key", -5), -5);  // "  x" is no number
  EXPECT_EQ(ini.ReadString("T", "spaced key", ""), "  x");
  EXPECT_EQ(ini.ReadString("T", "DUP", ""), "first");
  EXPECT_EQ(ini.MalformedLines(), (std::vector<int>{8, 9}));
  ini.WriteBool("T", "Flag", true);
  EXPECT_EQ(ini.ReadString("T", "Flag", ""), "1");
  ini.DeleteKey("T", "flag");
  EXPECT_FALSE(ini.ValueExists("T", "Flag"));
  ini.EraseSection("t");
  EXPECT_FALSE(ini.SectionExists("T"));
}

TEST(FoundationExtendedIniFile, KeysAndSectionsStayFoundAfterDeletes) {
  TExtendedIniFile ini;
  ini.SetText("[A]\nk1=1\nK2=2\nk1=ignored\nk3=3\n[B]\nx=1\n[C]\ny=2\n[a]\nk4=4\n");
  EXPECT_EQ(ini.ReadString("a", "K1", ""), "1");  // a repeated key: the first counts
  // A repeated header is read as Delphi reads it: the first section of the
  // name counts, the repeat stays in its place (a rewrite keeps it).
  EXPECT_EQ(ini.ReadString("A", "k4", ""), "");
  ini.DeleteKey("a", "K1");
  EXPECT_FALSE(ini.ValueExists("A", "k1"));
  EXPECT_EQ(ini.ReadString("A", "K2", ""), "2");
  EXPECT_EQ(ini.ReadString("A", "K3", ""), "3");
  ini.WriteString("A", "K1", "new");  // comes back at the end
  EXPECT_EQ(ini.ReadSection("A"), (std::vector<std::string>{"K2", "k3", "K1"}));
  ini.EraseSection("b");
  EXPECT_FALSE(ini.SectionExists("B"));
  EXPECT_EQ(ini.ReadString("c", "Y", ""), "2");
  ini.WriteString("b", "z", "9");
  EXPECT_EQ(ini.ReadSections(), (std::vector<std::string>{"A", "C", "b"}));
  EXPECT_EQ(ini.ReadString("B", "Z", ""), "9");
  ini.Clear();
  EXPECT_FALSE(ini.SectionExists("A"));
  ini.WriteString("A", "k", "v");
  EXPECT_EQ(ini.GetText(), "[A]\nk=v\n\n");
}

// Enough keys and sections that the indexes grow many times over.
TEST(FoundationExtendedIniFile, ManyKeysAndSectionsAreFoundInAnyCase) {
  constexpr int kCount = 3000;
  TExtendedIniFile ini;
  for (int i = 0; i < kCount; ++i) {
    ini.WriteString("Modules", "ModuleName" + std::to_string(i), "Unit" + std::to_string(i));
    ini.WriteInteger("Sec" + std::to_string(i % 300), "K", i);
  }
  TExtendedIniFile reread;
  reread.SetText(ini.GetText());
  for (const TExtendedIniFile* file : {&ini, &reread}) {
    for (int i = 0; i < kCount; ++i) {
      ASSERT_EQ(file->ReadString("MODULES", "modulename" + std::to_string(i), ""), "Unit" + std::to_string(i));
      ASSERT_FALSE(file->ValueExists("modules", "ModuleName" + std::to_string(i) + "x"));
    }
    for (int i = 0; i < 300; ++i) ASSERT_EQ(file->ReadInteger("SEC" + std::to_string(i), "k", -1), 2700 + i);
    EXPECT_FALSE(file->SectionExists("Sec300"));
  }
  for (int i = 0; i < kCount; i += 3) ini.DeleteKey("modules", "MODULENAME" + std::to_string(i));
  for (int i = 0; i < 300; i += 2) ini.EraseSection("sec" + std::to_string(i));
  for (int i = 0; i < kCount; ++i)
    ASSERT_EQ(ini.ValueExists("Modules", "ModuleName" + std::to_string(i)), i % 3 != 0) << i;
  for (int i = 0; i < 300; ++i) ASSERT_EQ(ini.SectionExists("Sec" + std::to_string(i)), i % 2 != 0) << i;
  EXPECT_EQ(ini.ReadSection("modules").size(), static_cast<std::size_t>(kCount - kCount / 3));
}

TEST(FoundationExtendedIniFile, ReadsUtf16AndAnsiFiles) {
  TempDir dir;
  // "[S]\r\nK=é\r\n" in UTF-16 LE with a byte-order mark.
  const std::string utf16 = testing::Bytes("\xFF\xFE[\0S\0]\0\r\0\n\0K\0=\0\xE9\0\r\0\n\0");
  TExtendedIniFile a(dir.Write("u16.ini", utf16));
  EXPECT_EQ(a.ReadString("S", "K", ""), "\xC3\xA9");
  TExtendedIniFile b(dir.Write("ansi.ini", "[S]\nK=caf\xE9\n"));  // Windows-1252
  EXPECT_EQ(b.ReadString("S", "K", ""), "caf\xC3\xA9");
}

// A rewrite keeps the file's form: its encoding and byte-order mark, a
// section header as written and a header met again with its lines in place
// (only the first section of a name is read, as Delphi reads it).
TEST(FoundationExtendedIniFile, RewriteKeepsTheEncodingAndEveryHeaderAsWritten) {
  const std::string lines = "[ General ]\r\nDescription=caf\xC3\xA9\r\n\r\n[Other]\r\nA=1\r\n\r\n[General]\r\nDescription=second\r\n";
  const std::string written = "[ General ]\r\nDescription=caf\xC3\xA9\r\nAdded=1\r\n\r\n[Other]\r\nA=1\r\n\r\n[General]\r\nDescription=second\r\n";
  const struct {
    const char* name;
    TTextEncoding encoding;
  } kCases[] = {{"UTF-8", TTextEncoding::kUtf8},
                {"UTF-8 with a mark", TTextEncoding::kUtf8Bom},
                {"UTF-16 LE", TTextEncoding::kUtf16LE},
                {"UTF-16 BE", TTextEncoding::kUtf16BE},
                {"ANSI", TTextEncoding::kAnsi}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    const std::string file = dir.Write("p.cvp", EncodeText(lines, c.encoding));
    TExtendedIniFile ini(file);
    EXPECT_EQ(ini.Encoding(), c.encoding);
    EXPECT_EQ(ini.ReadString("General", "Description", ""), "caf\xC3\xA9");
    EXPECT_EQ(ini.ReadSections(), (std::vector<std::string>{"General", "Other"}));
    ini.WriteString("General", "Added", "1");
    ini.UpdateFile();
    EXPECT_EQ(ReadAll(file), EncodeText(written, c.encoding));
  }
}

}  // namespace
}  // namespace foundation
