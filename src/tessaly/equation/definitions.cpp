// Definitions and the values they give: lists, ranges, constants, and the
// random whole or decimal number of a name without a definition.
#include "tessaly/equation/definitions.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "library/question.h"
#include "platform/random.h"
#include "tessaly/equation/eqnumber.h"
#include "tessaly/equation/eqtext.h"

namespace {

constexpr int kDrawLimit = 1000;

// A draw from low to high in steps; a draw that keeps missing the range
// gives up and takes low. False when a bound is not a finite number.
bool draw(double low, double high, double step, double& v) {
  if (!std::isfinite(low) || !std::isfinite(high) || !std::isfinite(step)) return false;
  for (int tries = 0; tries < kDrawLimit; ++tries) {
    v = std::floor(rnd_next() * (high - low) / step + 0.5) * step + low;
    if (std::isfinite(v) && v >= low && v <= high) return true;
  }
  v = low;
  return true;
}

// The decimal digits of a whole number's magnitude.
std::string whole_digits(double value) {
  char buffer[400];
  std::snprintf(buffer, sizeof buffer, "%.0f", std::fabs(value));
  return buffer;
}

// Digits with a "." before the last `decimals` of them, at least one digit
// before it, and "-" in front for a negative value that is not shown as 0.
std::string with_point(std::string digits, int decimals, bool negative) {
  if (decimals > 0) {
    if (eq_len(digits) <= decimals) digits.insert(0, static_cast<std::size_t>(decimals + 1 - eq_len(digits)), '0');
    digits.insert(digits.size() - static_cast<std::size_t>(decimals), 1, '.');
  }
  return eq_unsigned_zero(negative ? "-" + digits : digits);
}

// The item at the run's list position (drawn by the first list of the run);
// a list with fewer items gives its last one.
std::string list_item(EquationState& state, const std::string& definition) {
  std::string text = "," + definition;
  const int items = static_cast<int>(std::count(text.begin(), text.end(), ','));
  if (state.ListChoice == 0) {
    int c = 1;
    for (int tries = 0; tries < kDrawLimit; ++tries) {
      c = static_cast<int>(std::floor(rnd_next() * items)) + 1;
      if (c >= 1 && c <= items) break;
    }
    state.ListChoice = std::clamp(c, 1, items);
  }
  for (int k = 0; k < state.ListChoice; ++k) {
    const int comma = eq_instr(text, ",");
    if (comma == 0) break;
    text = eq_mid(text, comma + 1);
  }
  const int comma = eq_instr(text, ",");
  return comma == 0 ? text : eq_left(text, comma - 1);
}

// A drawn number: from low to high in steps of `step`; `decimals` after the
// point of a name with "." (scale 10^decimals), else the step's decimals.
struct Draw {
  double low = 0, high = 0, step = 1, scale = 1;
  int decimals = 0;
};

std::string drawn_text(const Draw& d) {
  double v = 0;
  if (!draw(d.low, d.high, d.step, v)) return "0";
  if (d.scale > 1) return with_point(whole_digits(v), d.decimals, v < 0);
  if (d.step >= 1) return eq_double_text(v);
  const std::string step_text = eq_single_text(d.step);
  const int point = eq_instr(step_text, ".");
  const int decimals = point == 0 ? 0 : eq_len(step_text) - point;
  const double scaled = std::floor(std::pow(10.0, decimals) * v + 0.5);
  if (!std::isfinite(scaled)) return "0";
  return with_point(whole_digits(scaled), decimals, v < 0);
}

std::string range_text(Draw d, const std::string& definition) {
  const std::string range = dos_upper(eq_without_blanks(definition));
  const int step_at = eq_instr(range, "STEP");
  if (step_at > 0) {
    d.scale = 1;
    d.step = eq_to_single(eq_value(eq_mid(range, step_at + 4)));
    if (d.step == 0) d.step = 1;
  }
  d.low = eq_value(range) * d.scale;
  d.high = eq_value(eq_mid(range, eq_instr(range, "TO") + 2)) * d.scale;
  if (d.low > d.high) std::swap(d.low, d.high);
  return drawn_text(d);
}

std::string undefined_text(Draw d, const std::string& name) {
  const int m = eq_len(name) - (d.scale > 1 ? 1 : 0);
  d.low = std::pow(10.0, m - 1);
  d.high = std::pow(10.0, m) - 1;
  return drawn_text(d);
}

// The first working line that defines the name, or an empty text.
std::string definition_line(const std::string& name) {
  const std::string head = "[" + name + ":";
  for (int i = 1; i <= eq_working_lines(); ++i) {
    const std::string& line = LineTexts[static_cast<std::size_t>(i)];
    if (dos_upper(eq_left(line, eq_len(head))) == head) return line;
  }
  return {};
}

}  // namespace

std::string eq_without_end(std::string text, char end) {
  text = eq_rtrim(text);
  if (!text.empty() && text.back() == end) text.pop_back();
  return eq_rtrim(text);
}

int eq_working_lines() { return std::clamp(BlockLe(12), 0, QUESTION_LINES); }

void eq_clear_working_copy() {
  for (std::string& line : LineTexts) line.clear();
}

void eq_load_working_copy() {
  eq_clear_working_copy();
  const int lines = eq_working_lines();
  int kept = 0;
  bool continues = false;
  for (int i = 1; i <= lines; ++i) {
    std::string line = GetLine(12, i);
    if (eq_char(line, 1) == '[') {
      LineTexts[static_cast<std::size_t>(++kept)] = line;
      const std::string copy = eq_without_end(line, EQ_PARAGRAPH_MARK);
      continues = copy.empty() || copy.back() != ']';
    } else if (continues && kept > 0) {
      LineTexts[static_cast<std::size_t>(kept)] += line;
      continues = line.empty() || (line.back() != EQ_PARAGRAPH_MARK && line.back() != ']');
    } else {
      LineTexts[static_cast<std::size_t>(++kept)] = line;
    }
  }
}

std::string eq_definition_text(const std::string& line, int name_length) {
  return eq_without_end(eq_without_end(eq_trim(eq_mid(line, name_length + 3)), EQ_PARAGRAPH_MARK), ']');
}

DefinitionKind eq_definition_kind(const std::string& definition) {
  if (definition.empty()) return DefinitionKind::Undefined;
  if (eq_instr(definition, ",") > 0) return DefinitionKind::List;
  const std::string range = dos_upper(eq_without_blanks(definition));
  const int to = eq_instr(range, "TO");
  const int after = eq_char(range, to + 2) == '-' ? to + 3 : to + 2;
  if (to > 1 && to + 2 <= eq_len(range) && eq_digit(eq_char(range, to - 1)) && eq_digit(eq_char(range, after)))
    return DefinitionKind::Range;
  return DefinitionKind::Constant;
}

void GiveVariableAValue(EquationState& state, const std::string& name, int index) {
  state.ProcName = "GiveVariableAValue";
  Draw d;
  const int point = eq_instr(name, ".");
  if (point > 0) {
    d.decimals = eq_len(name) - point;
    d.scale = std::pow(10.0, d.decimals);
  }
  const std::string definition = eq_definition_text(definition_line(name), eq_len(name));
  std::string value;
  switch (eq_definition_kind(definition)) {
    case DefinitionKind::Constant: value = definition; break;
    case DefinitionKind::List: value = list_item(state, definition); break;
    case DefinitionKind::Range: value = range_text(d, definition); break;
    case DefinitionKind::Undefined: value = undefined_text(d, name); break;
  }
  value = eq_trim(value);
  RemoveScientificNotation(value);
  state.Variables.Entries(index) += "=" + value;
}
