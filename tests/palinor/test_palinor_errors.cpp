// Failures met during a run: saves that fail, records that do not hold their
// lines, drives that are not ready, the settings file and the hand-over.
#include <sys/stat.h>

#include <filesystem>

#include "palinor/palinorrun.h"

namespace {

// A one-block true/false record with topic 1 and reference "0", which names no figure.
std::string tf(const std::string& text) { return legacy_question(2, "1", "0", {text}); }

// The kind of failure that is armed while the second record is being imported.
enum class Fault { Open, Write, Memory };

// Two records are imported and the save of the second one fails. Enter after an open or write
// error tries again and both are saved; Esc leaves only the first. Running out of memory offers no
// retry, so Enter goes on with one saved.
TEST_F(PalinorRun, EachSaveResultIsAnswered) {
  struct Case { Fault fault; int key; const char* message; int saved; } cases[] = {
      {Fault::Open, BIOS_ENTER, "Unable to find the file.  Press <Enter> to retry or <Esc> to abandon.", 2},
      {Fault::Open, BIOS_ESC, "Unable to find the file.  Press <Enter> to retry or <Esc> to abandon.", 1},
      {Fault::Write, BIOS_ENTER, "Error writing question!  Press <Enter> to retry or <Esc> to abandon.", 2},
      {Fault::Write, BIOS_ESC, "Error writing question!  Press <Enter> to retry or <Esc> to abandon.", 1},
      {Fault::Memory, BIOS_ENTER, "Out of memory!  Unable to save question. Press <Enter> to continue.", 1},
  };
  drive.write("D/QUIZ.TF", tf("One") + tf("Two"));
  for (const Case& c : cases) {
    // The first pass gives no answer, so the keys run out with the message still on the screen to
    // be read. The second repeats the run and answers it.
    for (bool answer : {false, true}) {
      SCOPED_TRACE(c.message);
      // Removes the bank of the pass before; otherwise the run would find it and ask about
      // appending, and the counts would add up.
      qb_delete_file("QUIZ", 0);
      HeadlessSession session;
      session.polls_idle(true);
      session.type("IIDTquiz\r\r");
      // The 'x' is no answer to the message and must be passed over before the real key counts.
      if (answer) session.keys({'x', c.key});
      // Step 6400 is passed once for each record, so arming at the second pass leaves the first
      // question's save untouched.
      on_step(6400, 2, [&] {
        if (c.fault == Fault::Open) dos_fault_plan(DosFaultOp::Open, 1, 70);
        if (c.fault == Fault::Write) dos_fault_plan(DosFaultOp::Write, 1, 61);
        if (c.fault == Fault::Memory) heap_fail_request(1);
      });
      EXPECT_FALSE(run());
      // Cleared before the bank is read back, because count and saved open files too and must not
      // meet a fault that is still armed.
      dos_fault_clear();
      heap_fail_request(0);
      if (!answer) {
        EXPECT_EQ(session.text(24), std::string(5, ' ') + c.message);
        continue;
      }
      EXPECT_EQ(session.text(24), "");
      EXPECT_EQ(count("QUIZ", false), c.saved);
      EXPECT_EQ(saved("QUIZ", 0).blocks[0], std::vector<std::string>{"One"});
      // A run that went on shows the source field again; one that ended, the
      // title texts.
      EXPECT_NE(session.screen().find(c.saved == 2 ? "Import:" : "Press <I> to import"), std::string::npos);
    }
  }
}

// A record that ends before its lines is the generic report: Enter (no
// other key) restarts the program, and the questions saved before stay.
TEST_F(PalinorRun, ARecordShortOfItsLinesIsReportedAndTheProgramRestarts) {
  // The second record's block has neither a marker nor twelve lines, so the reader runs into the
  // zero padding and reports error 50 at step 6102.
  drive.write("D/QUIZ.TF", tf("One") + legacy_record(2, {".TF", "1", "1", "T", "0", "no end"}));
  to_source_field('T');
  s.type("quiz\r\r");
  s.type("x\x1b");
  EXPECT_FALSE(run());
  EXPECT_EQ(row(25), "Error 50 / PALINOR 6102 - See Error Messages Appendix; <Enter> to restart.");
  EXPECT_EQ(count("QUIZ", false), 1);
}

TEST_F(PalinorRun, AfterTheReportEnterStartsAgain) {
  drive.write("D/QUIZ.TF", legacy_record(2, {".TF"}));
  to_source_field('T');
  // The first two Enters accept the source and bank names and the third answers the report. run()
  // then catches the restart and builds a new Palinor, which waits at the title screen.
  s.type("quiz\r\r\r");
  EXPECT_FALSE(run());
  EXPECT_EQ(row(25), "");
  EXPECT_EQ(row(1), "                           IMPORT CORVALE QUESTIONS");
  EXPECT_EQ(row(22), " Import     Quit                                                            <█>");
}

// A TOPICS drive that stays not ready repeats its message until the user
// presses Esc; the run then goes on without topics.
TEST_F(PalinorRun, ATopicsDriveNotReadyCanBeLeft) {
  // The fixture maps only A, B and D, so drive E is never ready.
  s.type("IIE");
  std::vector<std::string>& seen = watch(s, 12);
  // watch() has just installed its own probe and the next assignment replaces it. The copy is kept
  // and called from the new probe, or seen would stay empty.
  const auto watcher = palinor_step_probe;
  int tries = 0;
  palinor_step_probe = [&, watcher](int step) {
    watcher(step);
    // Esc arrives only at the fifth attempt, so the message has to come back by itself several
    // times first.
    if (step == STEP_OPEN_TOPICS && ++tries == 5) s.burst({BIOS_ESC});
  };
  EXPECT_FALSE(run());
  EXPECT_NE(std::find(seen.begin(), seen.end(), "                      Check your disk drive and diskette."), seen.end());
  EXPECT_EQ(row(10), "     Which format:");
}

TEST_F(PalinorRun, TheTopicsDiskIsAskedForOnADisketteDrive) {
  drive.write("A/QUIZ.TF", legacy_question(2, "1", "0", {"One"}));
  s.type("IIA");
  EXPECT_FALSE(run());
  EXPECT_EQ(row(9), "      Insert the disk containing the TOPICS file into drive A and press the");
  EXPECT_EQ(row(14), "      the TOPICS file, press the <Esc> key.");
}

TEST_F(PalinorRun, TopicsFoundAfterTheDiskPrompt) {
  drive.write("A/QUIZ.TF", legacy_question(2, "1", "0", {"One"}));
  s.type("IIA");
  // The file appears only once the first look has found no topics, so the Enter typed below makes
  // the program look again and find it. Topic 1 then becomes ALGEBRA.
  on_step(STEP_TOPICS_EMPTY, 1, [&] { drive.write("A/TOPICS", "ALGEBRA\r\n"); });
  s.type("\rTquiz\r\r");
  EXPECT_FALSE(run());
  EXPECT_EQ(saved("QUIZ", 0).topic, "ALGEBRA");
}

TEST_F(PalinorRun, TheSettingsFileGivesTheColourAndTheBankFolder) {
  // The folder is 64 characters long. With the 16 of "D:QUIZ.TF --> B:" it fills the 80 columns
  // exactly, so the bank's file name falls off the end of the banner.
  const std::string folder = "\\AAAAAAAA\\BBBBBBBB\\CCCCCCCC\\DDDDDDDD\\EEEEEEEE\\FFFFFFFF\\GGGGGGGG\\";
  std::filesystem::create_directories(drive.host("B/AAAAAAAA/BBBBBBBB/CCCCCCCC/DDDDDDDD/EEEEEEEE/FFFFFFFF/GGGGGGGG"));
  // The first row shows that the colour line alone is enough and the bank drive stays B:. Colours
  // 3 and 1 appear as the high digit of the attribute, 0x37 and 0x17, while 17 gives 0x07.
  struct Case { std::string settings; int attr; std::string banner; } cases[] = {
      {"3\r\n", 0x37, "                            D:QUIZ.TF --> B:QUIZ.QB"},
      {"17\r\nA:\r\nB:\r\n", 0x07, "                            D:QUIZ.TF --> B:QUIZ.QB"},
      {"1\r\nA:\r\nB:" + folder + "\r\n", 0x17,
       ("D:QUIZ.TF --> B:" + folder + "QUIZ.QB").substr(0, 80)},
  };
  drive.write("D/QUIZ.TF", tf("One"));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.settings);
    drive.write("CORVALE4.DEF", c.settings);
    HeadlessSession session;
    session.polls_idle(true);
    session.type("IIDTquiz\r\r");
    std::string banner;
    palinor_step_probe = [&](int step) {
      // Taken while a record is being imported, since the screen has moved on by the time run()
      // returns.
      if (step == 6400) banner = session.row(9);
    };
    EXPECT_FALSE(run());
    EXPECT_EQ(session.attr(6, 3), c.attr);
    EXPECT_EQ(banner.substr(0, c.banner.size()), c.banner);
  }
}

// The program has to end normally both when CORVALE.EXE is absent and when it is there but cannot
// be run, here for lack of execute permission.
TEST_F(PalinorRun, QuitEndsTheProgramWhenTheAuthoringProgramCannotStart) {
  for (bool present : {false, true}) {
    if (present) {
      drive.write("CORVALE.EXE", "not a program");
      chmod(drive.host("CORVALE.EXE").c_str(), 0644);
    }
    HeadlessSession session;
    session.type("xq");
    EXPECT_TRUE(run());
    // Twenty-four line breaks between 25 empty rows: the screen is left blank.
    EXPECT_EQ(session.screen(), std::string(24, '\n'));
  }
}

}  // namespace
