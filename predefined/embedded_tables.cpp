/*
 * Collects the embedded .tsv files, settles the family of each and serves the table for a family
 * and compiler target. LoadTables parses every source at once, while TTableCatalog reads headings
 * first and a file's rows only when Find picks it. Both apply the same ownership check, so at most
 * one file can answer a lookup. EmbeddedTables and FindTable keep separate process-wide results
 * and share no parsed table.
 */
#include "predefined/embedded_tables.h"

#include <array>
#include <string>

#include "embedded/PredefinedData.h"
#include "embedded/SystemData.h"
#include "foundation/exceptions.h"

namespace predefined {

namespace {

bool StartsWith(std::string_view text, std::string_view prefix) {
  return text.substr(0, prefix.size()) == prefix;
}

std::vector<TableSource> EmbeddedSources() {
  std::vector<TableSource> sources;
  for (std::string_view name : PredefinedDataNames()) {
    // The length test must come first: for a shorter name, size() - 4 would wrap round and substr
    // would throw.
    if (name.size() < 4 || name.substr(name.size() - 4) != ".tsv") continue;
    // The family of a file in data/ follows from its #table name, known after parsing.
    sources.push_back({TableFamily::kIntrinsics, name, PredefinedDataFind(name)});
  }
  for (std::string_view name : SystemDataNames()) {
    if (name.size() < 4 || name.substr(name.size() - 4) != ".tsv") continue;
    sources.push_back({TableFamily::kSystem, name, SystemDataFind(name)});
  }
  return sources;
}

// A System source keeps its family even if its table name starts with "Types"; the name decides
// only for the others.
TableFamily FamilyOf(const TableSource& source, const PredefinedTable& headings) {
  if (source.family != TableFamily::kSystem && StartsWith(headings.name, "Types")) return TableFamily::kTypes;
  return source.family;
}

// One file per family and target: otherwise the order of files would decide.
class OwnerCheck {
 public:
  // Claims every target of the set for this file. A second claim within the family throws, naming
  // both files; different families may serve the same target.
  void Add(TableFamily family, const TargetSet& targets, std::string_view file_name) {
    auto& by_target = owner_[static_cast<int>(family)];
    for (int t = 0; t < kCompilerTargetCount; ++t) {
      if (!targets[t]) continue;
      if (!by_target[t].empty())
        throw foundation::EOwnHandledError(std::string(file_name) + ": target " + std::to_string(t) +
                                           " is already served by " + std::string(by_target[t]));
      by_target[t] = file_name;
    }
  }

 private:
  std::array<std::array<std::string_view, kCompilerTargetCount>, kTableFamilyCount> owner_{};
};

}  // namespace

std::vector<EmbeddedTable> LoadTables(const std::vector<TableSource>& sources) {
  std::vector<EmbeddedTable> tables;
  tables.reserve(sources.size());
  for (const TableSource& source : sources) {
    PredefinedTable table = ParseTable(source.file_name, source.text);
    // Must run before the table is moved into the list on the next line.
    const TableFamily family = FamilyOf(source, table);
    tables.push_back({family, std::move(table)});
  }
  OwnerCheck owners;
  for (const EmbeddedTable& entry : tables) owners.Add(entry.family, entry.table.targets, entry.table.file_name);
  return tables;
}

TTableCatalog::TTableCatalog(const std::vector<TableSource>& sources) {
  OwnerCheck owners;
  for (const TableSource& source : sources) {
    const PredefinedTable headings = ParseTableHeadings(source.file_name, source.text);
    Entry& entry = entries_.emplace_back();
    entry.family = FamilyOf(source, headings);
    entry.source = source;
    entry.targets = headings.targets;
  }
  for (const Entry& entry : entries_) owners.Add(entry.family, entry.targets, entry.source.file_name);
}

const PredefinedTable* TTableCatalog::Find(TableFamily family, int target) {
  if (target < 0 || target >= kCompilerTargetCount) return nullptr;
  for (Entry& entry : entries_) {
    if (entry.family != family || !entry.targets[target]) continue;
    // If parsing throws, the flag stays unset and the error reaches the caller, so a later Find
    // tries again. Threads that arrive during the parse wait for it.
    std::call_once(entry.parsed, [&entry] {
      entry.table = std::make_unique<PredefinedTable>(ParseTable(entry.source.file_name, entry.source.text));
    });
    return entry.table.get();
  }
  return nullptr;
}

const std::vector<EmbeddedTable>& EmbeddedTables() {
  static const std::vector<EmbeddedTable> tables = LoadTables(EmbeddedSources());
  return tables;
}

const PredefinedTable* FindTable(TableFamily family, int target) {
  static TTableCatalog catalog(EmbeddedSources());
  return catalog.Find(family, target);
}

}  // namespace predefined
