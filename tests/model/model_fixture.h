// Every model test starts a fresh run: empty pools and interning tables.
#pragma once

#include <gtest/gtest.h>

#include "foundation/string_table.h"
#include "model/element_pools.h"

namespace model::testing {

class ModelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ClearPools();
    foundation::ResetStringTable();
    foundation::ResetStringTableCS();
    CreatePools();
  }
  void TearDown() override { ClearPools(); }

  static TCodeLocation At(int module, int line) { return source::MakeLocation(module, line); }
  static constexpr TCodeLocation kSystem{source::kPredefinedLine, 1};
};

}  // namespace model::testing
