// The counters of the totals reports: how many elements of one element list
// pass one predicate (identifier_predicates.h), over the whole list or within one module.
// CountMatchingInModule walks the list each call, as the Module Totals
// report asks about 150 counts per module; TModuleBuckets groups a list by
// module once so those counts cost only the module's own elements, with the
// same results.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "analysis/identifier_predicates.h"
#include "model/identifier_lists.h"

namespace analysis {

int CountMatching(const model::TIdList& list, TElementTest predicate);
// Elements whose module index (its low 16 bits) equals ModuleIndex and that
// pass the predicate.
int CountMatchingInModule(const model::TIdList& list, int ModuleIndex, TElementTest predicate);

// The whole-list counters of the Unused column of the member rows.
int CountUnusedClassMembers(const model::TIdList& list);
int CountUnusedRecordMembers(const model::TIdList& list);
int CountUnusedInterfaceMembers(const model::TIdList& list);
int CountUnusedDispinterfaceMembers(const model::TIdList& list);

// A list's elements grouped by module index (low 16 bits), list order kept.
// The list must not change while the buckets are used.
class TModuleBuckets {
 public:
  explicit TModuleBuckets(const model::TIdList& list);
  int CountMatchingInModule(int ModuleIndex, TElementTest predicate) const;
  const std::vector<const model::TAbsElement*>* ElementsOf(int ModuleIndex) const;

 private:
  std::unordered_map<std::int16_t, std::vector<const model::TAbsElement*>> by_module_;
};

// The per-module counters by name: Count, the column word, the family's
// counter word, InModule (CountLocalValueParamsInModule, CountInModule ...);
// 153 in all, every family and column but the member families.
struct TModuleCounterInfo {
  std::string name;
  TIdFamily family;
  TIdColumn column;
  TElementTest predicate;
};
std::span<const TModuleCounterInfo> AllModuleCounters();
const TModuleCounterInfo* FindModuleCounter(std::string_view name);
// The count a named counter gives; REQUIRES: FindModuleCounter(name) != nullptr.
int CountNamedInModule(const model::TIdList& list, std::string_view name, int ModuleIndex);

}  // namespace analysis
