// The error trap's decision for each error and step.
#include <gtest/gtest.h>

#include "palinor/errorcase.h"

namespace {

// The same error number leads to different answers depending on the step where it is met, so each
// row fixes a pair of error and step. Error 53, for example, is NotRecognized at step 1121,
// SkipSettings at step 50 and KindDone at step 5210.
TEST(PalinorErrorCase, DecisionByErrorAndStep) {
  // A resume step of 0 goes with the rows that do not resume: Generic and EndProgram.
  struct Case { int error; int step; PalinorAction action; int resume; } cases[] = {
      {67, 1121, PalinorAction::IllegalName, 1120},  {70, 1121, PalinorAction::CheckDrive, 1120},
      {71, 1121, PalinorAction::CheckDrive, 1120},   {72, 1121, PalinorAction::CheckDrive, 1120},
      {53, 1121, PalinorAction::NotRecognized, 1122}, {57, 1121, PalinorAction::NotRecognized, 1122},
      {71, 4000, PalinorAction::RetryTopics, 4000},  {53, 4000, PalinorAction::TopicsEmpty, 4010},
      {57, 4020, PalinorAction::TopicsReadEnd, 4090}, {53, 50, PalinorAction::SkipSettings, 62},
      {57, 50, PalinorAction::Generic, 0},           {53, 1090, PalinorAction::EndProgram, 0},
      {70, 1090, PalinorAction::EndProgram, 0},      {53, 5210, PalinorAction::KindDone, 5290},
      {71, 5210, PalinorAction::Generic, 0},         {5, 1122, PalinorAction::ScopeChoice, 1100},
      {67, 1912, PalinorAction::NoFiles, 1904},      {50, 6102, PalinorAction::Generic, 0},
      {62, 1123, PalinorAction::Generic, 0},         {61, 1140, PalinorAction::Generic, 0},
  };
  for (const Case& c : cases) {
    const PalinorDecision d = palinor_error_decision(c.error, c.step);
    // EXPECT lets the loop go on after a mismatch, and the printed pair tells which row failed.
    EXPECT_EQ(d.action, c.action) << c.error << " at " << c.step;
    EXPECT_EQ(d.resume_step, c.resume) << c.error << " at " << c.step;
  }
}

}  // namespace
