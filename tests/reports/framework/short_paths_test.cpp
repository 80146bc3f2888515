/*
 * Checks, with tables of worked cases, how a path is shortened to a length limit and how one
 * leading folder is cut from a directory string. Folders give way from the left to a single "..."
 * mark, then the drive or root goes, and the file name is kept even when it alone exceeds the
 * limit.
 */
#include "reports/framework/short_paths.h"

#include <gtest/gtest.h>

namespace reports::framework {
namespace {

TEST(ReportsFrameworkPathShortening, MinimizeNameByLen) {
  struct Case {
    const char* path;
    int max_len;
    const char* expected;
  };
  // The limit is inclusive: the 32-character path stays whole at 32. At 20, keeping Source would
  // take 22 characters, so it goes too and 15 remain.
  const Case kCases[] = {
      {R"(C:\Projects\Demo\Source\Main.pas)", 40, R"(C:\Projects\Demo\Source\Main.pas)"},
      {R"(C:\Projects\Demo\Source\Main.pas)", 32, R"(C:\Projects\Demo\Source\Main.pas)"},
      {R"(C:\Projects\Demo\Source\Main.pas)", 30, R"(C:\...\Demo\Source\Main.pas)"},
      {R"(C:\Projects\Demo\Source\Main.pas)", 20, R"(C:\...\Main.pas)"},
      {R"(C:\Projects\Demo\Source\Main.pas)", 12, R"(...\Main.pas)"},
      {R"(C:\Projects\Demo\Source\Main.pas)", 5, "Main.pas"},
      {R"(a\b\c.pas)", 9, R"(a\b\c.pas)"},
      {R"(a\b\c.pas)", 8, "c.pas"},
      {"C:Main.pas", 8, "Main.pas"},
      // A dot folder is a real folder: cutting it never drops the next one.
      {R"(C:\.a\b\c.pas)", 12, R"(C:\...\c.pas)"},
      {R"(C:\.a\b\c.pas)", 13, R"(C:\.a\b\c.pas)"},
      // Linux paths shorten the same way with their own separator.
      {"/home/user/work/demo/Main.pas", 24, "/.../work/demo/Main.pas"},
      {"/home/user/work/demo/Main.pas", 14, "/.../Main.pas"},
      {"/home/user/work/demo/Main.pas", 12, ".../Main.pas"},
      {"/home/user/.config/x.pas", 20, "/.../.config/x.pas"},
      {"Main.pas", 3, "Main.pas"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::string(c.path) + " / " + std::to_string(c.max_len));
    EXPECT_EQ(c.expected, MinimizeNameByLen(c.path, c.max_len));
  }
}

TEST(ReportsFrameworkPathShortening, CutFirstDirectory) {
  struct Case {
    const char* dir;
    const char* expected;
  };
  // An existing "..." is absorbed together with the folder after it, so marks don't pile up; with
  // no folder left, the mark itself goes.
  const Case kCases[] = {
      {R"(\)", ""},
      {R"(\Projects\Demo\)", R"(\...\Demo\)"},
      {R"(\...\Demo\)", R"(\...\)"},
      {R"(\...\)", R"(\)"},
      {R"(a\b\)", R"(...\b\)"},
      {R"(...\b\)", R"(...\)"},
      {R"(...\)", ""},
      {R"(.git\b\)", R"(...\b\)"},
      {"/usr/lib/", "/.../lib/"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.dir);
    // The cut works in place, so each case needs its own string.
    std::string dir = c.dir;
    CutFirstDirectory(dir);
    EXPECT_EQ(c.expected, dir);
  }
}

}  // namespace
}  // namespace reports::framework
