// The real question importer in a real terminal (tmux): one import through
// the form, and Quit handing the terminal over to the authoring program.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "programs/tmuxpane.h"
#include "support/tempdrive.h"

namespace {

TEST(GravelinTerminal, OneImportAndTheHandOver) {
  if (!tmux_installed()) GTEST_SKIP() << "tmux is not installed";
  TempDrive drive;
  drive.write("CORVALE4.DEF", "0\r\n");  // the banks' folder (line 3) is the current one
  drive.write("Q.TXT", "TRUE/FALSE\r\nCorrect: T\r\n1. The sky is blue.\r\n\r\n\r\n");
  drive.write("CORVALE.EXE", "#!/bin/sh\necho AUTHORING PROGRAM STARTED\n");
  ASSERT_EQ(::chmod(drive.host("CORVALE.EXE").c_str(), 0755), 0);
  TmuxPane t(drive.path(), GRAVELIN_BINARY, "gravelin");
  ASSERT_TRUE(t.wait_for("IMPORT WORD-PROCESSED QUESTIONS")) << t.pane();
  t.keys("i");
  ASSERT_TRUE(t.wait_for("In which disk drive is the word-processed file")) << t.pane();
  t.keys("Enter q Enter txt Enter Enter bank");
  ASSERT_TRUE(t.wait_for("Qbank")) << t.pane();
  t.keys("Enter");
  ASSERT_TRUE(t.wait_for("Press <I> to import word-processed questions")) << t.pane();
  t.keys("q");
  ASSERT_TRUE(t.wait_for("AUTHORING PROGRAM STARTED")) << t.pane();
  ASSERT_TRUE(t.wait_for("EXIT=0")) << t.pane();
  EXPECT_TRUE(t.wait_for("icanon echo")) << "the terminal modes are restored\n" << t.pane();
  EXPECT_FALSE(drive.read("QBANK.QB").empty());
}

}  // namespace
