// The error trap's decision for each error and step.
#include <gtest/gtest.h>

#include "palinor/errorcase.h"

namespace {

TEST(PalinorErrorCase, DecisionByErrorAndStep) {
  struct Case { int error; int step; ErrorAction action; int resume; } cases[] = {
      {67, 1121, ErrorAction::IllegalName, 1120},  {70, 1121, ErrorAction::CheckDrive, 1120},
      {71, 1121, ErrorAction::CheckDrive, 1120},   {72, 1121, ErrorAction::CheckDrive, 1120},
      {53, 1121, ErrorAction::NotRecognized, 1122}, {57, 1121, ErrorAction::NotRecognized, 1122},
      {71, 4000, ErrorAction::RetryTopics, 4000},  {53, 4000, ErrorAction::TopicsEmpty, 4010},
      {57, 4020, ErrorAction::TopicsReadEnd, 4090}, {53, 50, ErrorAction::SkipSettings, 62},
      {57, 50, ErrorAction::Generic, 0},           {53, 1090, ErrorAction::EndProgram, 0},
      {70, 1090, ErrorAction::EndProgram, 0},      {53, 5210, ErrorAction::KindDone, 5290},
      {71, 5210, ErrorAction::Generic, 0},         {5, 1122, ErrorAction::ScopeChoice, 1100},
      {67, 1912, ErrorAction::NoFiles, 1904},      {50, 6102, ErrorAction::Generic, 0},
      {62, 1123, ErrorAction::Generic, 0},         {61, 1140, ErrorAction::Generic, 0},
  };
  for (const Case& c : cases) {
    const ErrorDecision d = palinor_error_decision(c.error, c.step);
    EXPECT_EQ(d.action, c.action) << c.error << " at " << c.step;
    EXPECT_EQ(d.resume_step, c.resume) << c.error << " at " << c.step;
  }
}

}  // namespace
