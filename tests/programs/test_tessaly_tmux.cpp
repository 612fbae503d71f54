// The real program in a real terminal (tmux) on the demo disk: colour
// screen, picker, instructions, one answer, a long question scrolled, the
// end of the session and the terminal given back, on terminals with and
// without a second screen; a suspend and resume; ./run in a small terminal.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <thread>

#include "mkexam/examtext.h"
#include "mkexam/examwrite.h"
#include "programs/bookfixture.h"
#include "programs/tmuxpane.h"
#include "support/tempdrive.h"

namespace {

// On a terminal without an alternate screen (linux, vt100) what the program
// showed last stays on it: the program's last clear must reach it.
TEST(TessalyTerminal, OneAnswerAndTheEndOfTheSession) {
  if (!tmux_installed()) GTEST_SKIP() << "tmux is not installed";
  const struct {
    const char* term;
    std::string program;
  } cases[] = {
      {"xterm-256color", TESSALY_BINARY},
      {"linux", TESSALY_BINARY},
      {"vt100", TESSALY_BINARY},
      {"xterm-256color", "DOS_DRIVE_A=\"$PWD\" " TESSALY_BINARY},  // the folder as drive A:
  };
  // Keys sent, and what the pane then shows.
  const struct {
    const char* keys;
    const char* shown;
  } steps[] = {
      {nullptr, "To adjust the color, press"},
      {"Down Enter", "Use the cursor keys"},
      {"Enter", "Welcome to the demonstration exam."},
      {"F2", "1. What is 7 x 8?"},
      {"c", "Proceed to Next Question"},  // the rejoinder window
      {"F2", "Answered: 1 of"},
      {"F2", "3. This question is longer than the screen"},
      {"PageDown", "D) The wind"},  // it scrolls
      {"Escape", "to continue taking this test"},  // the resume prompt, then back to the picker
      {"Escape", "Use the cursor keys"},
      {"Escape", "End this session"},
      {"y", "EXIT=0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.term + (" " + c.program));
    TempDrive drive;
    ExamSource exam;
    std::string error;
    ASSERT_TRUE(exam_load(DEMO_SOURCE, exam, error)) << error;
    ASSERT_TRUE(exam_write(exam, true, error)) << error;
    TmuxPane t(drive.path(), c.program, "tessaly", c.term);
    for (const auto& [keys, shown] : steps) {
      if (keys) t.keys(keys);
      ASSERT_TRUE(t.wait_for(shown)) << (keys ? keys : "") << "\n" << t.pane();
    }
    EXPECT_TRUE(t.wait_for("icanon echo")) << "the terminal modes are restored\n" << t.pane();
    EXPECT_EQ(t.pane().find("TESSALY"), std::string::npos) << t.pane();
    EXPECT_EQ(t.pane().find("End this session"), std::string::npos) << t.pane();
  }
}

// Ctrl-Z and fg in the exam list: the screen comes back and the first arrow
// key is an arrow, not Esc (which would ask to end the session).
TEST(TessalyTerminal, SuspendedAndResumedInTheExamList) {
  if (!tmux_installed()) GTEST_SKIP() << "tmux is not installed";
  TempDrive drive;
  ExamSource exam;
  std::string error;
  ASSERT_TRUE(exam_load(DEMO_SOURCE, exam, error)) << error;
  ASSERT_TRUE(exam_write(exam, true, error)) << error;
  TmuxPane t(drive.path(), "PS1=\"sh> \" bash --norc --noprofile -i", "tessaly");
  ASSERT_TRUE(t.wait_for("sh>")) << t.pane();
  t.keys("'" TESSALY_BINARY "' Enter");
  ASSERT_TRUE(t.wait_for("To adjust the color, press")) << t.pane();
  t.keys("Down Enter");
  ASSERT_TRUE(t.wait_for("Use the cursor keys")) << t.pane();
  t.keys("C-z");
  ASSERT_TRUE(t.wait_for("Stopped")) << t.pane();
  t.keys("fg Enter");
  ASSERT_TRUE(t.wait_for("Use the cursor keys")) << t.pane();
  t.keys("Down");
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  EXPECT_EQ(t.pane().find("End this session"), std::string::npos) << t.pane();
  t.keys("Escape");
  EXPECT_TRUE(t.wait_for("End this session")) << t.pane();
  t.keys("y");
}

// Keys that arrive in one write (a paste, a remote link's burst) are kept
// whole by the editors, which empty the keyboard before each key; a key sent
// while the program is busy before a prompt (the tones of grading) is still
// dropped.
TEST(TessalyTerminal, KeysSentTogetherAreKeptAndKeysSentWhileBusyDropped) {
  if (!tmux_installed()) GTEST_SKIP() << "tmux is not installed";
  TempDrive drive;
  ExamSource exam;
  std::string error;
  ASSERT_TRUE(exam_parse("EXAM PASTE\nDESCRIPTION Pasted answers\nINSTRUCTIONS\nType the answer.\nEND\n"
                         "QUESTION SHORT\nTOPIC Geography\nDIFFICULTY 1\nSTEM\n"
                         "What is the capital city of France?\nEND\nCHOICE\nPARIS\nEND\n",
                         exam, error))
      << error;
  ASSERT_TRUE(exam_write(exam, true, error)) << error;
  drive.write("CLASS.GB", gradebook({{"SMITH, ANN", "A17"}}));
  TmuxPane t(drive.path(), TESSALY_BINARY, "tessaly");
  // The text's bytes in one write.
  const auto hex = [](const std::string& text) {
    std::string bytes = "-H";
    for (unsigned char c : text) {
      char digits[4];
      std::snprintf(digits, sizeof digits, " %02x", c);
      bytes += digits;
    }
    return bytes;
  };
  ASSERT_TRUE(t.wait_for("To adjust the color, press")) << t.pane();
  t.keys("Enter");
  ASSERT_TRUE(t.wait_for("Student Roster")) << t.pane();
  t.keys("Enter");
  ASSERT_TRUE(t.wait_for("Enter your ID number:")) << t.pane();
  t.keys(hex(" a17 \r"));
  ASSERT_TRUE(t.wait_for("Use the cursor keys")) << "the whole ID is taken\n" << t.pane();
  t.keys("Enter");
  ASSERT_TRUE(t.wait_for("Type the answer.")) << t.pane();
  t.keys("F2");
  ASSERT_TRUE(t.wait_for("What is the capital city of France?")) << t.pane();
  t.keys(hex("paris\r"));
  ASSERT_TRUE(t.wait_for("Answered: 1 of 1")) << "the whole answer is taken\n" << t.pane();
  t.keys("F5");
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  t.keys("r");  // during the tones of grading
  ASSERT_TRUE(t.wait_for("Correct: 1 of 1")) << t.pane();
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  EXPECT_NE(t.pane().find("to review this test"), std::string::npos) << "the R sent while busy is dropped\n"
                                                                     << t.pane();
  t.keys("Escape");
  EXPECT_TRUE(t.wait_for("Student Roster")) << t.pane();
}

// ./run in a terminal of the common 80x24 says so at once, before building.
TEST(TessalyTerminal, RunStopsInATerminalTooSmallBeforeBuilding) {
  if (!tmux_installed()) GTEST_SKIP() << "tmux is not installed";
  TempDrive drive;
  TmuxPane t(drive.path(), RUN_SCRIPT, "run", "xterm-256color", 24);
  ASSERT_TRUE(t.wait_for("EXIT=")) << t.pane();
  // The message is folded between words to the terminal's width.
  std::string text;
  for (char ch : t.pane()) {
    if (ch == '\n') ch = ' ';
    if (ch != ' ' || text.empty() || text.back() != ' ') text += ch;
  }
  EXPECT_NE(text.find("at least 80 columns and 25 rows; this one has 80 columns and 24 rows."),
            std::string::npos)
      << t.pane();
  EXPECT_NE(t.pane().find("EXIT=1"), std::string::npos) << t.pane();
  EXPECT_EQ(t.pane().find("building"), std::string::npos) << t.pane();
}

}  // namespace
