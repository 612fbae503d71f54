// The author's check of definition lines, and the engine's error trap.
#include "platform/keys.h"
#include "tessaly/equation/eqtrap.h"
#include "tessaly/equationfixture.h"

namespace {

struct Check {
  std::vector<std::string> lines;
  std::string message;  // row 20, empty when the lines are sound
};

TEST_F(Formula, CheckEquationsFindsTheFirstFault) {
  const std::string enter = ".  Press <Enter> to correct.";
  const Check checks[] = {
      {{"[A:1,2]", "[B:3,4]", "[C_EQ:A*B,2]", "[D:1 TO 5]"}, ""},
      {{"[A:1,", "2]", "[B:5]"}, ""},
      {{"[A:1,2"}, "Close bracket (`]') missing in line 1" + enter},
      {{"Some text.", "[A:1", "[B:2]"}, "Close bracket (`]') missing in line 2" + enter},
      {{"[A:1,2]", "[B:1,2,3]"}, "Item count inconsistent in line 2" + enter},
      {{"[A_EQ:F()]"}, "Empty parenthesis in line 1" + enter},
      {{"[A 5]"}, "Colon missing in line 1" + enter},
      {{"[A B:5]"}, "Remove space(s) from variable name on line 1" + enter},
      {{"[A_EQ: ]"}, "Equation not defined in line 1" + enter},
      {{"[A_EQ:(1+2]"}, "Parenthesis don't match in line 1" + enter},
  };
  for (const Check& c : checks) {
    SCOPED_TRACE(c.lines.front());
    HeadlessSession screen;
    question(c.lines, {});
    screen.keys({BIOS_ENTER});
    int ok = -1;
    CheckEquations(state, ok);
    EXPECT_EQ(ok, c.message.empty() ? 1 : 0);
    EXPECT_EQ(screen.keys_left(), c.message.empty() ? 1u : 0u);
    if (c.message.empty()) {
      EXPECT_EQ(screen.text(18), "");
      EXPECT_EQ(screen.text(19), "");
    } else {
      std::string line = "   ╘";
      for (int i = 0; i < 71; ++i) line += "═";
      EXPECT_EQ(screen.text(18), line + "╝");
      EXPECT_EQ(screen.text(19), std::string((80 - c.message.size()) / 2, ' ') + c.message);
      EXPECT_EQ(screen.sounds().size(), 1u);
    }
  }
}

// A run-time failure inside the engine: its message at the bottom in colour
// 7 on 1 (over two rows when it is longer than one), then Enter clears the
// screen and ends the program.
TEST_F(Formula, TheErrorTrapEndsTheProgram) {
  state.ProcName = "ReplaceAllVariables";
  EXPECT_THROW(EquationErrorHandler(state, 9), HeadlessKeysExhausted);
  EXPECT_EQ(s.text(23), "Error 9 / EQUATION(ReplaceAllVariables) - See Error Messages Appendix; press");
  EXPECT_EQ(s.text(24), "<Enter> to restart.");
  EXPECT_EQ(s.attr(24, 0), 0x17);

  HeadlessSession screen;
  screen.keys({'x', BIOS_ENTER});
  EXPECT_THROW(equation_call(state, "CheckEquations", []() -> int { throw RunError(5); }), EquationTrapEnd);
  EXPECT_EQ(screen.keys_left(), 0u);
  EXPECT_EQ(screen.text(24), "");
}

}  // namespace
