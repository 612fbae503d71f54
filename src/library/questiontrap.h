// The QUESTION module's entry bookkeeping and its error trap.
#pragma once

#include <new>

#include "platform/runerror.h"

// Sets ProcName and, when installs, installs the trap for the rest of the run.
void question_enter(const char* name, bool installs);
// What happens to a run-time error inside a procedure: with the trap
// installed its message, the wait for Enter, the cleared screen and
// QuestionTrapEnd; without it the error goes on to the program (RunError).
[[noreturn]] void question_error(int number);

constexpr int QUESTION_OUT_OF_MEMORY = 7;
constexpr int QUESTION_OUT_OF_STRING_SPACE = 14;

// Runs one procedure's body under the module's trap. A string that cannot be
// had is out of string space.
template <class Body>
auto question_call(const char* name, bool installs, Body body) -> decltype(body()) {
  question_enter(name, installs);
  try {
    return body();
  } catch (const RunError& error) {
    question_error(error.number);
  } catch (const std::bad_alloc&) {
    question_error(QUESTION_OUT_OF_STRING_SPACE);
  }
}

// Removes the trap, as at the start of a run (a program that starts again
// in-process calls it first).
void question_trap_reset();
// For tests: whether the trap is installed.
bool question_trap_installed();
