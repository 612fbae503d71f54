// The real disk builder in a real terminal (tmux): the menu, one staged disk
// built, the terminal given back; and a staging folder removed when the
// program is ended by a signal.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

#include "programs/dunmarchrun.h"
#include "programs/tmuxpane.h"
#include "support/tempdrive.h"

namespace {

// The state letter of a process ('T' when stopped); 0 when it is gone.
char process_state(long pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  const std::string stat{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  const std::size_t end = stat.rfind(')');
  return end == std::string::npos || end + 2 >= stat.size() ? 0 : stat[end + 2];
}

// Sends the signal and waits until the process has stopped.
void stop(long pid) {
  ::kill(static_cast<pid_t>(pid), SIGSTOP);
  for (int i = 0; i < 2000 && process_state(pid) != 'T'; ++i) std::this_thread::sleep_for(std::chrono::microseconds(500));
}

class DunmarchTerminal : public ::testing::Test {
 protected:
  TempDrive drive;

  void SetUp() override {
    if (!tmux_installed()) GTEST_SKIP() << "tmux is not installed";
    std::filesystem::create_directories(drive.host("a"));
    std::filesystem::create_directories(drive.host("TMP"));
    drive.write("TESSALY.EXE", "the program");
    drive.write("b/ALG1.XF", "algebra exam");
    drive.write("b/CLASS1.GB", "Period one\r\nSMITH, ANN 1234567\r\n");
  }
  // The program with its drives and TMP.
  std::string program(const std::string& b = "b") const {
    return "DOS_DRIVE_A=" + drive.host("a") + " DOS_DRIVE_B=" + drive.host(b) + " TMP=C:/TMP " DUNMARCH_BINARY;
  }
  // From the menu to the last prompt of a staged run, with the files staged.
  void to_the_target_prompt(const TmuxPane& t) const {
    ASSERT_TRUE(t.wait_for("TESSALY DISK CREATION")) << t.pane();
    t.keys("c");
    ASSERT_TRUE(t.wait_for("Locate these diskettes")) << t.pane();
    t.keys("Enter");
    ASSERT_TRUE(t.wait_for("Insert the disk containing your examination(s)")) << t.pane();
    t.keys("Enter");
    ASSERT_TRUE(t.wait_for("Use the arrow keys")) << t.pane();
    t.keys("Enter");
    ASSERT_TRUE(t.wait_for("another diskette (Y/N)")) << t.pane();
    t.keys("n");
    ASSERT_TRUE(t.wait_for("students' grades may be recorded")) << t.pane();
    t.keys("y");
    ASSERT_TRUE(t.wait_for("appropriate Gradebook file")) << t.pane();
    t.keys("Enter");
    ASSERT_TRUE(t.wait_for("Period one")) << t.pane();
    t.keys("Enter");
    ASSERT_TRUE(t.wait_for("Tessaly disk, or press <Esc> to cancel.")) << t.pane();
  }
  bool staging_empty() const { return std::filesystem::is_empty(drive.host("TMP")); }
};

TEST_F(DunmarchTerminal, OneStagedDiskAndTheTerminalRestored) {
  TmuxPane t(drive.path(), program(), "dunmarch");
  to_the_target_prompt(t);
  EXPECT_FALSE(staging_empty());
  t.keys("Enter");
  ASSERT_TRUE(t.wait_for("Create a tessaly disk")) << t.pane();
  t.keys("q");
  ASSERT_TRUE(t.wait_for("EXIT=0")) << t.pane();
  EXPECT_TRUE(t.wait_for("icanon echo")) << "the terminal modes are restored\n" << t.pane();
  EXPECT_EQ(drive.read("a/CLASS1.GB"), drive.read("b/CLASS1.GB"));
  EXPECT_EQ(drive.read("a/TESSALY.EXE"), "the program");
  EXPECT_TRUE(staging_empty());
}

TEST_F(DunmarchTerminal, ASignalRemovesTheStagedRoster) {
  TmuxPane t(drive.path(), program(), "dunmarch");
  to_the_target_prompt(t);
  ASSERT_FALSE(staging_empty());
  // The program is the one child of the pane's shell.
  const std::string shell = t.tmux("list-panes -F '#{pane_pid}'");
  ASSERT_FALSE(shell.empty());
  ASSERT_EQ(std::system(("pkill -TERM -P " + shell.substr(0, shell.find('\n'))).c_str()), 0);
  ASSERT_TRUE(t.wait_for("EXIT=143")) << t.pane();
  EXPECT_TRUE(t.wait_for("icanon echo")) << t.pane();
  EXPECT_TRUE(staging_empty()) << "no student's name outlives the run";
  EXPECT_TRUE(std::filesystem::is_empty(drive.host("a")));
}

// The message of a long copy shows while the copy runs: here the program
// waits in the copy's open of a named pipe until the test writes into it.
TEST_F(DunmarchTerminal, TheCopyingMessageShowsWhileTheCopyRuns) {
  std::filesystem::remove(drive.host("TESSALY.EXE"));
  ASSERT_EQ(mkfifo(drive.host("TESSALY.EXE").c_str(), 0600), 0);
  TmuxPane t(drive.path(), program(), "dunmarch");
  ASSERT_TRUE(t.wait_for("TESSALY DISK CREATION")) << t.pane();
  t.keys("c");
  ASSERT_TRUE(t.wait_for("Locate these diskettes")) << t.pane();
  t.keys("Enter");
  const bool shown = t.wait_for("Copying Tessaly.Exe.  One moment please...");
  const std::string pane = t.pane();
  // Lets the copy go on (a pipe is no file: it is then not found).
  int pipe = -1;
  for (int tries = 0; tries < 100 && pipe < 0; ++tries) {
    pipe = open(drive.host("TESSALY.EXE").c_str(), O_WRONLY | O_NONBLOCK);
    if (pipe < 0) std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  ASSERT_GE(pipe, 0) << "the program opens the pipe";
  close(pipe);
  EXPECT_TRUE(shown) << pane;
  EXPECT_TRUE(t.wait_for("The Tessaly program, TESSALY.EXE, was not found.")) << t.pane();
  t.keys("Enter");
  ASSERT_TRUE(t.wait_for("Create a tessaly disk")) << t.pane();
  t.keys("q");
  EXPECT_TRUE(t.wait_for("EXIT=0")) << t.pane();
}

// An ending signal in the middle of a copy onto drive A: leaves the older
// file there whole and no part of the new copy. The program is let run in
// short slices, stopped in between, until the copy is part-way written.
TEST_F(DunmarchTerminal, ASignalDuringACopyKeepsTheOlderFile) {
  // Direct mode: the program and the settings in the working folder, drive B:.
  drive.write("CORVALE4.DEF", corvale({{2, "A:"}, {4, "B:"}, {6, "A:"}}));
  constexpr std::uintmax_t kProgramSize = 256u << 20;  // a copy of some thousand writes
  std::filesystem::resize_file(drive.host("TESSALY.EXE"), kProgramSize);
  drive.write("a/TESSALY.EXE", "older program");
  TmuxPane t(drive.path(), program("."), "dunmarch");
  ASSERT_TRUE(t.wait_for("TESSALY DISK CREATION")) << t.pane();
  t.keys("c");
  ASSERT_TRUE(t.wait_for("Locate these diskettes")) << t.pane();
  t.keys("Enter");
  ASSERT_TRUE(t.wait_for("Insert the target diskette into drive A")) << t.pane();
  t.keys("Enter");
  ASSERT_TRUE(t.wait_for("Insert the Utilities diskette into drive B")) << t.pane();
  const long pid = t.program_pid();
  ASSERT_GT(pid, 0);
  // On every way out of the test the program goes on, so that it can end.
  const struct Resume {
    long pid;
    ~Resume() { ::kill(static_cast<pid_t>(pid), SIGCONT); }
  } resume{pid};
  stop(pid);
  t.keys("Enter");  // read once the program goes on
  std::string copy;  // the new copy's file on A:, once it holds part of the program
  for (int slice = 0; slice < 5000 && copy.empty(); ++slice) {
    ::kill(static_cast<pid_t>(pid), SIGCONT);
    std::this_thread::sleep_for(std::chrono::microseconds(300));
    stop(pid);
    for (const auto& e : std::filesystem::directory_iterator(drive.host("a"))) {
      if (e.path().filename() != "TESSALY.EXE" && e.file_size() > 0) copy = e.path().filename();
    }
    ASSERT_EQ(drive.read("a/TESSALY.EXE"), "older program") << "while the copy is written, and before";
  }
  ASSERT_FALSE(copy.empty()) << t.pane();
  EXPECT_LT(std::filesystem::file_size(drive.host("a/" + copy)), kProgramSize);
  ::kill(static_cast<pid_t>(pid), SIGTERM);
  ::kill(static_cast<pid_t>(pid), SIGCONT);
  ASSERT_TRUE(t.wait_for("EXIT=143")) << t.pane();
  EXPECT_TRUE(t.wait_for("icanon echo")) << t.pane();
  EXPECT_EQ(drive.names_in("a"), std::vector<std::string>{"TESSALY.EXE"});
  EXPECT_EQ(drive.read("a/TESSALY.EXE"), "older program");
}

}  // namespace
