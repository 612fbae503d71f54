// The roster importer's screens in whole runs: the menu and the hand-over,
// the form and its fields, the settings file, and the generic error.
#include <sys/stat.h>

#include "programs/hesperanrun.h"

namespace {

// Drives the importer with scripted keys in a headless session and compares the finished screen,
// its colours and the files on a temporary drive. A run ends when the program exits, restarts or
// asks for a key after the last scripted one, so most tests queue keys, call run() and look at
// where it stopped. Tests with several cases build a new session and a new program for each pass,
// while the drive stays shared. The checks mix row(), trimmed and counted from 1, with s.row(),
// raw code page bytes counted from 0, and field() converts between the two.
class HesperanScreens : public HesperanRun {
 protected:
  // The bytes of a field: its text and the block after it, from column 67.
  std::string field(int r, std::size_t width) const { return s.row(r - 1).substr(66, width); }
};

TEST_F(HesperanScreens, MenuInGreyOnBlack) {
  run();
  // The title ends in column 51, but the bar is checked to column 53: its last two cells are
  // blanks, which row() trims and only the attribute shows.
  EXPECT_EQ(row(1), std::string(26, ' ') + "  IMPORT GRADEBOOK ROSTER");
  EXPECT_EQ(attr(1, 27), 0x70);
  EXPECT_EQ(attr(1, 53), 0x70);
  for (int r : {2, 21}) {
    EXPECT_EQ(s.row(r - 1), std::string(80, '\xCD')) << r;
    EXPECT_EQ(attr(r, 80), 0x07) << r;
  }
  EXPECT_EQ(row(6), "    This program transfers the names and identification numbers of students");
  EXPECT_EQ(row(11), "    for more information about this format.");
  EXPECT_EQ(row(14), "    Press <I> to import gradebook rosters, or <Q> to quit.");
  EXPECT_EQ(row(22), " Import     Quit" + std::string(60, ' ') + "<█>");
  // Column 78 is the block between the angle brackets (16 + 60 cells, then "<" in 77). 0x87 is the
  // grey of 0x07 with the blink bit 0x80.
  EXPECT_EQ(attr(22, 78), 0x87);
}

// Both passes share the drive, so the missing file has to come first. The "x" is no menu choice
// and must be passed over before "q" ends the program with status 0.
TEST_F(HesperanScreens, QuitWithoutTheAuthoringProgramClearsTheScreenAndEnds) {
  for (const bool present : {false, true}) {
    SCOPED_TRACE(present ? "not executable" : "missing");
    HeadlessSession again;
    program = std::make_unique<Hesperan>();
    if (present) drive.write("CORVALE.EXE", "not a program");
    again.type("xq");
    EXPECT_EQ(run(), Ended::Exit);
    EXPECT_EQ(status, 0);
    // Twenty-four line ends separate 25 empty rows: nothing of the menu is left.
    EXPECT_EQ(again.screen(), std::string(24, '\n'));
  }
}

TEST_F(HesperanScreens, FormAndItsFirstField) {
  s.type("i");
  run();
  EXPECT_EQ(row(22).substr(0, 8), " Import ");
  EXPECT_EQ(attr(22, 1), 0x70);
  // The chosen letter takes the cell where the menu had its blinking block.
  EXPECT_EQ(ch(22, 78), 'I');
  EXPECT_EQ(row(6), "     In which disk drive is the Roster file (A-H)? ..............│█ ║");
  EXPECT_EQ(row(8), "     What is the name of the Roster file? .......................");
  EXPECT_EQ(row(10), "     What is the Roster file's extension (eg DOC, TXT, etc.)? ...");
  EXPECT_EQ(row(12), "     Into what GRADEBOOK file should questions be imported? .....");
  EXPECT_EQ(row(16), std::string(18, ' ') + "(Press <Esc> to return to the Command Line.)");
  // Only the field being filled has a frame: here columns 66-69 of rows 5 and 7, around one
  // character and the block. The later questions show just their dots.
  EXPECT_EQ(s.row(4).substr(65, 4), "\xDA\xC4\xC4\xB7");
  EXPECT_EQ(s.row(6).substr(65, 4), "\xD4\xCD\xCD\xBC");
}

TEST_F(HesperanScreens, AcceptedFieldsLoseTheirFrame) {
  s.type("I\rcl");
  run();
  EXPECT_EQ(attr(5, 66), 0x00);  // the drive's frame, drawn in the background
  EXPECT_EQ(attr(7, 66), 0x07);  // the name's frame
  EXPECT_EQ(field(8, 3), "cl\xDB");
}

// A refused answer leaves the program waiting with the field back at its offered text: empty for
// drive and name, CLASS for the gradebook. A bad extension ("t t") leads back to the name in row
// 8, not to row 10. The last case shows the limit of eight characters: "i" and "j" are dropped, so
// one backspace removes "h" and leaves "abcdefg".
TEST_F(HesperanScreens, RefusedAnswersAreAskedForAgain) {
  struct Case {
    std::string keys;
    int row;
    std::string shown;  // the field's text and its block
  };
  const Case cases[] = {
      {"I" "j\r", 6, "\xDB "},
      {"I" "\ra.b\r", 8, "\xDB "},
      {"I" "\ra*b\r", 8, "\xDB "},
      {"I" "\rclass\rt t\r", 8, "\xDB "},
      {"I" "\rclass\rtxt\rx.y\r", 12, "CLASS\xDB "},
      {"I" "\rclass\rtxt\r\b\b\b\b\bab?\r", 12, "CLASS\xDB "},
      {"I" "\rabcdefghij\b", 8, "abcdefg\xDB "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    HeadlessSession again;
    program = std::make_unique<Hesperan>();
    again.type(c.keys);
    EXPECT_EQ(run(), Ended::KeysUsed);
    EXPECT_EQ(field(c.row, c.shown.size()), c.shown);
  }
}

// The "q" in the second case is text in the name field, not Quit. In the last case five backspaces
// erase the offered CLASS, so Enter gives an empty gradebook name. No case may leave a file
// behind.
TEST_F(HesperanScreens, EscapeOrAnEmptyNameGoesBackToTheMenu) {
  for (const std::string keys : {"I\x1b", "I\rq\x1b", "I\r\r", "I\rclass\rtxt\r\b\b\b\b\b\r"}) {
    HeadlessSession again;
    program = std::make_unique<Hesperan>();
    again.type(keys);
    EXPECT_EQ(run(), Ended::KeysUsed) << "the program does not quit";
    EXPECT_EQ(row(14), "    Press <I> to import gradebook rosters, or <Q> to quit.") << keys;
  }
  EXPECT_TRUE(files().empty());
}

TEST_F(HesperanScreens, DriveLetterAndExtensionAreOfferedAgain) {
  drive.map_drive('A', "floppy");
  drive.write("floppy/CLASS.TXT", "ADA\r\n1\r\n");
  // After the extension, one Enter accepts the offered gradebook name and the next answers the
  // count of students; the last "I" opens the form again.
  s.type("I" "a\r" "class\r" "txt\r" "\r" "\r" "I");
  run();
  EXPECT_EQ(drive.read("CLASS.GB"), gradebook_of({{"ADA", "1"}}));
  EXPECT_EQ(field(6, 2), "A\xDB");
  EXPECT_EQ(row(10).substr(5, 64), "What is the Roster file's extension (eg DOC, TXT, etc.)? ... TXT");
}

TEST_F(HesperanScreens, EmptyExtensionOpensTheRosterByItsName) {
  drive.write("CLASS", "ADA\r\n1\r\n");
  // The Enters after "class" give the empty extension, the offered gradebook name and the answer
  // to the count. The roster opens as CLASS without a dot, while the gradebook still gets its .GB.
  s.type("I\rclass\r\r\r\r");
  run();
  EXPECT_EQ(drive.read("CLASS.GB"), gradebook_of({{"ADA", "1"}}));
}

// Builds a file of count lines, each ended by CR LF, with the given texts at their line numbers
// and the rest empty. Numbers start at 1 and must not exceed count, as they index the vector
// directly: {{1, "20"}} with 10 gives "20" and nine empty lines.
std::string settings_file(std::initializer_list<std::pair<int, std::string>> lines, int count) {
  std::vector<std::string> all(static_cast<std::size_t>(count));
  for (const auto& [number, text] : lines) all[static_cast<std::size_t>(number - 1)] = text;
  std::string out;
  for (const std::string& line : all) out += line + "\r\n";
  return out;
}

// The colour, the gradebook folder, the cut-offs and a function key that
// types the roster's name and Enter; a comma shifts no line, and an empty
// line is a line.
TEST_F(HesperanScreens, SettingsFromTheAuthoringFile) {
  std::filesystem::create_directory(drive.host("GRADES"));
  drive.write("CORVALE4.DEF", settings_file({{1, "  3, 4"}, {2, "A:,B:"}, {4, "GRADES\\"}, {52, "500"},
                                             {63, " 990 "}, {86, "class\x03"}, {95, "x"}, {96, "BAD"}},
                                            195));
  drive.write("CLASS.TXT", "ADA\r\n1\r\n");
  s.keys({'I', BIOS_ENTER, BIOS_F1});
  s.type("txt\r\r\r");
  run();
  EXPECT_EQ(attr(14, 5), 0x37);
  EXPECT_EQ(attr(1, 27), 0x70);
  Gradebook book;
  book.students = {{"ADA", "1"}};
  book.cutoffs = {500, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 990};  // empty lines are 0
  EXPECT_EQ(drive.read("GRADES/CLASS.GB"), gb_encode(book));
  EXPECT_FALSE(drive.exists("CLASS.GB"));
}

// A short file keeps the defaults of the lines it lacks; a colour outside
// 0-15 is black.
TEST_F(HesperanScreens, ShortSettingsFileKeepsTheDefaults) {
  drive.write("CORVALE4.DEF", settings_file({{1, "20"}}, 10));
  drive.write("CLASS.TXT", "ADA\r\n1\r\n");
  s.type("I\rclass\rtxt\r\r\r");
  run();
  EXPECT_EQ(attr(14, 5), 0x07);
  EXPECT_EQ(drive.read("CLASS.GB"), gradebook_of({{"ADA", "1"}}));
}

TEST_F(HesperanScreens, DriveErrorOnTheSettingsReadsThemAgain) {
  drive.write("CORVALE4.DEF", settings_file({{1, "1"}}, 1));
  // The planned fault makes an open fail with error 71, and the Enter below answers it. Background
  // 1 at the end proves that the file was read after all.
  dos_fault_plan(DosFaultOp::Open, 1, 71);
  s.type("\r");
  run();
  EXPECT_EQ(row(25), "");
  EXPECT_EQ(attr(14, 5), 0x17);
}

TEST_F(HesperanScreens, GenericErrorRestartsOnEnter) {
  drive.write("CLASS.TXT", "ADA\r\n1\r\n");
  dos_fault_plan(DosFaultOp::Read, 1, 57);
  s.type("I\rclass\rtxt\r\r");
  s.burst({BIOS_ENTER});  // typed ahead: it does not answer the message
  s.type("\r");
  EXPECT_EQ(run(), Ended::Restart);
  EXPECT_EQ(row(25), "Error 57 / HESPERAN 5000 - See Error Messages Appendix; <Enter> to restart.");
  const std::vector<SoundEvent> tones(s.sounds().end() - 3, s.sounds().end());
  EXPECT_EQ(tones, (std::vector<SoundEvent>{{false, 440, 0.5}, {false, 220, 0.5}, {false, 880, 0.5}}));
  // No key is left over: the Enter typed ahead was thrown away and the later one gave the restart.
  EXPECT_EQ(s.keys_left(), 0u);
  EXPECT_TRUE(files() == std::set<std::string>{"CLASS.TXT"});
}

}  // namespace
