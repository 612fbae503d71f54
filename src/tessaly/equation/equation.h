// The formula engine. A formula question carries definition lines in block
// 12 ("[NAME:definition]") and marks the names of its variables in its text
// with attribute bit 2. ReplaceAllVariables gives every variable a value,
// evaluates the equations ("[NAME_EQ:formula,options]") and writes the values
// into the question in memory.
//
// A formula is evaluated as a text: the innermost parentheses first, the
// operators by level, each result written back as a number text, until one
// number text is left.
#pragma once

#include <stdexcept>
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
  // User-function bodies put into the formula being evaluated, and its steps
  // of work so far (operators applied, parentheses reduced); the steps of
  // the run's formulas so far.
  int Expansions = 0;
  int Steps = 0;
  int RunSteps = 0;
  // The name of the procedure running, for the engine's error message.
  std::string ProcName;
};

// Thrown by the engine's error trap once its message has been answered; the
// program ends when it arrives. Not a RunError.
struct EquationTrapEnd : std::runtime_error {
  EquationTrapEnd() : std::runtime_error("the formula engine's error trap ended the program") {}
};

// The run over the current question: `count` entries of the list are in use.
// 1 when it completed, 0 when an equation failed (its message was shown and
// answered). New entries are appended; the counts are the caller's.
int ReplaceAllVariables(EquationState& state, int count, int angle_mode);

// Validates the current question's definition lines for an author: 1 when
// they are sound, else 0 after the first fault was shown and answered.
void CheckEquations(EquationState& state, int& ok);

// One formula's value text; on failure the error text is set (and the
// returned text is what was left of the formula). Angle mode 0 is degrees.
// Its working text may grow to 32767 characters; its steps of work count
// toward the run's, which ReplaceAllVariables starts from 0.
std::string EvaluateFormula(EquationState& state, std::string formula, int angle_mode, int count);

// The steps of an evaluation; positions count from 1.
void CheckForReservedWords(EquationState& state, std::string& line, int count);
void IsEquationLegal(EquationState& state, const std::string& formula);
void PrepareEquation(std::string& formula);
void FindInsideParentheses(const std::string& formula, int& open, int& close);
void FindParts(const std::string& text, int position, std::string& left, std::string& right, int length);
void ReduceEquation(EquationState& state, std::string& formula, int open, int close, int angle_mode, int count);

// The name of the user function that a list entry defines ("F" of
// "F(X)=X^2"), trimmed; empty for an entry without "(X)" or a name without
// letters, which names nothing.
std::string UserFunctionName(const std::string& entry);

// The function step of ReduceEquation: a user function or a built-in one
// named before the "(" at open may turn inner into its value; returns the
// length of the name it used (0 when none).
int ApplyFunction(EquationState& state, const std::string& formula, int open, std::string& inner, int angle_mode,
                  int count);
