/*
 * Drives the wizard with a fake IDE and a block in ordinary memory, so no shared memory or waiting
 * is needed. A test writes a request into the block, fires the timers by hand and compares the
 * recorded IDE calls. Log() holds the complete record; Actions() leaves out entries such as the
 * timer's creation. The block must be reset before use, and the wizard must not outlive the IDE or
 * the block.
 */
#include "ideplugin/source_locator_wizard.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/ideplugin/fake_ide.h"

namespace ideplugin_test {
namespace {

using ideplugin::TSharedSourceLocation;
using ideplugin::TSourceLocatorWizard;
using testing::ElementsAre;
using testing::IsEmpty;

class WizardTest : public testing::Test {
 protected:
  WizardTest() {
    // Zeroed memory is not yet an empty block, whose line is kNoLine and not 0.
    ideplugin::ResetSharedData(block_);
    ide_.AddFile("/p/Main.pas");
  }
  FakeIde ide_;
  TSharedSourceLocation block_{};
};

TEST_F(WizardTest, NamesItselfAndPollsEvery300Ms) {
  TSourceLocatorWizard wizard(ide_, &block_);
  EXPECT_EQ("Velmora.DelphiSourceWizard", wizard.GetIDString());
  EXPECT_EQ("Velmora Delphi Source Wizard", wizard.GetName());
  EXPECT_EQ(ideplugin::kWizardStateEnabled, wizard.GetState());
  EXPECT_THAT(ide_.Log(), ElementsAre("CreateTimer 300"));
}

TEST_F(WizardTest, TheTimerOpensAPendingRequestOnce) {
  TSourceLocatorWizard wizard(ide_, &block_);
  ide_.SetViewSize(41, 72);
  ideplugin::WriteSourceRequest(block_, "/p/Main.pas", 99);
  ide_.FireTimers();
  EXPECT_EQ(0, block_.FileNameLength);
  EXPECT_THAT(ide_.Actions(), ElementsAre("OpenFile /p/Main.pas -> true", "Show /p/Main.pas", "Show /p/Main.pas",
                                          "Block.SetVisible false", "SetTopPos 1 80", "SetCursorPos 1 100",
                                          "Block.BeginBlock 1 100", "SetCursorPos 72 100", "Block.EndBlock 72 100",
                                          "Block.SetVisible true", "SetCursorPos 72 100", "Paint /p/Main.pas"));
  const std::size_t lines = ide_.Log().size();
  ide_.FireTimers();
  // Compares the full log, so the second tick may not even query the IDE.
  EXPECT_EQ(lines, ide_.Log().size());
}

TEST_F(WizardTest, TheLineStandsInTheMiddleOrAsHighAsTheFileAllows) {
  const struct {
    int line, rows, top;
  } kCases[] = {
      {1, 40, 1}, {20, 40, 1}, {21, 40, 1}, {22, 40, 2}, {100, 41, 80}, {100, 40, 80}, {100, 1, 100},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(testing::Message() << "line " << c.line << ", " << c.rows << " rows");
    // A new IDE for each row, so that the log holds just one SetTopPos.
    FakeIde ide;
    ide.AddFile("/p/Main.pas");
    ide.SetViewSize(c.rows, 80);
    TSourceLocatorWizard wizard(ide, &block_);
    wizard.OpenSourceAtLine("/p/Main.pas", c.line);
    EXPECT_THAT(ide.LinesStartingWith("SetTopPos"), ElementsAre("SetTopPos 1 " + std::to_string(c.top)));
  }
}

// The request is taken before the outcome is known; if it stayed in the block, each tick would try
// to open the file again.
TEST_F(WizardTest, ARequestTheIdeCannotOpenIsTakenAndNothingElseHappens) {
  TSourceLocatorWizard wizard(ide_, &block_);
  ideplugin::WriteSourceRequest(block_, "/p/Gone.pas", 9);
  ide_.FireTimers();
  EXPECT_EQ(0, block_.FileNameLength);
  EXPECT_EQ(ideplugin::kNoLine, block_.Line);
  EXPECT_THAT(ide_.Actions(), ElementsAre("OpenFile /p/Gone.pas -> false"));
}

// A null block is a permitted state, the one the plug-in is in when the shared memory cannot be
// opened. The timer is created all the same.
TEST_F(WizardTest, WithoutABlockTheTimerDoesNothing) {
  TSourceLocatorWizard wizard(ide_, nullptr);
  ide_.FireTimers();
  EXPECT_THAT(ide_.Log(), ElementsAre("CreateTimer 300"));
}

TEST_F(WizardTest, RemovingTheWizardStopsItsTimer) {
  // The IDE takes ownership here, so RemoveWizard destroys the wizard, and with it the timer.
  const int index = ide_.AddWizard(std::make_unique<TSourceLocatorWizard>(ide_, &block_));
  ide_.RemoveWizard(index);
  EXPECT_THAT(ide_.LinesStartingWith("DestroyTimer"), ElementsAre("DestroyTimer"));
  // Leaves a request pending, so a timer that had survived the removal would show itself by
  // opening the file.
  ideplugin::WriteSourceRequest(block_, "/p/Main.pas", 0);
  ide_.FireTimers();
  EXPECT_THAT(ide_.Actions(), IsEmpty());
}

}  // namespace
}  // namespace ideplugin_test
