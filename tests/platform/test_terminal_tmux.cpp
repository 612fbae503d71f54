// The terminal backend in a real terminal emulator: the test-only program
// keyshow runs inside tmux; the test sends keys and reads the pane back.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

#include "platform/cp437.h"

namespace {

// Runs a shell command; its standard output, and whether it succeeded.
bool run(const std::string& command, std::string* output = nullptr) {
  std::FILE* pipe = popen((command + " 2>&1").c_str(), "r");
  if (pipe == nullptr) return false;
  std::string text;
  char buffer[4096];
  while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) text.append(buffer, n);
  if (output) *output = text;
  return pclose(pipe) == 0;
}

std::string quoted(const std::string& text) { return "'" + text + "'"; }

class Tmux : public ::testing::Test {
 protected:
  void TearDown() override { run(tmux("kill-server")); }

  std::string tmux(const std::string& arguments) const {
    return "tmux -u -L " + socket_ + " -f /dev/null " + arguments;
  }

  // Starts keyshow in a pane of the size; after it ends, the shell reports
  // its exit status and the terminal modes. Skips when tmux cannot start.
  void start(int cols, int rows, const std::string& argument = "") {
    std::string output;
    if (!run("tmux -V", &output)) GTEST_SKIP() << "tmux cannot start here: " << output;
    const std::string shell = std::string(KEYSHOW_PROGRAM) + " " + argument +
                              "; echo keyshow-exit $?; stty -a | tr \" ;\" \"\\n\\n\" |"
                              " grep -x -e icanon -e -icanon -e echo -e -echo | tr \"\\n\" \" \"; sleep 60";
    const std::string command = tmux("new-session -d -x " + std::to_string(cols) + " -y " + std::to_string(rows) +
                                     " -e LC_ALL=C.UTF-8 " + quoted(shell));
    if (!run(command, &output)) GTEST_SKIP() << "tmux cannot start here: " << output;
  }

  std::string capture(bool escapes = false) const {
    std::string text;
    run(tmux(std::string("capture-pane -p -J") + (escapes ? " -e" : "") + " -t 0"), &text);
    return text;
  }

  // Waits (up to 10 s) until the pane shows the text; the pane as last read.
  std::string wait_for(const std::string& text) const {
    std::string pane;
    for (int i = 0; i < 500; ++i) {
      pane = capture();
      if (pane.find(text) != std::string::npos) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return pane;
  }

  bool shows(const std::string& text) const { return wait_for(text).find(text) != std::string::npos; }

  void send(const std::string& keys, bool literal = false) const {
    run(tmux(std::string("send-keys -t 0 ") + (literal ? "-l " : "") + keys));
  }

  // The pane's row (0-based) as text, trailing blanks removed.
  static std::string line(const std::string& pane, int row) {
    std::size_t start = 0;
    for (int i = 0; i < row && start != std::string::npos; ++i) {
      start = pane.find('\n', start);
      if (start != std::string::npos) ++start;
    }
    if (start == std::string::npos) return "";
    std::string text = pane.substr(start, pane.find('\n', start) - start);
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
  }

  std::string socket_ = "screen-test-" + std::to_string(getpid());
};

TEST_F(Tmux, ShowsEveryGlyphTheFrameAndTheColours) {
  start(90, 30);
  const std::string pane = wait_for("count 0");
  ASSERT_NE(pane.find("count 0"), std::string::npos) << pane;
  EXPECT_EQ(line(pane, 2), "  ┌────────────────────╖");
  EXPECT_EQ(line(pane, 3), "  │  Background Color  ║");
  EXPECT_EQ(line(pane, 4), "  ╘════════════════════╝");
  EXPECT_EQ(line(pane, 8).substr(0, 8), "colours ");
  for (int glyph_row = 0; glyph_row < 4; ++glyph_row) {
    std::string bytes;
    for (int byte = glyph_row * 64; byte < glyph_row * 64 + 64 && byte < 255; ++byte) {
      bytes += static_cast<char>(byte == 0 ? ' ' : byte);
    }
    EXPECT_EQ(line(pane, 11 + glyph_row).substr(0, cp437_to_utf8(bytes).size()), cp437_to_utf8(bytes))
        << "glyph row " << glyph_row;
  }
  const std::string colours = capture(true);
  EXPECT_NE(colours.find("44m"), std::string::npos) << "PC colour 1 is the terminal's blue";
  EXPECT_NE(colours.find("41m"), std::string::npos) << "PC colour 4 is the terminal's red";
  EXPECT_NE(colours.find("\x1b[5m"), std::string::npos) << "blinking";
}

TEST_F(Tmux, DecodesKeysIntoBiosCodesAndRestoresTheTerminal) {
  start(90, 30);
  ASSERT_TRUE(shows("count 0")) << capture();
  const struct {
    const char* keys;
    int code;
    bool literal;
  } cases[] = {
      {"Up", 328, false},       {"Down", 336, false},    {"Left", 331, false},     {"Right", 333, false},
      {"Home", 327, false},     {"End", 335, false},     {"PageUp", 329, false},   {"PageDown", 337, false},
      {"IC", 338, false},       {"DC", 339, false},      {"F1", 315, false},       {"F10", 324, false},
      {"C-Left", 371, false},   {"C-Right", 372, false}, {"C-Home", 375, false},   {"C-End", 373, false},
      {"Escape", 27, false},    {"Enter", 13, false},    {"BSpace", 8, false},     {"C-h", 8, false},
      {"Tab", 9, false},        {"C-d", 4, false},       {"a", 97, true},          {"Z", 90, true},
      {"é", 130, true},
  };
  int count = 0;
  for (const auto& c : cases) {
    send(quoted(c.keys), c.literal);
    const std::string expected = "count " + std::to_string(++count) + " last " + std::to_string(c.code) + " ";
    EXPECT_TRUE(shows(expected)) << c.keys << ": " << line(capture(), 16);
  }
  send("Q", true);
  const std::string pane = wait_for("keyshow-exit");
  EXPECT_NE(pane.find("keyshow-exit 0"), std::string::npos) << pane;
  EXPECT_TRUE(shows("icanon echo")) << "the terminal modes are back: " << capture();
  EXPECT_EQ(capture().find("KEYSHOW"), std::string::npos) << "the program's screen is gone";
}

TEST_F(Tmux, RestoresTheTerminalOnSignals) {
  const struct {
    const char* name;
    int status;
  } cases[] = {{"TERM", 143}, {"INT", 130}, {"HUP", 129}};
  for (const auto& c : cases) {
    start(90, 30);
    const std::string pane = wait_for("count 0");
    const std::size_t at = pane.find("KEYSHOW pid ");
    ASSERT_NE(at, std::string::npos) << pane;
    ASSERT_TRUE(run("kill -" + std::string(c.name) + " " + std::to_string(std::stol(pane.substr(at + 12)))));
    EXPECT_TRUE(shows("keyshow-exit " + std::to_string(c.status))) << c.name << ": " << capture();
    EXPECT_TRUE(shows("icanon echo")) << c.name << ": " << capture();
    run(tmux("kill-server"));
  }
}

TEST_F(Tmux, RestoresTheTerminalWhenAnExceptionReachesMain) {
  start(90, 30, "throw");
  ASSERT_TRUE(shows("count 0")) << capture();
  send("T", true);
  EXPECT_TRUE(shows("keyshow-exit 1")) << capture();
  EXPECT_NE(capture().find("keyshow was told to fail"), std::string::npos) << capture();
  EXPECT_TRUE(shows("icanon echo")) << capture();
}

TEST_F(Tmux, TellsATerminalShrunkBelow80x25AndRedrawsWhenItGrows) {
  start(90, 30);
  ASSERT_TRUE(shows("count 0")) << capture();
  run(tmux("resize-window -t 0 -x 70 -y 20"));
  EXPECT_TRUE(shows("Please make it larger.")) << capture();
  run(tmux("resize-window -t 0 -x 85 -y 26"));
  EXPECT_TRUE(shows("Background Color")) << capture();
  EXPECT_EQ(line(capture(), 0).substr(0, 12), "KEYSHOW pid ");
}

TEST_F(Tmux, TellsATerminalThatIsTooSmall) {
  start(70, 20);
  EXPECT_TRUE(shows("keyshow-exit 1")) << capture();
  EXPECT_NE(capture().find("needs a terminal of at least 80 columns and 25 rows; this one has 70 columns and 20"),
            std::string::npos)
      << capture();
}

}  // namespace
