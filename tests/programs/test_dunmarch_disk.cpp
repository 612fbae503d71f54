// Whole runs of the disk builder that build a test disk.
#include "programs/dunmarchrun.h"

namespace {

using Disk = DunmarchRun;

TEST_F(Disk, StagedWithBuiltInSettingsAndARoster) {
  material();
  const std::string index_before = drive.read("b/EXAMS.NDX");
  s.keys({'c', BIOS_ENTER, BIOS_ENTER, BIOS_INS, BIOS_DOWN, BIOS_INS, BIOS_ENTER, 'n', 'y', BIOS_ENTER, BIOS_ENTER,
          BIOS_ENTER, 'q'});
  ASSERT_TRUE(run()) << headless_screen_dump();
  EXPECT_EQ(exit_code, 0);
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
