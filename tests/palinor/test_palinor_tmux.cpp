// The real program in a real terminal (tmux): an older file imported into a
// new bank, the quit, and the terminal given back; a large file imported in
// about its processor time.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <memory>

#include "newfile/qbname.h"
#include "palinor/legacyfixture.h"
#include "programs/tmuxpane.h"
#include "support/tempdrive.h"

namespace {

class PalinorTerminal : public ::testing::Test {
 protected:
  TempDrive drive;

  void SetUp() override {
    if (!tmux_installed()) GTEST_SKIP() << "tmux is not installed";
    drive.map_drive('B', "B");
    drive.map_drive('D', "D");
    drive.write("D/TOPICS", "ALGEBRA\r\n");
  }
  // D:QUIZ.TF of the records, and the program started up to the prompt for
  // the bank's name.
  std::unique_ptr<TmuxPane> to_the_bank_prompt(int records) {
    std::string bytes;
    for (int i = 0; i < records; ++i) bytes += legacy_question(2, "1", "0", {"The sky is blue."}, "T");
    drive.write("D/QUIZ.TF", bytes);
    auto t = std::make_unique<TmuxPane>(
        drive.path(), "DOS_DRIVE_B=" + drive.host("B") + " DOS_DRIVE_D=" + drive.host("D") + " " PALINOR_BINARY,
        "palinor");
    EXPECT_TRUE(t->wait_for("Press <I> to import questions")) << t->pane();
    EXPECT_TRUE(t->press_until("i", "Individual files")) << t->pane();
    t->keys("i d");
    EXPECT_TRUE(t->wait_for("Which format:")) << t->pane();
    t->keys("t q u i z Enter");
    EXPECT_TRUE(t->wait_for("Enter name of KESTIN IV file to import work to: │QUIZ")) << t->pane();
    return t;
  }
  static void quit(const TmuxPane& t) {
    t.keys("Enter Enter");
    ASSERT_TRUE(t.wait_for("Press <I> to import questions")) << t.pane();
    ASSERT_TRUE(t.press_until("q", "EXIT=0")) << t.pane();
  }
  static int questions_in_quiz() {
    int questions = 0, references = 0, flagged = 0;
    return qb_load_counts("QUIZ", 0, questions, references, flagged) == 1 ? questions : -1;
  }
};

TEST_F(PalinorTerminal, OneFileImportedAndTheQuit) {
  const auto t = to_the_bank_prompt(1);
  t->keys("Enter");
  ASSERT_TRUE(t->wait_for("(Press <F1> to see a list of available files.)")) << t->pane();
  ASSERT_TRUE(drive.exists("B/QUIZ.QB"));
  quit(*t);
  EXPECT_TRUE(t->wait_for("icanon echo")) << "the terminal modes are restored\n" << t->pane();
  EXPECT_EQ(questions_in_quiz(), 1);
}

// The loop that polls for Esc between records never waits in its polls, so
// the import takes about its processor time.
TEST_F(PalinorTerminal, ImportingManyRecordsTakesItsProcessorTime) {
  const auto t = to_the_bank_prompt(1000);
  const long pid = t->program_pid();
  ASSERT_NE(pid, 0);
  const double cpu_before = TmuxPane::cpu_seconds(pid);
  const auto start = std::chrono::steady_clock::now();
  t->keys("Enter");
  ASSERT_TRUE(t->wait_closely("(Press <F1> to see a list of available files.)", 60)) << t->pane();
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  const double cpu = TmuxPane::cpu_seconds(pid) - cpu_before;
  std::printf("1000 records imported in a terminal: %.2f s, %.2f s of processor time\n", wall, cpu);
  // The pane is read every hundredth of a second; a wait of 10 ms a record
  // would take 10 s.
  EXPECT_LT(wall, 2 * cpu + 1.0) << "wall " << wall << " s, processor " << cpu << " s";
  EXPECT_EQ(questions_in_quiz(), 1000);
  quit(*t);
}

}  // namespace
