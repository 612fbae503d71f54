// The question importer's error trap: its case for each error and step.
#include <gtest/gtest.h>

#include "gravelin/errorcase.h"

namespace {

// Feeds pairs of error number and step to gravelin_error_decision and checks both parts of its
// answer, the trap step and the outcome. The step matters as much as the number: error 53 skips
// the settings at step 50, ends the program at 100, reports a missing text file at 4000 and is
// generic at 5000.
TEST(GravelinErrorCase, EachErrorAndStepTakesItsCase) {
  const struct {
    int error, step, trap_step;
    GravelinOutcome outcome;
  } cases[] = {
      {53, 50, 9000, GravelinOutcome::SkipSettings},    {53, 100, 9000, GravelinOutcome::EndProgram},
      {70, 100, 9000, GravelinOutcome::EndProgram},     {53, 4000, 9000, GravelinOutcome::TextFileMissing},
      {53, 5000, 9080, GravelinOutcome::Generic},       {71, 4000, 9040, GravelinOutcome::CheckDrive},
      {68, 4000, 9040, GravelinOutcome::CheckDrive},    {71, 5000, 9040, GravelinOutcome::CheckDriveOn},
      {71, 50, 9040, GravelinOutcome::CheckDriveOn},    {70, 4000, 9060, GravelinOutcome::WriteProtect},
      {70, 5000, 9060, GravelinOutcome::WriteProtect},  {61, 5000, 9070, GravelinOutcome::DiskFull},
      {62, 5000, 9080, GravelinOutcome::Generic},       {57, 5000, 9080, GravelinOutcome::Generic},
      {5, 5412, 9080, GravelinOutcome::Generic},        {67, 4000, 9080, GravelinOutcome::Generic},
  };
  for (const auto& c : cases) {
    const GravelinDecision d = gravelin_error_decision(c.error, c.step);
    // The rows have no titles, so a failure prints the error and step to identify its row.
    EXPECT_EQ(d.trap_step, c.trap_step) << c.error << " at " << c.step;
    EXPECT_EQ(d.outcome, c.outcome) << c.error << " at " << c.step;
  }
}

}  // namespace
