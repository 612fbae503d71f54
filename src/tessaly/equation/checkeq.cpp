// The authoring side's check of a question's definition lines: the first
// fault found is shown below a frame line, and the author corrects it.
#include <algorithm>

#include "library/question.h"
#include "platform/rtscreen.h"
#include "tessaly/equation/definitions.h"
#include "tessaly/equation/eqtext.h"
#include "tessaly/equation/eqtrap.h"

namespace {

// A definition can therefore span at most four lines, its first included.
constexpr int kContinuationLines = 3;

// Stops at the first ")" without an open "(", so ")(" fails although its counts agree.
bool balanced(const std::string& text) {
  int depth = 0;
  for (char c : text) {
    depth += c == '(' ? 1 : c == ')' ? -1 : 0;
    if (depth < 0) return false;
  }
  return depth == 0;
}

// The fault of one definition, or nullptr. `items` is the "," count of the
// first list, -1 before it.
const char* fault(const std::string& definition, int& items) {
  const std::string upper = dos_upper(definition);
  const bool equation = eq_instr(upper, "_EQ:") > 0;
  const int colon = eq_instr(definition, ":");
  if (definition.empty() || definition.back() != ']') return "Close bracket (`]') missing in line";
  if (eq_instr(definition, ",") > 0 && !equation) {
    const int commas = static_cast<int>(std::count(definition.begin(), definition.end(), ','));
    // The first list sets the count that later ones must match: after "[A:1,2,3]" sets 2,
    // "[B:4,5]" with one comma is a fault. Definitions without a comma are not compared.
    if (items < 0) items = commas;
    if (commas != items) return "Item count inconsistent in line";
  }
  if (eq_instr(definition, "()") > 0) return "Empty parenthesis in line";
  if (colon == 0) return "Colon missing in line";
  // Relies on the colon test above, since colon - 1 is the length of the part before it.
  if (eq_instr(eq_left(definition, colon - 1), " ") > 0) return "Remove space(s) from variable name on line";
  if (equation) {
    // For "[A_EQ: ]" the marker is at position 3, so the body starts at 7 and trims to "]", which
    // counts as no equation.
    const std::string body = eq_trim(eq_mid(definition, eq_instr(upper, "_EQ:") + 4));
    if (body.empty() || body == "]") return "Equation not defined in line";
  }
  if (!balanced(definition)) return "Parenthesis don't match in line";
  return nullptr;
}

void show_fault(const std::string& message) {
  rt_beep();
  rt_locate(19, 1);
  rt_print_more("   \xd4" + std::string(71, '\xcd') + "\xbc");
  rt_locate(20, 1);
  rt_print_more(std::string(80, ' '));
  // A message of 60 characters starts in column 11; one longer than the row starts in column 1 and
  // is cut at 80.
  rt_locate(20, std::max(1, (80 - eq_len(message)) / 2 + 1));
  rt_print_more(eq_left(message, 80));
  // Keys typed ahead are dropped first, so that an earlier Enter does not dismiss the message
  // unread.
  rt_flush_keys();
  while (rt_inkey_wait() != "\r") {
  }
}

void check_all(int& ok) {
  ok = 1;
  const int lines = BlockLe(12);
  int items = -1;
  for (int i = 1; i <= lines; ++i) {
    std::string definition = GetLine(12, i);
    // Continuation lines are skipped here, having been joined to the definition that they
    // continue.
    if (eq_char(definition, 1) != '[') continue;
    definition = eq_without_end(definition, EQ_PARAGRAPH_MARK);
    // Joins lines until the text ends in "]", a new "[" begins, or the block or the limit ends:
    // "[A:1," and "2]" become "[A:1,2]". The text starts with "[", so it is never empty when
    // back() is called.
    for (int k = 1; k <= kContinuationLines && i + k <= lines && definition.back() != ']'; ++k) {
      const std::string next = GetLine(12, i + k);
      if (eq_char(next, 1) == '[') break;
      definition = eq_without_end(definition + next, EQ_PARAGRAPH_MARK);
    }
    if (const char* text = fault(definition, items)) {
      show_fault(text + rt_str(i) + ".  Press <Enter> to correct.");
      // Only the first fault is reported, with the number of the line where its definition starts;
      // ok becomes 0 after Enter.
      ok = 0;
      return;
    }
  }
}

}  // namespace

void CheckEquations(EquationState& state, int& ok) {
  equation_call(state, "CheckEquations", [&] { check_all(ok); });
}
