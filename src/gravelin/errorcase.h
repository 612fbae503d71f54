// What the question importer's error trap does with a run-time error, chosen
// by the error number and the step of the failing operation. A line read
// that fails goes to these cases like any other failure: only the end of
// the file ends a read quietly (a failure left quiet would leave the line as
// it was, and layout 1 would add it again for ever).
#pragma once

enum class GravelinOutcome {
  SkipSettings,     // go on at step 62 without the rest of the settings file
  EndProgram,       // clear the screen and end (status 0)
  TextFileMissing,  // tones, the centred message, then the menu
  CheckDrive,       // the check-drive message; Enter retries the opening
  CheckDriveOn,     // the check-drive message; Enter goes on to the generic case
  WriteProtect,     // the write-protect message; Enter goes on to the generic case
  DiskFull,         // the disk-full message, files closed, then the menu
  Generic,          // the generic message, then a restart
};

struct GravelinDecision {
  int trap_step;  // the step of the trap's case (9010 ... 9080)
  GravelinOutcome outcome;
};

GravelinDecision gravelin_error_decision(int error_number, int step);
