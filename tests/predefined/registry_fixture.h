#pragma once
// A fresh run for registry tests: pools, interning table and lists are new,
// as the analysis driver makes them before it sets up the registry.

#include <gtest/gtest.h>

#include <string>

#include "foundation/string_table.h"
#include "foundation/text_hash.h"
#include "model/element_pools.h"
#include "model/identifier_lists.h"
#include "predefined/predefined_identifiers.h"

namespace predefined {

class RegistryTest : public ::testing::Test {
 protected:
  void SetUp() override { NewRun(87); }

  // Only resets: the registration routines are then called by hand.
  void NewRun(int target) {
    model::CreatePools();
    model::ClearPools();
    foundation::ResetStringTable();
    lists_ = model::TIdentifierLists();
    lists_.Create();
    ResetRegistry(lists_, target);
  }
  // A complete set-up for the target.
  void SetUpTarget(int target) {
    NewRun(target);
    AddPredefinedElements(lists_, target);
  }

  model::TAbsElement* ById(std::string_view name) const {
    const int id = foundation::FindStringId(name);
    return id < 0 ? nullptr : FindPredefinedElement(id);
  }
  // The type registered under name in this run (nullptr if none).
  model::TPascalType* TypeNamed(std::string_view name) const {
    for (model::TAbsElement* e : lists_.Types())
      if (foundation::EqualsFolded(e->GetName(), name)) return model::AsType(e);
    return nullptr;
  }

  model::TIdentifierLists lists_;
};

}  // namespace predefined
