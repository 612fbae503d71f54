// Files that the host spells in lower or mixed case, as the programs that
// list a folder meet them: each listing gives the DOS name, upper case, and
// the name shown opens the file.
#include <filesystem>

#include "programs/dunmarchrun.h"
#include "programs/tessalyrun.h"

namespace {

// The test-taking program's exam picker shows the name, the exam opens, and
// the variable files are deleted whatever their spelling.
TEST(ListingNames, TheExamPickerAndTheVariableFiles) {
  TempDrive folder;
  write_fixture_exam({"LOWER", {}, {true_false_question("Lower case on the host.", "T")}, {}});
  std::filesystem::rename(folder.host("LOWER.XF"), folder.host("lower.xf"));
  for (const char* name : {"v7.tmp", "V8.Tmp", "v-1.TMP"}) folder.write(name, "A=1\r\n");
  {
    HeadlessSession s;
    Tessaly program;
    s.keys({BIOS_ENTER});
    EXPECT_THROW(program.run(), HeadlessKeysExhausted);
    EXPECT_EQ(s.row(14).substr(4, 27), " LOWER" + std::string(21, ' '));
  }
  HeadlessSession s;
  Tessaly program;
  s.keys({BIOS_ENTER, BIOS_ENTER});
  EXPECT_THROW(program.run(), HeadlessKeysExhausted);
  EXPECT_EQ(s.text(3), "       1. Lower case on the host.");
  for (const char* name : {"v7.tmp", "V8.Tmp", "v-1.TMP"}) EXPECT_FALSE(folder.exists(name)) << name;
  EXPECT_TRUE(folder.exists("V1.TMP"));
}

using DiskNames = DunmarchRun;

// The disk builder's exam and gradebook pickers show the names, and the
// disk holds the files under them.
TEST_F(DiskNames, ThePickersAndTheDisk) {
  drive.write("CORVALE4.DEF", corvale({{2, "B:"}, {4, "B:"}, {6, "B:"}}));
  file("TESSALY.EXE", "program");
  file("b/alg1.xf", "algebra exam bytes");
  file("b/Chem2.Xf", "chemistry exam bytes");
  index("B:", {{"ALG1", "Algebra one"}});
  file("b/tiny.gb", "short");  // under 25 bytes: listed by name
  const std::vector<int> to_exams = {'c', BIOS_ENTER, BIOS_ENTER};
  const std::vector<int> to_books = to_exams + std::vector<int>{BIOS_INS, BIOS_DOWN, BIOS_INS, BIOS_ENTER, 'n', 'y',
                                                                 BIOS_ENTER};
  for (const std::vector<int>* keys : {&to_exams, &to_books}) {
    HeadlessSession session;
    for (int key : *keys) session.keys({key});
    EXPECT_FALSE(run());
    if (keys == &to_exams) {
      EXPECT_EQ(session.row(4).substr(4, 27), " Algebra one" + std::string(15, ' '));
      EXPECT_EQ(session.row(5).substr(4, 27), " CHEM2" + std::string(21, ' '));
    } else {
      EXPECT_EQ(session.row(4).substr(5, 26), "TINY" + std::string(22, ' '));
    }
  }
  HeadlessSession whole;
  for (int key : to_books + std::vector<int>{BIOS_ENTER, BIOS_ENTER, 'q'}) whole.keys({key});
  ASSERT_TRUE(run()) << headless_screen_dump();
  EXPECT_EQ(files_in("a"),
            (std::vector<std::string>{"ALG1.XF", "CHEM2.XF", "EXAMS.NDX", "TESSALY.DEF", "TESSALY.EXE", "TINY.GB"}));
  expect_copy("CHEM2.XF", "b/Chem2.Xf");
  expect_copy("TINY.GB", "b/tiny.gb");
}

}  // namespace
