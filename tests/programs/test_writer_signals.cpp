// An ending signal while a program writes a file under a temporary name:
// the clean-ups that the signal handler runs leave the old file as it was
// and no temporary file (nor a staging folder kept alive by one).
#include <algorithm>

#include "programs/dunmarchrun.h"
#include "programs/hesperanrun.h"
#include "programs/tessalyrun.h"
#include "support/signalnow.h"

namespace {

// The names of the tree's entries in a folder ("a/"), the folder's own first.
std::vector<std::string> starting(const FolderTree& tree, const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& [name, bytes] : tree)
    if (name.starts_with(folder)) names.push_back(name);
  return names;
}

using SignalHesperan = HesperanRun;

// The gradebook NAME.$00 being written over an old one.
TEST_F(SignalHesperan, WhileTheGradebookIsWritten) {
  drive.write("CLASS.TXT", "Ada Lovelace\r\n1815\r\n");
  drive.write("CLASS.GB", "old gradebook\r\n");
  import_keys("class", "txt");
  s.type("Y\r");  // and Enter after the summary
  std::optional<FolderTree> left;
  signal_at(DosFaultOp::Write, 1, left);
  run();
  ASSERT_TRUE(left) << headless_screen_dump();
  EXPECT_EQ(*left, (FolderTree{{"CLASS.GB", "old gradebook\r\n"}, {"CLASS.TXT", "Ada Lovelace\r\n1815\r\n"}}));
}

// A question's values written again at its second visit, through VNEW.TMP.
TEST(SignalTessaly, WhileAQuestionsValuesAreWrittenAgain) {
  std::optional<FolderTree> left;
  std::string kept;
  int loads = 0;
  TempDrive* folder = nullptr;
  OwnRun r(
      [&](TempDrive& f) {
        folder = &f;
        write_source_exam(
            "EXAM FORM\nQUESTION TRUEFALSE\nANSWER T\nSTEM\nIs {A} odd?\nEND\nBLOCK 12\n[A:1 TO 99]\nEND\n"
            "QUESTION TRUEFALSE\nANSWER T\nSTEM\nNo formula.\nEND\n");
        tessaly_step_probe = [&](int step) {
          if (step != 6000 || ++loads != 3) return;
          kept = folder->read("V1.TMP");
          signal_at(DosFaultOp::Write, 1, left);
        };
      },
      {BIOS_ENTER, BIOS_ENTER, BIOS_F2, BIOS_F1});
  tessaly_step_probe = nullptr;
  dos_fault_clear();
  ASSERT_TRUE(left) << "the values were written again";
  ASSERT_EQ(kept.rfind("A=", 0), 0u) << kept;
  EXPECT_FALSE(left->contains("VNEW.TMP"));
  EXPECT_EQ(left->at("V1.TMP"), kept);
}

class SignalDunmarch : public DunmarchRun {
 protected:
  // Runs with the signal at the first write of the settings file (step 80).
  std::optional<FolderTree> signal_in_settings(std::initializer_list<int> keys) {
    std::optional<FolderTree> left;
    dunmarch_step_probe = [&left](int step) {
      if (step == 80) signal_at(DosFaultOp::Write, 1, left);
    };
    s.keys(keys);
    run();
    dunmarch_step_probe = nullptr;
    dos_fault_clear();
    return left;
  }
};

// Direct mode: TESSALY.DEF written onto drive A over the older one there.
TEST_F(SignalDunmarch, WhileTheSettingsAreWrittenOntoTheDisk) {
  direct_material();
  drive.write("a/TESSALY.DEF", "old settings\r\n");
  const std::optional<FolderTree> left =
      signal_in_settings({'c', BIOS_ENTER, BIOS_ENTER, BIOS_ENTER, BIOS_ENTER, BIOS_ENTER, 'n', 'n', 'q'});
  ASSERT_TRUE(left) << headless_screen_dump();
  EXPECT_EQ(starting(*left, "a/"), (std::vector<std::string>{"a/", "a/ALG1.XF", "a/EXAMS.NDX", "a/TESSALY.DEF",
                                                           "a/TESSALY.EXE"}));
  EXPECT_EQ(left->at("a/TESSALY.DEF"), "old settings\r\n");
}

// Staging mode: the settings file is the last one staged, with a roster
// there; the staging folder goes with all of it, and drive A keeps its disk.
TEST_F(SignalDunmarch, WhileTheSettingsAreStaged) {
  material();
  drive.write("a/TESSALY.DEF", "old settings\r\n");
  const std::optional<FolderTree> left = signal_in_settings(
      {'c', BIOS_ENTER, BIOS_ENTER, BIOS_INS, BIOS_DOWN, BIOS_INS, BIOS_ENTER, 'n', 'y', BIOS_ENTER, BIOS_ENTER,
       BIOS_ENTER, 'q'});
  ASSERT_TRUE(left) << headless_screen_dump();
  EXPECT_EQ(starting(*left, "TMP/"), std::vector<std::string>{"TMP/"}) << "the staging folder is gone";
  EXPECT_EQ(starting(*left, "a/"), (std::vector<std::string>{"a/", "a/TESSALY.DEF"}));
  EXPECT_EQ(left->at("a/TESSALY.DEF"), "old settings\r\n");
}

}  // namespace
