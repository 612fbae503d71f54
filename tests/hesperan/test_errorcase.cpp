// The error trap's choice by error number and step.
#include <gtest/gtest.h>

#include "hesperan/errorcase.h"

namespace {

using N = HesperanNotice;
using T = HesperanThen;

// Checks hesperan_error_decision row by row: from an error number and a step it gives a notice,
// what happens then and the step to resume at. Notice and continuation vary separately: error 71
// shows the same notice at steps 4000 and 5000, but resumes at the first and takes the generic way
// at the second.
struct Case {
  int error, step;
  N notice;
  T then;
  // Zero in the rows that do not resume. The others go back to the failing step, as 68 at 50 does,
  // except 53 at 50, which goes on at 62 instead of trying the step again.
  int resume;
};

const Case cases[] = {
    {53, 50, N::None, T::Resume, 62},          {53, 100, N::None, T::End, 0},
    {70, 100, N::None, T::End, 0},             {5, 100, N::None, T::End, 0},
    {53, 4000, N::RosterNotFound, T::Menu, 0}, {53, 6050, N::None, T::Generic, 0},
    {53, 5000, N::None, T::Generic, 0},        {68, 50, N::CheckDisk, T::Resume, 50},
    {71, 4000, N::CheckDisk, T::Resume, 4000}, {71, 6050, N::CheckDisk, T::Resume, 6050},
    {71, 5000, N::CheckDisk, T::Generic, 0},   {68, 6090, N::CheckDisk, T::Generic, 0},
    {70, 50, N::WriteProtectRetry, T::Resume, 50},
    {70, 4000, N::WriteProtectRetry, T::Resume, 4000},
    {70, 6050, N::WriteProtectRetry, T::Resume, 6050},
    {70, 6090, N::WriteProtect, T::Generic, 0},
    {24, 4000, N::CheckPrinter, T::Generic, 0}, {25, 50, N::CheckPrinter, T::Generic, 0},
    {27, 6050, N::CheckPrinter, T::Generic, 0}, {61, 6050, N::DiskFull, T::Menu, 0},
    {61, 6090, N::DiskFull, T::Menu, 0},       {57, 5000, N::None, T::Generic, 0},
    {67, 4000, N::None, T::Generic, 0},        {9, 5930, N::None, T::Generic, 0},
};

TEST(HesperanErrorDecision, EachErrorAndStepFindsItsCase) {
  for (const Case& c : cases) {
    const HesperanDecision d = hesperan_error_decision(c.error, c.step);
    EXPECT_EQ(d.notice, c.notice) << "error " << c.error << " at step " << c.step;
    EXPECT_EQ(d.then, c.then) << "error " << c.error << " at step " << c.step;
    EXPECT_EQ(d.resume_step, c.resume) << "error " << c.error << " at step " << c.step;
  }
}

}  // namespace
