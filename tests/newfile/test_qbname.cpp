/*
 * Checks the calls that reach an exam or bank by its name: building the path, counting, loading,
 * saving and deleting. Questions pass through the global Q, and the loading tests overwrite it
 * between save and load, so that a match can only have come from the file. Where a call takes a
 * flag after the name, 1 picks the first directory and .XF, 0 the second and .QB. Q and the
 * directories outlive a test, so the fixture sets both before and after each one.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "newfile/newfile.h"
#include "newfile/qbaccess.h"
#include "newfile/qbfields.h"
#include "newfile/qbfree.h"
#include "newfile/qbname.h"
#include "platform/doserror.h"
#include "platform/dosfile.h"
#include "platform/faultplan.h"
#include "support/tempdrive.h"

namespace {

// A fresh folder as drive C:, exams in C:\EXAMS\, banks in C:\ and an empty Q.
class ByName : public ::testing::Test {
 protected:
  void SetUp() override {
    qb_free_question(Q);
    qb_set_directories(exam_dir_, bank_dir_);
  }
  void TearDown() override {
    qb_free_question(Q);
    qb_set_directories("A:", "B:");
  }
  // Fills Q with one line in block 1.
  static void make_question(std::int16_t type, const std::string& line) {
    qb_free_question(Q);
    qb_set_qtype(type);
    qb_set_topic("Gases");
    ASSERT_EQ(qb_add_line(1, line, std::string(line.size(), '\x07')), 1);
  }
  static std::string line1() {
    char buffer[80];
    int n = qb_get_line(1, 1, buffer);
    // The count is capped at the buffer's size, so a larger one cannot make the string read past
    // its end.
    return std::string(buffer, static_cast<std::size_t>(std::min(n, 80)));
  }
  TempDrive drive_;
  char exam_dir_[128] = "C:\\EXAMS\\";
  char bank_dir_[128] = "C:\\";
};

}  // namespace

TEST_F(ByName, PathsAreDirectoryNameAndExtension) {
  std::string path;
  qb_set_directories("C:\\TESTS\\", "B:");
  EXPECT_TRUE(qb_file_path("CHEM1", 1, path));
  EXPECT_EQ(path, "C:\\TESTS\\CHEM1.XF");
  EXPECT_TRUE(qb_file_path(std::string("CHEM1\0old", 9), 0, path));  // ends at its zero
  EXPECT_EQ(path, "B:CHEM1.QB");
  // 120 + 8 + 3 characters do not fit a path of 127.
  std::string long_dir = "C:\\" + std::string(117, 'D');
  qb_set_directories(long_dir.c_str(), "B:");
  // 120 + 4 + 3 is exactly 127 and still fits; the eight-letter name below makes 131 and is
  // refused, with the path emptied.
  EXPECT_TRUE(qb_file_path("CHEM", 1, path));
  EXPECT_FALSE(qb_file_path("CHEM1234", 1, path));
  EXPECT_EQ(path, "");
}

TEST_F(ByName, NamesThatAreNotPlainDosNamesAreRefused) {
  // A real file for SUB\X and SUB/X to hit if a separator were let through; the last line shows
  // that no delete reached it.
  drive_.write("SUB/X.QB", "");
  for (const char* name : {"", "SUB\\X", "SUB/X", "C:X", "..", "X.Y", "*", "CH?M", "NINECHARS", "A B"}) {
    std::string path;
    EXPECT_FALSE(qb_file_path(name, 0, path)) << name;
    // Starting from 9 shows that a refused name sets the counts to zero and does not just leave
    // them alone.
    int n = 9, r = 9, f = 9;
    EXPECT_EQ(qb_load_counts(name, 0, n, r, f), 0) << name;
    EXPECT_EQ(n + r + f, 0);
    EXPECT_EQ(qb_save_question(name, 0, 0, 0), QB_SAVE_NO_FILE) << name;
    EXPECT_EQ(qb_delete_file(name, 0), 0) << name;
  }
  EXPECT_TRUE(drive_.exists("SUB/X.QB"));
}

TEST_F(ByName, FirstSaveCreatesTheBank) {
  int n = 7, r = 7, f = 7;
  // Asking for the counts of a missing bank gives zeros and must not create the file; only the
  // save below does.
  EXPECT_EQ(qb_load_counts("CHEM1", 0, n, r, f), 0);
  EXPECT_EQ(n + r + f, 0);
  EXPECT_FALSE(drive_.exists("CHEM1.QB"));
  make_question(QB_TYPE_CHOICE, "What is a mole?");
  EXPECT_EQ(qb_save_question("CHEM1", 0, -1, 0), 0);
  EXPECT_TRUE(drive_.exists("CHEM1.QB"));
  EXPECT_EQ(qb_load_counts("CHEM1", 0, n, r, f), 1);
  EXPECT_EQ(n, 1);
  EXPECT_EQ(r, 0);
  EXPECT_EQ(f, 0);
}

TEST_F(ByName, LoadingAQuestion) {
  make_question(QB_TYPE_CHOICE, "What is a mole?");
  ASSERT_EQ(qb_save_question("CHEM1", 0, 0, 0), 0);
  make_question(QB_TYPE_TRUE_FALSE, "Something else");
  EXPECT_EQ(qb_load_question("CHEM1", 0, 0, 0), 1);
  EXPECT_EQ(line1(), "What is a mole?");
  EXPECT_EQ(Q.QType, QB_TYPE_CHOICE);
  // One past the last: Q cleared, its type kept.
  EXPECT_EQ(qb_load_question("CHEM1", 0, 1, 0), 0);
  EXPECT_EQ(Q.q, nullptr);
  EXPECT_EQ(Q.QType, QB_TYPE_CHOICE);
  // A missing file leaves Q as it was.
  make_question(QB_TYPE_MATCHING, "Kept");
  EXPECT_EQ(qb_load_question("NONE", 0, 0, 0), 0);
  EXPECT_EQ(line1(), "Kept");
}

TEST_F(ByName, FileRecordAndTable) {
  // Puts the EXAMS folder on the drive, since the exam directory points there.
  drive_.write("EXAMS/.keep", "");
  make_question(QB_TYPE_CHOICE, "Q1");
  ASSERT_EQ(qb_save_question("MID", 1, -1, 0), 0);
  // An existing file without a file record still gives 1, with Q cleared; -1 is kept for a file
  // that is not there.
  EXPECT_EQ(qb_load_file_record("MID", 1), 1);  // none yet: Q all zero
  EXPECT_EQ(Q.q, nullptr);
  EXPECT_EQ(Q.QType, 0);
  make_question(QB_TYPE_CHOICE, "Answer every question.");
  EXPECT_EQ(qb_save_file_record("MID", 1), 1);
  make_question(QB_TYPE_CHOICE, "other");
  EXPECT_EQ(qb_load_file_record("MID", 1), 1);
  EXPECT_EQ(line1(), "Answer every question.");
  EXPECT_EQ(qb_load_file_record("NONE", 1), -1);
  // Unlike saving a question, saving a file record does not create a missing file.
  EXPECT_EQ(qb_save_file_record("NONE", 1), -1);
  EXPECT_FALSE(drive_.exists("EXAMS/NONE.XF"));
}

TEST_F(ByName, TableIsReadUpToTheDestinationsCapacity) {
  drive_.write("EXAMS/.keep", "");
  for (int i = 0; i < 3; ++i) {
    make_question(QB_TYPE_CHOICE, "Q");
    ASSERT_EQ(qb_save_question("MID", 1, -1, 0), 0);
  }
  std::vector<QbTableEntry> table(3);
  // The flags become -1, -2 and -3, so each entry can be told from its neighbours and from a
  // zeroed one.
  for (int i = 0; i < 3; ++i) table[static_cast<std::size_t>(i)].flags = static_cast<std::int16_t>(-1 - i);
  {
    QbFileHeader header;
    int handle = qb_open(header, "C:\\EXAMS\\MID.XF", false);
    ASSERT_GE(handle, 0);
    ASSERT_EQ(qb_write_table(header, handle, table), 1);
    qb_close(header, handle);
  }
  std::vector<QbTableEntry> read(3);
  // A marker just past the two entries handed over: it must still be 99 although the file holds a
  // third entry.
  read[2].flags = 99;
  EXPECT_EQ(qb_load_table(std::span(read).first(2), "MID", 1), 1);
  EXPECT_EQ(read[0].flags, -1);
  EXPECT_EQ(read[1].flags, -2);
  EXPECT_EQ(read[2].flags, 99);
  EXPECT_EQ(qb_load_table(read, "NONE", 1), -1);
}

TEST_F(ByName, ReadingOperationsOpenReadOnly) {
  make_question(QB_TYPE_CHOICE, "Read me");
  ASSERT_EQ(qb_save_question("RO", 0, 0, 0), 0);
  QbFileHeader header;
  int handle = qb_open_read(header, "RO.QB");
  ASSERT_GE(handle, 0);
  EXPECT_EQ(header.nquest, 1);
  char byte = 0;
  EXPECT_FALSE(dos_write(handle, &byte, 1));  // the handle cannot write
  qb_close(header, handle);
  // A write-protected file (when the tests run without privileges to override it).
  ASSERT_EQ(::chmod(drive_.host("RO.QB").c_str(), 0444), 0);
  int n = 0, r = 0, f = 0;
  EXPECT_EQ(qb_load_counts("RO", 0, n, r, f), 1);
  EXPECT_EQ(qb_load_question("RO", 0, 0, 0), 1);
  EXPECT_EQ(line1(), "Read me");
  // Comes after the check of the line, because RO.QB has no file record and this load replaces
  // what is in Q.
  EXPECT_EQ(qb_load_file_record("RO", 0), 1);
}

TEST_F(ByName, DeleteReportsTheOutcome) {
  drive_.write("OLD.QB", "x");
  EXPECT_EQ(qb_delete_file("OLD", 0), 1);
  EXPECT_FALSE(drive_.exists("OLD.QB"));
  EXPECT_EQ(qb_delete_file("OLD", 0), 0);
}

// A bank to be added to is new only when it does not exist; one that cannot
// be opened or read, or is damaged, is unusable, whatever error came before.
TEST_F(ByName, BankCountsForAddingTo) {
  make_question(QB_TYPE_CHOICE, "Kept");
  ASSERT_EQ(qb_save_question("SOUND", 0, -1, 0), 0);
  // Kind -1 is counted as a reference, which is why the first case expects one of each.
  ASSERT_EQ(qb_save_question("SOUND", 0, -1, -1), 0);
  std::string damaged = drive_.read("SOUND.QB");
  // Cutting the last four bytes leaves the file header at the front whole, so the damage shows
  // only when the records are checked against the file's end.
  damaged.resize(damaged.size() - 4);
  drive_.write("CUT.QB", damaged);
  drive_.write("EMPTY.QB", "");
  // A case with nth 0 plans no fault; otherwise the nth call of op fails with the given error.
  struct Case { const char* name; DosFaultOp op; int nth, error; int want, nquest, nref; } cases[] = {
      {"SOUND", DosFaultOp::Open, 0, 0, QB_BANK_COUNTED, 1, 1},
      {"NONE", DosFaultOp::Open, 0, 0, QB_BANK_NEW, 0, 0},
      {"A*B", DosFaultOp::Open, 0, 0, QB_BANK_UNUSABLE, 0, 0},
      {"EMPTY", DosFaultOp::Open, 0, 0, QB_BANK_UNUSABLE, 0, 0},
      {"CUT", DosFaultOp::Open, 0, 0, QB_BANK_UNUSABLE, 0, 0},
      {"SOUND", DosFaultOp::Open, 1, 71, QB_BANK_UNUSABLE, 0, 0},
      {"SOUND", DosFaultOp::Read, 2, 57, QB_BANK_UNUSABLE, 0, 0},  // a read of the check
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.nth));
    if (c.nth > 0) dos_fault_plan(c.op, c.nth, c.error);
    // A stale "not found" is planted before each call, so a bank that fails for another reason
    // would be reported as new if the old code were believed.
    dos_set_last_error(DOS_FILE_NOT_FOUND);
    int n = 9, r = 9;
    EXPECT_EQ(qb_load_bank_counts(c.name, n, r), c.want);
    EXPECT_EQ(n, c.nquest);
    EXPECT_EQ(r, c.nref);
    // Read before the plan is cleared; without it a fault that was never reached could go
    // unnoticed.
    EXPECT_GE(dos_fault_count(c.op), c.nth) << "the fault struck";
    dos_fault_clear();
  }
  // Counting a damaged bank must leave its bytes as they were.
  EXPECT_EQ(drive_.read("CUT.QB"), damaged);
}
