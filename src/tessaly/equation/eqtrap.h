// The engine's error trap: a run-time failure inside the engine shows the
// engine's message with the failing procedure on row 25, waits for Enter,
// clears the screen and ends the program (EquationTrapEnd).
#pragma once

#include <new>

#include "platform/runerror.h"
#include "tessaly/equation/equation.h"

[[noreturn]] void EquationErrorHandler(const EquationState& state, int error_number);

template <class Body>
auto equation_call(EquationState& state, const char* name, Body body) -> decltype(body()) {
  state.ProcName = name;
  try {
    return body();
  } catch (const RunError& error) {
    EquationErrorHandler(state, error.number);
  } catch (const std::bad_alloc&) {
    EquationErrorHandler(state, 14);  // out of string space
  }
}
