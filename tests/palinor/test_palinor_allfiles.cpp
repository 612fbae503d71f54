// The all-files run: every older file of the drive into a bank of its name,
// and the totals per kind.
#include "palinor/palinorrun.h"

namespace {

std::string one_question(int type) {
  return type == 2 ? legacy_question(type, "1", "0", {"Statement"}) : legacy_question(type, "1", "0", {"Text", "More"});
}

TEST_F(PalinorRun, AllFilesOfTheDriveAreImportedAndCounted) {
  drive.write("D/ONE.MLT", legacy_question(1, "1", "0", {"a", "b", "c", "d", "e", "f"}));
  drive.write("D/TWO.MLT", legacy_question(1, "1", "0", {"a", "b", "c", "d", "e", "f"}));
  drive.write("D/THREE.TF", one_question(2) + one_question(2));
  drive.write("D/EMPTY.SA", "");
  qb_clear_question();
  qb_set_qtype(2);
  ASSERT_EQ(qb_save_question("THREE", 0, 0, 0), 0);
  s.type("IAD");
  std::string totals;
  palinor_step_probe = [&](int step) {
    if (step == 5210 && totals.empty() && qb_get_qtype() == 1) totals = row(4);
  };
  EXPECT_FALSE(run());
  EXPECT_EQ(totals, "Available Multiple Choice Files:");
  EXPECT_EQ(row(6), "                  Number of Kestin 1.0/Corvale files imported:");
  EXPECT_EQ(row(8), "                           Multiple Choice ...... 2");
  EXPECT_EQ(row(10), "                           True/False ........... 1");
  EXPECT_EQ(row(12), "                           Short Answer ......... 0");
  EXPECT_EQ(row(14), "                           Matching ............. 0");
  EXPECT_EQ(row(18), "                          Press <Enter> to continue.");
  EXPECT_EQ(count("ONE", false), 1);
  EXPECT_EQ(count("TWO", false), 1);
  EXPECT_EQ(count("THREE", false), 3);  // after the bank's own question
  EXPECT_FALSE(drive.exists("B/EMPTY.QB"));
}

// The progress line of the all-files run ends at column 80, however many
// records a file holds.
TEST_F(PalinorRun, TheProgressLineKeepsToItsRow) {
  std::string bytes;
  for (int k = 0; k < 1000; ++k) bytes += one_question(2);
  drive.write("D/BIG.TF", bytes);
  s.type("IAD");
  std::string first, second;
  palinor_step_probe = [&](int step) {
    if (step == 6400 && first.empty() && row(1).find("1000 of") != std::string::npos) first = row(1), second = row(2);
  };
  EXPECT_FALSE(run());
  EXPECT_EQ(first, " Press <Esc> to abort.     IMPORT CORVALE QUESTIONS       Importing: 1000 of 100");
  std::string double_line;
  for (int k = 0; k < 80; ++k) double_line += "═";
  EXPECT_EQ(second, double_line);
  EXPECT_EQ(count("BIG", false), 1000);
}

// On a diskette drive the run asks for the diskette, and Enter at the totals
// imports another one; Esc during a file stops the run after it, and that
// file counts.
TEST_F(PalinorRun, AllFilesFromDiskettes) {
  drive.write("A/TOPICS", "ALGEBRA\r\n");
  drive.write("A/QUIZ.TF", one_question(2) + one_question(2) + one_question(2));
  drive.write("A/MORE.MCH", one_question(4));
  s.type("IAA");
  on_step(6100, 2, [&] { s.burst({BIOS_ESC}); });
  s.type("\r");
  EXPECT_FALSE(run());
  EXPECT_EQ(row(10), "                           True/False ........... 1");
  EXPECT_EQ(row(14), "                           Matching ............. 0");
  EXPECT_EQ(row(18), "     Press <Enter> to import files from another disk, or <Esc> to abandon.");
  EXPECT_EQ(count("QUIZ", false), 2);
  EXPECT_FALSE(drive.exists("B/MORE.QB"));
}

TEST_F(PalinorRun, TheDisketteIsAskedForAgainAfterTheTotals) {
  drive.write("A/TOPICS", "ALGEBRA\r\n");
  drive.write("A/MORE.MCH", one_question(4));
  s.type("IAA\r\r");
  EXPECT_FALSE(run());
  EXPECT_EQ(row(11), "     Insert the diskette containing questions to be imported into drive A,");
  EXPECT_EQ(count("MORE", false), 1);
}

// A bank of the file's name that exists but cannot be counted is left alone
// and the file is not counted.
TEST_F(PalinorRun, AFileWhoseBankCannotBeCountedIsSkipped) {
  drive.write("D/QUIZ.TF", one_question(2));
  drive.write("B/QUIZ.QB", std::string(10, 'x'));
  s.type("IAD");
  std::vector<std::string>& message = watch(s, 25);
  s.type("\r");
  EXPECT_FALSE(run());
  EXPECT_EQ(message, std::vector<std::string>{"              Unable to open the file.  Press <Enter> to continue."});
  EXPECT_EQ(row(10), "                           True/False ........... 0");
  EXPECT_EQ(drive.read("B/QUIZ.QB"), std::string(10, 'x'));
}

}  // namespace
