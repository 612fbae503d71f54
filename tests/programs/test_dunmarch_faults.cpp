// Whole runs of the disk builder through the fault plan: every copy that
// fails is reported and leaves no partial file; the run then cleans up.
#include "platform/doserror.h"
#include "programs/dunmarchrun.h"

namespace {

using Faults = DunmarchRun;

// Plans the fault when the step is first passed.
void fault_at(int at_step, DosFaultOp op, int error) {
  dunmarch_step_probe = [=, planned = false](int n) mutable {
    if (n != at_step || planned) return;
    dos_fault_plan(op, 1, error);
    planned = true;
  };
}

TEST_F(Faults, EachCopyOfADirectRun) {
  struct Case {
    int step;
    int keys;  // of the run below, up to the failing copy
    DosFaultOp op;
    int error;
    int row;
    std::string message;
    std::vector<std::string> on_a;  // what stays on drive A:
  } cases[] = {
      {53, 4, DosFaultOp::Write, 70, 12, "     An error occurred while copying the Tessaly program, TESSALY.EXE.  Check", {}},
      {53, 4, DosFaultOp::Read, 71, 13, "     the disk and the Tessaly program.  Press <Enter> or <Esc> to continue.", {}},
      {63, 6, DosFaultOp::Write, 61, 25, "Error 61 while copying ALG1.XF.  Press <Enter> to continue.", {"TESSALY.EXE"}},
      {63, 6, DosFaultOp::Read, 57, 25, "Error 57 while copying ALG1.XF.  Press <Enter> to continue.", {"TESSALY.EXE"}},
      {63, 6, DosFaultOp::Open, 53, 25, "Error 53 while copying ALG1.XF.  Press <Enter> to continue.", {"TESSALY.EXE"}},
      {73, 10, DosFaultOp::Write, 70, 25, "Error 70 while copying CLASS1.GB.  Press <Enter> to continue.",
       {"ALG1.XF", "EXAMS.NDX", "TESSALY.EXE"}},
      {80, 10, DosFaultOp::Write, 61, 25, "Error 61 while copying TESSALY.DEF.  Press <Enter> to continue.",
       {"ALG1.XF", "CLASS1.GB", "EXAMS.NDX", "TESSALY.EXE"}},
  };
  direct_material();
  file("CLASS1.GB", "Period one roster title\r\nSMITH, ANN\r\n");
  for (const Case& c : cases) {
    std::filesystem::remove_all(drive.host("a"));
    std::filesystem::create_directories(drive.host("a"));
    HeadlessSession session;
    const int run_keys[] = {'c', BIOS_ENTER, BIOS_ENTER, BIOS_ENTER, BIOS_ENTER, BIOS_ENTER, 'n', 'y', BIOS_ENTER, BIOS_ENTER};
    for (int k = 0; k < c.keys; ++k) session.keys({run_keys[k]});
    fault_at(c.step, c.op, c.error);
    EXPECT_FALSE(run());
    dos_fault_clear();
    EXPECT_EQ(row(c.row), c.message) << c.step << "\n" << headless_screen_dump();
    EXPECT_EQ(files_in("a"), c.on_a) << c.step;
  }
  EXPECT_EQ(drive.read("ALG1.XF"), "algebra exam bytes");
}

// A settings file that cannot be written leaves the one already on the disk.
TEST_F(Faults, AFailedSettingsFileKeepsTheOldOne) {
  direct_material();
  drive.write("a/TESSALY.DEF", "older settings\r\n");
  s.keys({'c', BIOS_ENTER, BIOS_ENTER, BIOS_ENTER, BIOS_ENTER, BIOS_ENTER, 'n', 'n', BIOS_ENTER, 'q'});
  fault_at(80, DosFaultOp::Write, 61);
  ASSERT_TRUE(run()) << headless_screen_dump();
  EXPECT_EQ(drive.read("a/TESSALY.DEF"), "older settings\r\n");
  EXPECT_EQ(files_in("a"), (std::vector<std::string>{"ALG1.XF", "EXAMS.NDX", "TESSALY.DEF", "TESSALY.EXE"}));
}

// After the message the run goes to its clean-up and back to the menu.
TEST_F(Faults, AStagedRunCleansUpAfterAFailedCopy) {
  material();
  s.keys({'c', BIOS_ENTER, BIOS_ENTER, BIOS_ENTER, BIOS_ENTER, 'q'});
  fault_at(63, DosFaultOp::Write, 61);
  ASSERT_TRUE(run()) << headless_screen_dump();
  EXPECT_EQ(exit_code, 0);
  EXPECT_TRUE(files_in("TMP").empty());
  EXPECT_TRUE(files_in("a").empty());
  EXPECT_EQ(seen.count(70), 0u) << "no roster question after a failed exam";
}

// A failed final copy goes back to the target prompt: Enter tries again,
// Esc cleans up. Staged files go only when all are on drive A:.
TEST_F(Faults, TheFinalCopyRetriedOrAbandoned) {
  material();
  const std::initializer_list<int> to_final = {'c', BIOS_ENTER, BIOS_ENTER, BIOS_ENTER, 'n', 'n', BIOS_ENTER};
  s.keys(to_final);
  s.keys({BIOS_ENTER, BIOS_ESC, 'q'});
  fault_at(93, DosFaultOp::Write, 61);
  std::vector<std::string> staged_after_failure;
  const auto plan = dunmarch_step_probe;
  dunmarch_step_probe = [&](int n) {
    if (n == 91 && dos_fault_count(DosFaultOp::Write) > 0) staged_after_failure = files_in("TMP");
    plan(n);
  };
  ASSERT_TRUE(run()) << headless_screen_dump();
  EXPECT_EQ(staged_after_failure.size(), 1u) << "the staging folder is kept for the retry";
  EXPECT_TRUE(files_in("TMP").empty());
  EXPECT_TRUE(files_in("a").empty()) << "the partial copy is deleted";

  HeadlessSession retried;
  retried.keys(to_final);
  retried.keys({BIOS_ENTER, BIOS_ENTER, 'q'});
  fault_at(93, DosFaultOp::Write, 61);
  ASSERT_TRUE(run()) << headless_screen_dump();
  EXPECT_EQ(files_in("a"), (std::vector<std::string>{"ALG1.XF", "EXAMS.NDX", "TESSALY.DEF", "TESSALY.EXE"}));
  expect_copy("TESSALY.EXE", "TESSALY.EXE");
  EXPECT_TRUE(files_in("TMP").empty());
}

// Drive A: holds an older test disk. A final copy that fails at any of its
// writes (the disk full there, or full part-way through the write), then Esc
// at the prompt, leaves each file of the older disk whole or replaced by a
// whole new copy: the one whose copy failed, and those after it, as they were.
TEST_F(Faults, AFailedFinalCopyKeepsTheOlderDisk) {
  material();
  const std::vector<std::string> names = {"ALG1.XF", "EXAMS.NDX", "TESSALY.DEF", "TESSALY.EXE"};
  const std::vector<std::string> older = {"older algebra", "older index", "older settings", std::string(24000, 'o')};
  // The final copy writes each file in one write, and TESSALY.EXE in three.
  const std::size_t failing_file[] = {0, 1, 2, 3, 3, 3};
  for (const std::size_t part : {std::size_t{0}, std::size_t{1000}}) {
    for (int nth = 1; nth <= 6; ++nth) {
      SCOPED_TRACE(testing::Message() << "write " << nth << " failing after " << part << " bytes");
      for (std::size_t k = 0; k < names.size(); ++k) drive.write("a/" + names[k], older[k]);
      HeadlessSession session;
      session.keys({'c', BIOS_ENTER, BIOS_ENTER, BIOS_ENTER, 'n', 'n', BIOS_ENTER, BIOS_ENTER, BIOS_ESC, 'q'});
      dunmarch_step_probe = [&, planned = false](int n) mutable {
        if (n != 93 || planned) return;
        if (part > 0) dos_fault_plan_part(nth, part, DOS_DISK_FULL);
        if (part == 0) dos_fault_plan(DosFaultOp::Write, nth, DOS_DISK_FULL);
        planned = true;
      };
      ASSERT_TRUE(run()) << headless_screen_dump();
      dos_fault_clear();
      EXPECT_EQ(files_in("a"), names);
      const std::size_t failed = failing_file[nth - 1];
      for (std::size_t k = failed; k < names.size(); ++k) EXPECT_EQ(drive.read("a/" + names[k]), older[k]) << names[k];
      if (failed > 0) expect_copy("ALG1.XF", "b/ALG1.XF");
      EXPECT_TRUE(files_in("TMP").empty());
    }
  }
}

// Without a staging folder nothing is copied and nothing deleted: the root
// of the drive never stands in for it.
TEST_F(Faults, AStagingFolderThatCannotBeMade) {
  drive.map_drive('D', ".");
  ::unsetenv("TMP");
  drive.write("CORVALE4.DEF", corvale({{2, "D:\\"}, {4, "D:\\"}, {6, "D:\\"}}));
  file("TESSALY.EXE", "program");
  file("ALG1.XF", "algebra");
  const std::vector<std::string> before = files_in(".");
  s.keys({'c', BIOS_ENTER});
  EXPECT_FALSE(run());
  EXPECT_EQ(row(12), "     An error occurred while copying the Tessaly program, TESSALY.EXE.  Check");
  HeadlessSession again;
  again.keys({'c', BIOS_ENTER, BIOS_ENTER, 'q'});
  ASSERT_TRUE(run()) << headless_screen_dump();
  EXPECT_EQ(files_in("."), before);
  EXPECT_EQ(drive.read("TESSALY.EXE"), "program");
  EXPECT_TRUE(files_in("a").empty());
}

}  // namespace
