// Whole runs of the test-taking program with a gradebook in its folder: the
// roster page, its moves and pages, the ID check, and a gradebook that
// cannot be read.
#include "platform/dostext.h"
#include "platform/screen.h"
#include "programs/bookfixture.h"
#include "programs/tessalyrun.h"

namespace {

// A run of its own with the gradebook given, past the colour screen.
OwnRun rostered(const std::string& book, const std::vector<int>& keys, const std::string& name = "CLASS.GB") {
  return OwnRun([&](TempDrive& folder) { folder.write(name, book); }, std::vector<int>{BIOS_ENTER} + keys);
}

TEST(Roster, PageShowsThreeColumnsOfSeventeenAndTheHighlight) {
  std::vector<Student> students = numbered(52);
  students[0].name = "ABCDEFGHIJKLMNOPQRSTUVWXYZ1234";  // longer than a cell
  OwnRun r = rostered(gradebook(students), {});
  EXPECT_EQ(r.row(1), std::string(32, ' ') + "Student Roster");
  EXPECT_EQ(r.attr(1, 32), 0x70);
  EXPECT_EQ(r.s.ch(1, 79), 205);
  EXPECT_EQ(r.s.ch(20, 0), 205);
  EXPECT_EQ(r.row(4), "   1. ABCDEFGHIJKLMNOPQRST  18. Student 18            35. Student 35");
  EXPECT_EQ(r.row(20), "  17. Student 17            34. Student 34            51. Student 51");
  for (int c = 7; c <= 26; ++c) EXPECT_EQ(r.attr(4, c), 0x70) << c;
  EXPECT_EQ(r.attr(4, 27), 0x07);
  EXPECT_EQ(r.row(23), "  Press <PgDn> and <PgUp> until you find your name on the list.  Use the arrow");
  EXPECT_EQ(r.row(24), "  keys to highlight your name, then press <Enter>.");
  EXPECT_EQ(r.program->step, 10028);
  EXPECT_EQ(scr_cursor_shape(), CURSOR_HIDDEN);
}

// The arrows move within the page's 51 students and the roster; the page
// keys move by 50 and select the page's first student.
TEST(Roster, MovesAndPages) {
  struct Case {
    std::vector<int> keys;
    int selected, first, row, column;
  };
  const Case cases[] = {
      {{BIOS_DOWN}, 2, 1, 5, 7},
      {{BIOS_RIGHT}, 18, 1, 4, 33},
      {{BIOS_RIGHT, BIOS_RIGHT, BIOS_RIGHT}, 35, 1, 4, 59},
      {{BIOS_UP, BIOS_LEFT}, 1, 1, 4, 7},
      {{BIOS_RIGHT, BIOS_RIGHT, BIOS_LEFT, BIOS_UP}, 17, 1, 20, 7},
      {{BIOS_PGDN}, 51, 51, 4, 7},
      {{BIOS_PGDN, BIOS_DOWN, BIOS_DOWN, BIOS_RIGHT}, 52, 51, 5, 7},
      {{BIOS_PGDN, BIOS_PGDN, BIOS_PGUP}, 1, 1, 4, 7},
  };
  for (const Case& c : cases) {
    OwnRun r = rostered(gradebook(numbered(52)), c.keys);
    EXPECT_EQ(r.program->RosterSelected, c.selected) << c.keys.size();
    EXPECT_EQ(r.program->RosterFirst, c.first) << c.keys.size();
    EXPECT_EQ(r.attr(c.row, c.column), 0x70) << c.keys.size();
    int inverse = 0;
    for (int row = 4; row <= 20; ++row)
      for (int col = 1; col <= 80; ++col) inverse += r.attr(row, col) == 0x70;
    EXPECT_EQ(inverse, 18) << c.keys.size();  // one highlight only
  }
  OwnRun r = rostered(gradebook(numbered(52)), {BIOS_PGDN});
  EXPECT_EQ(r.row(4), "  51. Student 51");
  EXPECT_EQ(r.row(5), "  52. Student 52");
  EXPECT_EQ(r.row(6), "");
}

// The count on the second line is clamped to 1001 students; the last two
// print with four digits in their cells.
TEST(Roster, ThousandAndOneStudents) {
  std::vector<int> keys(19, BIOS_PGDN);
  OwnRun r = rostered(gradebook(numbered(1001), 1500), keys);
  EXPECT_EQ(r.program->StudentCount, 1001);
  EXPECT_EQ(r.program->RosterFirst, 951);
  EXPECT_EQ(r.row(19), " 966. Student 966          983. Student 983         1000. Student 1000");
  EXPECT_EQ(r.row(20), " 967. Student 967          984. Student 984         1001. Student 1001");
  EXPECT_EQ(r.row(4), " 951. Student 951          968. Student 968          985. Student 985");
  OwnRun more = rostered(gradebook(numbered(1001), 1500), {BIOS_PGDN, BIOS_PGDN});
  EXPECT_EQ(more.program->RosterFirst, 101);
}

TEST(Roster, NoStudentsOrNoGradebookMeansNoRoster) {
  for (const std::string& book : {gradebook({}), gradebook(numbered(2), -3), std::string()}) {
    OwnRun r = rostered(book, {}, book.empty() ? "CLASS.TXT" : "CLASS.GB");
    EXPECT_EQ(r.program->RosterName, "") << book.size();
    EXPECT_EQ(r.program->step, 120) << book.size();  // straight to the exam picker
  }
}

// The listing gives the DOS name, upper case, whatever the host's spelling.
TEST(Roster, TheFirstGradebookByNameIsUsed) {
  TempDrive folder;
  folder.write("BETA.GB", gradebook({{"Bea", ""}}));
  folder.write("alpha.gb", gradebook({{"Al", ""}}));
  HeadlessSession s;
  Tessaly program;
  s.keys({BIOS_ENTER});
  EXPECT_THROW(program.run(), HeadlessKeysExhausted);
  EXPECT_EQ(program.RosterName, "ALPHA");
  EXPECT_EQ(s.text(3), "   1. Al");
}

// Enter on a student with a number asks for it: accepted upper-cased and
// trimmed; a wrong one beeps and empties the field; Enter on an empty field
// goes back to the roster. A student without a number is taken at once.
TEST(Roster, IdCheck) {
  const std::string book = gradebook({{"Ann Lee", "Ab12"}, {"Bo Chan", ""}});
  {
    OwnRun r = rostered(book, {BIOS_ENTER});
    EXPECT_EQ(r.row(24), "                 Enter your ID number:│█                   │");
    EXPECT_EQ(r.cells(23, 39, 22), dos_text("┌────────────────────┐"));
    EXPECT_EQ(r.program->step, 5904);
  }
  {
    OwnRun r = rostered(book, std::vector<int>{BIOS_ENTER} + typed("x9\r"));
    ASSERT_FALSE(r.s.sounds().empty());
    EXPECT_TRUE(r.s.sounds().back().beep);
    EXPECT_EQ(r.row(24), "                 Enter your ID number:│█                   │");
  }
  {
    OwnRun r = rostered(book, std::vector<int>{BIOS_ENTER} + typed(" aB12 \r"));
    EXPECT_EQ(r.program->RecordedName, "Ann Lee");
    EXPECT_EQ(r.program->RecordedId, "Ab12");
    EXPECT_EQ(r.program->step, 120);
  }
  {
    OwnRun r = rostered(book, {BIOS_ENTER, BIOS_ENTER});
    EXPECT_EQ(r.row(24).substr(0, 50), "  keys to highlight your name, then press <Enter>.");
    EXPECT_EQ(r.program->step, 10028);
    EXPECT_EQ(r.attr(25, 40), 0x00);  // the box wiped in the background colour
  }
  OwnRun r = rostered(book, {BIOS_DOWN, BIOS_ENTER});
  EXPECT_EQ(r.program->RecordedName, "Bo Chan");
  EXPECT_EQ(r.program->RecordedId, "");
  EXPECT_EQ(r.program->step, 120);
}

// A disk error while the gradebook is read asks for the drive and reads it
// again; another error shows the generic message and leaves no roster: Enter
// goes on to the exam picker (which finds no exams here).
TEST(Roster, GradebookThatCannotBeRead) {
  struct Case {
    DosFaultOp op;
    int error;
    std::vector<int> keys;
    const char* message_row;
    int message_line;
    std::string roster;
  };
  const Case cases[] = {
      {DosFaultOp::Open, 71, {}, "         (Check disk drive, then press <Enter>, or <Esc> to restart)", 25, ""},
      {DosFaultOp::Open, 71, {BIOS_ENTER}, "", 25, "CLASS"},
      {DosFaultOp::Read, 57, {}, "Error 57 / TESSALY 10602 - See Error Messages Appendix; <Enter> to restart.", 12, ""},
      {DosFaultOp::Read, 57, {BIOS_ENTER}, " Insert the disk with the exam files into the current drive and hit <Enter>", 25, ""},
  };
  for (const Case& c : cases) {
    bool planned = false;
    tessaly_step_probe = [&](int step) {
      if (step != 10602 || planned) return;
      planned = true;
      dos_fault_plan(c.op, 1, c.error);
    };
    OwnRun r = rostered(gradebook(numbered(3)), c.keys);
    tessaly_step_probe = nullptr;
    dos_fault_clear();
    EXPECT_EQ(r.row(c.message_line), c.message_row) << c.error << " " << c.keys.size();
    EXPECT_EQ(r.program->RosterName, c.roster) << c.error << " " << c.keys.size();
  }
}

}  // namespace
