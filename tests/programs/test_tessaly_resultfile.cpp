// Whole runs that grade a main test with a roster: the record appended to
// the exam's results file, none without a roster or for a subtest, a write
// that fails and is tried again, and one that writes part of the record
// before it fails.
#include "programs/bookfixture.h"
#include "programs/tessalyrun.h"

namespace {

const char* const kExam =
    "EXAM GRADED\nINSTRUCTIONS\nBegin.\nEND\nSUBTEST-INSTRUCTIONS\nMore.\nEND\n"
    "QUESTION TRUEFALSE\nTOPIC Sky\nANSWER T\nSTEM\nThe sky is blue.\nEND\n"
    "QUESTION TRUEFALSE\nTOPIC Sea\nANSWER F\nSTEM\nThe sea is dry.\nEND\n"
    "QUESTION TRUEFALSE\nSUBTEST\nTOPIC Sky\nANSWER T\nSTEM\nClouds float.\nEND\n"
    "QUESTION TRUEFALSE\nTOPIC Sky\nANSWER T\nSTEM\nRain falls.\nEND\n";

// Ann (number Ab12) takes the main test and gets one of two right.
const std::vector<int> kAnnGraded = std::vector<int>{BIOS_ENTER, BIOS_ENTER} + typed("ab12\r") +
                                    std::vector<int>{BIOS_ENTER, BIOS_F2, 't', 't', BIOS_F5};

OwnRun graded(const std::vector<int>& keys, const std::string& results = "", bool roster = true) {
  return OwnRun(
      [&](TempDrive& folder) {
        if (roster) folder.write("CLASS.GB", gradebook({{"Ann Lee", "Ab12"}, {"Bo Chan", ""}}));
        if (!results.empty()) folder.write("GRADED.MRG", results);
        write_source_exam(kExam);
      },
      keys);
}

std::string record(const std::string& lines) { return lines + std::string(128 - lines.size(), ' '); }

// The next run's operation of the kind fails once, with the error, as the
// record is about to be written.
void fail_at_record(DosFaultOp op, int error) {
  tessaly_step_probe = [op, error, planned = false](int step) mutable {
    if (step != 11010 || planned) return;
    planned = true;
    dos_fault_plan(op, 1, error);
  };
}

// The next run's first write of the record writes its first bytes and then
// fails with the error, as a disk that fills or goes during the write.
void fail_part_of_record(std::size_t bytes, int error) {
  tessaly_step_probe = [bytes, error, planned = false](int step) mutable {
    if (step != 11010 || planned) return;
    planned = true;
    dos_fault_plan_part(1, bytes, error);
  };
}

// The record goes after the last whole record: a file of 256 bytes gets
// record 3, one of 192 bytes (one and a half records) record 2.
TEST(ResultFile, RecordAppendedAfterTheLastWholeRecord) {
  const std::string ann = record("Ann Lee\r\nAb12\r\n 50 \r\n");
  struct Case {
    std::string before, after;
  };
  const Case cases[] = {
      {"", ann},
      {std::string(256, 'x'), std::string(256, 'x') + ann},
      {std::string(192, 'x'), std::string(128, 'x') + ann},
  };
  for (const Case& c : cases) {
    OwnRun r = graded(kAnnGraded, c.before);
    EXPECT_EQ(r.folder.read("GRADED.MRG"), c.after) << c.before.size();
    EXPECT_EQ(r.program->step, 2260) << c.before.size();
  }
}

// A student without a number: the second line is empty. A subtest taken
// afterwards writes nothing more, and without a gradebook nothing is written.
TEST(ResultFile, NoNumberSubtestsAndNoRoster) {
  const std::vector<int> bo = {BIOS_ENTER, BIOS_DOWN, BIOS_ENTER, BIOS_ENTER, BIOS_F2, 'f', 'f', BIOS_F5};
  OwnRun r = graded(bo + std::vector<int>{BIOS_F1, BIOS_F2, 't', 't', BIOS_F5});
  EXPECT_EQ(r.cells(11, 38, 25), "This subtest covered: Sky");
  EXPECT_EQ(r.folder.read("GRADED.MRG"), record("Bo Chan\r\n\r\n 50 \r\n"));
  OwnRun none = graded({BIOS_ENTER, BIOS_ENTER, BIOS_F2, 't', 't', BIOS_F5}, "", false);
  EXPECT_EQ(none.program->step, 2260);
  EXPECT_FALSE(none.folder.exists("GRADED.MRG"));
}

// The drive fails while the record is written: the check-drive line asks for
// Enter, which writes the record again (once), or Esc, which restarts the
// program without a record.
TEST(ResultFile, FailedWriteIsTriedAgainOnce) {
  struct Case {
    std::vector<int> keys;
    const char* row25;
    std::string file;
  };
  const char* const check = "         (Check disk drive, then press <Enter>, or <Esc> to restart)";
  const Case cases[] = {
      {{}, check, ""},
      {{BIOS_ENTER}, "", record("Ann Lee\r\nAb12\r\n 50 \r\n")},
      {{BIOS_ESC}, check, ""},
  };
  for (const Case& c : cases) {
    fail_at_record(DosFaultOp::Write, 71);
    OwnRun r = graded(kAnnGraded + c.keys);
    tessaly_step_probe = nullptr;
    dos_fault_clear();
    EXPECT_EQ(r.row(25), c.row25) << (c.keys.empty() ? 0 : c.keys[0]);
    EXPECT_EQ(r.folder.read("GRADED.MRG"), c.file) << (c.keys.empty() ? 0 : c.keys[0]);
    EXPECT_EQ(r.restarted, c.keys == std::vector<int>{BIOS_ESC}) << (c.keys.empty() ? 0 : c.keys[0]);
    EXPECT_EQ(r.program->step, c.keys == std::vector<int>{BIOS_ENTER} ? 2260 : 9081) << (c.keys.empty() ? 0 : c.keys[0]);
  }
}

// Whichever of the open, the creation and the write fails, Enter at the
// check-drive line writes the record again, once, after those already there.
TEST(ResultFile, EachFailingStepIsTriedAgainToOneRecord) {
  const std::string old = record("Bo Chan\r\n\r\n 50 \r\n");
  const struct {
    DosFaultOp op;
    std::string before;
  } cases[] = {{DosFaultOp::Open, old}, {DosFaultOp::Create, ""}, {DosFaultOp::Write, old}, {DosFaultOp::Write, ""}};
  for (const auto& c : cases) {
    fail_at_record(c.op, 71);
    OwnRun r = graded(kAnnGraded + std::vector<int>{BIOS_ENTER}, c.before);
    const std::string where = std::to_string(static_cast<int>(c.op)) + " " + std::to_string(c.before.size());
    EXPECT_GE(dos_fault_count(c.op), 1) << where << ": the fault was met";
    tessaly_step_probe = nullptr;
    dos_fault_clear();
    EXPECT_EQ(r.folder.read("GRADED.MRG"), c.before + record("Ann Lee\r\nAb12\r\n 50 \r\n")) << where;
    EXPECT_EQ(r.row(25), "") << where;
    EXPECT_EQ(r.program->step, 2260) << where;
  }
}

// 100 of the record's 128 bytes are written, then the write fails: the file
// is cut back to its whole records before the error is shown, so that
// neither the message (disk full, or the drive gone and Esc), nor the
// retry after Enter, nor the next student's record finds a part of one.
TEST(ResultFile, APartWrittenRecordIsCutOffBeforeTheErrorIsHandled) {
  const std::string bo = record("Bo Chan\r\n\r\n 50 \r\n");
  const std::string ann = record("Ann Lee\r\nAb12\r\n 50 \r\n");
  const std::vector<int> bo_graded = {BIOS_ENTER, BIOS_DOWN, BIOS_ENTER, BIOS_ENTER, BIOS_F2, 'f', 'f', BIOS_F5};
  struct Case {
    int error;
    std::vector<int> keys;  // at the message
    std::string file;       // after the run, the old file holding Bo's record
  };
  const Case cases[] = {
      {61, {}, bo},              // at the generic message
      {61, {BIOS_ENTER}, bo},    // the test dropped: no record
      {71, {}, bo},              // at the check-drive line
      {71, {BIOS_ESC}, bo},      // the program started again: no record
      {71, {BIOS_ENTER}, bo + ann},  // written again, whole, as record 2
  };
  for (const Case& c : cases) {
    const std::string where = std::to_string(c.error) + " " + std::to_string(c.keys.empty() ? 0 : c.keys[0]);
    fail_part_of_record(100, c.error);
    OwnRun r = graded(kAnnGraded + c.keys, bo);
    tessaly_step_probe = nullptr;
    dos_fault_clear();
    const std::string left = r.folder.read("GRADED.MRG");
    EXPECT_EQ(left, c.file) << where;
    // The next student's record follows the whole ones.
    OwnRun next = graded(bo_graded, left);
    EXPECT_EQ(next.folder.read("GRADED.MRG"), c.file + bo) << where;
  }
}

}  // namespace
