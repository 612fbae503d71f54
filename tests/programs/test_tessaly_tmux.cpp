// The real program in a real terminal (tmux) on the demo disk: colour
// screen, picker, instructions, one answer, the end of the session, and the
// terminal given back.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "mkexam/examtext.h"
#include "mkexam/examwrite.h"
#include "support/tempdrive.h"

namespace {

std::string output_of(const std::string& command) {
  std::string out;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[4096];
    for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
    pclose(pipe);
  }
  return out;
}

class Tmux {
  static inline int sessions = 0;  // each pane a server of its own

 public:
  // Runs the program on the terminal type in a pane of 80x25. After the
  // program the shell reports its status and the terminal modes it was
  // left in.
  Tmux(const std::string& dir, const std::string& term, const std::string& program = TESSALY_BINARY, int rows = 25)
      : socket_("tessaly" + std::to_string(getpid()) + "-" + std::to_string(++sessions)) {
    tmux("new-session -d -x 80 -y " + std::to_string(rows) + " -c '" + dir + "' 'TERM=" + term + " " + program +
         "; echo EXIT=$?; stty -a | tr \" ;\" \"\\n\\n\" | grep -x -e icanon -e echo | tr \"\\n\" \" \"; sleep 30'");
  }
  ~Tmux() { tmux("kill-server"); }
  std::string tmux(const std::string& args) const {
    return output_of("tmux -L " + socket_ + " " + args + " 2>/dev/null");
  }
  std::string pane() const { return tmux("capture-pane -p -J"); }
  void keys(const std::string& k) const { tmux("send-keys " + k); }
  bool wait_for(const std::string& text) const {
    for (int i = 0; i < 100; ++i) {
      if (pane().find(text) != std::string::npos) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
  }
  bool wait_gone(const std::string& text) const {
    for (int i = 0; i < 100; ++i) {
      if (pane().find(text) == std::string::npos) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
  }

 private:
  std::string socket_;
};

// On a terminal without an alternate screen (linux, vt100) what the program
// showed last stays on it: the program's last clear must reach it.
TEST(TessalyTerminal, OneAnswerAndTheEndOfTheSession) {
  if (std::system("command -v tmux >/dev/null 2>&1") != 0) GTEST_SKIP() << "tmux is not installed";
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
    Tmux t(drive.path(), c.term, c.program);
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
  if (std::system("command -v tmux >/dev/null 2>&1") != 0) GTEST_SKIP() << "tmux is not installed";
  TempDrive drive;
  ExamSource exam;
  std::string error;
  ASSERT_TRUE(exam_load(DEMO_SOURCE, exam, error)) << error;
  ASSERT_TRUE(exam_write(exam, true, error)) << error;
  Tmux t(drive.path(), "xterm-256color", "PS1=\"sh> \" bash --norc --noprofile -i");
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

// ./run in a terminal of the common 80x24 says so at once, before building.
TEST(TessalyTerminal, RunStopsInATerminalTooSmallBeforeBuilding) {
  if (std::system("command -v tmux >/dev/null 2>&1") != 0) GTEST_SKIP() << "tmux is not installed";
  TempDrive drive;
  Tmux t(drive.path(), "xterm-256color", RUN_SCRIPT, 24);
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
