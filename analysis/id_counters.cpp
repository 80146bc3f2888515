/*
 * Counts the elements of a list that pass a predicate, over the whole list or for one module, and
 * builds the table of per-module counters by name. The table is derived from AllIdPredicates: an
 * entry keeps the predicate's family, column and test under a name formed here. A count by name
 * finds its entry and hands the test to the list walk; TModuleBuckets gives the same count from
 * elements grouped beforehand.
 */
#include "analysis/id_counters.h"

#include <cassert>

namespace analysis {
namespace {

// Both sides of a module comparison go through this cut, so indexes 65536 apart fall together:
// 65537 and 1 both give 1.
std::int16_t Low16(int module_index) { return static_cast<std::int16_t>(module_index); }

// The counter word of a family: the plural of its predicate word, the
// type-kind words as they are, none for the declared family.
std::string CounterWord(TIdFamily family, std::string_view predicate_word) {
  switch (family) {
    case TIdFamily::kDeclared:
      return "";
    case TIdFamily::kTypedConst:
      return "TypedConsts";
    case TIdFamily::kResourceString:
      return "ResourceStrings";
    case TIdFamily::kAbsolute:
      return "AbsoluteVars";
    case TIdFamily::kThreadVar:
      return "ThreadVars";
    default:
      break;
  }
  if (family >= TIdFamily::kValueParam && family <= TIdFamily::kUntypedOutParam)
    return std::string(predicate_word) + "s";
  return std::string(predicate_word);
}

bool IsMemberFamily(TIdFamily f) { return f >= TIdFamily::kClassMember && f <= TIdFamily::kDispinterfaceMember; }

std::vector<TModuleCounterInfo> BuildCounters() {
  // Indexed by the numeric value of TIdColumn, so the words must stand in its order.
  static constexpr std::string_view kColumnWords[] = {"", "Local", "Global", "Interfaced", "Unused"};
  std::vector<TModuleCounterInfo> counters;
  for (const TIdPredicateInfo& p : AllIdPredicates()) {
    if (IsMemberFamily(p.family)) continue;
    // The predicate word is the name after "Is" and the column word.
    const std::string_view column_word = kColumnWords[static_cast<int>(p.column)];
    // For IsLocalValueParam this cuts 2 + 5 characters and leaves ValueParam, which ends up as
    // CountLocalValueParamsInModule. The view points into the predicate table's own string, which
    // outlives the loop.
    std::string_view word = std::string_view(p.name).substr(2 + column_word.size());
    // IsProjectElement does not follow the naming pattern and would leave ProjectElement; clearing
    // it gives CountInModule.
    if (p.family == TIdFamily::kDeclared) word = "";
    counters.push_back({"Count" + std::string(column_word) + CounterWord(p.family, word) + "InModule", p.family,
                        p.column, p.test});
  }
  return counters;
}

}  // namespace

int CountMatching(const model::TIdList& list, TElementTest predicate) {
  int count = 0;
  for (const model::TAbsElement* e : list)
    if (e && predicate(e)) ++count;
  return count;
}

int CountMatchingInModule(const model::TIdList& list, int module_index, TElementTest predicate) {
  int count = 0;
  const std::int16_t wanted = Low16(module_index);
  for (const model::TAbsElement* e : list)
    // The module test is a cheap field read; the predicate may walk references.
    if (e && Low16(e->GetModuleIndex()) == wanted && predicate(e)) ++count;
  return count;
}

int CountUnusedClassMembers(const model::TIdList& list) { return CountMatching(list, IsUnusedClassMember); }
int CountUnusedRecordMembers(const model::TIdList& list) { return CountMatching(list, IsUnusedRecordMember); }
int CountUnusedInterfaceMembers(const model::TIdList& list) { return CountMatching(list, IsUnusedInterfaceMember); }
int CountUnusedDispinterfaceMembers(const model::TIdList& list) {
  return CountMatching(list, IsUnusedDispinterfaceMember);
}

// Null entries are dropped here, so the counting loop below can call the predicate unchecked. The
// buckets hold plain pointers: the elements must outlive them.
TModuleBuckets::TModuleBuckets(const model::TIdList& list) {
  for (const model::TAbsElement* e : list)
    if (e) by_module_[Low16(e->GetModuleIndex())].push_back(e);
}

int TModuleBuckets::CountMatchingInModule(int module_index, TElementTest predicate) const {
  const auto* elements = ElementsOf(module_index);
  if (!elements) return 0;
  int count = 0;
  for (const model::TAbsElement* e : *elements)
    if (predicate(e)) ++count;
  return count;
}

// Null, not an empty vector, when no element has this module index; the pointer leads into the map
// and lasts as long as the buckets.
const std::vector<const model::TAbsElement*>* TModuleBuckets::ElementsOf(int module_index) const {
  auto it = by_module_.find(Low16(module_index));
  return it == by_module_.end() ? nullptr : &it->second;
}

std::span<const TModuleCounterInfo> AllModuleCounters() {
  static const std::vector<TModuleCounterInfo> counters = BuildCounters();
  return counters;
}

const TModuleCounterInfo* FindModuleCounter(std::string_view name) {
  for (const TModuleCounterInfo& c : AllModuleCounters())
    if (c.name == name) return &c;
  return nullptr;
}

int CountNamedInModule(const model::TIdList& list, std::string_view name, int module_index) {
  const TModuleCounterInfo* c = FindModuleCounter(name);
  assert(c);
  return CountMatchingInModule(list, module_index, c->predicate);
}

}  // namespace analysis
