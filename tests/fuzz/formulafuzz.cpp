// Fuzz target: the input is a formula question as text lines. "G:" lines are
// global definitions (user functions among them), "T:" lines are the stem
// with "{" and "}" around the marked names, every other line is a line of
// block 12. The whole run, the authors' check and each line's evaluation as
// a formula must end without a crash, a hang or a sanitizer report.
#include <cstdint>
#include <string>
#include <vector>

#include "library/question.h"
#include "mkexam/examtext.h"
#include "newfile/qbaccess.h"
#include "newfile/qbfields.h"
#include "platform/headless.h"
#include "platform/keys.h"
#include "platform/random.h"
#include "tessaly/equation/eqnumber.h"
#include "tessaly/equation/equation.h"

namespace {

constexpr std::size_t kLargestInput = 8192;

struct Input {
  std::vector<std::string> globals, definitions, stem;
};

Input read_input(const std::uint8_t* data, std::size_t size) {
  Input in;
  const std::string text(reinterpret_cast<const char*>(data), std::min(size, kLargestInput));
  std::size_t from = 0;
  while (from <= text.size()) {
    std::size_t end = text.find('\n', from);
    if (end == std::string::npos) end = text.size();
    const std::string line = text.substr(from, end - from);
    from = end + 1;
    if (line.rfind("G:", 0) == 0) {
      if (in.globals.size() < 50) in.globals.push_back(line.substr(2));
    } else if (line.rfind("T:", 0) == 0) {
      in.stem.push_back(line.substr(2));
    } else {
      for (std::size_t at = 0; at < line.size() || at == 0; at += 80) in.definitions.push_back(line.substr(at, 80));
    }
  }
  return in;
}

void load_question(const Input& in) {
  qb_clear_question();
  qb_set_qtype(1);
  for (const std::string& line : in.definitions) qb_add_line(12, line, std::string(line.size(), '\0'));
  std::string text, attrs;
  for (const std::string& line : in.stem) {
    exam_split_marks(line, text, attrs);
    qb_add_line(1, text.substr(0, 80), attrs.substr(0, 80));
  }
}

EquationState with_globals(const Input& in) {
  EquationState state;
  for (const std::string& entry : in.globals) state.Variables.Entries(++state.Variables.GlobalCount) = entry;
  return state;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const Input in = read_input(data, size);
  HeadlessSession screen;
  rnd_seed(static_cast<std::uint32_t>(size));
  load_question(in);
  try {
    EquationState state = with_globals(in);
    screen.keys({BIOS_ENTER, BIOS_ENTER});
    ReplaceAllVariables(state, state.Variables.GlobalCount, 0);
    int ok = 0;
    CheckEquations(state, ok);
  } catch (const HeadlessKeysExhausted&) {
  }
  // The lines evaluated alone share one state, so that their operator steps
  // count together as the formulas of one run do.
  EquationState alone = with_globals(in);
  for (const std::string& line : in.definitions) {
    for (int angle_mode : {0, 1}) EvaluateFormula(alone, line, angle_mode, alone.Variables.GlobalCount);
    std::string number = line;
    RemoveScientificNotation(number);
    eq_value(line);
  }
  qb_clear_question();
  for (auto& line : LineTexts) line.clear();
  return 0;
}
