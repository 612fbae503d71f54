// The terminal backend in a real terminal emulator: the test-only program
// keyshow runs inside tmux; the test sends keys and reads the pane back.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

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

  // Starts keyshow in a pane of the size (with the terminal type, when one
  // is given); after it ends, the shell reports its exit status and the
  // terminal modes. Skips when tmux cannot start.
  void start(int cols, int rows, const std::string& argument = "", const std::string& term = "") {
    const std::string program = (term.empty() ? "" : "TERM=" + term + " ") + KEYSHOW_PROGRAM + " " + argument;
    open_pane(cols, rows, program + "; echo keyshow-exit $?; " + modes_report + "; sleep 60");
  }

  // Starts an interactive shell whose prompt is "sh> ".
  void start_shell() { open_pane(90, 30, "env PS1=\"sh> \" bash --norc --noprofile -i"); }

  // Each pane a server of its own: a server just told to end may still be
  // there when the next one starts.
  void open_pane(int cols, int rows, const std::string& shell) {
    std::string output;
    if (!run("tmux -V", &output)) GTEST_SKIP() << "tmux is not installed: " << output;
    socket_ = "screen-test-" + std::to_string(getpid()) + "-" + std::to_string(++panes_);
    const std::string command = tmux("new-session -d -x " + std::to_string(cols) + " -y " + std::to_string(rows) +
                                     " -e LC_ALL=C.UTF-8 " + quoted(shell));
    ASSERT_TRUE(run(command, &output)) << "tmux cannot start here: " << output;
  }

  // Types a command line into the shell.
  void type_line(const std::string& text) const {
    send(quoted(text), true);
    send("Enter");
  }

  // The process id that keyshow shows on its first row.
  long keyshow_pid() const {
    const std::string pane = wait_for("count 0");
    const std::size_t at = pane.find("KEYSHOW pid ");
    return at == std::string::npos ? 0 : std::stol(pane.substr(at + 12));
  }

  std::string capture(bool escapes = false, bool joined = true) const {
    std::string text;
    run(tmux(std::string("capture-pane -p") + (joined ? " -J" : "") + (escapes ? " -e" : "") + " -t 0"), &text);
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

  // The terminal modes that matter, as the shell finds them: "ixon icanon
  // echo" when the terminal was given back as it was.
  static constexpr const char* modes_report =
      "stty -a | tr \" ;\" \"\\n\\n\" | grep -x -e icanon -e -icanon -e echo -e -echo -e ixon -e -ixon |"
      " tr \"\\n\" \" \"";

  std::string socket_ = "screen-test-" + std::to_string(getpid());
  int panes_ = 0;
};

constexpr const char* restored = "ixon icanon echo";

// The parameters of the SGR escapes (ESC [ ... m) directly before the text
// in a pane captured with its escapes.
std::vector<std::string> rendition_before(const std::string& pane, const std::string& text) {
  std::vector<std::string> parameters;
  std::size_t at = pane.find(text);
  while (at != std::string::npos && at > 0 && pane[at - 1] == 'm') {
    const std::size_t start = pane.rfind("\x1b[", at - 1);
    if (start == std::string::npos) break;
    std::string list = pane.substr(start + 2, at - 1 - (start + 2));
    for (std::size_t end; (end = list.find(';')) != std::string::npos; list.erase(0, end + 1)) {
      parameters.push_back(list.substr(0, end));
    }
    parameters.push_back(list);
    at = start;
  }
  return parameters;
}

bool has(const std::vector<std::string>& parameters, const std::string& parameter) {
  return std::find(parameters.begin(), parameters.end(), parameter) != parameters.end();
}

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
  EXPECT_TRUE(shows(restored)) << "the terminal modes are back: " << capture();
  EXPECT_EQ(capture().find("KEYSHOW"), std::string::npos) << "the program's screen is gone";
}

TEST_F(Tmux, RestoresTheTerminalOnSignals) {
  const struct {
    const char* name;
    int status;
    const char* key;  // sent from the keyboard; a kill when null
  } cases[] = {
      {"TERM", 143, nullptr}, {"INT", 130, nullptr}, {"HUP", 129, nullptr},
      {"QUIT", 131, nullptr}, {"INT", 130, "C-c"},   {"QUIT", 131, "C-\\"},
  };
  for (const auto& c : cases) {
    if (c.key) {
      // From a shell of its own, which the key does not reach.
      start_shell();
      ASSERT_TRUE(shows("sh>")) << capture();
      type_line(KEYSHOW_PROGRAM);
      ASSERT_NE(keyshow_pid(), 0) << capture();
      send(quoted(c.key));
      ASSERT_TRUE(shows("sh>")) << c.key << ": " << capture();
      type_line(std::string("echo keyshow-exit $?; ") + modes_report);
    } else {
      start(90, 30);
      const long pid = keyshow_pid();
      ASSERT_NE(pid, 0) << capture();
      ASSERT_TRUE(run("kill -" + std::string(c.name) + " " + std::to_string(pid)));
    }
    EXPECT_TRUE(shows("keyshow-exit " + std::to_string(c.status))) << c.name << ": " << capture();
    EXPECT_TRUE(shows(restored)) << c.name << ": " << capture();
    run(tmux("kill-server"));
  }
}

// While the screen is being sent as the program works: a suspend and resume,
// then an ending signal; the terminal comes back each time.
TEST_F(Tmux, GivesTheTerminalBackWhileTheScreenIsSentAsTheProgramWorks) {
  start_shell();
  ASSERT_TRUE(shows("sh>")) << capture();
  type_line(KEYSHOW_PROGRAM);
  const long pid = keyshow_pid();
  ASSERT_NE(pid, 0) << capture();
  send("W", true);
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  ASSERT_TRUE(run("kill -TSTP " + std::to_string(pid)));
  ASSERT_TRUE(shows("Stopped")) << capture();
  type_line(modes_report);
  EXPECT_TRUE(shows(restored)) << "the shell has its terminal back: " << capture();
  type_line("fg");
  ASSERT_TRUE(shows("working polls")) << "the work goes on and shows: " << capture();
  send("W", true);
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  ASSERT_TRUE(run("kill -TERM " + std::to_string(pid)));
  ASSERT_TRUE(shows("sh>")) << capture();
  type_line(std::string("echo keyshow-exit $?; ") + modes_report);
  EXPECT_TRUE(shows("keyshow-exit 143")) << capture();
  EXPECT_TRUE(shows(restored)) << capture();
}

TEST_F(Tmux, GivesTheTerminalBackOnCtrlZAndTakesItAgainOnFg) {
  start_shell();
  ASSERT_TRUE(shows("sh>")) << capture();
  type_line(KEYSHOW_PROGRAM);
  ASSERT_TRUE(shows("count 0")) << capture();
  send("C-z");
  ASSERT_TRUE(shows("Stopped")) << capture();
  type_line(modes_report);
  EXPECT_TRUE(shows(restored)) << "the shell has its terminal back: " << capture();
  type_line("fg");
  ASSERT_TRUE(shows("Background Color")) << "the screen is drawn again: " << capture();
  send("Up");
  EXPECT_TRUE(shows("count 1 last 328 ")) << "the first key after the resume is Up: " << line(capture(), 16);
  send("Q", true);
  EXPECT_TRUE(shows("sh>")) << capture();
}

// Key sequences as the common terminals send them, whatever the terminal
// description says; an unknown sequence is dropped whole.
TEST_F(Tmux, DecodesTheSequencesOfTheCommonTerminals) {
  start(90, 30);
  ASSERT_TRUE(shows("count 0")) << capture();
  const struct {
    const char* bytes;  // after ESC, in hexadecimal
    const char* codes;  // what keyshow shows, then "97" for the a sent after
  } cases[] = {
      {"5b 41", "328"},    {"4f 41", "328"},       {"5b 42", "336"},       {"4f 44", "331"},
      {"5b 43", "333"},    {"5b 31 7e", "327"},    {"5b 37 7e", "327"},    {"4f 48", "327"},
      {"5b 34 7e", "335"}, {"5b 38 7e", "335"},    {"5b 46", "335"},       {"5b 35 7e", "329"},
      {"5b 36 7e", "337"}, {"5b 32 7e", "338"},    {"5b 33 7e", "339"},    {"4f 50", "315"},
      {"5b 31 31 7e", "315"}, {"5b 5b 41", "315"}, {"5b 5b 45", "319"},    {"5b 31 35 7e", "319"},
      {"5b 32 31 7e", "324"}, {"4f 64", "371"},    {"5b 37 5e", "375"},    {"5b 31 3b 35 43", "372"},
      {"5b 39 39 7e", ""},  {"5b 31 3b 32 51", ""}, {"5b 5b 5a", ""},       {"4f 7a", ""},
      {"78", "27 120"},
  };
  std::string codes;
  for (const auto& c : cases) {
    send(std::string("-H 1b ") + c.bytes + " 61");
    codes += std::string(c.codes) + (*c.codes ? " " : "") + "97 ";
    // keyshow's row 18 holds the last 79 characters of the codes.
    const std::string tail = codes.size() > 79 ? codes.substr(codes.size() - 79) : codes;
    EXPECT_TRUE(shows(tail)) << "ESC " << c.bytes << ": " << line(capture(), 17);
  }
}

TEST_F(Tmux, ShowsWhatDiffersOnAMonochromeTerminal) {
  start(90, 30, "", "vt100");
  ASSERT_TRUE(shows("count 0")) << capture();
  const std::string pane = capture(true);
  const auto frame = rendition_before(pane, "┌");
  EXPECT_TRUE(has(frame, "1") && !has(frame, "7")) << "bright white on blue: bold, not reversed";
  EXPECT_TRUE(has(rendition_before(pane, " inverse"), "7")) << "black on grey: reversed";
  EXPECT_TRUE(has(rendition_before(pane, " blink"), "4")) << "blinking: underlined";
}

TEST_F(Tmux, CtrlSAndCtrlQAreKeysAndTheFlowControlComesBack) {
  start(90, 30);
  ASSERT_TRUE(shows("count 0")) << capture();
  send("C-s");
  send("a", true);
  EXPECT_TRUE(shows("count 2 last 97 ")) << "the screen goes on after Ctrl-S: " << line(capture(), 16);
  send("C-q");
  EXPECT_TRUE(shows("19 97 17 ")) << line(capture(), 17);
  send("Q", true);
  EXPECT_TRUE(shows(restored)) << capture();
}

TEST_F(Tmux, RestoresTheTerminalWhenAnExceptionReachesMain) {
  start(90, 30, "throw");
  ASSERT_TRUE(shows("count 0")) << capture();
  send("T", true);
  EXPECT_TRUE(shows("keyshow-exit 1")) << capture();
  EXPECT_NE(capture().find("keyshow was told to fail"), std::string::npos) << capture();
  EXPECT_TRUE(shows(restored)) << capture();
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

TEST_F(Tmux, FitsTheTooSmallMessageToTheWidthAndIgnoresKeysMeanwhile) {
  start(90, 30);
  ASSERT_TRUE(shows("count 0")) << capture();
  run(tmux("resize-window -t 0 -x 30 -y 12"));
  ASSERT_TRUE(shows("larger.")) << capture();
  send("Down Enter a");
  const std::string pane = capture(false, false);
  std::string joined;
  for (int row = 0; row < 12; ++row) {
    const std::string text = line(pane, row);
    EXPECT_LE(text.size(), 30u) << text;
    EXPECT_TRUE(text.empty() || (text.front() != ' ' && pane.find(text + " ") == std::string::npos)) << text;
    if (!text.empty()) joined += (joined.empty() ? "" : " ") + text;
  }
  EXPECT_EQ(joined,
            "This program needs a terminal of at least 80 columns and 25 rows; this one has 30 columns and 12 rows."
            " Please make it larger.")
      << "the words are whole: " << pane;
  run(tmux("resize-window -t 0 -x 90 -y 30"));
  ASSERT_TRUE(shows("Background Color")) << capture();
  send("b", true);
  EXPECT_TRUE(shows("count 1 last 98 ")) << "the keys pressed meanwhile are dropped: " << line(capture(), 16);
}

// The number after the word in the text; -1 when it is not there.
long number_after(const std::string& text, const std::string& word) {
  const std::size_t at = text.find(word + " ");
  return at == std::string::npos ? -1 : std::atol(text.c_str() + at + word.size() + 1);
}

// The system's monotonic clock, as keyshow reads it.
long monotonic_ms() {
  return static_cast<long>(std::chrono::duration_cast<std::chrono::milliseconds>(
                               std::chrono::steady_clock::now().time_since_epoch())
                               .count());
}

// A poll returns at once; only a program that does nothing but poll waits in
// its polls, so that it does not spin.
TEST_F(Tmux, APollWaitsOnlyWhenTheProgramDoesNothingButPoll) {
  start(90, 30);
  ASSERT_TRUE(shows("count 0")) << capture();
  send("W", true);
  ASSERT_TRUE(shows("working polls")) << capture();
  const std::string working = line(capture(), 19);
  EXPECT_GE(number_after(working, "polls"), 5000) << "a second of work between polls never sleeps: " << working;
  send("I", true);
  ASSERT_TRUE(shows("idle polls")) << capture();
  const std::string idle = line(capture(), 19);
  EXPECT_LE(number_after(idle, "cpu"), 150) << "a second of polling alone takes little processor time: " << idle;
}

// What the program writes reaches the terminal while it goes on working,
// with no further call of the platform.
TEST_F(Tmux, WhatIsWrittenShowsWhileTheProgramWorks) {
  start(90, 30);
  ASSERT_TRUE(shows("count 0")) << capture();
  send("B", true);
  std::string pane;
  for (int i = 0; i < 300 && line(pane, 19).find("busy") == std::string::npos; ++i) pane = capture();
  const long seen = monotonic_ms();
  const std::string shown = line(pane, 19);
  ASSERT_NE(shown.find("busy since"), std::string::npos) << "the line shows before the work ends: " << pane;
  const long latency = seen - number_after(shown, "since");
  std::printf("the line was seen %ld ms after it was written\n", latency);
  EXPECT_LT(latency, 500) << shown;
  EXPECT_TRUE(shows("busy done")) << capture();
}

TEST_F(Tmux, TellsATerminalThatIsTooSmall) {
  start(70, 20);
  EXPECT_TRUE(shows("keyshow-exit 1")) << capture();
  EXPECT_NE(capture().find("needs a terminal of at least 80 columns and 25 rows; this one has 70 columns and 20"),
            std::string::npos)
      << capture();
}

}  // namespace
