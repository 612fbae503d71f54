// The real program in a real terminal (tmux) on the demo disk: colour
// screen, picker, instructions, one answer, the end of the session, and the
// terminal given back.
#include <gtest/gtest.h>

#include "mkexam/examtext.h"
#include "mkexam/examwrite.h"
#include "programs/tmuxpane.h"
#include "support/tempdrive.h"

namespace {

TEST(TessalyTerminal, OneAnswerAndTheEndOfTheSession) {
  if (!tmux_installed()) GTEST_SKIP() << "tmux is not installed";
  TempDrive drive;
  ExamSource exam;
  std::string error;
  ASSERT_TRUE(exam_load(DEMO_SOURCE, exam, error)) << error;
  ASSERT_TRUE(exam_write(exam, true, error)) << error;
  TmuxPane t(drive.path(), TESSALY_BINARY, "tessaly");
  ASSERT_TRUE(t.wait_for("To adjust the color, press")) << t.pane();
  t.keys("Down Enter");
  ASSERT_TRUE(t.wait_for("Use the cursor keys")) << t.pane();
  t.keys("Enter");
  ASSERT_TRUE(t.wait_for("Welcome to the demonstration exam.")) << t.pane();
  t.keys("F2");
  ASSERT_TRUE(t.wait_for("1. What is 7 x 8?")) << t.pane();
  t.keys("c");
  ASSERT_TRUE(t.wait_for("Proceed to Next Question")) << t.pane();  // the rejoinder window
  t.keys("F2");
  ASSERT_TRUE(t.wait_for("Answered: 1 of 6")) << t.pane();
  t.keys("Escape");  // the resume prompt, then back to the picker
  ASSERT_TRUE(t.wait_for("to continue taking this test")) << t.pane();
  t.keys("Escape");
  ASSERT_TRUE(t.wait_for("Use the cursor keys")) << t.pane();
  t.keys("Escape");
  ASSERT_TRUE(t.wait_for("End this session")) << t.pane();
  t.keys("y");
  ASSERT_TRUE(t.wait_for("EXIT=0")) << t.pane();
  EXPECT_TRUE(t.wait_for("icanon echo")) << "the terminal modes are restored\n" << t.pane();
  EXPECT_EQ(t.pane().find("TESSALY"), std::string::npos) << t.pane();
}

}  // namespace
