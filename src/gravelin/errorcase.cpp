#include "gravelin/errorcase.h"

namespace {

constexpr int STEP_SETTINGS = 50;
constexpr int STEP_HANDOVER = 100;
constexpr int STEP_OPEN_TEXT = 4000;

}  // namespace

ErrorDecision gravelin_error_decision(int error, int step) {
  if (error == 53 && step == STEP_SETTINGS) return {9000, ErrorOutcome::SkipSettings};
  // Any failure to start the authoring program ends as a missing one does:
  // otherwise the user could never quit.
  if (step == STEP_HANDOVER) return {9000, ErrorOutcome::EndProgram};
  if (error == 53 && step == STEP_OPEN_TEXT) return {9000, ErrorOutcome::TextFileMissing};
  if (error == 68 || error == 71)
    return {9040, step == STEP_OPEN_TEXT ? ErrorOutcome::CheckDrive : ErrorOutcome::CheckDriveOn};
  if (error == 70) return {9060, ErrorOutcome::WriteProtect};
  if (error == 61) return {9070, ErrorOutcome::DiskFull};
  return {9080, ErrorOutcome::Generic};
}
