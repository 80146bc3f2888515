// cvx_predefined_dump: prints what the registry registers for one compiler
// target, one element a line, then the number of each family. Table authors
// check their files with it.
//
//   cvx_predefined_dump <target 0..106> [types|intrinsics|system]
//
// A line: family, name, owner ("-" for none), type kind (of the result for a
// function or method function, "-" for a procedure), the parameters as
// kind:type-kind with "?" for one that may be omitted, and the singleton
// that keeps the element.

#include <array>
#include <cstdlib>
#include <exception>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>

#include "foundation/string_table.h"
#include "options/compiler_targets.h"
#include "model/element_pools.h"
#include "model/identifier_lists.h"
#include "predefined/predefined_identifiers.h"
#include "predefined/embedded_tables.h"
#include "predefined/table_runner.h"

namespace {

constexpr int kExitOk = 0;
constexpr int kExitError = 1;  // the registry threw
constexpr int kExitUsage = 2;  // bad arguments

using predefined::RowFamily;
using predefined::TableFamily;

std::string Describe(const predefined::TableRow& row, const model::TAbsBaseElement* e) {
  std::string line(predefined::RowFamilyName(row.family));
  if (e == nullptr) return line + "\t" + std::string(row.name) + "\t(not registered: invalid method kind)";
  line += "\t" + e->GetName();
  line += "\t" + (e->GetOwnerLink() != nullptr && row.owner != predefined::OwnerRef::kNone
                      ? e->GetOwnerLink()->GetName()
                      : std::string("-"));
  const auto* subprog = model::AsSubprog(e);
  if (subprog == nullptr)
    line += "\t" + std::to_string(e->GetTypeKind());
  else if (const model::TPascalVariable* result = subprog->GetResultElement(); result != nullptr && !e->IsConstructor())
    line += "\t" + std::to_string(result->GetTypeKind());
  else
    line += "\t-";
  if (subprog != nullptr) {
    std::string params;
    for (int i = 0; i < subprog->GetParamCount(); ++i) {
      const model::TPascalParameter* p = subprog->GetParam(i);
      if (i > 0) params += ";";
      params += std::to_string(p->GetParamKind()) + ":" + std::to_string(p->GetTypeKind());
      if (p->HasDefaultValue()) params += "?";
    }
    line += "\t(" + params + ")";
  }
  if (row.has_keep) line += "\t" + std::string(predefined::BuiltInSlotName(row.keep));
  return line;
}

int Run(int target, std::optional<TableFamily> only) {
  model::CreatePools();
  model::ClearPools();
  foundation::ResetStringTable();
  model::TIdentifierLists lists;
  lists.Create();
  predefined::ResetRegistry(lists, target);

  std::array<int, predefined::kRowFamilyCount> counts{};
  const predefined::RowObserver print = [&](const predefined::TableRow& row, model::TAbsBaseElement* e) {
    std::cout << Describe(row, e) << "\n";
    ++counts[static_cast<int>(row.family)];
  };
  // The stages of a run's set-up, in their order; the types always run, as
  // every later stage looks its type names up among them.
  const TableFamily kStages[] = {TableFamily::kTypes, TableFamily::kIntrinsics, TableFamily::kSystem};
  for (TableFamily family : kStages) {
    const bool shown = !only || *only == family;
    if (const predefined::PredefinedTable* table = predefined::FindTable(family, target)) {
      std::cerr << "# " << table->file_name << "\n";
      predefined::RunTable(*table, target, shown ? print : predefined::RowObserver());
    }
    if (family == TableFamily::kTypes) {
      for (const char* name : {"False", "True"}) {
        predefined::CreateIntrinsicConst(name, model::Code(model::TPasTypeKind::kBoolean));
        if (!shown) continue;
        std::cout << "const\t" << name << "\t-\t" << model::Code(model::TPasTypeKind::kBoolean) << "\n";
        ++counts[static_cast<int>(RowFamily::kConst)];
      }
    }
    if (!predefined::FindTable(family, target)) std::cerr << "# no table of this family for the target\n";
  }
  int total = 0;
  for (int f = 0; f < predefined::kRowFamilyCount; ++f) {
    std::cout << "# " << predefined::RowFamilyName(static_cast<RowFamily>(f)) << " " << counts[f] << "\n";
    total += counts[f];
  }
  std::cout << "# total " << total << "\n";
  return kExitOk;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    std::cerr << "usage: cvx_predefined_dump <target 0..106> [types|intrinsics|system]\n";
    return kExitUsage;
  }
  char* end = nullptr;
  const long target = std::strtol(argv[1], &end, 10);
  if (*argv[1] == '\0' || *end != '\0' || target < 0 || target >= options::kCompilerTargetCount) {
    std::cerr << "cvx_predefined_dump: a compiler target 0..106 expected, found \"" << argv[1] << "\"\n";
    return kExitUsage;
  }
  std::optional<TableFamily> only;
  if (argc == 3) {
    const std::string_view family = argv[2];
    if (family == "types") only = TableFamily::kTypes;
    else if (family == "intrinsics") only = TableFamily::kIntrinsics;
    else if (family == "system") only = TableFamily::kSystem;
    else {
      std::cerr << "cvx_predefined_dump: family types, intrinsics or system expected, found \"" << family << "\"\n";
      return kExitUsage;
    }
  }
  try {
    return Run(static_cast<int>(target), only);
  } catch (const std::exception& e) {
    std::cerr << "cvx_predefined_dump: " << e.what() << "\n";
    return kExitError;
  }
}
