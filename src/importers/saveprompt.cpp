/*
 * Turns the result of a save into the importer's next move. A result of 0 passes silently; a
 * listed failure shows its message on row 25 and lets Enter or Esc decide.
 */
#include "importers/saveprompt.h"

#include <string>

#include "platform/rtscreen.h"

namespace {

struct SaveAnswer {
  int result;
  const char* message;
  int on_enter;
};

// on_enter holds the choice for Enter alone; Esc ends the run for every row.
constexpr SaveAnswer ANSWERS[] = {
    {-1, "Out of memory!  Unable to save question. Press <Enter> to continue.", IMP_SAVE_END_RUN},
    {-2, "Error writing question!  Press <Enter> to retry or <Esc> to abandon.", IMP_SAVE_AGAIN},
    {-3, "Unable to find the file.  Press <Enter> to retry or <Esc> to abandon.", IMP_SAVE_AGAIN},
};

constexpr int MESSAGE_ROW = 25;
constexpr int MESSAGE_COL = 6;

}  // namespace

bool imp_enter_or_esc() {
  for (;;) {
    const std::string key = rt_inkey_wait();
    if (key == "\r") return true;
    if (key == "\x1b") return false;
  }
}

int SaveResultPrompt(int save_result) {
  if (save_result == 0) return IMP_SAVE_GO_ON;
  for (const SaveAnswer& answer : ANSWERS) {
    if (answer.result != save_result) continue;
    const std::string message = answer.message;
    rt_locate(MESSAGE_ROW, MESSAGE_COL);
    rt_print_more(message);
    const bool enter = imp_enter_or_esc();
    rt_locate(MESSAGE_ROW, MESSAGE_COL);
    // As many blanks as the message had characters, so none of it remains.
    rt_print_more(std::string(message.size(), ' '));
    return enter ? answer.on_enter : IMP_SAVE_END_RUN;
  }
  // A result not in the table ends the run without a message.
  return IMP_SAVE_END_RUN;
}
