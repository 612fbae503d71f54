// One formula, evaluated as a text: the innermost parentheses first, the
// operators of each level left to right, every result written back.
#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <iterator>

#include "tessaly/equation/eqfail.h"
#include "tessaly/equation/eqnumber.h"
#include "tessaly/equation/eqtext.h"

namespace {

// Steps of work, each an operator applied or a pair of parentheses
// reduced: in one formula, and in the formulas of one run over a record.
constexpr int kStepLimit = 10000;
constexpr int kRunStepLimit = 100000;

// Counts one step; false, with the formula too long, past either limit.
bool count_step(EquationState& state) {
  if (++state.Steps > kStepLimit || ++state.RunSteps > kRunStepLimit) return eq_fail(state, EQ_TOO_LONG);
  return true;
}

// A character after which a "-" is the sign of the next number.
bool operator_char(char c) {
  switch (c) {
    case '+': case '-': case '*': case '/': case '\\': case '^': case '<': case '>': case '=': return true;
    default: return false;
  }
}

// The single-precision text of an operator's result; Overflow when the
// value does not fit.
bool single_result(EquationState& state, double value, std::string& text) {
  if (!std::isfinite(value) || std::fabs(value) > FLT_MAX) return eq_fail(state, EQ_OVERFLOW);
  text = eq_single_text(value);
  RemoveScientificNotation(text);
  return true;
}

// A value rounded to a whole 32-bit number, halves to even.
bool whole_32(EquationState& state, double value, std::int64_t& whole) {
  const double rounded = std::nearbyint(value);
  if (!(rounded >= -2147483648.0 && rounded <= 2147483647.0)) return eq_fail(state, EQ_OVERFLOW);
  whole = static_cast<std::int64_t>(rounded);
  return true;
}

using Operate = bool (*)(EquationState&, const std::string& op, double left, double right, double& result);

bool power(EquationState& state, const std::string&, double left, double right, double& result) {
  if (left < 0 && right != std::floor(right)) return eq_fail(state, EQ_NEGATIVE_POWER);
  result = std::pow(left, right);
  return true;
}

bool multiply(EquationState& state, const std::string& op, double left, double right, double& result) {
  if (op == "*") {
    result = left * right;
    return true;
  }
  if (op == "/") {
    if (right == 0) return eq_fail(state, EQ_DIVISION);
    result = left / right;
    return true;
  }
  std::int64_t a = 0, b = 0;
  if (!whole_32(state, left, a) || !whole_32(state, right, b)) return false;
  if (b == 0) return eq_fail(state, EQ_DIVISION);
  result = static_cast<double>(op == "\\" ? a / b : a % b);
  return true;
}

bool add(EquationState&, const std::string& op, double left, double right, double& result) {
  result = op == "+" ? left + right : left - right;
  return true;
}

bool compare(EquationState&, const std::string& op, double left, double right, double& result) {
  bool holds = false;
  if (op == "<>") holds = left != right;
  else if (op == "<=" || op == "=<") holds = left <= right;
  else if (op == ">=" || op == "=>") holds = left >= right;
  else if (op == "=") holds = left == right;
  else if (op == ">") holds = left > right;
  else holds = left < right;
  result = holds ? 1 : 0;
  return true;
}

// The place of a level's next operator in inner (0 when there is none) and
// the operator found there. A step puts a number in place of its operator
// and operands, so none of the level's operators lies before the place
// where the last step put its number: the search goes on from there.
using Find = int (*)(const std::string& inner, int from, std::string& op);

int first_of(const std::string& inner, int from, std::initializer_list<const char*> ops, std::string& op) {
  int best = 0;
  for (const char* candidate : ops) {
    const int at = eq_instr(inner, candidate, from);
    if (at > 0 && (best == 0 || at < best)) {
      best = at;
      op = candidate;
    }
  }
  return best;
}

int find_power(const std::string& inner, int from, std::string& op) { return first_of(inner, from, {"^"}, op); }
int find_product(const std::string& inner, int from, std::string& op) {
  return first_of(inner, from, {"*", "/", "\\"}, op);
}
int find_mod(const std::string& inner, int from, std::string& op) { return first_of(inner, from, {"mod"}, op); }

// The first "+", or the first "-" that is not a sign: not the first
// character of inner, and not just after another operator.
int find_sum(const std::string& inner, int from, std::string& op) {
  const auto next = [&](std::size_t at) { return inner.find_first_of("+-", at); };
  for (std::size_t at = next(static_cast<std::size_t>(from - 1)); at != std::string::npos; at = next(at + 1)) {
    if (inner[at] == '+' || (at > 0 && !operator_char(inner[at - 1]))) {
      op = std::string(1, inner[at]);
      return static_cast<int>(at) + 1;
    }
  }
  return 0;
}

// The first comparison, in this order, that inner holds anywhere. A step
// makes no new comparison (its number has none of "<", ">" and "="): the
// kinds before the last one found stay absent, and the last one is looked
// for again from the last step's number on.
int find_comparison(const std::string& inner, int from, std::string& op) {
  static const char* const kinds[] = {"<>", "<=", "=<", ">=", "=>", "=", ">", "<"};
  const auto last = std::find(std::begin(kinds), std::end(kinds), op);
  for (auto kind = last == std::end(kinds) ? std::begin(kinds) : last; kind != std::end(kinds); ++kind) {
    const int at = eq_instr(inner, *kind, kind == last ? from : 1);
    if (at > 0) {
      op = *kind;
      return at;
    }
  }
  return 0;
}

// Runs one operator level over inner until its operators are used up or a
// step fails. `outside` is the length of the working text around inner.
bool run_level(EquationState& state, std::string& inner, int outside, Find find, Operate operate) {
  std::string op;
  for (int from = 1;;) {
    const int at = find(inner, from, op);
    if (at == 0) return true;
    if (!count_step(state)) return false;
    std::string left, right;
    FindParts(inner, at, left, right, eq_len(op));
    if (eq_trim(left).empty() || eq_trim(right).empty()) return eq_fail(state, EQ_OPERAND);
    double result = 0;
    std::string text;
    if (!operate(state, op, eq_value(left), eq_value(right), result) || !single_result(state, result, text))
      return false;
    from = at - eq_len(left);
    const int span = eq_len(left) + eq_len(op) + eq_len(right);
    inner.replace(static_cast<std::size_t>(from - 1), static_cast<std::size_t>(span), text);
    if (outside + eq_len(inner) > EQ_WORKING_LIMIT) return eq_fail(state, EQ_TOO_LONG);
  }
}

}  // namespace

void CheckForReservedWords(EquationState& state, std::string& line, int count) {
  state.ProcName = "CheckForReservedWords";
  // A name once written in lower case is not found again, so each search
  // goes on from the place of the last.
  const auto lower_each = [&](std::initializer_list<const char*> names) {
    for (const std::string name : names) {
      for (int at = eq_instr(line, name); at > 0; at = eq_instr(line, name, at)) {
        line.replace(static_cast<std::size_t>(at - 1), 3, eq_lower(eq_mid(name, 1, 3)));
      }
    }
  };
  lower_each({"ABS(", "ATN(", "COS(", "EXP(", "FIX(", "INT(", "LOG("});
  // MOD is the operator only between blanks; any other MOD is set aside and
  // put back once every MOD has been looked at.
  const std::string aside(3, '\x15');
  for (int at = eq_instr(line, "MOD"); at > 0; at = eq_instr(line, "MOD", at)) {
    const bool between_blanks = eq_char(line, at - 1) == ' ' && eq_char(line, at + 3) == ' ';
    line.replace(static_cast<std::size_t>(at - 1), 3, between_blanks ? "mod" : aside);
  }
  line = eq_replace_all(line, aside, "MOD");
  lower_each({"SGN(", "SIN(", "SQR(", "TAN("});
  // User-function names, where they begin a word.
  for (int k = 1; k <= count && k <= VARIABLE_LIST_SIZE; ++k) {
    const std::string name = dos_upper(UserFunctionName(state.Variables.Entries(k)));
    if (name.empty()) continue;
    for (int at = eq_instr(line, name); at > 0; at = eq_instr(line, name, at + 1)) {
      if (!eq_letter(eq_char(line, at - 1))) line.replace(static_cast<std::size_t>(at - 1), name.size(), eq_lower(name));
    }
  }
}

void IsEquationLegal(EquationState& state, const std::string& formula) {
  state.ProcName = "IsEquationLegal";
  int depth = 0;
  for (char c : formula) {
    depth += c == '(' ? 1 : c == ')' ? -1 : 0;
    if (depth < 0) break;
  }
  if (depth != 0) eq_fail(state, EQ_PARENTHESIS);
}

void PrepareEquation(std::string& formula) {
  formula = eq_without_blanks(eq_replace_all("(" + formula + ")", "-(", "-1*("));
}

void FindInsideParentheses(const std::string& formula, int& open, int& close) {
  close = eq_instr(formula, ")");
  if (close == 0) close = eq_len(formula) + 1;
  open = 0;
  for (int at = close - 1; at >= 1 && open == 0; --at)
    if (eq_char(formula, at) == '(') open = at;
}

void FindParts(const std::string& text, int position, std::string& left, std::string& right, int length) {
  left.clear();
  right.clear();
  for (int at = position - 1; at >= 1; --at) {
    char c = eq_char(text, at);
    if (at == position - 1 && (c == 'D' || c == 'E')) c = '0';
    if (eq_digit(c) || c == '.') {
      left.insert(left.begin(), c);
      continue;
    }
    if (c == '-' && (at == 1 || operator_char(eq_char(text, at - 1)))) left.insert(left.begin(), c);
    break;
  }
  for (int at = position + length; at <= eq_len(text); ++at) {
    const char c = eq_char(text, at);
    if (!eq_digit(c) && c != '.' && !(c == '-' && at == position + 1)) break;
    right += c;
  }
}

void ReduceEquation(EquationState& state, std::string& formula, int open, int close, int angle_mode, int count) {
  state.ProcName = "ReduceEquation";
  if (!count_step(state)) return;
  std::string inner = eq_mid(formula, open + 1, close - open - 1);
  const int outside = eq_len(formula) - eq_len(inner);
  const bool reduced = run_level(state, inner, outside, find_power, power) &&
                       run_level(state, inner, outside, find_product, multiply) &&
                       run_level(state, inner, outside, find_mod, multiply) &&
                       run_level(state, inner, outside, find_sum, add) &&
                       run_level(state, inner, outside, find_comparison, compare);
  if (!reduced) return;
  const int name_length = ApplyFunction(state, formula, open, inner, angle_mode, count);
  if (!state.ErrorText.empty()) return;
  if (outside - 2 - name_length + eq_len(inner) > EQ_WORKING_LIMIT) {
    eq_fail(state, EQ_TOO_LONG);
    return;
  }
  const int from = std::max(1, open - name_length);
  formula.replace(static_cast<std::size_t>(from - 1), static_cast<std::size_t>(close - from + 1), inner);
}

std::string EvaluateFormula(EquationState& state, std::string formula, int angle_mode, int count) {
  state.ErrorText.clear();
  state.Expansions = 0;
  state.Steps = 0;
  if (eq_len(formula) > EQ_TEXT_LIMIT) eq_fail(state, EQ_TOO_LONG);
  IsEquationLegal(state, formula);
  if (!state.ErrorText.empty()) return formula;
  PrepareEquation(formula);
  while (state.ErrorText.empty() && eq_char(formula, 1) == '(') {
    // Writing "-(" as "-1*(" may have made it longer.
    if (eq_len(formula) > EQ_WORKING_LIMIT) {
      eq_fail(state, EQ_TOO_LONG);
      break;
    }
    int open = 0, close = 0;
    FindInsideParentheses(formula, open, close);
    if (open == 0 || close > eq_len(formula)) {
      eq_fail(state, EQ_PARENTHESIS);
      break;
    }
    ReduceEquation(state, formula, open, close, angle_mode, count);
  }
  return formula;
}
