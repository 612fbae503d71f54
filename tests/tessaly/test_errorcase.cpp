// The main error handler's choice by error number and step.
#include <gtest/gtest.h>

#include "tessaly/errorcase.h"

namespace {

// error and step go into the decision; rule, action and resume are what must come out of it.
struct Case {
  int error, step, rule;
  ErrorAction action;
  int resume;
};

// The same error leads to different cases by step: 71 asks for a disk at 8500, opens the defaults
// dialog at 8501, retries at 11010 and ends in the generic disk check at 2146. Rule 7 covers two
// actions, a retry that resumes at the failing step and a generic check that resumes at 100, so
// rule and action are compared separately.
const Case cases[] = {
    {24, 8500, 1, ErrorAction::DefaultsDialog, 8510}, {25, 8500, 1, ErrorAction::DefaultsDialog, 8510},
    {57, 8500, 1, ErrorAction::DefaultsDialog, 8510}, {67, 8500, 1, ErrorAction::DefaultsDialog, 8510},
    {72, 8500, 1, ErrorAction::DefaultsDialog, 8510}, {71, 8500, 2, ErrorAction::InsertDisk, 8500},
    {53, 8500, 3, ErrorAction::SkipDefaults, 8510},   {70, 8500, 3, ErrorAction::SkipDefaults, 8510},
    {62, 8501, 4, ErrorAction::SkipDefaults, 8510},   {57, 8501, 5, ErrorAction::DefaultsDialog, 8510},
    {71, 8501, 5, ErrorAction::DefaultsDialog, 8510}, {53, 10602, 6, ErrorAction::SkipRoster, 10620},
    {70, 10602, 7, ErrorAction::CheckDiskRetry, 10602}, {71, 11010, 7, ErrorAction::CheckDiskRetry, 11010},
    {71, 2146, 7, ErrorAction::CheckDiskGeneric, 100}, {70, 0, 7, ErrorAction::CheckDiskGeneric, 100},
    {72, 10602, 8, ErrorAction::BadDiskette, 100},    {72, 2000, 8, ErrorAction::BadDiskette, 100},
    {53, 2000, 9, ErrorAction::Generic, 100},         {9, 2146, 9, ErrorAction::Generic, 100},
    {7, 8510, 9, ErrorAction::Generic, 100},          {61, 11010, 9, ErrorAction::Generic, 100},
    {62, 8500, 3, ErrorAction::SkipDefaults, 8510},   {53, 10620, 9, ErrorAction::Generic, 100},
};

TEST(ErrorDecision, EachErrorAndStepFindsItsCase) {
  // A mismatch does not stop the loop, so one run reports each wrong row, and the message names
  // the error and step to find it by.
  for (const Case& c : cases) {
    const ErrorDecision d = tessaly_error_decision(c.error, c.step);
    EXPECT_EQ(d.rule, c.rule) << "error " << c.error << " at step " << c.step;
    EXPECT_EQ(d.action, c.action) << "error " << c.error << " at step " << c.step;
    EXPECT_EQ(d.resume_step, c.resume) << "error " << c.error << " at step " << c.step;
  }
}

}  // namespace
