// The real roster importer in a real terminal (tmux): one import through the
// form, and Quit handing the terminal over to the authoring program.
#include <gtest/gtest.h>
#include <sys/stat.h>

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

}  // namespace
