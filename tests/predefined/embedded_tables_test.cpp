// The embedded table files: every file is built in, and every count a file
// promises is what its rows give.

#include "predefined/embedded_tables.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

namespace predefined {
namespace {

// Puts the total and then the count of each family into one line: a total of 3 with families 2 and
// 1 starts "3 2 1". Comparing texts makes a failure show all the numbers at once.
std::string CountsText(const FamilyCounts& c) {
  std::string out = std::to_string(c.total);
  for (int n : c.by_family) out += " " + std::to_string(n);
  return out;
}

// The two sets must be equal, so the test fails both for a data file that was not built in and for
// a built-in table whose file is gone.
TEST(PredefinedEmbeddedTables, EveryDataFileIsBuiltIn) {
  std::set<std::string> on_disk;
  // CVX_SOURCE_DIR has to be defined by the build, since the test reads the source tree and not
  // the build output.
  const std::filesystem::path data = std::filesystem::path(CVX_SOURCE_DIR) / "predefined" / "data";
  // The iterator does not descend into subdirectories, so "system" is listed by itself. File names
  // are kept without their directory, hence a name used in both places would count once.
  for (const auto& dir : {data, data / "system"}) {
    // Iterating over a directory that does not exist would throw; skipping it leaves its files out
    // of on_disk, and the comparison below then decides.
    if (!std::filesystem::exists(dir)) continue;
    for (const auto& entry : std::filesystem::directory_iterator(dir))
      if (entry.path().extension() == ".tsv") on_disk.insert(entry.path().filename().string());
  }
  std::set<std::string> embedded;
  for (const EmbeddedTable& entry : EmbeddedTables()) embedded.insert(entry.table.file_name);
  EXPECT_EQ(on_disk, embedded);
}

// Every #count line of every file, the System tables included, recomputed from the rows.
TEST(PredefinedEmbeddedTables, RowsGiveTheStatedCounts) {
  int checked = 0;
  for (const EmbeddedTable& entry : EmbeddedTables()) {
    for (const auto& [target, stated] : entry.table.counts) {
      SCOPED_TRACE(entry.table.file_name + " target " + std::to_string(target));
      // The left side is what the file states, the right side is counted from its rows for the
      // same target.
      EXPECT_EQ(CountsText(stated), CountsText(entry.table.CountRows(target)));
      ++checked;
    }
  }
  // Without this the test would pass if no table stated any counts. The type and the intrinsic
  // tables must each state one per target, which gives the factor 2.
  EXPECT_GE(checked, 2 * kCompilerTargetCount);
}

TEST(PredefinedEmbeddedTables, TypeAndIntrinsicTablesServeEveryTarget) {
  for (TableFamily family : {TableFamily::kTypes, TableFamily::kIntrinsics}) {
    for (int t = 0; t < kCompilerTargetCount; ++t) {
      SCOPED_TRACE(t);
      const PredefinedTable* table = FindTable(family, t);
      // The next line dereferences the table, so the test has to stop here on null.
      ASSERT_NE(nullptr, table);
      EXPECT_EQ(1u, table->counts.count(t)) << "no #count line";
    }
  }
  // A target beyond the last one or below zero must give null for the caller to test.
  EXPECT_EQ(nullptr, FindTable(TableFamily::kTypes, 107));
  EXPECT_EQ(nullptr, FindTable(TableFamily::kIntrinsics, -1));
}

// Tells the targets that have the shorter type list. The smallest number in the set is 27, so the
// targets with a count of their own in the test below are not affected.
bool IsMobile(int t) {
  static const std::set<int> kMobile = {27, 28, 32, 33, 34, 38, 39, 40, 44, 45, 46, 50, 51, 52, 53,
                                        57, 58, 59, 60, 64, 65, 66, 67, 71, 72, 73, 74, 79, 80, 81,
                                        82, 83, 89, 90, 91, 92, 93, 99, 100, 101, 102, 103};
  return kMobile.count(t) > 0;
}

// The number of built-in types of every target, as the type tables list them.
TEST(PredefinedEmbeddedTables, TypeCountsPerTarget) {
  // The first 15 targets have individual counts, indexed by target. From 15 on there are two
  // values: target 17 expects 38 and target 27, which is in the mobile set, expects 32.
  const int kOld[15] = {18, 22, 30, 31, 34, 34, 34, 37, 33, 37, 33, 37, 33, 37, 33};
  const PredefinedTable* table = FindTable(TableFamily::kTypes, 0);
  ASSERT_NE(nullptr, table);
  for (int t = 0; t < kCompilerTargetCount; ++t) {
    SCOPED_TRACE(t);
    const int expected = t < 15 ? kOld[t] : IsMobile(t) ? 32 : 38;
    const FamilyCounts counts = FindTable(TableFamily::kTypes, t)->CountRows(t);
    EXPECT_EQ(expected, counts.total);
    // Equal to the total as well, so a type table may hold no rows of another family.
    EXPECT_EQ(expected, counts.by_family[static_cast<int>(RowFamily::kType)]);
  }
}

// Rows, functions, procedures, variables, constants and types of every
// intrinsic-routine table, and the routine singletons it fills.
TEST(PredefinedEmbeddedTables, IntrinsicCountsPerTarget) {
  struct Expect {
    // The first number is the sum of the next five: for target 0, 53 + 48 + 8 + 2 + 0 = 111. The
    // singletons are counted separately and take no part in the sum.
    int rows, funcs, procs, vars, consts, types, singletons;
  };
  const Expect kOld[8] = {{111, 53, 48, 8, 2, 0, 11}, {116, 52, 50, 11, 2, 1, 11}, {110, 52, 56, 0, 2, 0, 13},
                          {114, 53, 59, 0, 2, 0, 13}, {116, 53, 61, 0, 2, 0, 13}, {116, 53, 61, 0, 2, 0, 13},
                          {113, 52, 55, 0, 6, 0, 13}, {113, 52, 55, 0, 6, 0, 13}};
  const Expect kFullNet = {114, 55, 50, 3, 6, 0, 12};
  const Expect kReducedNet = {85, 35, 42, 2, 6, 0, 11};
  const Expect kWin32 = {100, 39, 55, 0, 6, 0, 13};
  // One function fewer than kWin32, which is the CmdLine row.
  const Expect kNoCmdLine = {99, 38, 55, 0, 6, 0, 13};
  const std::set<int> kWithCmdLine = {9,  11, 13, 15, 16, 17, 18, 19, 21, 22, 24, 25, 29, 30, 35, 36, 41, 42, 47,
                                      48, 54, 55, 61, 62, 68, 69, 75, 76, 77, 84, 86, 87, 94, 96, 97, 104};
  for (int t = 0; t < kCompilerTargetCount; ++t) {
    SCOPED_TRACE(t);
    // The first eight targets are looked up by index, then come the four .NET-style exceptions,
    // and the set splits the rest. Target 17 is in the set and expects 100 rows; target 20 is not
    // and expects 99.
    const Expect e = t < 8                 ? kOld[t]
                     : t == 8 || t == 14   ? kFullNet
                     : t == 10 || t == 12  ? kReducedNet
                     : kWithCmdLine.count(t) ? kWin32
                                             : kNoCmdLine;
    const PredefinedTable* table = FindTable(TableFamily::kIntrinsics, t);
    const FamilyCounts c = table->CountRows(t);
    auto family = [&](RowFamily f) { return c.by_family[static_cast<int>(f)]; };
    EXPECT_EQ(e.rows, c.total);
    EXPECT_EQ(e.funcs, family(RowFamily::kFunc));
    EXPECT_EQ(e.procs, family(RowFamily::kProc));
    EXPECT_EQ(e.vars, family(RowFamily::kVar));
    EXPECT_EQ(e.consts, family(RowFamily::kConst));
    EXPECT_EQ(e.types, family(RowFamily::kType));
    int singletons = 0;
    // has_keep adds 1 for a row that fills a singleton and 0 otherwise.
    for (const TableRow* row : table->RowsFor(t)) singletons += row->has_keep;
    EXPECT_EQ(e.singletons, singletons);
  }
}

// Returns up to n names in table order, starting at the first row called from, with a blank after
// each one; this is why the expected texts end in a blank. The result is empty if no row has that
// name.
std::string NamesFor(TableFamily family, int target, std::string_view from, int n) {
  const PredefinedTable* table = FindTable(family, target);
  std::string out;
  bool on = false;
  for (const TableRow* row : table->RowsFor(target)) {
    if (row->name == from) on = true;
    // The order of the two conditions matters: n is counted down only once the starting row has
    // been reached.
    if (on && n-- > 0) out += std::string(row->name) + " ";
  }
  return out;
}

// Targets 0 and 1 register a few rows out of alphabetical order.
TEST(PredefinedEmbeddedTables, IntrinsicOrderOfTheOldestTargets) {
  EXPECT_EQ("Erase ErrorAddr ExitCode ExitProc Exclude Exit Exp ", NamesFor(TableFamily::kIntrinsics, 0, "Erase", 7));
  // Sqr has two rows for this target, and SPtr comes before Sqrt; a table sorted by name would
  // break this order.
  EXPECT_EQ("SizeOf Sqr Sqr SPtr Sqrt ", NamesFor(TableFamily::kIntrinsics, 0, "SizeOf", 5));
  EXPECT_EQ("ErrorProc TClass ExceptionClass ExceptProc ExitCode ExitProc Exclude Exit ",
            NamesFor(TableFamily::kIntrinsics, 1, "ErrorProc", 8));
  EXPECT_EQ("Abs Addr Append Assert ", NamesFor(TableFamily::kIntrinsics, 87, "Abs", 4));
  // The alphabetical order of target 87 ignores case, so "fmClosed" stands between "Flush" and
  // "FreeMem".
  EXPECT_EQ("Flush fmClosed fmInOut fmInput fmOutput FreeMem ", NamesFor(TableFamily::kIntrinsics, 87, "Flush", 6));
}

// The XE7 to Delphi 11 tables register the Win32 list; the others drop CmdLine only.
TEST(PredefinedEmbeddedTables, NewerTargetsShareOneList) {
  // Joins the row ids in table order, so a moved row is noticed as well as a missing one. CmdLine
  // is left out because some targets lack it, which lets all the lists be compared with one.
  auto sequence = [](int target) {
    std::string out;
    for (const TableRow* row : FindTable(TableFamily::kIntrinsics, target)->RowsFor(target))
      if (row->name != "CmdLine") out += std::to_string(row->id) + ",";
    return out;
  };
  // Target 17 serves as the reference; the loop starts there too, so its first round compares the
  // list with itself.
  const std::string win32 = sequence(17);
  for (int t = 17; t < kCompilerTargetCount; ++t) {
    SCOPED_TRACE(t);
    EXPECT_EQ(win32, sequence(t));
  }
}

}  // namespace
}  // namespace predefined
