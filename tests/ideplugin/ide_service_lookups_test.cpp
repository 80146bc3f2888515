/*
 * Runs the file-name helpers and the editor lookups against an in-memory IDE and compares results
 * and recorded calls. Each table row describes a starting state: real files in a temporary folder,
 * files the fake IDE knows, and files already open. The row's request then goes to
 * GetSourceFileName and OpenFileInIde, and the exact order of the IDE's actions is checked. A last
 * test follows the path from a shown form to its unit's source editor and edit view.
 */
#include "ideplugin/ide_service_lookups.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "tests/ideplugin/fake_ide.h"

namespace ideplugin_test {
namespace {

namespace fs = std::filesystem;
using namespace ideplugin;

// Only the last dot of the last path part counts: "/p/Main.dfm.bak" gives ".BAK" and is no form,
// and the dot in "/p.d/Main" belongs to the folder, so the extension is empty.
TEST(FileKindTest, FormFilesAreDfmAndXfmInAnyCase) {
  const struct {
    const char* name;
    const char* ext;
    bool form;
  } kCases[] = {
      {"/p/Main.dfm", ".DFM", true}, {"/p/Main.Xfm", ".XFM", true}, {"/p/Main.pas", ".PAS", false},
      {"/p/Main.dfm.bak", ".BAK", false}, {"/p.d/Main", "", false}, {"Main", "", false},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.ext, GetUpperFileExt(c.name));
    EXPECT_EQ(c.form, IsFormFile(c.name));
  }
}

// A folder of real files, for the unit beside a form file on disk.
class LookupTest : public testing::Test {
 protected:
  // The process id in the name keeps test processes that run at the same time out of each other's
  // folder.
  LookupTest() : dir_(fs::temp_directory_path() / ("cvx-lookups-" + std::to_string(::getpid()))) {
    fs::create_directories(dir_);
  }
  ~LookupTest() override { fs::remove_all(dir_); }
  std::string Path(const std::string& name) const { return (dir_ / name).string(); }
  // "$" in a text stands for the folder.
  std::string Expand(std::string text) const {
    // Each round searches from the start again, so the loop ends only if the folder's own path
    // holds no "$".
    for (std::size_t at; (at = text.find('$')) != std::string::npos;) text.replace(at, 1, dir_.string());
    return text;
  }
  fs::path dir_;
};

TEST_F(LookupTest, OpeningAFileShowsTheEditorOfExactlyThatFile) {
  const struct {
    const char* what;
    std::vector<std::string> on_disk, in_ide_table, open_at_start;
    std::string request, source_name;
    bool result;
    std::vector<std::string> actions;
  } kCases[] = {
      {"form file, its unit on disk, nothing open", {"Main.pas", "Main.dfm"}, {"Main.pas", "Main.dfm"}, {},
       "Main.dfm", "Main.pas", true, {"OpenFile $/Main.dfm -> true", "Show $/Main.dfm"}},
      {"form file without a unit", {"Main.xfm"}, {"Main.xfm"}, {},
       "Main.xfm", "Main.xfm", true, {"OpenFile $/Main.xfm -> true", "Show $/Main.xfm"}},
      {"unit already open", {}, {"Unit1.pas"}, {"Unit1.pas"},
       "Unit1.pas", "Unit1.pas", true, {"Show $/Unit1.pas"}},
      {"file the IDE cannot open", {}, {}, {},
       "Gone.pas", "Gone.pas", false, {"OpenFile $/Gone.pas -> false"}},
      {"letter case counts", {}, {"Unit1.pas"}, {"Unit1.pas"},
       "unit1.pas", "unit1.pas", false, {"OpenFile $/unit1.pas -> false"}},
      {"form of an open unit", {}, {"Main.pas", "Main.dfm"}, {"Main.pas"},
       "Main.dfm", "Main.pas", true, {"Show $/Main.pas", "Show $/Main.dfm", "Activate $/Main.pas", "Show $/Main.dfm"}},
      // The open form of a module without a unit is left as it is.
      {"open form-only module", {}, {"Main.dfm"}, {"Main.dfm"}, "Main.dfm", "Main.dfm", false, {}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    // A Main.pas left from the first row would otherwise lie beside the Main.xfm of the second,
    // which must have no unit.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    for (const std::string& f : c.on_disk) std::ofstream(Path(f)) << "unit\n";
    auto make_ide = [&] {
      auto ide = std::make_unique<FakeIde>();
      for (const std::string& f : c.in_ide_table) ide->AddFile(Path(f));
      for (const std::string& f : c.open_at_start) ide->OpenAtStart(Path(f));
      return ide;
    };
    // The name lookup gets an IDE of its own, so its calls cannot appear among the actions
    // compared below. In the row with Main.pas open nothing is on disk, so there the unit's name
    // has to come from the IDE.
    EXPECT_EQ(Path(c.source_name), GetSourceFileName(*make_ide(), Path(c.request)));
    auto ide = make_ide();
    EXPECT_EQ(c.result, OpenFileInIde(*ide, Path(c.request)));
    std::vector<std::string> expected;
    for (const std::string& a : c.actions) expected.push_back(Expand(a));
    EXPECT_EQ(expected, ide->Actions());
  }
}

TEST_F(LookupTest, TheCurrentSourceEditorIsTheOneOfTheBufferInFront) {
  FakeIde ide;
  ide.AddFile("/p/Main.pas");
  ide.AddFile("/p/Main.dfm");
  ide.OpenAtStart("/p/Main.pas");
  EXPECT_EQ(nullptr, GetCurrentSourceEditor(ide));  // nothing shown yet
  IModule* module = FindModule(ide, "/p/Main.dfm");
  ASSERT_NE(nullptr, module);
  EXPECT_TRUE(IsFileOpenInIde(ide, "/p/Main.dfm"));
  EXPECT_FALSE(IsFormOnlyModule(*module));
  ASSERT_NE(nullptr, GetFormEditor(*module));
  // Until this call the module is open but no buffer is in front, which is why the lookup above
  // gave null.
  GetFormEditor(*module)->Show();  // the form in front: its unit's editor is current
  ISourceEditor* editor = GetCurrentSourceEditor(ide);
  ASSERT_NE(nullptr, editor);
  EXPECT_EQ("/p/Main.pas", editor->FileName());
  // With no editor passed, the view is the first one of the current source editor.
  EXPECT_EQ(editor->EditView(0), GetFirstEditView(ide, nullptr));
}

}  // namespace
}  // namespace ideplugin_test
