// The engine's error texts, shown in quotes in the equation's message.
#pragma once

#include "tessaly/equation/equation.h"

inline constexpr const char* EQ_PARENTHESIS = "Miss-matched parenthesis";
inline constexpr const char* EQ_OPERAND = "Missing/illegal operand";
inline constexpr const char* EQ_NEGATIVE_POWER = "Raising neg. to a non-integer";
inline constexpr const char* EQ_DIVISION = "Division by zero";
inline constexpr const char* EQ_TANGENT = "Tangent of 90 degrees";
inline constexpr const char* EQ_LOG_ZERO = "Log of zero";
inline constexpr const char* EQ_LOG_NEGATIVE = "Log of negative";
inline constexpr const char* EQ_EXP = "EXP operand exceeds 88";
inline constexpr const char* EQ_ROOT = "Square root of negative";
// A result outside the precision's range, or a whole-number operand outside
// 32 bits.
inline constexpr const char* EQ_OVERFLOW = "Overflow";
// A formula written longer than 255 characters, one whose working text would
// pass 32767, or one that keeps expanding user functions (more than 50
// bodies put in) or working (more than 10000 steps, each an operator
// applied or a pair of parentheses reduced, or more than 100000 in the
// formulas of one run over a record).
inline constexpr const char* EQ_TOO_LONG = "Formula too long";

// The longest formula an author may write, and the longest text its working
// form may grow to (the values put in, the numbers written back, the bodies
// of user functions put in): the run time's longest string.
inline constexpr int EQ_WRITTEN_LIMIT = 255;
inline constexpr int EQ_TEXT_LIMIT = 32767;
// The working text as an evaluation holds it, inside the pair put around it.
inline constexpr int EQ_WORKING_LIMIT = EQ_TEXT_LIMIT + 2;

// Records the first failure of an evaluation; false, for the caller to return.
inline bool eq_fail(EquationState& state, const char* text) {
  if (state.ErrorText.empty()) state.ErrorText = text;
  return false;
}
