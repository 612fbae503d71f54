// The real disk builder in a real terminal (tmux): the menu, one staged disk
// built, the terminal given back; and a staging folder removed when the
// program is ended by a signal.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "programs/tmuxpane.h"
#include "support/tempdrive.h"

namespace {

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
  std::string program() const {
    return "DOS_DRIVE_A=" + drive.host("a") + " DOS_DRIVE_B=" + drive.host("b") + " TMP=C:/TMP " DUNMARCH_BINARY;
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

}  // namespace
