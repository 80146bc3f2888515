// Flag and directive sets side by side on one element. This file is built
// with -Werror=array-bounds: GCC once reported the 8-byte directive set as
// indexed by the 10-byte flag set's high members (a false report that came
// with identical-code folding at -O2).
#include <gtest/gtest.h>

#include "model/code_elements.h"
#include "model_fixture.h"

namespace model {
namespace {

// External linkage keeps the calls out of constant folding, the shape the
// false report needed.
void SetHighFlagsAndDirective(TAbsElement* e, int directive) {
  for (int n = 70; n <= 79; ++n) e->Flags().Include(n);
  e->AddDirective(directive);
}

void ClearBoth(TAbsElement* e, int n) {
  e->Flags().Exclude(n);
  e->Directives().Exclude(n);
}

class ModelByteSetTest : public testing::ModelTest {};

TEST_F(ModelByteSetTest, HighFlagsAndDirectivesStayInTheirOwnSet) {
  TPascalVariable* v = CreateVarFromPool("V", At(0, 1), 21);
  const TElementDirectives before = v->Directives();
  SetHighFlagsAndDirective(v, 3);
  for (int n = 70; n <= 79; ++n) EXPECT_TRUE(v->Flags().Has(n)) << n;
  EXPECT_EQ(0xFF, v->Flags().Byte(9));
  EXPECT_TRUE(v->Directives().Has(3));
  TElementDirectives expected = before;
  expected.Include(3);
  EXPECT_EQ(expected, v->Directives());

  ClearBoth(v, 75);
  EXPECT_FALSE(v->Flags().Has(75));
  EXPECT_TRUE(v->Directives().Has(3));
}

TEST_F(ModelByteSetTest, NumbersOutsideEachSetAreIgnored) {
  struct Case {
    int n;
    bool in_flags, in_directives;
  };
  const Case kCases[] = {{-1, false, false}, {0, true, true},   {63, true, true},
                         {64, true, false},  {79, true, false}, {80, false, false}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.n);
    TPascalVariable* v = CreateVarFromPool("V", At(0, 1), 21);
    v->Flags() = TElementFlags{};
    v->Directives() = TElementDirectives{};
    v->Flags().Include(c.n);
    v->AddDirective(c.n);
    EXPECT_EQ(c.in_flags, v->Flags().Has(c.n));
    EXPECT_EQ(c.in_directives, v->Directives().Has(c.n));
    EXPECT_EQ(!c.in_flags, v->Flags().Empty());
    EXPECT_EQ(!c.in_directives, v->Directives().Empty());
  }
}

}  // namespace
}  // namespace model
