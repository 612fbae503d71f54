// What the older-format importer's error trap does with a run-time error,
// chosen by the error number and the step of the failing operation.
#pragma once

enum class PalinorAction {
  IllegalName,    // the name refused: tell the user, then the source-file prompt
  CheckDrive,     // "Check your disk drive and diskette.", then the source-file prompt
  RetryTopics,    // the same line, then the TOPICS file is opened again
  SkipSettings,   // the settings file is missing: the defaults stay
  EndProgram,     // the hand-over failed: clear the screen and end
  TopicsEmpty,    // the TOPICS file counts as empty
  TopicsReadEnd,  // the reading of TOPICS ends with what it read
  KindDone,       // no file of this kind on the drive: the next kind
  NotRecognized,  // the source file could not be opened: the recognition fails
  ScopeChoice,    // back to the scope choice
  NoFiles,        // "No ... files found", then the field again
  Generic,        // the generic report, then the restart
};

struct PalinorDecision {
  PalinorAction action;
  int resume_step;  // where the program goes on, or 0 for the restart
};

// A record read past its end.
constexpr int ERROR_RECORD_OVERFLOW = 50;

// The step numbers the trap names.
constexpr int STEP_SETTINGS = 50;
constexpr int STEP_SETTINGS_CLOSED = 62;
constexpr int STEP_HANDOVER = 1090;
constexpr int STEP_SOURCE_PROMPT = 1120;
constexpr int STEP_OPEN_SOURCE = 1121;
constexpr int STEP_EMPTY_CHECK = 1122;
constexpr int STEP_SCOPE = 1100;
constexpr int STEP_LIST = 1912;
constexpr int STEP_EDIT_SOURCE = 1904;
constexpr int STEP_OPEN_TOPICS = 4000;
constexpr int STEP_TOPICS_EMPTY = 4010;
constexpr int STEP_READ_TOPICS = 4020;
constexpr int STEP_TOPICS_DONE = 4090;
constexpr int STEP_KIND_FILES = 5210;
constexpr int STEP_NEXT_KIND = 5290;

PalinorDecision palinor_error_decision(int error_number, int step);
