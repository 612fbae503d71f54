// The run over a formula question: every variable named in block 12's
// equations and in the marked text of blocks 11 to 1 gets its value, and the
// equations are evaluated in line order.
#include <algorithm>
#include <cmath>

#include "library/question.h"
#include "platform/rtscreen.h"
#include "tessaly/equation/definitions.h"
#include "tessaly/equation/eqfail.h"
#include "tessaly/equation/eqnumber.h"
#include "tessaly/equation/eqtext.h"
#include "tessaly/equation/eqtrap.h"

namespace {

constexpr int kMarkBit = 4;
constexpr int kMaxDecimals = 16;

struct Run {
  EquationState& state;
  int count;       // the entries in use before the run
  int angle_mode;
  int n;           // the entries in use now
};

// The entry of a name among those in use, 0 when there is none.
int find_entry(const Run& run, const std::string& name) {
  const std::string key = name + "=";
  for (int k = 1; k <= run.n; ++k)
    if (eq_left(run.state.Variables.Entries(k), eq_len(key)) == key) return k;
  return 0;
}

// The value text of a name (upper case): its entry's, or a new entry's. A
// new name finds no room once the list is full and has an empty value.
std::string value_of(Run& run, const std::string& name) {
  int k = find_entry(run, name);
  if (k == 0) {
    if (run.n >= VARIABLE_LIST_SIZE) return {};
    k = ++run.n;
    run.state.Variables.Entries(k) = name;
    GiveVariableAValue(run.state, name, k);
    run.state.ProcName = "ReplaceAllVariables";
  }
  return eq_mid(run.state.Variables.Entries(k), eq_len(name) + 2);
}

bool name_char(char c) {
  static const std::string stops = "+-/\\*^()[]{}<>=";
  return c != ' ' && c != '\0' && !(c >= 'a' && c <= 'z') && stops.find(c) == std::string::npos;
}

// Puts the values into an equation line between from and end (exclusive).
// A value goes in with its function names marked, as the formula around it
// is; the definition it came from keeps the author's text. False when the
// scan stopped short because the formula had passed the working text's
// limit: the equation is then too long.
bool scan_equation(Run& run, std::string& line, int from, int end) {
  int at = from;
  while (at < end) {
    if (end - from > EQ_TEXT_LIMIT) return false;
    if (!name_char(eq_char(line, at))) {
      ++at;
      continue;
    }
    int stop = at;
    while (stop < end && name_char(eq_char(line, stop))) ++stop;
    const char first = eq_char(line, at);
    if (eq_digit(first) || first == '.') {
      at = stop;
      continue;
    }
    std::string value = value_of(run, dos_upper(eq_mid(line, at, stop - at)));
    CheckForReservedWords(run.state, value, run.count);
    run.state.ProcName = "ReplaceAllVariables";
    line.replace(static_cast<std::size_t>(at - 1), static_cast<std::size_t>(stop - at), value);
    end += eq_len(value) - (stop - at);
    at += eq_len(value);
  }
  return true;
}

// Puts the values into one line of blocks 1 to 11: every run of characters
// marked with bit 2 is a name; its value takes the name's first attribute
// without the mark.
void scan_marked_line(Run& run, int block, int line_number) {
  std::string text = GetLine(block, line_number);
  std::string attrs = GetAttr(block, line_number);
  for (int at = 1; at <= std::min(eq_len(text), eq_len(attrs));) {
    const auto marked = [&](int p) { return (static_cast<unsigned char>(eq_char(attrs, p)) & kMarkBit) != 0; };
    if (!marked(at)) {
      ++at;
      continue;
    }
    int stop = at;
    while (stop <= std::min(eq_len(text), eq_len(attrs)) && marked(stop)) ++stop;
    const std::string value = value_of(run, dos_upper(eq_mid(text, at, stop - at)));
    const char attr = static_cast<char>(static_cast<unsigned char>(eq_char(attrs, at)) - kMarkBit);
    ReplaceL(block, line_number, eq_left(text, at - 1) + value + eq_mid(text, stop),
             eq_left(attrs, at - 1) + std::string(value.size(), attr) + eq_mid(attrs, stop));
    text = GetLine(block, line_number);
    attrs = GetAttr(block, line_number);
    at += eq_len(value);
  }
}

// The result shaped by the equation's decimals: -1 a whole number, more
// than 0 that many digits after the point, rounded half away from zero (a
// value rounded to zero has no sign).
std::string shaped(std::string result, int decimals) {
  if (decimals == -1) return eq_double_text(std::floor(eq_value(result) + 0.5));
  if (decimals <= 0) return result;
  int point = eq_instr(result, ".");
  if (point > 0 && eq_len(result) - point > decimals) {
    const double value = eq_value(result);
    const double half = 0.5 / std::pow(10.0, decimals);
    result = eq_double_text(value < 0 ? value - half : value + half);
    RemoveScientificNotation(result);
    point = eq_instr(result, ".");
    if (point > 0) result = eq_left(result, point + decimals);
  }
  if (point == 0) {
    result += ".";
    point = eq_len(result);
  }
  result += std::string(static_cast<std::size_t>(std::max(0, decimals - (eq_len(result) - point))), '0');
  return eq_unsigned_zero(result);
}

// The decimals that an equation's options ask for: at most 16; a value below
// -1 asks for none.
int option_decimals(const std::string& options) {
  const double value = std::nearbyint(eq_value(options));
  int decimals = std::isfinite(value) && value >= -1 ? static_cast<int>(std::min(value, double(kMaxDecimals))) : 0;
  const std::string given = eq_trim(options);
  if (decimals == 0 && eq_char(given, 1) == '0') decimals = -1;
  return decimals;
}

void show_failure(const std::string& error_text, const std::string& name) {
  rt_beep();
  const std::string blanks(79, ' ');
  rt_locate(24, 1);
  rt_print_more(blanks);
  const std::string message = "\"" + error_text + "\" error in " + name + " equation.  Press <Enter>.";
  const int column = std::max(1, static_cast<int>(std::floor((80 - eq_len(message)) / 2.0)) + 1);
  rt_locate(24, column);
  rt_print_more(eq_left(message, 79));
  rt_flush_keys();
  while (rt_inkey_wait() != "\r") {
  }
  rt_locate(24, 1);
  rt_print_more(blanks);
}

// The formula of an equation line and its options (upper case; empty
// without a ","): the text after "_EQ:" up to the line's last character,
// without a trailing paragraph mark and "]", cut at its first ",".
void equation_parts(const std::string& line, std::string& formula, std::string& options) {
  const int eq_at = eq_instr(dos_upper(line), "_EQ:");
  formula = eq_without_end(
      eq_without_end(eq_mid(line, eq_at + 4, eq_len(line) - eq_at - 4), EQ_PARAGRAPH_MARK), ']');
  options.clear();
  const int comma = eq_instr(formula, ",");
  if (comma > 0) {
    options = dos_upper(eq_mid(formula, comma + 1));
    formula = eq_left(formula, comma - 1);
  }
}

// Evaluates the equation of a scanned line; one that does not fit (written
// too long, or grown past the limit as its values went in) is too long.
// False after its failure was shown.
bool evaluate_line(Run& run, const std::string& line, bool fits) {
  const int eq_at = eq_instr(dos_upper(line), "_EQ:");
  const std::string name = dos_upper(eq_mid(line, 2, eq_at + 1));
  if (find_entry(run, name) > 0) return true;
  std::string formula, options;
  equation_parts(line, formula, options);
  int angle_mode = run.angle_mode;
  if (eq_instr(options, "R") > 0) angle_mode = 1;
  if (eq_instr(options, "D") > 0) angle_mode = 0;
  const int decimals = options.empty() ? 0 : option_decimals(options);
  std::string result;
  if (!fits) {
    run.state.ErrorText = EQ_TOO_LONG;
  } else {
    result = EvaluateFormula(run.state, formula, angle_mode, run.count);
    run.state.ProcName = "ReplaceAllVariables";
  }
  if (!run.state.ErrorText.empty()) {
    show_failure(run.state.ErrorText, name);
    return false;
  }
  if (run.n < VARIABLE_LIST_SIZE) run.state.Variables.Entries(++run.n) = name + "=" + shaped(result, decimals);
  return true;
}

// One line of the working copy: an equation is marked for its functions, has
// its variables put in and is evaluated. Another definition is left as the
// author wrote it: its value is its text.
bool scan_definition(Run& run, int i) {
  std::string& line = LineTexts[static_cast<std::size_t>(i)];
  if (eq_char(line, 1) != '[' || eq_instr(dos_upper(line), "_EQ:") == 0) return true;
  line = dos_upper(line);
  CheckForReservedWords(run.state, line, run.count);
  run.state.ProcName = "ReplaceAllVariables";
  std::string written, options;
  equation_parts(line, written, options);
  const int from = eq_instr(line, "_EQ:") + 4;
  const int comma = eq_instr(line, ",", from);
  const int end = comma > 0 ? comma : eq_len(line) + (line.back() == EQ_PARAGRAPH_MARK ? 0 : 1);
  const bool scanned = scan_equation(run, line, from, end);
  return evaluate_line(run, line, scanned && eq_len(written) <= EQ_WRITTEN_LIMIT);
}

int run_all(EquationState& state, int count, int angle_mode) {
  state.ListChoice = 0;
  state.ErrorText.clear();
  state.RunSteps = 0;
  Run run{state, count, angle_mode, count};
  eq_load_working_copy();
  for (int i = 1; i <= eq_working_lines(); ++i) {
    if (!scan_definition(run, i)) {
      eq_clear_working_copy();
      return 0;
    }
  }
  for (int block = 11; block >= 1; --block)
    for (int line = 1; line <= BlockLe(block); ++line) scan_marked_line(run, block, line);
  eq_clear_working_copy();
  return 1;
}

}  // namespace

int ReplaceAllVariables(EquationState& state, int count, int angle_mode) {
  return equation_call(state, "ReplaceAllVariables", [&] { return run_all(state, count, angle_mode); });
}
