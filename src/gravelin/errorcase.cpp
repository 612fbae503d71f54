#include "gravelin/errorcase.h"

namespace {

constexpr int STEP_SETTINGS = 50;
constexpr int STEP_HANDOVER = 100;
constexpr int STEP_OPEN_TEXT = 4000;

}  // namespace

GravelinDecision gravelin_error_decision(int error, int step) {
  if (error == 53 && step == STEP_SETTINGS) return {9000, GravelinOutcome::SkipSettings};
  // Any failure to start the authoring program ends as a missing one does:
  // otherwise the user could never quit.
  if (step == STEP_HANDOVER) return {9000, GravelinOutcome::EndProgram};
  if (error == 53 && step == STEP_OPEN_TEXT) return {9000, GravelinOutcome::TextFileMissing};
  if (error == 68 || error == 71)
    return {9040, step == STEP_OPEN_TEXT ? GravelinOutcome::CheckDrive : GravelinOutcome::CheckDriveOn};
  if (error == 70) return {9060, GravelinOutcome::WriteProtect};
  if (error == 61) return {9070, GravelinOutcome::DiskFull};
  return {9080, GravelinOutcome::Generic};
}
