// Whole runs of the test-taking program: start-up, the colour screen, the
// picker's results and the end of the session.
#include "programs/tessalyrun.h"

namespace {

using Session = TessalyRun;

TEST_F(Session, ColourBarMovesByArrowsAndCapitalLettersOnly) {
  s.keys({BIOS_DOWN, BIOS_DOWN, 'P', 'p', BIOS_UP, 'H', 'H', BIOS_UP});
  EXPECT_FALSE(run());
  EXPECT_EQ(program.BackgroundColor, 0);
  EXPECT_EQ(attr(9, 15), 0x70);   // the bar on Black, read back and inverted
  EXPECT_EQ(attr(9, 14), 0x07);
  EXPECT_EQ(attr(10, 15), 0x07);
}

TEST_F(Session, ColourChosenBecomesTheBackground) {
  s.keys({BIOS_DOWN, BIOS_DOWN, BIOS_DOWN, BIOS_DOWN, BIOS_DOWN, BIOS_DOWN, BIOS_DOWN});
  EXPECT_FALSE(run());
  EXPECT_EQ(program.BackgroundColor, 6);
  EXPECT_EQ(attr(15, 20), 0x70);
  EXPECT_EQ(attr(9, 20), 0x67);  // the box in the normal colours of Brown
}

TEST_F(Session, EscapeAsksToEndTheSessionAndNGoesOn) {
  s.keys({BIOS_DOWN, BIOS_DOWN, BIOS_ESC});
  EXPECT_FALSE(run());
  EXPECT_NE(row(23).find("End this session of Tessaly (Y/N)?  <"), std::string::npos);
  EXPECT_EQ(s.ch(22, 57), 219);
  EXPECT_EQ(attr(23, 58) & 0x80, 0x80);
  EXPECT_EQ(attr(22, 1), 0x17);  // rows 22 to 24 in blue
}

TEST_F(Session, NoAtTheEndPromptGoesOnWithTheChosenColour) {
  s.keys({BIOS_DOWN, BIOS_DOWN, BIOS_ESC, 'x', 'n', BIOS_DOWN});
  EXPECT_FALSE(run());
  EXPECT_EQ(row(23), "");
  EXPECT_EQ(attr(22, 1), 0x17);
  EXPECT_EQ(program.BackgroundColor, 3);
  EXPECT_EQ(attr(12, 20), 0x70);
}

TEST_F(Session, YesEndsTheSessionAndDeletesVariableFiles) {
  drive.write("V1.TMP", "x");
  drive.write("VAR.TXT", "x");
  s.keys({BIOS_ESC, 'y'});
  EXPECT_TRUE(run());
  EXPECT_FALSE(drive.exists("V1.TMP"));
  EXPECT_TRUE(drive.exists("VAR.TXT"));
}

TEST_F(Session, PickingAnExamDeletesVariableFiles) {
  write_fixture_exam({"ALG", {{"Begin."}}, {true_false_question("Two is even.", "T")}, {}});
  drive.write("V12.TMP", "x");
  drive.write("VX.DAT", "x");
  s.keys({BIOS_ENTER, BIOS_ENTER});
  EXPECT_FALSE(run());
  EXPECT_EQ(program.ExamName, "ALG");
  EXPECT_FALSE(drive.exists("V12.TMP"));
  EXPECT_TRUE(drive.exists("VX.DAT"));
}

TEST_F(Session, NoExamFilesAsksForTheDisk) {
  s.keys({BIOS_ENTER, BIOS_ENTER, BIOS_ESC, 'N'});
  EXPECT_FALSE(run());
  EXPECT_EQ(row(25), " Insert the disk with the exam files into the current drive and hit <Enter>");
  EXPECT_NE(row(1).find("┌"), std::string::npos);  // the title box stays
}

TEST_F(Session, PickerEscapeLeadsToTheEndPrompt) {
  write_fixture_exam({"ALG", {}, {true_false_question("Two is even.", "T")}, {}});
  s.keys({BIOS_ENTER, BIOS_ESC});
  EXPECT_FALSE(run());
  EXPECT_NE(row(23).find("End this session"), std::string::npos);
}

// A routine called from a step hands the step back when it returns, so that
// an error in the waits after it names the caller's step.
TEST_F(Session, EachWaitCarriesTheStepOfItsRoutine) {
  struct Case {
    std::initializer_list<int> keys;
    int step;
  };
  write_fixture_exam({"ALG", {{"Begin."}}, {true_false_question("Two is even.", "T")}, {}});
  for (const Case& c : {Case{{BIOS_ESC}, 8246}, Case{{BIOS_ESC, 'N'}, 0}, Case{{BIOS_ENTER, BIOS_ESC, 'N'}, 120},
                        Case{{BIOS_ENTER, BIOS_ENTER}, 2110}}) {
    HeadlessSession fresh;
    Tessaly run_program;
    fresh.keys(c.keys);
    EXPECT_THROW(run_program.run(), HeadlessKeysExhausted);
    EXPECT_EQ(run_program.step, c.step) << c.keys.size() << " keys";
  }
}

TEST_F(Session, DefaultsFileGivesTopicLabelAndDefinitions) {
  std::string def = "Chapter\r\nCh\r\nC\r\nLevel\r\nLv\r\nL\r\n0\r\n0\r\n1\r\n a = 1 \r\n\r\n   \r\nb=2\r\n";
  for (int i = 14; i <= 20; ++i) def += "\r\n";
  drive.write("TESSALY.DEF", def);
  EXPECT_FALSE(run());
  EXPECT_EQ(program.TopicLabel, "Chapter");
  EXPECT_EQ(program.AngleMode, 1);
  ASSERT_EQ(program.Formula.Variables.GlobalCount, 3);
  EXPECT_EQ(program.Formula.Variables.Entries(1), "a=1");
  EXPECT_EQ(program.Formula.Variables.Entries(2), "");
  EXPECT_EQ(program.Formula.Variables.Entries(3), "b=2");
  EXPECT_EQ(row(25), "");
  EXPECT_NE(row(7).find("To adjust the color, press"), std::string::npos);
}

TEST_F(Session, NoDefaultsFileKeepsTheDefaultsQuietly) {
  EXPECT_FALSE(run());
  EXPECT_EQ(program.TopicLabel, "Topic");
  EXPECT_EQ(program.Formula.Variables.GlobalCount, 0);
  EXPECT_EQ(row(25), "");
}

// The second opening of TESSALY.DEF is the program's own reader.
TEST_F(Session, DeviceErrorOnTheDefaultsFileAsksWhetherToGoOn) {
  drive.write("TESSALY.DEF", "Chapter\r\n");
  dos_fault_plan(DosFaultOp::Open, 2, 57);
  s.keys({'x', BIOS_ENTER});
  EXPECT_FALSE(run());
  EXPECT_EQ(row(25), "");
  EXPECT_NE(row(7).find("To adjust the color"), std::string::npos);
}

TEST_F(Session, DefaultsDialogEscapeEndsTheProgram) {
  drive.write("TESSALY.DEF", "Chapter\r\n");
  dos_fault_plan(DosFaultOp::Open, 2, 57);
  s.keys({BIOS_ESC});
  EXPECT_TRUE(run());
}

TEST_F(Session, DefaultsDialogShowsItsQuestion) {
  drive.write("TESSALY.DEF", "Chapter\r\n");
  dos_fault_plan(DosFaultOp::Open, 2, 72);
  EXPECT_FALSE(run());
  EXPECT_EQ(row(25), " Unable to read defaults file!  Press <Enter> to continue or <Esc> to abandon.");
}

// A read of the program's own reading of TESSALY.DEF fails: an error other
// than the end of the file asks whether to go on; the end of the file is
// quiet. Enter goes on with what was read, Esc ends the program.
TEST_F(Session, ReadErrorOnTheDefaultsFile) {
  struct Case {
    int error;
    std::initializer_list<int> keys;
    const char* row25;
    bool ended, colour_screen;
  };
  const char* const dialog = " Unable to read defaults file!  Press <Enter> to continue or <Esc> to abandon.";
  drive.write("TESSALY.DEF", "Chapter\r\n");
  for (const Case& c : {Case{57, {}, dialog, false, false}, Case{25, {'x', 'n', BIOS_ENTER}, "", false, true},
                        Case{57, {BIOS_ESC}, "", true, false}, Case{62, {}, "", false, true}}) {
    HeadlessSession fresh;
    Tessaly run_program;
    fresh.keys(c.keys);
    tessaly_step_probe = [&c](int step) {
      if (step == 8501) dos_fault_plan(DosFaultOp::Read, 1, c.error);
    };
    bool ended = false;
    try {
      run_program.run();
    } catch (const TessalyExit&) {
      ended = true;
    } catch (const HeadlessKeysExhausted&) {
    }
    dos_fault_clear();
    EXPECT_EQ(ended, c.ended) << c.error;
    EXPECT_EQ(fresh.text(24), c.row25) << c.error;
    EXPECT_EQ(run_program.TopicLabel, "Topic") << c.error;  // nothing was read
    EXPECT_EQ(fresh.text(6).find("To adjust the color, press") != std::string::npos, c.colour_screen) << c.error;
  }
}

// A read that fails past the first part of a long file is still an error,
// not the end of the file.
TEST_F(Session, ReadErrorLateInALongDefaultsFile) {
  std::string def = "Chapter\r\nCh\r\nC\r\nLevel\r\nLv\r\nL\r\n0\r\n0\r\n1\r\n";
  for (int i = 1; i <= 50; ++i) def += "v" + std::to_string(i) + "=" + std::string(150, '1') + "\r\n";
  drive.write("TESSALY.DEF", def);
  tessaly_step_probe = [](int step) {
    if (step == 8501) dos_fault_plan(DosFaultOp::Read, 2, 57);
  };
  EXPECT_FALSE(run());
  EXPECT_EQ(row(25), " Unable to read defaults file!  Press <Enter> to continue or <Esc> to abandon.");
  EXPECT_EQ(program.TopicLabel, "Chapter");
}

// Drive not ready when TESSALY.DEF is opened: the program asks for its disk,
// takes only Enter (typed ahead or not), and opens the file again.
TEST_F(Session, DiskNotReadyForTheDefaultsFileAsksForTheDiskAndRetries) {
  drive.write("TESSALY.DEF", "Chapter\r\n");
  dos_fault_plan(DosFaultOp::Open, 2, 71);
  EXPECT_FALSE(run());
  EXPECT_EQ(row(25), "       Insert the TESSALY disk into the current drive and press <Enter>.");
  EXPECT_EQ(program.TopicLabel, "Topic");
  EXPECT_EQ(row(7), "");  // the colour screen waits for the disk
}

TEST_F(Session, EnterAfterTheDiskPromptReadsTheDefaults) {
  drive.write("TESSALY.DEF", "Chapter\r\n");
  dos_fault_plan(DosFaultOp::Open, 2, 71);
  s.burst({'x', BIOS_ESC, BIOS_ENTER});
  EXPECT_FALSE(run());
  EXPECT_EQ(dos_fault_count(DosFaultOp::Open), 3);
  EXPECT_EQ(program.TopicLabel, "Chapter");
  EXPECT_NE(row(7).find("To adjust the color, press"), std::string::npos);
}

}  // namespace
