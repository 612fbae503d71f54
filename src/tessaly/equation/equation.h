// The formula engine: the state that lives for the whole run of the program
// and is reset with it, and the engine's entry points.
#pragma once

#include <string>

#include "tessaly/equation/varlist.h"

struct EquationState {
  VariableList Variables;
  // 0 until the first function step has looked at the list, then 1 when it
  // found an entry with "(X)" and 2 when it found none.
  int UserFunctions = 0;
  // The list item position that every list variable of one run takes.
  int ListChoice = 0;
  // Empty while an evaluation goes well, else the text of its failure.
  std::string ErrorText;
  // The name of the procedure running, for the engine's error message.
  std::string ProcName;
};
