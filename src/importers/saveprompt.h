// The question importers' answer to a result of saving a question: what the
// user is told on row 25, and whether the run goes on, saves the same
// question again or ends.
#pragma once

constexpr int IMP_SAVE_GO_ON = 0;
constexpr int IMP_SAVE_AGAIN = 1;
constexpr int IMP_SAVE_END_RUN = -1;

// Shows the message of the save result in the current colour, waits for
// Enter or Esc, blanks the message and returns the choice.
int SaveResultPrompt(int save_result);

// Waits for Enter (true) or Esc (false); other keys are ignored.
bool imp_enter_or_esc();
