// The real roster importer in a real terminal (tmux): one import through the
// form, Quit handing the terminal over to the authoring program, and an
// ending signal while a gradebook is written.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "hesperan/gradebook.h"
#include "programs/tmuxpane.h"
#include "support/tempdrive.h"

namespace {

TEST(HesperanTerminal, OneImportAndTheHandOver) {
  if (!tmux_installed()) GTEST_SKIP() << "tmux is not installed";
  TempDrive drive;
  drive.write("CLASS.TXT", "Ada Lovelace\r\n1815\r\nAlan Turing\r\n1912\r\n");
  drive.write("CORVALE.EXE", "#!/bin/sh\necho AUTHORING PROGRAM STARTED\n");
  ASSERT_EQ(::chmod(drive.host("CORVALE.EXE").c_str(), 0755), 0);
  TmuxPane t(drive.path(), HESPERAN_BINARY, "hesperan");
  ASSERT_TRUE(t.wait_for("IMPORT GRADEBOOK ROSTER")) << t.pane();
  t.keys("i");
  ASSERT_TRUE(t.wait_for("In which disk drive is the Roster file")) << t.pane();
  t.keys("Enter class Enter txt Enter Enter");
  ASSERT_TRUE(t.wait_for("Roster containing 2 students imported.")) << t.pane();
  t.keys("Enter");
  ASSERT_TRUE(t.wait_gone("students imported")) << t.pane();
  ASSERT_TRUE(t.wait_for("Press <I> to import gradebook rosters")) << t.pane();
  t.keys("q");
  ASSERT_TRUE(t.wait_for("AUTHORING PROGRAM STARTED")) << t.pane();
  ASSERT_TRUE(t.wait_for("EXIT=0")) << t.pane();
  EXPECT_TRUE(t.wait_for("icanon echo")) << "the terminal modes are restored\n" << t.pane();
  Gradebook book;
  book.students = {{"Ada Lovelace", "1815"}, {"Alan Turing", "1912"}};
  EXPECT_EQ(drive.read("CLASS.GB"), gb_encode(book));
}

// The program is held in its first write of a file (the gradebook's, the
// settings and the roster being only read) by strace, which lets it go on
// after three seconds; the signal comes while it is held there.
const char* const kHeldInItsFirstWrite = "strace -qq -o /dev/null -e trace=pwrite64 -e inject=pwrite64:delay_enter=3000000:when=1 ";

bool strace_can_hold() { return std::system("strace -qq -o /dev/null true >/dev/null 2>&1") == 0; }

// SIGTERM while the new gradebook is being written over an old one: the
// partial one (CLASS.$00) goes with the program, the old one stays whole.
TEST(HesperanTerminal, ASignalWhileTheGradebookIsWrittenKeepsTheOldOne) {
  if (!tmux_installed()) GTEST_SKIP() << "tmux is not installed";
  if (!strace_can_hold()) GTEST_SKIP() << "strace is not installed or may not trace";
  TempDrive drive;
  drive.write("CLASS.TXT", "Ada Lovelace\r\n1815\r\nAlan Turing\r\n1912\r\n");
  drive.write("CLASS.GB", "old gradebook\r\n");
  TmuxPane t(drive.path(), std::string(kHeldInItsFirstWrite) + HESPERAN_BINARY, "hesperan");
  ASSERT_TRUE(t.wait_for("IMPORT GRADEBOOK ROSTER")) << t.pane();
  t.keys("i");
  ASSERT_TRUE(t.wait_for("In which disk drive is the Roster file")) << t.pane();
  t.keys("Enter class Enter txt Enter Enter");
  ASSERT_TRUE(t.wait_for("already exists; delete and proceed (Y/N)?")) << t.pane();
  t.keys("y");
  ASSERT_TRUE(t.wait_for("Roster containing 2 students imported.")) << t.pane();
  t.keys("Enter");
  bool held = false;
  for (int i = 0; i < 100 && !held; ++i) {
    held = drive.exists("CLASS.$00");
    if (!held) std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  ASSERT_TRUE(held) << "the new gradebook is being written\n" << t.pane();
  // The program is the child of strace, the pane's program.
  const long tracer = t.program_pid();
  ASSERT_GT(tracer, 0);
  ASSERT_EQ(std::system(("pkill -TERM -P " + std::to_string(tracer)).c_str()), 0);
  ASSERT_TRUE(t.wait_for("EXIT=143")) << t.pane();
  EXPECT_TRUE(t.wait_for("icanon echo")) << "the terminal modes are restored\n" << t.pane();
  EXPECT_FALSE(drive.exists("CLASS.$00")) << "no partial gradebook is left";
  EXPECT_EQ(drive.read("CLASS.GB"), "old gradebook\r\n");
}

}  // namespace
