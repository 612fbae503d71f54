// Run-time errors in whole runs: the generic message, Enter back to step 100,
// Esc restarting, and keys typed ahead not answering the message.
#include "library/questiontrap.h"
#include "platform/rtscreen.h"
#include "programs/tessalyrun.h"

namespace {

class Errors : public TessalyRun {
 protected:
  void SetUp() override {
    write_fixture_exam({"ONE", {{"Begin."}}, {true_false_question("Is it?", "T")}, {}});
    tessaly_step_probe = [this](int step) {
      if (step == 2146 && !thrown) {
        thrown = true;
        throw RunError(9);
      }
    };
  }
  bool thrown = false;
};

TEST_F(Errors, GenericMessageWhileAQuestionIsShown) {
  s.keys({BIOS_ENTER, BIOS_ENTER, BIOS_F2});
  s.burst({BIOS_ENTER});
  EXPECT_FALSE(run());
  EXPECT_EQ(row(12), "Error 9 / TESSALY 2146 - See Error Messages Appendix; <Enter> to restart.");
  for (int r = 3; r <= 20; ++r) {
    if (r == 12) continue;
    EXPECT_EQ(row(r), "") << r;
  }
  EXPECT_EQ(program.step, 9081);  // the key typed ahead did not answer it
}

TEST_F(Errors, EnterResumesAtTheSessionStart) {
  s.keys({BIOS_ENTER, BIOS_ENTER, BIOS_F2, BIOS_ENTER});
  EXPECT_FALSE(run());
  EXPECT_EQ(program.step, 120);
  EXPECT_EQ(row(12).find("Error"), std::string::npos);
  EXPECT_EQ(program.BackgroundColor, 0);
}

TEST_F(Errors, EscapeRestartsTheProgram) {
  s.keys({BIOS_DOWN, BIOS_ENTER, BIOS_ENTER, BIOS_F2, BIOS_ESC});
  bool restarted = false;
  try {
    program.run();
  } catch (const TessalyRestart&) {
    restarted = true;
  }
  EXPECT_TRUE(restarted);
  // The whole program from its first step, colour screen first.
  EXPECT_THROW(tessaly_run(), HeadlessKeysExhausted);
  EXPECT_NE(row(7).find("To adjust the color, press"), std::string::npos);
  EXPECT_EQ(attr(9, 20), 0x70);
}

// A restart is a fresh start: the question procedures' trap, installed
// once a question was shown, is removed again.
TEST_F(Errors, ARestartRemovesTheQuestionTrap) {
  tessaly_step_probe = nullptr;
  s.keys({BIOS_ENTER, BIOS_ENTER, BIOS_F2});
  EXPECT_THROW(program.run(), HeadlessKeysExhausted);
  EXPECT_EQ(row(4), "       1. Is it?");
  EXPECT_TRUE(question_trap_installed());
  Tessaly again;
  EXPECT_THROW(again.run(), HeadlessKeysExhausted);
  EXPECT_FALSE(question_trap_installed());
}

// The main test starts at question 1 even when an error during start-up
// sent the session to its start before start-up was done.
TEST_F(Errors, AnErrorOnTheColourScreenShiftsNoQuestion) {
  write_fixture_exam({"AAA", {}, {true_false_question("First.", "T"), true_false_question("Second.", "T")}, {}});
  tessaly_step_probe = [this](int step) {
    if (step == 0 && !thrown && rt_screen(7, 41) == 'T') {
      thrown = true;
      throw RunError(9);
    }
  };
  s.keys({BIOS_ESC, 'n', BIOS_ENTER, BIOS_ENTER});
  EXPECT_FALSE(run());
  EXPECT_TRUE(thrown);
  EXPECT_EQ(row(4), "       1. First.");
}

TEST_F(Errors, ExamWithoutQuestionsGoesBackToThePicker) {
  drive.write("EMPTY.XF", std::string(26, '\0'));
  drive.write("ONE.XF", "");
  s.keys({BIOS_ENTER, BIOS_ENTER});
  EXPECT_FALSE(run());
  EXPECT_EQ(program.step, 120);
  ASSERT_FALSE(s.sounds().empty());
  EXPECT_TRUE(s.sounds().back().beep);
}

}  // namespace
