/*
 * Exercises the DOS-style file calls against real host files in a temporary drive. Calls report
 * failure by their return value, and the reason is then read from dos_last_error, so each check of
 * the error follows its failing call directly. Planned faults stand in for conditions that are
 * hard to produce, such as a full disk. The remaining tests cover the errno mapping, file times
 * and temporary folders.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include <sys/stat.h>

#include "platform/dosdir.h"
#include "platform/doserror.h"
#include "platform/dosfile.h"
#include "platform/faultplan.h"
#include "support/tempdrive.h"

class DosFiles : public ::testing::Test {
 protected:
  // Fault plans live outside the fixture, so one left pending would otherwise strike in a later
  // test.
  void TearDown() override { dos_fault_clear(); }
  TempDrive drive;
};

TEST_F(DosFiles, CreateWriteSeekReadTruncate) {
  int h = dos_create("data.bin");
  ASSERT_GE(h, 5);
  EXPECT_TRUE(drive.exists("DATA.BIN")) << "new names take the upper-case spelling";
  ASSERT_TRUE(dos_write(h, "ABCDEFGH", 8));
  EXPECT_EQ(dos_tell(h), 8);
  EXPECT_EQ(dos_seek(h, 2, DosSeek::Set), 2);
  char buf[4] = {};
  ASSERT_TRUE(dos_read(h, buf, 3));
  EXPECT_EQ(std::string(buf, 3), "CDE");
  EXPECT_EQ(dos_seek(h, -1, DosSeek::End), 7);
  // The position is 7 in a file of 8 bytes, so only one of the two bytes asked for is there.
  EXPECT_FALSE(dos_read(h, buf, 2)) << "a short read is a failure";
  EXPECT_EQ(dos_last_error(), DOS_PAST_END);
  ASSERT_TRUE(dos_truncate(h, 4));
  EXPECT_EQ(dos_length(h), 4);
  EXPECT_TRUE(dos_close(h));
  EXPECT_FALSE(dos_close(h)) << "a closed handle is not open";
  EXPECT_EQ(drive.read("DATA.BIN"), "ABCD");
}

TEST_F(DosFiles, TransfersAtAnOffsetKeepThePositionAndEveryHandleTheLength) {
  int h = dos_create("at.bin");
  ASSERT_TRUE(dos_write(h, "ABCD", 4));
  int other = dos_open("AT.BIN", DosAccess::Read);
  ASSERT_GE(other, 5);
  ASSERT_TRUE(dos_write_at(h, 6, "XY", 2));  // past the end: the gap reads as zeros
  // The position stays where the first plain write left it, at 4, although the new data ends at 8.
  EXPECT_EQ(dos_tell(h), 4);
  EXPECT_EQ(dos_length(h), 8);
  EXPECT_EQ(dos_length(other), 8) << "a write through one handle shows in the other's length";
  char buf[8] = {};
  ASSERT_TRUE(dos_read_at(other, 2, buf, 6));
  EXPECT_EQ(std::string(buf, 6), std::string("CD\0\0XY", 6));
  EXPECT_EQ(dos_tell(other), 0);
  EXPECT_FALSE(dos_read_at(other, 7, buf, 2));
  EXPECT_EQ(dos_last_error(), DOS_PAST_END);
  DosFileStamp before, after;
  ASSERT_TRUE(dos_file_stamp(h, before));
  ASSERT_TRUE(dos_truncate(h, 5));
  ASSERT_TRUE(dos_file_stamp(h, after));
  EXPECT_NE(before, after) << "a cut file has another stamp";
  EXPECT_EQ(dos_length(other), 5);
  // Both plans count from here, so the very next read and the very next write fail, each with its
  // own number. The last error is then that of the write.
  dos_fault_plan(DosFaultOp::Read, 1, 57);
  dos_fault_plan(DosFaultOp::Write, 1, 61);
  EXPECT_FALSE(dos_read_at(other, 0, buf, 1));
  EXPECT_FALSE(dos_write_at(h, 0, "Z", 1));
  EXPECT_EQ(dos_last_error(), 61);
  // The file is 5 bytes long here, so the two bytes that get through, P and Q, bring it to 7.
  dos_fault_plan_part(1, 2, 61);  // the disk fills after two bytes
  EXPECT_FALSE(dos_write_at(h, 5, "PQRS", 4));
  EXPECT_EQ(dos_last_error(), 61);
  EXPECT_EQ(dos_length(other), 7) << "the part written shows in the file";
  // Half of three bytes is one: only T is stored, at offset 7, and the length becomes 8.
  dos_fault_plan_half(1, 61);  // half of any write, then disk full
  EXPECT_FALSE(dos_write_at(h, 7, "TUV", 3));
  EXPECT_EQ(dos_last_error(), 61);
  // A call planned at a write comes before its bytes, and once.
  long length_at_call = -1;
  int calls = 0;
  // The first write puts W at offset 8 and makes the length 9. The call planned for the second
  // write must therefore see 9, not the 11 that holds once XY is stored.
  dos_fault_plan_call(DosFaultOp::Write, 2, [&] {
    length_at_call = dos_length(other);
    ++calls;
  });
  EXPECT_TRUE(dos_write_at(h, 8, "W", 1));
  EXPECT_TRUE(dos_write_at(h, 9, "XY", 2));
  EXPECT_TRUE(dos_write_at(h, 11, "Z", 1));
  EXPECT_EQ(length_at_call, 9);
  EXPECT_EQ(calls, 1);
  dos_close(other);
  dos_close(h);
  // Four bytes remain from the first write, then the zero from the gap, PQ and T from the partial
  // writes, and WXYZ from the last three.
  EXPECT_EQ(drive.read("AT.BIN"), std::string("ABCD\0PQTWXYZ", 12));
}

TEST_F(DosFiles, ReadOnlyHandleRefusesWrites) {
  drive.write("RO.BIN", "x");
  int h = dos_open("ro.bin", DosAccess::Read);
  ASSERT_GE(h, 0);
  EXPECT_FALSE(dos_write(h, "y", 1));
  dos_close(h);
}

TEST_F(DosFiles, ErrorNumbersFromRealConditions) {
  std::filesystem::create_directories(drive.host("FOLDER"));
  EXPECT_EQ(dos_open("MISSING.QB", DosAccess::Read), -1);
  EXPECT_EQ(dos_last_error(), DOS_FILE_NOT_FOUND);
  EXPECT_EQ(dos_open("NODIR\\X.QB", DosAccess::Read), -1);
  EXPECT_EQ(dos_last_error(), DOS_FILE_NOT_FOUND);
  EXPECT_EQ(dos_open("FOLDER", DosAccess::Read), -1) << "a folder is not a file";
  EXPECT_EQ(dos_last_error(), DOS_PERMISSION_DENIED);
  EXPECT_EQ(dos_create("BAD NAME.QB"), -1);
  EXPECT_EQ(dos_last_error(), DOS_TOO_MANY_FILES);
  EXPECT_EQ(dos_create("Q:X.QB"), -1);
  EXPECT_EQ(dos_last_error(), DOS_DISK_NOT_READY);
  EXPECT_FALSE(dos_delete("MISSING.QB"));
  EXPECT_EQ(dos_last_error(), DOS_FILE_NOT_FOUND);
}

TEST_F(DosFiles, TooManyOpenFiles) {
  drive.write("ONE.BIN", "x");
  std::vector<int> handles;
  // The loop ends only when an open fails, and the error is read before the handles are closed.
  for (int h; (h = dos_open("ONE.BIN", DosAccess::Read)) >= 0;) handles.push_back(h);
  EXPECT_EQ(dos_last_error(), DOS_TOO_MANY_FILES);
  EXPECT_GE(handles.size(), 15u);
  for (int h : handles) dos_close(h);
}

TEST_F(DosFiles, ErrnoTable) {
  struct Case {
    int host;
    // Several host errors share one DOS number; a path through something that is not a folder
    // counts as file not found, like a missing file.
    int dos;
  } cases[] = {{ENOENT, 53}, {ENOTDIR, 53}, {ENOSPC, 61}, {EDQUOT, 61}, {EACCES, 70}, {EPERM, 70},
               {EROFS, 70},  {EIO, 57},     {EMFILE, 67}, {ENAMETOOLONG, 67}};
  for (const Case& c : cases) EXPECT_EQ(dos_error_from_errno(c.host), c.dos) << c.host;
}

TEST_F(DosFiles, FaultPlanFailsTheNthOperation) {
  drive.write("F.BIN", "abcdef");
  struct Case {
    DosFaultOp op;
    int error;
  } cases[] = {{DosFaultOp::Open, DOS_DISK_NOT_READY}, {DosFaultOp::Read, DOS_DEVICE_IO},
               {DosFaultOp::Write, DOS_DISK_FULL},      {DosFaultOp::Create, DOS_PERMISSION_DENIED},
               {DosFaultOp::Delete, DOS_PERMISSION_DENIED}};
  for (const Case& c : cases) {
    dos_fault_clear();
    // The second operation of the kind is to fail, so rounds 1 and 3 must succeed. This shows that
    // a plan counts from when it is set and is used up after it strikes.
    dos_fault_plan(c.op, 2, c.error);
    bool failed_second = false;
    for (int round = 1; round <= 3; ++round) {
      bool ok = true;
      switch (c.op) {
        case DosFaultOp::Open: {
          int h = dos_open("F.BIN", DosAccess::Read);
          ok = h >= 0;
          if (ok) dos_close(h);
          break;
        }
        case DosFaultOp::Create: {
          int h = dos_create("G.BIN");
          ok = h >= 0;
          if (ok) dos_close(h);
          break;
        }
        case DosFaultOp::Delete:
          // A successful delete removes the file, so each round needs a new one.
          drive.write("D.BIN", "x");
          ok = dos_delete("D.BIN");
          break;
        default: {
          // Reads and writes are counted apart from opens, so this open does not use up the plan.
          int h = dos_open("F.BIN", DosAccess::ReadWrite);
          char b[2];
          ok = c.op == DosFaultOp::Read ? dos_read(h, b, 2) : dos_write(h, "zz", 2);
          dos_close(h);
        }
      }
      EXPECT_EQ(ok, round != 2) << static_cast<int>(c.op) << " round " << round;
      if (round == 2 && !ok) failed_second = dos_last_error() == c.error;
    }
    EXPECT_TRUE(failed_second) << static_cast<int>(c.op);
  }
  EXPECT_EQ(drive.read("F.BIN").substr(0, 2), "zz") << "the other writes went through";
}

TEST_F(DosFiles, FoldersTimesAndTempDirs) {
  ASSERT_TRUE(dos_mkdir("newdir"));
  EXPECT_TRUE(drive.exists("NEWDIR"));
  EXPECT_FALSE(dos_mkdir("NEWDIR"));
  EXPECT_TRUE(dos_rmdir("NEWDIR"));

  int h = dos_create("T.BIN");
  // DOS packs the date as years since 1980, month and day, here 15 March 2024. The time is hours,
  // minutes and two-second units, here 13:45:20, so an odd second could not survive the round
  // trip.
  DosFileTime when{static_cast<std::uint16_t>((44 << 9) | (3 << 5) | 15),
                   static_cast<std::uint16_t>((13 << 11) | (45 << 5) | 10)};
  ASSERT_TRUE(dos_set_file_time(h, when));
  DosFileTime back;
  ASSERT_TRUE(dos_get_file_time(h, back));
  EXPECT_EQ(back.date, when.date);
  EXPECT_EQ(back.time, when.time);
  dos_close(h);

  std::string tmp = dos_make_temp_dir("C:", "TESSALY");
  // Three characters of "C:\" and a full eight-character name: the prefix is cut to five letters,
  // which leaves three to tell folders apart.
  ASSERT_EQ(tmp.size(), 11u) << tmp;
  EXPECT_EQ(tmp.substr(0, 8), "C:\\TESSA");
  struct stat st {};
  // The first three characters, the drive and the backslash, are dropped because host() takes a
  // path within the temporary drive.
  ASSERT_EQ(::stat(drive.host(tmp.substr(3)).c_str(), &st), 0);
  // Only the owner may enter the folder.
  EXPECT_EQ(st.st_mode & 0777, 0700u);

  std::filesystem::create_directories(drive.host("SCRATCH"));
  ::setenv("TMP", "C:\\SCRATCH", 1);
  std::string in_tmp = dos_make_temp_dir("C:", "TESSALY");
  EXPECT_EQ(in_tmp.substr(0, 16), "C:\\SCRATCH\\TESSA") << in_tmp;
  ::setenv("TMP", "C:\\NOSUCH", 1);
  EXPECT_EQ(dos_make_temp_dir("C:", "TESSALY").substr(0, 8), "C:\\TESSA") << "a missing TMP folder is passed over";
}
