// The real program in a real terminal (tmux): colour screen, picker,
// instructions, one answer and the end of the session.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "programs/examfixture.h"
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
    tmux("new-session -d -x 80 -y 25 -c '" + dir + "' 'TERM=xterm-256color " TESSALY_BINARY "'");
    tmux("set-option -g remain-on-exit on");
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
  write_fixture_exam({"SMOKE", {{"Answer every question."}}, {true_false_question("The sky is blue.", "T")}, {}});
  Tmux t(drive.path());
  ASSERT_TRUE(t.wait_for("To adjust the color, press")) << t.pane();
  t.keys("Down Enter");
  ASSERT_TRUE(t.wait_for("Use the cursor keys")) << t.pane();
  t.keys("Enter");
  ASSERT_TRUE(t.wait_for("Answer every question.")) << t.pane();
  t.keys("F2");
  ASSERT_TRUE(t.wait_for("1. The sky is blue.")) << t.pane();
  t.keys("t");
  ASSERT_TRUE(t.wait_for("You have answered 1 of 1 questions.")) << t.pane();
  t.keys("F5");  // the test ends and the picker comes back
  ASSERT_TRUE(t.wait_for("Use the cursor keys")) << t.pane();
  t.keys("Escape");
  ASSERT_TRUE(t.wait_for("End this session")) << t.pane();
  t.keys("y");
  EXPECT_TRUE(t.wait_gone("End this session")) << t.pane();
  EXPECT_EQ(t.pane().find("TESSALY"), std::string::npos) << t.pane();
}

}  // namespace
