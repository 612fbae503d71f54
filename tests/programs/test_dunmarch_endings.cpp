// Whole runs of the disk builder that end without a disk, or with a part of
// one: Esc at each prompt, refusals and missing material.
#include "programs/dunmarchrun.h"

namespace {

using Ending = DunmarchRun;

// Esc anywhere in a staged run leaves nothing staged and drive A: as it was.
TEST_F(Ending, EscAtEachPromptOfAStagedRun) {
  material();
  drive.write("a/OLD.TXT", "already there");
  const std::string index = drive.read("b/EXAMS.NDX");
  const std::vector<std::vector<int>> runs = {
      {'c', BIOS_ESC},                                                    // the diskettes needed
      {'c', BIOS_ENTER, BIOS_ESC},                                        // the exam diskette
      {'c', BIOS_ENTER, BIOS_ENTER, BIOS_ESC, 'n'},                       // the picker, then no other diskette
      {'c', BIOS_ENTER, BIOS_ENTER, BIOS_ENTER, BIOS_ESC},                // another diskette?
      {'c', BIOS_ENTER, BIOS_ENTER, BIOS_ENTER, 'n', BIOS_ESC},           // a roster?
      {'c', BIOS_ENTER, BIOS_ENTER, BIOS_ENTER, 'n', 'y', BIOS_ESC, BIOS_ESC},  // the gradebook diskette
      {'c', BIOS_ENTER, BIOS_ENTER, BIOS_ENTER, 'n', 'y', BIOS_ENTER, BIOS_ESC, BIOS_ESC},  // the gradebook picker
      {'c', BIOS_ENTER, BIOS_ENTER, BIOS_ENTER, 'n', 'n', BIOS_ESC},      // the target diskette
  };
  for (const std::vector<int>& keys : runs) {
    HeadlessSession session;
    for (int key : keys) session.keys({key});
    session.keys({'q'});
    bool staged = false;
    dunmarch_step_probe = [&](int) { staged = staged || !files_in("TMP").empty(); };
    ASSERT_TRUE(run()) << keys.size() << "\n" << headless_screen_dump();
    EXPECT_EQ(exit_code, 0);
    EXPECT_TRUE(staged) << "the staging folder was made";
    EXPECT_TRUE(files_in("TMP").empty()) << keys.size();
    EXPECT_EQ(files_in("a"), std::vector<std::string>{"OLD.TXT"}) << keys.size();
    EXPECT_EQ(drive.read("b/EXAMS.NDX"), index);
  }
}

// In direct mode what was already written to drive A: stays there.
TEST_F(Ending, EscInADirectRunKeepsWhatIsOnDriveA) {
  direct_material();
  s.keys({'c', BIOS_ENTER, BIOS_ENTER, BIOS_ENTER, BIOS_ESC, 'q'});
  ASSERT_TRUE(run()) << headless_screen_dump();
  EXPECT_EQ(files_in("a"), std::vector<std::string>{"TESSALY.EXE"});
  EXPECT_EQ(seen[70].find("another diskette"), std::string::npos) << "Esc at the exam diskette ends the passes";
}

TEST_F(Ending, ASingleFloppyIsRefused) {
  drive.map_drive('A', ".");
  drive.write("CORVALE4.DEF", corvale({{2, "A:"}, {4, "a:"}, {6, "A:"}}));
  s.keys({'c'});
  EXPECT_FALSE(run());
  EXPECT_EQ(row(25), "Can't Run on a single floppy system!  Press <Enter> to exit.");
  ASSERT_EQ(s.sounds().size(), 1u);
  EXPECT_TRUE(s.sounds()[0].beep) << "the bell is the speaker's";
  EXPECT_EQ(s.ch(24, 60), 0x20) << "no glyph of byte 7";
  HeadlessSession again;
  again.keys({'c', BIOS_ENTER, 'q'});
  ASSERT_TRUE(run());
  EXPECT_EQ(exit_code, 0);
  EXPECT_EQ(seen[4].find("single floppy"), std::string::npos) << "the message is cleared";
  EXPECT_EQ(seen.count(30), 0u) << "no run was started";
}

// Exams on a hard disk: no exam diskette is asked for, no other diskette
// offered; an empty folder ends the run.
TEST_F(Ending, ExamsOnAHardDisk) {
  drive.write("CORVALE4.DEF", corvale({{2, "C:\\EXAMS\\"}, {4, "B:"}, {6, "C:\\EXAMS\\"}}));
  file("TESSALY.EXE", "program");
  std::filesystem::create_directories(drive.host("EXAMS"));
  s.keys({'c', BIOS_ENTER});
  EXPECT_FALSE(run());
  EXPECT_EQ(row(25), "             No examination files found.  Press <Enter> to continue.");
  EXPECT_TRUE(files_in("TMP").empty());

  file("EXAMS/ALG1.XF", "algebra");
  HeadlessSession with_exams;
  with_exams.keys({'c', BIOS_ENTER, BIOS_ENTER, 'n', BIOS_ENTER, 'q'});
  ASSERT_TRUE(run()) << headless_screen_dump();
  EXPECT_EQ(seen[40].find("examination(s) you want"), std::string::npos) << seen[40];
  EXPECT_EQ(seen[62].find("Insert the disk containing your examination(s)"), std::string::npos);
  EXPECT_EQ(seen[70].find("another diskette"), std::string::npos);
  EXPECT_EQ(files_in("a"), (std::vector<std::string>{"ALG1.XF", "TESSALY.DEF", "TESSALY.EXE"}))
      << "no index in the exam folder: the exam goes without a record";
  expect_copy("ALG1.XF", "EXAMS/ALG1.XF");
}

TEST_F(Ending, TheTestTakingProgramMissing) {
  file("b/ALG1.XF", "algebra");
  s.keys({'c', BIOS_ENTER});
  EXPECT_FALSE(run());
  EXPECT_EQ(row(12), "     The Tessaly program, TESSALY.EXE, was not found.  Copy TESSALY.EXE to");
  EXPECT_EQ(row(13), "     this subdirectory and retry.  Press <Enter> or <Esc> to continue.");
  EXPECT_TRUE(files_in("TMP").empty());

  // From a floppy it is asked for again.
  drive.map_drive('B', ".");
  drive.write("CORVALE4.DEF", corvale({{2, "A:"}, {4, "B:"}, {6, "A:"}}));
  HeadlessSession floppy;
  floppy.keys({'c', BIOS_ENTER, BIOS_ENTER, BIOS_ENTER});
  EXPECT_FALSE(run());
  EXPECT_EQ(row(12), "    Insert the Utilities diskette into drive B, then press <Enter>");
}

}  // namespace

namespace {

// The low byte of an extended key is no letter: PgDn is no "Q", F9 no "C".
TEST_F(Ending, ExtendedKeysAreNoLetters) {
  material();
  s.keys({BIOS_PGDN, BIOS_F9, 'q'});
  ASSERT_TRUE(run());
  EXPECT_EQ(exit_code, 0);
  EXPECT_EQ(seen.count(10), 0u) << "no run was started";
  EXPECT_EQ(row(22), "") << "the screen is cleared on Quit";
}

}  // namespace
