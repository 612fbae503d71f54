/*
 * Maps an error number and the failing step to a rule, an action and a resume step, keeping no
 * state. The two defaults-file steps have their own choices; all other steps share the later
 * tests, and the last return takes whatever none of them matched.
 */
#include "tessaly/errorcase.h"

namespace {

bool is_device_error(int error_number) {
  switch (error_number) {
    case 24: case 25: case 57: case 67: case 72: return true;
    default: return false;
  }
}

ErrorDecision defaults_opening(int error_number) {
  if (is_device_error(error_number)) return {1, ErrorAction::DefaultsDialog, STEP_CLOSE_DEFAULTS};
  if (error_number == 71) return {2, ErrorAction::InsertDisk, STEP_OPEN_DEFAULTS};
  return {3, ErrorAction::SkipDefaults, STEP_CLOSE_DEFAULTS};
}

ErrorDecision defaults_reading(int error_number) {
  if (error_number == 62) return {4, ErrorAction::SkipDefaults, STEP_CLOSE_DEFAULTS};
  return {5, ErrorAction::DefaultsDialog, STEP_CLOSE_DEFAULTS};
}

ErrorDecision check_disk(int step) {
  if (step == STEP_READ_GRADEBOOK || step == STEP_WRITE_RESULT) return {7, ErrorAction::CheckDiskRetry, step};
  return {7, ErrorAction::CheckDiskGeneric, 100};
}

}  // namespace

ErrorDecision tessaly_error_decision(int error_number, int step) {
  // The step is tested before the number, so error 72 at step 8500 gives rule 1, while at step
  // 10602 it falls through to rule 8.
  if (step == STEP_OPEN_DEFAULTS) return defaults_opening(error_number);
  if (step == STEP_READ_DEFAULTS) return defaults_reading(error_number);
  if (error_number == 53 && step == STEP_READ_GRADEBOOK) return {6, ErrorAction::SkipRoster, STEP_ROSTER_END};
  if (error_number == 70 || error_number == 71) return check_disk(step);
  if (error_number == 72) return {8, ErrorAction::BadDiskette, 100};
  return {9, ErrorAction::Generic, 100};
}
