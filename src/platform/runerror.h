// A run-time error of a screen program: the error number travels as an
// exception to the program's handler, which chooses by number and step.
#pragma once

#include <stdexcept>
#include <string>

struct RunError : std::runtime_error {
  int number;
  explicit RunError(int error_number)
      : std::runtime_error("run-time error " + std::to_string(error_number)), number(error_number) {}
};

// Throws RunError(number) when number is not 0; returns otherwise.
void run_check(int number);
