// The real program in a real terminal (tmux): one older file imported into a
// new bank, the quit, and the terminal given back.
#include <gtest/gtest.h>

#include "newfile/qbname.h"
#include "palinor/legacyfixture.h"
#include "programs/tmuxpane.h"
#include "support/tempdrive.h"

namespace {

TEST(PalinorTerminal, OneFileImportedAndTheQuit) {
  if (!tmux_installed()) GTEST_SKIP() << "tmux is not installed";
  TempDrive drive;
  drive.map_drive('B', "B");
  drive.map_drive('D', "D");
  drive.write("D/TOPICS", "ALGEBRA\r\n");
  drive.write("D/QUIZ.TF", legacy_question(2, "1", "0", {"The sky is blue."}, "T"));
  TmuxPane t(drive.path(), "DOS_DRIVE_B=" + drive.host("B") + " DOS_DRIVE_D=" + drive.host("D") + " " PALINOR_BINARY,
             "palinor");
  ASSERT_TRUE(t.wait_for("Press <I> to import questions")) << t.pane();
  ASSERT_TRUE(t.press_until("i", "Individual files")) << t.pane();
  t.keys("i d");
  ASSERT_TRUE(t.wait_for("Which format:")) << t.pane();
  t.keys("t q u i z Enter");
  ASSERT_TRUE(t.wait_for("Enter name of KESTIN IV file to import work to: │QUIZ")) << t.pane();
  t.keys("Enter");
  ASSERT_TRUE(t.wait_for("(Press <F1> to see a list of available files.)")) << t.pane();
  ASSERT_TRUE(drive.exists("B/QUIZ.QB"));
  t.keys("Enter Enter");
  ASSERT_TRUE(t.wait_for("Press <I> to import questions")) << t.pane();
  ASSERT_TRUE(t.press_until("q", "EXIT=0")) << t.pane();
  EXPECT_TRUE(t.wait_for("icanon echo")) << "the terminal modes are restored\n" << t.pane();
  int questions = 0, references = 0, flagged = 0;
  ASSERT_EQ(qb_load_counts("QUIZ", 0, questions, references, flagged), 1);
  EXPECT_EQ(questions, 1);
}

}  // namespace
