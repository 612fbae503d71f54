// The function step of a reduction: a user function (a global entry
// "NAME(X)=body") or a built-in function named just before the "(".
#include <cmath>
#include <utility>

#include "tessaly/equation/eqfail.h"
#include "tessaly/equation/eqnumber.h"
#include "tessaly/equation/eqtext.h"

namespace {

// sin(30) in degrees multiplies by 0.017453294 as single precision holds it.
constexpr double kDegree = 0.01745329424738884;
constexpr int kExpansionLimit = 50;

bool word_char(char c) { return eq_letter(c) || eq_digit(c) || c == '_'; }

// The place (from 1) of "(X)" in an entry, in either case; 0 when it has
// none.
int argument_mark(const std::string& entry) {
  for (std::size_t at = entry.find('('); at != std::string::npos; at = entry.find('(', at + 1)) {
    if (at + 2 < entry.size() && (entry[at + 1] == 'X' || entry[at + 1] == 'x') && entry[at + 2] == ')')
      return static_cast<int>(at) + 1;
  }
  return 0;
}

// Whether the "x" at a place of the body is the argument: it stands alone,
// with no letter, digit or "_" beside it, or with the operator "mod" beside
// it (a body has no blanks, so "X MOD 3" is "xmod3"). An "x" inside a name
// such as "exp" is not the argument.
bool argument_at(const std::string& body, int at) {
  if (eq_char(body, at) != 'x') return false;
  const bool apart_before = !word_char(eq_char(body, at - 1)) || (at > 3 && eq_mid(body, at - 3, 3) == "mod");
  const bool apart_after = !word_char(eq_char(body, at + 1)) || eq_mid(body, at + 1, 3) == "mod";
  return apart_before && apart_after;
}

// The body with every argument replaced by inner; false, with the text
// unbuilt, when the result would pass the working text's limit.
bool with_argument(EquationState& state, const std::string& body, std::string& inner) {
  int arguments = 0;
  for (int at = 1; at <= eq_len(body); ++at) arguments += argument_at(body, at) ? 1 : 0;
  const long long length = eq_len(body) + static_cast<long long>(arguments) * (eq_len(inner) - 1);
  if (length > EQ_WORKING_LIMIT) return eq_fail(state, EQ_TOO_LONG);
  std::string out;
  out.reserve(static_cast<std::size_t>(length));
  for (int at = 1; at <= eq_len(body); ++at) {
    if (argument_at(body, at)) out += inner; else out += eq_char(body, at);
  }
  inner = std::move(out);
  return true;
}

// Looks for a user function named before the "(" at open. Returns the
// name's length (0 when none is named there); with a body, inner becomes the
// body with its argument.
int user_function(EquationState& state, const std::string& formula, int open, std::string& inner, int count) {
  int name_length = 0;
  for (int k = 1; k <= count && k <= VARIABLE_LIST_SIZE; ++k) {
    const std::string& entry = state.Variables.Entries(k);
    if (argument_mark(entry) == 0) continue;
    state.UserFunctions = 1;
    const std::string name = eq_lower(UserFunctionName(entry));
    const int length = eq_len(name);
    // The name counts where it begins a word: LOG( is not a function G.
    if (name.empty() || open <= length || eq_mid(formula, open - length, length) != name ||
        eq_letter(eq_char(formula, open - length - 1)))
      continue;
    name_length = length;
    const int equals = eq_instr(entry, "=");
    if (equals == 0) continue;
    if (++state.Expansions > kExpansionLimit) {
      eq_fail(state, EQ_TOO_LONG);
      return name_length;
    }
    if (!with_argument(state, eq_lower(eq_trim(eq_mid(entry, equals + 1))), inner)) return name_length;
    break;
  }
  if (state.UserFunctions == 0) state.UserFunctions = 2;
  return name_length;
}

// A built-in function's value of v, or false with the error text set. An
// unknown name is no function.
bool built_in(EquationState& state, const std::string& name, double v, int angle_mode, bool& known, double& result) {
  const double k = angle_mode == 0 ? kDegree : 1.0;
  known = true;
  if (name == "sin") result = std::sin(v * k);
  else if (name == "cos") result = std::cos(v * k);
  else if (name == "tan") {
    if (angle_mode == 0 && v == 90) return eq_fail(state, EQ_TANGENT);
    result = std::tan(v * k);
  } else if (name == "atn") result = std::atan(v) / k;
  else if (name == "log") {
    if (v == 0) return eq_fail(state, EQ_LOG_ZERO);
    if (v < 0) return eq_fail(state, EQ_LOG_NEGATIVE);
    result = std::log(v);
  } else if (name == "exp") {
    if (v > 88) return eq_fail(state, EQ_EXP);
    result = std::exp(v);
  } else if (name == "int") result = std::floor(v);
  else if (name == "abs") result = std::fabs(v);
  else if (name == "sqr") {
    if (v < 0) return eq_fail(state, EQ_ROOT);
    result = std::sqrt(v);
  } else if (name == "sgn") result = v > 0 ? 1 : v < 0 ? -1 : 0;
  else if (name == "fix") result = std::trunc(v);
  else known = false;
  if (known && !std::isfinite(result)) return eq_fail(state, EQ_OVERFLOW);
  return true;
}

}  // namespace

std::string UserFunctionName(const std::string& entry) {
  const int x = argument_mark(entry);
  const std::string name = x == 0 ? std::string() : eq_trim(eq_left(entry, x - 1));
  for (char c : name)
    if (eq_letter(c)) return name;
  return {};
}

int ApplyFunction(EquationState& state, const std::string& formula, int open, std::string& inner, int angle_mode,
                  int count) {
  int name_length = 0;
  if (state.UserFunctions != 2) {
    name_length = user_function(state, formula, open, inner, count);
    if (name_length > 0) return name_length;  // a body goes in as it stands
  }
  if (open > 3) {
    bool known = false;
    double result = 0;
    if (!built_in(state, eq_mid(formula, open - 3, 3), eq_value(inner), angle_mode, known, result)) return 3;
    if (known) {
      name_length = 3;
      inner = eq_double_text(result);
    }
  }
  RemoveScientificNotation(inner);
  return name_length;
}
