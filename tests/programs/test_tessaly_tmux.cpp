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
 public:
  explicit Tmux(const std::string& dir) : socket_("tessaly" + std::to_string(getpid())) {
    // After the program the shell reports its status and the terminal modes
    // it was left in.
    tmux("new-session -d -x 80 -y 25 -c '" + dir + "' 'TERM=xterm-256color " TESSALY_BINARY
         "; echo EXIT=$?; stty -a | tr \" ;\" \"\\n\\n\" | grep -x -e icanon -e echo | tr \"\\n\" \" \"; sleep 30'");
  }
  ~Tmux() { tmux("kill-server"); }
  std::string tmux(const std::string& args) const {
    return output_of("tmux -L " + socket_ + " " + args + " 2>/dev/null");
  }
  std::string pane() const { return tmux("capture-pane -p"); }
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

TEST(TessalyTerminal, OneAnswerAndTheEndOfTheSession) {
  if (std::system("command -v tmux >/dev/null 2>&1") != 0) GTEST_SKIP() << "tmux is not installed";
  TempDrive drive;
  ExamSource exam;
  std::string error;
  ASSERT_TRUE(exam_load(DEMO_SOURCE, exam, error)) << error;
  ASSERT_TRUE(exam_write(exam, true, error)) << error;
  Tmux t(drive.path());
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
