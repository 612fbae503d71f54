// Renaming, the same-file and same-folder tests, temporary names, whole
// lines, pauses, idle polls and the clean-ups run on a way out.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "platform/cleanup.h"
#include "platform/clock.h"
#include "platform/dosdir.h"
#include "platform/doserror.h"
#include "platform/dosfile.h"
#include "platform/faultplan.h"
#include "platform/headless.h"
#include "platform/keys.h"
#include "platform/pause.h"
#include "platform/tempname.h"
#include "platform/textfile.h"
#include "support/tempdrive.h"

TEST(DosRename, ReplacesTargetWhateverItsCase) {
  TempDrive drive;
  drive.write("NEW.TMP", "new");
  drive.write("roster.gb", "old");
  // The target is found as roster.gb whatever its case and keeps that spelling, so no second file
  // ROSTER.GB may appear beside it.
  ASSERT_TRUE(dos_rename("NEW.TMP", "ROSTER.GB"));
  EXPECT_EQ(drive.read("roster.gb"), "new");
  EXPECT_FALSE(drive.exists("NEW.TMP"));
  EXPECT_FALSE(drive.exists("ROSTER.GB"));

  EXPECT_FALSE(dos_rename("MISSING.TMP", "X.GB"));
  EXPECT_EQ(dos_last_error(), DOS_FILE_NOT_FOUND);
  EXPECT_FALSE(dos_rename("roster.gb", "BAD NAME.GB"));
  EXPECT_EQ(drive.read("roster.gb"), "new");

  // Makes the first rename from here on fail with the given error. The plan is not tied to this
  // test's objects, so dos_fault_clear has to end it before other tests rename files.
  dos_fault_plan(DosFaultOp::Rename, 1, DOS_DISK_NOT_READY);
  EXPECT_FALSE(dos_rename("roster.gb", "OTHER.GB"));
  EXPECT_EQ(dos_last_error(), DOS_DISK_NOT_READY);
  dos_fault_clear();
  EXPECT_EQ(drive.read("roster.gb"), "new");
}

TEST(DosSameFile, TellsOneFileFromAnother) {
  TempDrive drive;
  drive.write("A.XF", "a");
  drive.write("B.XF", "b");
  drive.map_drive('A', "disk");
  drive.write("disk/C.XF", "c");
  // Two separate handles on one file, opened by names that differ in case: the test must compare
  // the files, not the handle numbers or the names.
  int a = dos_open("A.XF", DosAccess::Read), a2 = dos_open("a.xf", DosAccess::Read);
  int b = dos_open("B.XF", DosAccess::Read), c = dos_open("A:C.XF", DosAccess::Read);
  EXPECT_TRUE(dos_same_file(a, a2));
  EXPECT_FALSE(dos_same_file(a, b));
  EXPECT_FALSE(dos_same_file(a, c));
  EXPECT_FALSE(dos_same_file(a, -1));
  for (int h : {a, a2, b, c}) dos_close(h);
}

TEST(DosSameFolder, OneFolderHoweverItIsNamed) {
  TempDrive drive;
  drive.map_drive('A', "disk");
  drive.map_drive('B', "disk");
  std::filesystem::create_directories(drive.host("EXAMS"));
  // A second host path to the same folder, so comparing the resolved path texts would not be
  // enough.
  ASSERT_EQ(::symlink(drive.host("disk").c_str(), drive.host("LINK").c_str()), 0);
  EXPECT_TRUE(dos_same_folder("A:", "B:"));
  EXPECT_TRUE(dos_same_folder("A:", "b:\\"));
  EXPECT_TRUE(dos_same_folder("C:\\disk\\", "A:"));
  EXPECT_TRUE(dos_same_folder("C:\\LINK\\", "A:\\"));
  // An empty text means the current folder, which is the root of C: here.
  EXPECT_TRUE(dos_same_folder("", "C:\\"));
  // The argument is what stands before a file name, so only the part up to the last backslash
  // names the folder. Without a closing backslash, DISK would be the start of a file name.
  EXPECT_TRUE(dos_same_folder("C:\\DISK", "")) << "its files go to C:\\";
  EXPECT_FALSE(dos_same_folder("A:", "C:\\EXAMS\\"));
  EXPECT_FALSE(dos_same_folder("A:", ""));
  // Equal texts are not enough: the folder has to exist, and its drive has to be ready.
  EXPECT_FALSE(dos_same_folder("C:\\NONE\\", "C:\\NONE\\")) << "no folder";
  EXPECT_FALSE(dos_same_folder("Q:", "Q:")) << "not ready";
}

TEST(DosTempName, ANameNoEntryOfTheFolderHas) {
  TempDrive drive;
  drive.map_drive('A', "disk");
  EXPECT_EQ(dos_temp_name_beside("A:\\X.XF", "COPY"), "A:\\COPY0000.TMP");
  drive.write("disk/copy0000.tmp", "");
  std::filesystem::create_directories(drive.host("disk/COPY0001.TMP"));
  // Number 0000 is taken by a file in small letters and 0001 by a folder, so 0002 is the first
  // free one. The drive and folder part comes back as it was written, here without a backslash.
  EXPECT_EQ(dos_temp_name_beside("A:X.XF", "COPY"), "A:COPY0002.TMP");
  EXPECT_EQ(dos_temp_name_beside("X.XF", "TDEF"), "TDEF0000.TMP");
  // An empty name reports the failure, and the reason is left in dos_last_error.
  EXPECT_EQ(dos_temp_name_beside("Q:X.XF", "COPY"), "");
  EXPECT_EQ(dos_last_error(), DOS_DISK_NOT_READY);
}

TEST(DosText, WholeLinesKeepTheirPairs) {
  TempDrive drive;
  // 500 characters more than a line may hold: the line is cut at DOS_LINE_MAX and the rest
  // skipped, instead of turning up as a line of its own.
  const std::string long_line(DOS_LINE_MAX + 500, 'x');
  // A lone line feed ends a line as a pair does, and the last text counts as a line without any
  // line end.
  drive.write("T.TXT", "one\r\n" + long_line + "\r\ntwo\n\r\nlast");
  DosTextFile f;
  ASSERT_TRUE(f.open_read("T.TXT"));
  std::string line;
  std::vector<std::string> lines;
  while (f.read_whole_line(line) == DosLineResult::Line) lines.push_back(line);
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[0], "one");
  EXPECT_EQ(lines[1], std::string(DOS_LINE_MAX, 'x'));
  EXPECT_EQ(lines[2], "two");
  EXPECT_EQ(lines[3], "");
  EXPECT_EQ(lines[4], "last");
  EXPECT_EQ(f.read_whole_line(line), DosLineResult::End);
}

TEST(DosText, WholeLineTellsAFailedReadFromTheEnd) {
  TempDrive drive;
  drive.write("T.TXT", "one\r\ntwo\r\n");
  DosTextFile f;
  ASSERT_TRUE(f.open_read("T.TXT"));
  dos_fault_plan(DosFaultOp::Read, 1, DOS_DEVICE_IO);
  // Filled beforehand to show that a failed read empties the line, so a caller cannot take old
  // text for new.
  std::string line = "stale";
  EXPECT_EQ(f.read_whole_line(line), DosLineResult::Failed);
  EXPECT_EQ(dos_last_error(), DOS_DEVICE_IO);
  EXPECT_EQ(line, "");
  dos_fault_clear();
}

TEST(Pause, HeadlessMovesTheClockOnWithoutWaiting) {
  HeadlessSession s;
  const double before = clk_seconds();
  scr_pause(0.5);
  // A negative pause must not turn the clock back; the total stays at 0.5 seconds.
  scr_pause(-1);
  EXPECT_DOUBLE_EQ(clk_seconds(), before + 0.5);
}

TEST(HeadlessKeys, IdlePollsLeaveTheScriptToWaits) {
  HeadlessSession s;
  s.keys({'a'});
  // With idle polls, kbd_hit answers no without using up the script or throwing when it is empty,
  // so a program can poll in a loop. Only waits take scripted keys, but a burst still shows up in
  // a poll.
  s.polls_idle(true);
  for (int i = 0; i < 100; ++i) EXPECT_FALSE(kbd_hit());
  EXPECT_EQ(kbd_wait(), 'a');
  EXPECT_FALSE(kbd_hit());
  s.burst({'b'});
  EXPECT_TRUE(kbd_hit());
  EXPECT_EQ(kbd_wait(), 'b');
  s.polls_idle(false);
  EXPECT_THROW(kbd_hit(), HeadlessKeysExhausted);
}

namespace {
void count_run(void* context) { ++*static_cast<int*>(context); }
}  // namespace

TEST(Cleanup, EachRunsOnceAndAForgottenOneNever) {
  int first = 0, second = 0;
  const int a = cleanup_register(count_run, &first);
  const int b = cleanup_register(count_run, &second);
  ASSERT_GE(a, 0);
  ASSERT_GE(b, 0);
  cleanup_unregister(b);
  cleanup_run_all();
  // The second run must find nothing left to do, since ways out can follow one another and a
  // clean-up is not meant to repeat.
  cleanup_run_all();
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 0);

  std::vector<int> ids;
  // By the ninth registration the places are used up, and -1 says so instead of an id.
  for (int i = 0; i < 9; ++i) ids.push_back(cleanup_register(count_run, &first));
  EXPECT_EQ(ids.back(), -1);
  // Gives the places back for later tests and removes pointers to first, which ends with this
  // test. The list includes the -1, so unregistering has to accept it.
  for (int id : ids) cleanup_unregister(id);
}
