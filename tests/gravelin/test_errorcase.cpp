// The question importer's error trap: its case for each error and step.
#include <gtest/gtest.h>

#include "gravelin/errorcase.h"

namespace {

TEST(GravelinErrorCase, EachErrorAndStepTakesItsCase) {
  const struct {
    int error, step, trap_step;
    ErrorOutcome outcome;
  } cases[] = {
      {53, 50, 9000, ErrorOutcome::SkipSettings},    {53, 100, 9000, ErrorOutcome::EndProgram},
      {70, 100, 9000, ErrorOutcome::EndProgram},     {53, 4000, 9000, ErrorOutcome::TextFileMissing},
      {53, 5000, 9080, ErrorOutcome::Generic},       {71, 4000, 9040, ErrorOutcome::CheckDrive},
      {68, 4000, 9040, ErrorOutcome::CheckDrive},    {71, 5000, 9040, ErrorOutcome::CheckDriveOn},
      {71, 50, 9040, ErrorOutcome::CheckDriveOn},    {70, 4000, 9060, ErrorOutcome::WriteProtect},
      {70, 5000, 9060, ErrorOutcome::WriteProtect},  {61, 5000, 9070, ErrorOutcome::DiskFull},
      {62, 5000, 9080, ErrorOutcome::Generic},       {57, 5000, 9080, ErrorOutcome::Generic},
      {5, 5412, 9080, ErrorOutcome::Generic},        {67, 4000, 9080, ErrorOutcome::Generic},
  };
  for (const auto& c : cases) {
    const ErrorDecision d = gravelin_error_decision(c.error, c.step);
    EXPECT_EQ(d.trap_step, c.trap_step) << c.error << " at " << c.step;
    EXPECT_EQ(d.outcome, c.outcome) << c.error << " at " << c.step;
  }
}

}  // namespace
