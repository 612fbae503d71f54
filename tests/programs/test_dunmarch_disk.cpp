// Whole runs of the disk builder that build a test disk.
#include "programs/dunmarchrun.h"

namespace {

using Disk = DunmarchRun;

TEST_F(Disk, StagedWithBuiltInSettingsAndARoster) {
  material();
  // Taken before the run, so that the comparison at the end shows whether the build altered its
  // source.
  const std::string index_before = drive.read("b/EXAMS.NDX");
  // Insert, Down, Insert mark two exams before Enter accepts the list. Then 'n' declines another
  // exam diskette and 'y' asks for a roster; the three Enters after it pass the gradebook prompt,
  // pick the first gradebook and confirm the target disk. 'q' leaves from the menu.
  s.keys({'c', BIOS_ENTER, BIOS_ENTER, BIOS_INS, BIOS_DOWN, BIOS_INS, BIOS_ENTER, 'n', 'y', BIOS_ENTER, BIOS_ENTER,
          BIOS_ENTER, 'q'});
  ASSERT_TRUE(run()) << headless_screen_dump();
  EXPECT_EQ(exit_code, 0);
  // The whole list is compared, so a stray file on the disk fails the test just as a lacking one
  // does.
  EXPECT_EQ(files_in("a"), (std::vector<std::string>{"ALG1.XF", "CLASS1.GB", "EXAMS.NDX", "GEO1.XF", "TESSALY.DEF",
                                                      "TESSALY.EXE"}));
  expect_copy("TESSALY.EXE", "TESSALY.EXE");
  for (const std::string name : {"ALG1.XF", "GEO1.XF", "CLASS1.GB"}) expect_copy(name, "b/" + name);
  EXPECT_EQ(drive.read("a/TESSALY.DEF"), default_tessaly_def());
  EXPECT_EQ(drive.read("a/EXAMS.NDX"), expected_index({"ALG1", "GEO1"}));
  EXPECT_EQ(drive.read("b/EXAMS.NDX"), index_before) << "the source index is only read";
  EXPECT_TRUE(files_in("TMP").empty()) << "the staging folder is gone";
}

}  // namespace

namespace {

TEST_F(Disk, DirectOnDriveAWithTheTeachersSettings) {
  direct_material();
  // The five Enters pass the list of diskettes, the target, Utilities and examination prompts,
  // then take the first exam. After the two 'n' answers no Enter follows, unlike in a staged
  // build, because the target was already asked for at the start.
  s.keys({'c', BIOS_ENTER, BIOS_ENTER, BIOS_ENTER, BIOS_ENTER, BIOS_ENTER, 'n', 'n', 'q'});
  ASSERT_TRUE(run()) << headless_screen_dump();
  EXPECT_EQ(exit_code, 0);
  EXPECT_EQ(files_in("a"), (std::vector<std::string>{"ALG1.XF", "EXAMS.NDX", "TESSALY.DEF", "TESSALY.EXE"}));
  expect_copy("TESSALY.EXE", "TESSALY.EXE");
  expect_copy("ALG1.XF", "ALG1.XF");
  // Ten filled lines and 49 empty ones make 59 in all, each ended by CR LF; the comparison covers
  // the empty tail too.
  std::string def = "Unit\r\nUnit\r\nU\r\nLevel\r\nLev.\r\nL\r\n7\r\n9\r\n1\r\nx=1\r\n";
  for (int i = 0; i < 49; ++i) def += "\r\n";
  EXPECT_EQ(drive.read("a/TESSALY.DEF"), def);
  EXPECT_TRUE(files_in("TMP").empty()) << "no staging folder in direct mode";
  EXPECT_EQ(attr(10, 10), 0x17) << "the screen cleared in the settings' colour";
  // What the teacher was asked for, in the colours of the settings.
  EXPECT_NE(seen[40].find("Your Utilities diskette"), std::string::npos) << seen[40];
  EXPECT_NE(seen[40].find("If grades are to be recorded"), std::string::npos);
  EXPECT_NE(seen[51].find("    Insert the target diskette into drive A, then press <Enter> to continue."),
            std::string::npos) << seen[51];
  EXPECT_NE(seen[52].find("    Insert the Utilities diskette into drive B, then press <Enter>"), std::string::npos);
  EXPECT_NE(seen[62].find("   Insert the disk containing your examination(s) into drive B, then press"),
            std::string::npos);
  EXPECT_NE(seen[70].find("another diskette (Y/N) ?    <N>"), std::string::npos) << seen[70];
}

// The staging mode replaces the index on A: whole; the direct mode appends
// to it. Older, longer files on A: are replaced by exact copies.
TEST_F(Disk, ASecondStagedDiskReplacesTheIndex) {
  material();
  drive.write("a/ALG1.XF", std::string(500, 'o'));
  // The second 'n' declines the roster, which is why no gradebook may appear on A:. The last Enter
  // confirms the target disk and returns to the menu, where the same keys can start again.
  const std::initializer_list<int> build = {'c', BIOS_ENTER, BIOS_ENTER, BIOS_ENTER, 'n', 'n', BIOS_ENTER};
  s.keys(build);
  s.keys(build);
  s.keys({'q'});
  ASSERT_TRUE(run()) << headless_screen_dump();
  EXPECT_EQ(drive.read("a/EXAMS.NDX"), expected_index({"ALG1"}));
  expect_copy("ALG1.XF", "b/ALG1.XF");
  EXPECT_FALSE(drive.exists("a/CLASS1.GB"));
}

TEST_F(Disk, ASecondDirectDiskAddsToTheIndex) {
  direct_material();
  const std::initializer_list<int> build = {'c', BIOS_ENTER, BIOS_ENTER, BIOS_ENTER, BIOS_ENTER, BIOS_ENTER, 'n', 'n'};
  s.keys(build);
  s.keys(build);
  s.keys({'q'});
  ASSERT_TRUE(run()) << headless_screen_dump();
  // Building the same exam twice leaves two entries for it: appending does not drop duplicates.
  EXPECT_EQ(drive.read("a/EXAMS.NDX"), expected_index({"ALG1", "ALG1"}));
}

}  // namespace
