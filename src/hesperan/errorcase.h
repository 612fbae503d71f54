// What the roster importer's error trap does with a run-time error, chosen by
// the error number and the number of the last step passed.
#pragma once

// The line the trap shows first.
enum class HesperanNotice {
  None,
  RosterNotFound,     // centred on row 16
  CheckDisk,          // row 25: check the drive, Enter or Esc
  WriteProtectRetry,  // row 25: remove the tab, Enter or Esc
  WriteProtect,       // row 25: remove the tab, Enter
  CheckPrinter,       // row 25
  DiskFull,           // row 25
};

// Where the program goes after it.
enum class HesperanThen {
  Resume,   // at resume_step
  Menu,     // files closed, the menu again
  Generic,  // the generic message, then a restart
  End,      // the screen cleared, the program ends
};

struct HesperanDecision {
  HesperanNotice notice;
  HesperanThen then;
  int resume_step;  // for Resume: 50, 62, 4000 or 6050; else 0
};

// The numbered steps the trap tells apart.
constexpr int HESPERAN_STEP_SETTINGS = 50;
constexpr int HESPERAN_STEP_KEYS = 62;
constexpr int HESPERAN_STEP_HANDOVER = 100;
constexpr int HESPERAN_STEP_HANDOVER_RETURNED = 190;
constexpr int HESPERAN_STEP_IMPORT = 4000;
constexpr int HESPERAN_STEP_IMPORT_END = 4090;
constexpr int HESPERAN_STEP_READ_LINE = 5000;
constexpr int HESPERAN_STEP_READ_LINE_END = 5090;
constexpr int HESPERAN_STEP_WRITE = 6050;
constexpr int HESPERAN_STEP_CLOSE = 6090;

HesperanDecision hesperan_error_decision(int error_number, int step);
