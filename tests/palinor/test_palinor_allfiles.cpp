// The all-files run: every older file of the drive into a bank of its name,
// and the totals per kind.
#include <filesystem>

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

// The progress line of the all-files run ends at column 80 and shows every
// digit of both numbers: a total of four or five digits drops blanks, never a
// digit, and the line keeps one form for the whole file.
TEST_F(PalinorRun, TheProgressLineKeepsToItsRowWithEveryDigit) {
  struct Case {
    int total;
    std::vector<std::string> shown;  // columns 56-80 at records 1, 1015 and the last
  } cases[] = {
      {3000, {"Importing: 1 of 3000     ", "Importing: 1015 of 3000  ", "Importing: 3000 of 3000  "}},
      {12000, {"Importing: 1 of 12000    ", "Importing: 1015 of 12000 ", "Importing: 12000 of 12000"}},
  };
  std::string double_line;
  for (int k = 0; k < 80; ++k) double_line += "═";
  for (const Case& c : cases) {
    std::string bytes;
    for (int k = 0; k < c.total; ++k) bytes += one_question(2);
    drive.write("D/BIG.TF", bytes);
    std::filesystem::remove(drive.host("B/BIG.QB"));
    HeadlessSession session;
    session.polls_idle(true);
    session.type("IAD");
    std::vector<std::string> shown;
    std::string last, below;
    int total_attr = 0, of_attr = 0;
    palinor_step_probe = [&](int step) {
      if (step != 6400) return;
      last = session.row(0).substr(55);
      if (last.find("Importing: 1 of") == 0 || last.find("Importing: 1015 of") == 0) shown.push_back(last);
      below = session.text(1);
      total_attr = session.attr(0, static_cast<int>(last.find_last_of("0123456789")) + 55);
      of_attr = session.attr(0, static_cast<int>(last.find("of")) + 55);
    };
    EXPECT_FALSE(run());
    shown.push_back(last);
    EXPECT_EQ(shown, c.shown) << c.total;
    EXPECT_EQ(below, double_line) << c.total;
    EXPECT_EQ(total_attr, 0x0F) << c.total;
    EXPECT_EQ(of_attr, 0x07) << c.total;
    EXPECT_EQ(count("BIG", false), c.total);
  }
}

// A single-file run has the room for the whole line.
TEST_F(PalinorRun, TheSingleFileProgressLineIsWhole) {
  std::string bytes;
  for (int k = 0; k < 12000; ++k) bytes += one_question(2);
  drive.write("D/BIG.TF", bytes);
  s.type("IIDTbig\r\r");
  std::string last;
  palinor_step_probe = [&](int step) {
    if (step == 6400) last = row(12);
  };
  EXPECT_FALSE(run());
  EXPECT_EQ(last, std::string(29, ' ') + "   Importing: 12000 of 12000");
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
