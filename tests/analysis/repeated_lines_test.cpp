// Which repeated lines are findings: an assignment whose second run changes
// nothing.
#include <gtest/gtest.h>

#include "analysis/repeated_lines.h"

namespace {

TEST(RepeatedLines, RepeatableAssignments) {
  struct Case {
    const char* text;
    bool repeatable;
  };
  const Case kCases[] = {
      {"A := B;", true},
      {"FList[I] := nil;", true},
      {"Obj.Caption := Title", true},
      {"A := A + 1;", false},       // a step, repeated on purpose
      {"P := P^.Next;", false},     // walks on
      {"X := Read(F);", false},     // a call may differ each time
      {"S := 'a:=b';", false},      // a string: not judged
      {"A := 1; B := 2;", false},   // two statements
      {"Inc(I);", false},           // no assignment
      {"end;", false},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(c.repeatable, analysis::IsRepeatableAssignment(c.text));
  }
}

}  // namespace
