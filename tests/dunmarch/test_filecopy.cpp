// Copying a file onto a test disk and transferring an exam's index record.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <utime.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "dunmarch/filecopy.h"
#include "index/idx.h"
#include "platform/doserror.h"
#include "platform/faultplan.h"
#include "platform/heap.h"
#include "support/tempdrive.h"

namespace {

// Each test copies from drive B: to drive A:, which are the folders b and a of a temporary drive.
// Files are set up and checked through host paths, while the code under test sees DOS names.
class FileCopy : public ::testing::Test {
 protected:
  TempDrive drive;
  void SetUp() override {
    drive.map_drive('A', "a");
    drive.map_drive('B', "b");
  }
  // Runs even when a fatal assertion ends a test early, so a planned disk or heap failure cannot
  // reach the next test.
  void TearDown() override {
    dos_fault_clear();
    heap_fail_request(0);
  }
  void add_record(const std::string& index, const char* name, const char* description) {
    IdxHdr hdr;
    const int handle = idx_open(hdr, index, IdxOpenMode::Create);
    ASSERT_GE(handle, 0);
    IdxDesc r;
    std::strncpy(r.name, name, sizeof r.name - 1);
    std::strncpy(r.description, description, sizeof r.description - 1);
    r.tdq_count = 1;
    r.first_tdq = 777;
    ASSERT_GT(idx_add_exam_desc(handle, hdr, r), 0);
    idx_close(hdr, handle);
  }
  // The names and descriptions of an index's exam list, newest first.
  std::vector<std::string> records(const std::string& index) {
    IdxHdr hdr;
    const int handle = idx_open(hdr, index, IdxOpenMode::ReadOnly);
    std::vector<std::string> out;
    // An index that cannot be opened gives the same empty list as one without records.
    if (handle < 0) return out;
    // Room for eight is enough: no test puts more than two records in one index.
    IdxDesc descs[8];
    const int n = idx_get_exam_descs(handle, hdr, descs);
    for (int i = 0; i < n; ++i)
      out.push_back(std::string(descs[i].name) + "/" + descs[i].description + "/" + std::to_string(descs[i].first_tdq));
    idx_close(hdr, handle);
    return out;
  }
};

TEST_F(FileCopy, CopiesReplaceTheTargetWholeAndKeepTheDate) {
  const std::string big(70000, 'x');
  struct Case {
    // An empty source, a source of 5 bytes over a target of 100, whose tail would show if the old
    // file were only overwritten, and one too big for a single write.
    std::string source, old_target;
  } cases[] = {{"", ""}, {"short", std::string(100, 'o')}, {big, ""}};
  for (const Case& c : cases) {
    drive.write("b/X.XF", c.source);
    if (!c.old_target.empty()) drive.write("a/X.XF", c.old_target);
    ::chmod(drive.host("b/X.XF").c_str(), 0444);
    // The source is read-only by now, so the copy has to manage with read access to it.
    EXPECT_EQ(copy_file("B:X.XF", "A:X.XF"), COPY_DONE);
    EXPECT_EQ(drive.read("a/X.XF"), c.source);
    struct stat from {}, to {};
    ::stat(drive.host("b/X.XF").c_str(), &from);
    ::stat(drive.host("a/X.XF").c_str(), &to);
    // An odd source time is rounded down: 946782245 would become 946782244.
    EXPECT_EQ(to.st_mtime, from.st_mtime - from.st_mtime % 2) << "DOS times go in two-second steps";
    ::chmod(drive.host("b/X.XF").c_str(), 0644);
  }
}

// The copy is written under a name of its own and takes the target's place
// only when it is whole: a copy that fails anywhere leaves the file the
// target held byte for byte, with its date, and no other file; without an
// older file it leaves nothing.
TEST_F(FileCopy, AFailedCopyKeepsTheOlderTarget) {
  const std::string big(70000, 'x');  // three writes
  drive.write("b/X.XF", big);
  // The fault hits the nth call of op, and copy_file must return that same error. With a part
  // above 0, the failing write first stores that many bytes.
  struct Case {
    DosFaultOp op;
    int nth;
    int error;
    std::size_t part = 0;  // bytes a failing write stores first
  } cases[] = {
      {DosFaultOp::Write, 1, DOS_DISK_FULL},          {DosFaultOp::Write, 2, DOS_DISK_FULL},
      {DosFaultOp::Write, 3, DOS_DISK_FULL},          {DosFaultOp::Write, 2, DOS_DEVICE_IO},
      {DosFaultOp::Write, 1, DOS_DISK_FULL, 100},     {DosFaultOp::Write, 2, DOS_DISK_FULL, 32765},
      {DosFaultOp::Write, 3, DOS_DISK_FULL, 1},       {DosFaultOp::Read, 2, DOS_DEVICE_IO},
      {DosFaultOp::Read, 3, DOS_DISK_NOT_READY},      {DosFaultOp::Create, 1, DOS_PERMISSION_DENIED},
      {DosFaultOp::Rename, 1, DOS_DISK_FULL},         {DosFaultOp::Open, 2, DOS_DEVICE_IO},
  };
  // Every fault runs with and without an older target, as the first must survive and the second
  // must leave an empty folder.
  for (const bool older : {true, false}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << "fault " << static_cast<int>(c.op) << " at " << c.nth << ", error "
                                      << c.error << ", part " << c.part << (older ? ", older file" : ", new file"));
      // Removes what the previous case left, the folder included, so the drive is mapped again.
      std::filesystem::remove_all(drive.host("a"));
      drive.map_drive('A', "a");
      if (older) {
        drive.write("a/X.XF", std::string(1000, 'o'));
        const struct utimbuf old_time {946782245, 946782245};  // 2 January 2000
        ::utime(drive.host("a/X.XF").c_str(), &old_time);
      }
      // The plan for a partial write takes no operation, so the two calls exclude each other by
      // c.part.
      if (c.part > 0) dos_fault_plan_part(c.nth, c.part, c.error);
      if (c.part == 0) dos_fault_plan(c.op, c.nth, c.error);
      EXPECT_EQ(copy_file("B:X.XF", "A:X.XF"), c.error);
      // Cleared at once, so that a fault the copy never reached cannot fire in a later case.
      dos_fault_clear();
      // The whole folder is compared, so a leftover working file fails the test as well.
      EXPECT_EQ(drive.names_in("a"), older ? std::vector<std::string>{"X.XF"} : std::vector<std::string>{});
      if (older) {
        EXPECT_EQ(drive.read("a/X.XF"), std::string(1000, 'o'));
        struct stat st {};
        ::stat(drive.host("a/X.XF").c_str(), &st);
        // The second is odd on purpose: a time set again in two-second steps would come back as
        // 946782244, so equality shows that the old date was never touched.
        EXPECT_EQ(st.st_mtime, 946782245);
      }
      EXPECT_EQ(drive.read("b/X.XF"), big);
    }
  }
  // The last pass of the loop had no older target, so the folder is empty here and has to stay so
  // when the first heap request fails.
  heap_fail_request(1);
  EXPECT_EQ(copy_file("B:X.XF", "A:X.XF"), DOS_OUT_OF_MEMORY);
  heap_fail_request(0);
  EXPECT_TRUE(drive.names_in("a").empty());
  EXPECT_EQ(copy_file("B:NONE.XF", "A:NONE.XF"), COPY_NO_SOURCE);
  EXPECT_TRUE(drive.names_in("a").empty());
}

// The copy's own name is one that no file beside the target has; a file of
// the user's that looks like one is left alone.
TEST_F(FileCopy, TheCopysNameTakesNoFilesPlace) {
  drive.write("b/X.XF", "new");
  drive.write("a/COPY0000.TMP", "the user's");
  // In lower case, because DOS names ignore case while the host may not: COPY0001.TMP must count
  // as taken too.
  drive.write("a/copy0001.tmp", "the user's too");
  EXPECT_EQ(copy_file("B:X.XF", "A:X.XF"), COPY_DONE);
  // Names are compared in byte order, which puts lower case after upper case.
  EXPECT_EQ(drive.names_in("a"), (std::vector<std::string>{"COPY0000.TMP", "X.XF", "copy0001.tmp"}));
  EXPECT_EQ(drive.read("a/COPY0000.TMP"), "the user's");
  EXPECT_EQ(drive.read("a/copy0001.tmp"), "the user's too");
  EXPECT_EQ(drive.read("a/X.XF"), "new");
}

// Both drive letters are made to point to the folder b, so B:X.XF and A:x.xf are one file under
// two spellings. Comparing the names as text would not reveal it.
TEST_F(FileCopy, ACopyOntoItsOwnSourceIsRefused) {
  drive.write("b/X.XF", "the only copy");
  ::setenv("DOS_DRIVE_A", drive.host("b").c_str(), 1);
  EXPECT_EQ(copy_file("B:X.XF", "A:x.xf"), DOS_PERMISSION_DENIED);
  EXPECT_EQ(drive.read("b/X.XF"), "the only copy");
  EXPECT_EQ(drive.names_in("b"), std::vector<std::string>{"X.XF"}) << "refused before anything was written";
  add_record("B:Exams.Ndx", "ALG1", "Algebra");
  const std::string index = drive.read("b/EXAMS.NDX");
  EXPECT_EQ(copy_exam_entry("ALG1", "B:", "A:"), ENTRY_NO_TARGET);
  // The index is compared byte for byte, as adding the record to its own index would have doubled
  // it.
  EXPECT_EQ(drive.read("b/EXAMS.NDX"), index);
}

// The record stored as "alg1  " is found by ALG1, so the search ignores case and trailing blanks,
// yet it goes over in its own lower case.
TEST_F(FileCopy, RecordsGoOverAsFoundNewestFirst) {
  add_record("B:Exams.Ndx", "alg1  ", "Algebra");
  // Added later, so it stands before the algebra record in the list; it must be passed over and
  // not copied.
  add_record("B:Exams.Ndx", "GEO1", "Geometry");
  ::chmod(drive.host("b/EXAMS.NDX").c_str(), 0444);
  const std::string source = drive.read("b/EXAMS.NDX");
  EXPECT_EQ(copy_exam_entry("ALG1", "B:", "A:"), ENTRY_COPIED);
  EXPECT_EQ(records("A:Exams.Ndx"), (std::vector<std::string>{"alg1/Algebra/777"}));
  EXPECT_EQ(copy_exam_entry("ALG1", "B:", "A:"), ENTRY_COPIED);
  const std::string twice = drive.read("a/EXAMS.NDX");
  // A second transfer adds a second record and does not replace the first.
  EXPECT_EQ(records("A:Exams.Ndx"), (std::vector<std::string>{"alg1/Algebra/777", "alg1/Algebra/777"}));
  EXPECT_EQ(copy_exam_entry("TRIG", "B:", "A:"), ENTRY_NOT_FOUND);
  // A name that is not found leaves the target index as it was, to the byte.
  EXPECT_EQ(drive.read("a/EXAMS.NDX"), twice);
  EXPECT_EQ(copy_exam_entry("ALG1", "A:\\NONE\\", "A:"), ENTRY_NO_SOURCE);
  EXPECT_EQ(drive.read("b/EXAMS.NDX"), source) << "the source index is only read";
}

}  // namespace
