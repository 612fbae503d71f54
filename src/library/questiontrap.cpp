/*
 * Keeps the name of the procedure last entered and whether the trap is installed, and turns an
 * error into either a RunError for the caller or a message followed by the end of the program.
 * QuestionTextFull uses the same row and wait but returns, so work can go on.
 */
#include "library/questiontrap.h"

#include <string>

#include "library/question.h"
#include "platform/rtscreen.h"

std::string ProcName;

namespace {

bool trap_installed = false;

const std::string kEnter = "\r";

void wait_for_enter() {
  while (rt_inkey_wait() != kEnter) {
  }
}

void show_trap_message(int number) {
  if (number == QUESTION_OUT_OF_MEMORY || number == QUESTION_OUT_OF_STRING_SPACE) {
    rt_locate(25, 2);
    rt_print_more("Out of memory; see Error Messages Appendix.  Press <Enter> to restart.");
    return;
  }
  rt_locate(25, 1);
  rt_print("Error" + rt_number(number) + "/ PRINT - See Error Messages Appendix; press <Enter> to restart." +
           ProcName);
}

}  // namespace

void question_enter(const char* name, bool installs) {
  ProcName = name;
  // A procedure that does not install leaves an earlier installation in force.
  if (installs) trap_installed = true;
}

void question_error(int number) {
  if (!trap_installed) throw RunError(number);
  show_trap_message(number);
  // Keys typed before the message are not taken for the answer to it.
  rt_flush_keys();
  wait_for_enter();
  rt_cls();
  throw QuestionTrapEnd();
}

void question_trap_reset() { trap_installed = false; }
bool question_trap_installed() { return trap_installed; }

void QuestionTextFull() {
  rt_locate(25, 4);
  rt_print_more("Exam has run out of memory for question text.  Press <Enter> to continue.");
  wait_for_enter();
  // The message began at column 4; 80 blanks from column 1 clear the whole row.
  rt_locate(25, 1);
  rt_print_more(std::string(80, ' '));
}
