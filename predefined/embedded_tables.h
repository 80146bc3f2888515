#pragma once
// The table files built into the program, parsed once per process, and the
// choice of one file per family and compiler target.
//
// Files in predefined/data/ whose #table name starts with "Types" are the
// built-in type tables; the other files there are intrinsic-routine tables;
// the files in predefined/data/system/ are System identifier tables.

#include <deque>
#include <memory>
#include <mutex>
#include <string_view>
#include <vector>

#include "predefined/table_data.h"

namespace predefined {

enum class TableFamily { kTypes, kIntrinsics, kSystem };
inline constexpr int kTableFamilyCount = 3;

struct EmbeddedTable {
  TableFamily family;
  PredefinedTable table;
};

// Every embedded file, parsed on first use (thread-safe). A malformed file,
// or two files of one family serving the same target, raises
// EOwnHandledError naming the file(s) and line.
const std::vector<EmbeddedTable>& EmbeddedTables();

// The file of the family that serves the target, or nullptr when there is
// none: the target then registers nothing of that family. Only that file's
// rows are read (thread-safe), not the whole embedded set.
const PredefinedTable* FindTable(TableFamily family, int target);

// Parses a set of files and checks the one-file-per-family rule; the embedded
// set goes through here too, tests give their own.
struct TableSource {
  TableFamily family;
  std::string_view file_name;
  std::string_view text;
};
std::vector<EmbeddedTable> LoadTables(const std::vector<TableSource>& sources);

// A set of files known by their headings, each parsed on first Find: a run
// needs one file of each family out of many. The constructor checks the
// one-file-per-family rule as LoadTables does; Find raises the file's errors.
class TTableCatalog {
 public:
  explicit TTableCatalog(const std::vector<TableSource>& sources);
  const PredefinedTable* Find(TableFamily family, int target);

 private:
  struct Entry {
    TableFamily family;
    TableSource source;
    TargetSet targets;
    std::once_flag parsed;
    std::unique_ptr<PredefinedTable> table;
  };
  std::deque<Entry> entries_;  // once_flag does not move
};

}  // namespace predefined
