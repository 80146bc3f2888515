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

}  // namespace

std::vector<EmbeddedTable> LoadTables(const std::vector<TableSource>& sources) {
  std::vector<EmbeddedTable> tables;
  tables.reserve(sources.size());
  for (const TableSource& source : sources) {
    PredefinedTable table = ParseTable(source.file_name, source.text);
    TableFamily family = source.family;
    if (family != TableFamily::kSystem && StartsWith(table.name, "Types")) family = TableFamily::kTypes;
    tables.push_back({family, std::move(table)});
  }
  // One file per family and target: otherwise the order of files would decide.
  std::array<std::array<const PredefinedTable*, kCompilerTargetCount>, kTableFamilyCount> owner{};
  for (const EmbeddedTable& entry : tables) {
    auto& by_target = owner[static_cast<int>(entry.family)];
    for (int t = 0; t < kCompilerTargetCount; ++t) {
      if (!entry.table.targets[t]) continue;
      if (by_target[t] != nullptr)
        throw foundation::EOwnHandledError(entry.table.file_name + ": target " + std::to_string(t) +
                                           " is already served by " + by_target[t]->file_name);
      by_target[t] = &entry.table;
    }
  }
  return tables;
}

const std::vector<EmbeddedTable>& EmbeddedTables() {
  static const std::vector<EmbeddedTable> tables = LoadTables(EmbeddedSources());
  return tables;
}

const PredefinedTable* FindTable(TableFamily family, int target) {
  for (const EmbeddedTable& entry : EmbeddedTables())
    if (entry.family == family && entry.table.Serves(target)) return &entry.table;
  return nullptr;
}

}  // namespace predefined
