// What the test-taking program's main error handler does with a run-time
// error, chosen by the error number and the step of the failing operation.
#pragma once

enum class ErrorAction {
  DefaultsDialog,      // ask whether to go on without the defaults file
  InsertDisk,          // ask for the program's disk, then retry the opening
  SkipDefaults,        // quietly close the defaults file and go on
  SkipRoster,          // quietly go on without a roster
  CheckDiskRetry,      // check-drive line, wait for Enter, do the step again
  CheckDiskGeneric,    // check-drive line left on row 25, then the generic path
  BadDiskette,         // the error-72 line, then the restart after an error
  Generic,             // the generic message, then the restart after an error
};

struct ErrorDecision {
  int rule;            // the handler's case, 1 to 9
  ErrorAction action;
  int resume_step;     // where the program goes on, or 0 when it does not
};

// The step numbers the handler names.
constexpr int STEP_OPEN_DEFAULTS = 8500;
constexpr int STEP_READ_DEFAULTS = 8501;
constexpr int STEP_CLOSE_DEFAULTS = 8510;
constexpr int STEP_READ_GRADEBOOK = 10602;
constexpr int STEP_ROSTER_END = 10620;
constexpr int STEP_WRITE_RESULT = 11010;

ErrorDecision tessaly_error_decision(int error_number, int step);
