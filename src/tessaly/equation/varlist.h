// The formula variables of the test-taking program: one list of 50 texts,
// the global definitions first (from TESSALY.DEF, filled once at start-up),
// then the reference record's entries, then the current question's, with no
// gaps. An entry is "NAME=value", "NAME_EQ=value" (an equation's result) or,
// among the globals, "NAME(X)=body" (a user function).
#pragma once

#include <string>

#include "tessaly/checked.h"

constexpr int VARIABLE_LIST_SIZE = 50;

struct VariableList {
  Checked<std::string, 1, VARIABLE_LIST_SIZE> Entries;
  int GlobalCount = 0;     // entries 1 to GlobalCount
  int ReferenceCount = 0;  // the next ReferenceCount entries
  int QuestionCount = 0;   // the next QuestionCount entries
};
