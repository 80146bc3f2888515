/*
 * Checks the evaluator of boolean word expressions against a table of texts, each with whether it
 * is accepted and, if so, its value. In "True or False and False", taking "and" first gives True,
 * whereas plain left-to-right order would give False.
 */
#include <gtest/gtest.h>

#include "analysis/bool_evaluator.h"

namespace analysis {
namespace {

TEST(AnalysisBoolEvaluator, Table) {
  struct Case {
    const char* text;
    bool ok;
    bool value;
  } const cases[] = {
      {"True", true, true},
      {"false", true, false},
      {"Maybe", true, false},  // a single word other than True is false
      {"not not True", true, true},
      {"not", false, false},
      {"True not", false, false},
      {"False and False", true, false},
      {"True and True", true, true},
      {"True or False and False", true, true},  // and binds tighter
      {"False and False or True", true, true},
      {"True xor True", true, false},
      {"True xor False", true, true},
      {"TRUE AND NOT FALSE", true, true},
      {"  True  ", true, true},                 // trimmed first
      {"True  and True", false, false},         // the empty word between the blanks
      {"True False", false, false},
      {"( True )", false, false},
      {"not True or", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // Starts as the opposite of the expected value, so an evaluator that accepts the text without
    // storing a result fails the check below.
    bool value = !c.value;
    EXPECT_EQ(c.ok, EvaluateBoolWords(c.text, value));
    if (c.ok) {
      EXPECT_EQ(c.value, value);
    }
  }
}

}  // namespace
}  // namespace analysis
