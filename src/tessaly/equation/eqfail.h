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
// A formula past 255 characters, or one that keeps expanding user functions.
inline constexpr const char* EQ_TOO_LONG = "Formula too long";

// Records the first failure of an evaluation; false, for the caller to return.
inline bool eq_fail(EquationState& state, const char* text) {
  if (state.ErrorText.empty()) state.ErrorText = text;
  return false;
}
