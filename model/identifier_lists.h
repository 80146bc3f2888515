// The run's element lists. A TIdList is a growable list of non-owning element
// pointers in insertion order; TIdentifierLists holds the twenty lists of a
// run in their fixed order.
#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "model/code_elements.h"

namespace model {

class TIdList {
 public:
  TIdList() { items_.reserve(64); }
  TIdList(const TIdList&) = delete;
  TIdList& operator=(const TIdList&) = delete;
  int GetCount() const { return static_cast<int>(items_.size()); }
  // REQUIRES: 0 <= index < GetCount()
  TAbsElement* GetItem(int index) const { return items_[static_cast<std::size_t>(index)]; }
  // nullptr allowed (Pack removes such entries).
  void SetItem(int index, TAbsElement* element);
  void Add(TAbsElement* element);
  // Appends unless the list already holds that very element; O(1) (the
  // first call builds a count index that later changes keep up to date).
  void AddIfAbsent(TAbsElement* element);
  bool Contains(TAbsElement* element) const;
  void Pack();
  void Clear();
  // Drops the entries from count on. REQUIRES: count <= GetCount()
  void Truncate(int count);
  const std::vector<TAbsElement*>& Items() const { return items_; }
  std::vector<TAbsElement*>::const_iterator begin() const { return items_.begin(); }
  std::vector<TAbsElement*>::const_iterator end() const { return items_.end(); }
  // The element named name, declared in that module, whose first parameter
  // is named Sender; nullptr when none (the list holds method procedures).
  TAbsSubprog* FindEventHandler(std::string_view name, int module_index) const;

 private:
  void Count(TAbsElement* e, int delta);
  std::vector<TAbsElement*> items_;
  std::unique_ptr<std::unordered_map<TAbsElement*, int>> index_;  // element -> occurrences
};
using IIdList = std::shared_ptr<TIdList>;

enum class TIdListIndex : int {
  kConstructors = 0,
  kConstants = 1,
  kDestructors = 2,
  kDfmObjects = 3,
  kFieldInstances = 4,
  kFields = 5,
  kFunctions = 6,
  kLabels = 7,
  kModuleBlocks = 8,
  kModules = 9,
  kOperators = 10,
  kParameters = 11,
  kProcedures = 12,
  kProperties = 13,
  kPropertyInstances = 14,
  kMethodFunctions = 15,
  kMethodProcedures = 16,
  kTypes = 17,
  kVariables = 18,
  kThirdPartyElements = 19,
};
inline constexpr int kIdListCount = 20;

// Twenty shared lists; copying the record shares the lists (the registry
// keeps such a copy).
struct TIdentifierLists {
  std::array<IIdList, kIdListCount> Lists;

  // Makes all twenty lists (empty).
  void Create();
  // Drops the lists, last first.
  void FreeAll();
  // Removes nil entries from lists 0-2 and 4-18.
  void PackAll();
  bool IsCreated() const { return Lists[0] != nullptr; }

  TIdList& Get(TIdListIndex i) const { return *Lists[static_cast<std::size_t>(i)]; }
  TIdList& Constructors() const { return Get(TIdListIndex::kConstructors); }
  TIdList& Constants() const { return Get(TIdListIndex::kConstants); }
  TIdList& Destructors() const { return Get(TIdListIndex::kDestructors); }
  TIdList& DfmObjects() const { return Get(TIdListIndex::kDfmObjects); }
  TIdList& FieldInstances() const { return Get(TIdListIndex::kFieldInstances); }
  TIdList& Fields() const { return Get(TIdListIndex::kFields); }
  TIdList& Functions() const { return Get(TIdListIndex::kFunctions); }
  TIdList& Labels() const { return Get(TIdListIndex::kLabels); }
  TIdList& ModuleBlocks() const { return Get(TIdListIndex::kModuleBlocks); }
  TIdList& Modules() const { return Get(TIdListIndex::kModules); }
  TIdList& Operators() const { return Get(TIdListIndex::kOperators); }
  TIdList& Parameters() const { return Get(TIdListIndex::kParameters); }
  TIdList& Procedures() const { return Get(TIdListIndex::kProcedures); }
  TIdList& Properties() const { return Get(TIdListIndex::kProperties); }
  TIdList& PropertyInstances() const { return Get(TIdListIndex::kPropertyInstances); }
  TIdList& MethodFunctions() const { return Get(TIdListIndex::kMethodFunctions); }
  TIdList& MethodProcedures() const { return Get(TIdListIndex::kMethodProcedures); }
  TIdList& Types() const { return Get(TIdListIndex::kTypes); }
  TIdList& Variables() const { return Get(TIdListIndex::kVariables); }
  TIdList& ThirdPartyElements() const { return Get(TIdListIndex::kThirdPartyElements); }
};

// The list an element of this exact class belongs to in a run.
TIdListIndex ListIndexOfClass(TElementClass cls);

}  // namespace model
