// Whole imports: roster texts into gradebook bytes, an existing gradebook
// kept or replaced, a missing roster, too many students, and the disk
// failing while the gradebook is written.
#include "programs/hesperanrun.h"

namespace {

using Students = std::vector<GbStudent>;

// One table entry: the roster file's raw bytes and the students they must give. An empty student
// list also tells the test that no summary will wait for Enter.
struct RosterCase {
  const char* what;
  std::string roster;
  Students students;
};

// Gives both the 40000-character input line and the 18 characters that must be kept of it.
std::string long_line(std::size_t n) { return std::string(n, 'X'); }

// Lines pair up as name, then identification, and an odd last name gets an empty identification.
// Two empty lines still make a student. Blanks are trimmed at the ends before the cut to 18
// characters: six blanks and the letters A to X give A to R. A carriage return inside a line
// becomes a blank. Some literals are split after \x1a and \xBF because a following C, A or 1 would
// otherwise be read as part of the hex escape.
const RosterCase roster_cases[] = {
    {"two students", "ADA\r\n1001\r\nBOB\r\n1002\r\n", {{"ADA", "1001"}, {"BOB", "1002"}}},
    {"none", "", {}},
    {"a name without an identification", "A\r\n1\r\nB\r\n2\r\nC\r\n", {{"A", "1"}, {"B", "2"}, {"C", ""}}},
    {"blanks around names", "   ADA  LOVELACE   \r\n  17 \r\n", {{"ADA  LOVELACE", "17"}}},
    {"over 18 characters", "      ABCDEFGHIJKLMNOPQRSTUVWX\r\n123456789012345678901234\r\n",
     {{"ABCDEFGHIJKLMNOPQR", "123456789012345678"}}},
    {"a very long line", long_line(40000) + "\r\nID1\r\nNEXT\r\nID2\r\n", {{long_line(18), "ID1"}, {"NEXT", "ID2"}}},
    {"empty lines", "\r\n\r\nB\r\n2\r\n", {{"", ""}, {"B", "2"}}},
    {"line feeds alone, Ctrl-Z ending", "A\n1\nB\n2\n\x1a" "C\n3\n", {{"A", "1"}, {"B", "2"}}},
    {"a stray carriage return", "ADA\r\r\n1\r\nB\rC\r\n2\r\n", {{"ADA", "1"}, {"B C", "2"}}},
    {"a byte-order mark first", "\xEF\xBB\xBF" "ADA\r\n1001\r\nBOB\r\n1002\r\n", {{"ADA", "1001"}, {"BOB", "1002"}}},
    {"a byte-order mark alone", "\xEF\xBB\xBF", {}},
    {"a byte-order mark later is text", "ADA\r\n\xEF\xBB\xBF" "1\r\n", {{"ADA", "\xEF\xBB\xBF" "1"}}},
};

class HesperanImport : public HesperanRun {};

TEST_F(HesperanImport, RosterTextsIntoGradebookBytes) {
  for (const RosterCase& c : roster_cases) {
    SCOPED_TRACE(c.what);
    HeadlessSession again;
    program = std::make_unique<Hesperan>();
    // With a gradebook left from the case before, the import would ask about it and the keys below
    // would answer the wrong prompt.
    std::filesystem::remove(drive.host("CLASS.GB"));
    drive.write("CLASS.TXT", c.roster);
    again.type("I\rclass\rtxt\r\r");
    // An empty roster shows no summary, but its gradebook is written all the same, with no
    // students in it.
    if (!c.students.empty()) again.type("\r");  // the summary
    EXPECT_EQ(run(), Ended::KeysUsed);
    EXPECT_EQ(drive.read("CLASS.GB"), gradebook_of(c.students));
    // The exact listing also shows that no temporary file stays behind.
    EXPECT_EQ(files(), (std::set<std::string>{"CLASS.GB", "CLASS.TXT"}));
    EXPECT_EQ(row(1), std::string(26, ' ') + "  IMPORT GRADEBOOK ROSTER");
  }
}

TEST_F(HesperanImport, SummaryCountsTheStudents) {
  drive.write("CLASS.TXT", "A\r\n1\r\nB\r\n2\r\nC\r\n");
  import_keys("class", "txt");
  // The keys run out at the summary, so the checks see the moment before its Enter. Five lines
  // make three students, as C counts without an identification, and the gradebook is not written
  // yet.
  run();
  EXPECT_EQ(row(16), "      Roster containing 3 students imported.  Press <Enter> to continue.");
  EXPECT_FALSE(drive.exists("CLASS.GB"));
}

// One student over the limit refuses the whole roster; the first 1000 are not kept.
TEST_F(HesperanImport, TablesHoldAThousandStudents) {
  struct Case {
    int students;
    bool written;
  };
  for (const Case c : {Case{1000, true}, Case{1001, false}}) {
    SCOPED_TRACE(c.students);
    HeadlessSession again;
    program = std::make_unique<Hesperan>();
    std::filesystem::remove(drive.host("CLASS.GB"));
    // Only the roster that fits meets an old gradebook. The one that is too long starts without
    // any, so that the listing at the end can show that none was made.
    if (c.written) drive.write("CLASS.GB", "OLD\r\n");
    std::string roster;
    Students students;
    for (int i = 1; i <= c.students; ++i) {
      students.push_back({"S" + std::to_string(i), std::to_string(i)});
      roster += students.back().name + "\r\n" + students.back().id + "\r\n";
    }
    drive.write("CLASS.TXT", roster);
    // Y answers the question about the old gradebook. In the case of 1001 there is no question,
    // and Y does not dismiss the message, which waits for Enter.
    again.type("I\rclass\rtxt\r\rY");
    if (c.written) {
      again.type("\r");
      run();
      EXPECT_EQ(drive.read("CLASS.GB"), gradebook_of(students));
      continue;
    }
    run();
    EXPECT_EQ(row(16), "    Roster has more than 1000 students; nothing imported.  Press <Enter>.");
    const std::vector<SoundEvent> tones(again.sounds().end() - 3, again.sounds().end());
    EXPECT_EQ(tones, (std::vector<SoundEvent>{{false, 440, 0.5}, {false, 880, 0.5}, {false, 660, 0.5}}));
    EXPECT_EQ(files(), (std::set<std::string>{"CLASS.TXT"})) << "looking for the gradebook created none";
  }
}

TEST_F(HesperanImport, ExistingGradebookIsAskedAbout) {
  drive.write("CLASS.TXT", "ADA\r\n1\r\n");
  drive.write("CLASS.GB", "OLD\r\n");
  import_keys("class", "txt");
  run();
  // The "<" is character 67 and the block character 68. Three blanks put the question at column 4,
  // so the block is at column 4 + 67 = 71.
  const std::string question = "GRADEBOOK file, CLASS, already exists; delete and proceed (Y/N)?  <█>";
  EXPECT_EQ(row(16), "   " + question);
  EXPECT_EQ(attr(16, 4 + 67), 0x87);  // between the angle brackets
  EXPECT_EQ(s.sounds(), (std::vector<SoundEvent>{{false, 440, 0.5}, {false, 880, 0.5}, {false, 660, 0.5}}));
}

TEST_F(HesperanImport, ExistingGradebookKeptOnNAndReplacedOnY) {
  struct Case {
    std::string old_book, keys, expected;
  };
  const std::string imported = gradebook_of({{"ADA", "1"}});
  // N needs no Enter and goes back to the menu. In "xy" the x is ignored and the small y accepted;
  // the Enter after it is for the summary, as is the single Enter of the last case.
  const Case cases[] = {
      {"OLD\r\n", "n", "OLD\r\n"},
      {"OLD\r\n", "xy\r", imported},
      {"", "\r", imported},  // an empty file is no gradebook: nothing is asked
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    HeadlessSession again;
    program = std::make_unique<Hesperan>();
    drive.write("CLASS.TXT", "ADA\r\n1\r\n");
    drive.write("CLASS.GB", c.old_book);
    again.type("I\rclass\rtxt\r\r" + c.keys);
    EXPECT_EQ(run(), Ended::KeysUsed);
    EXPECT_EQ(drive.read("CLASS.GB"), c.expected);
    EXPECT_EQ(files(), (std::set<std::string>{"CLASS.GB", "CLASS.TXT"}));
    EXPECT_EQ(row(14), "    Press <I> to import gradebook rosters, or <Q> to quit.");
  }
}

// A file left by a killed run is no gradebook, and a new one is not written
// over it.
TEST_F(HesperanImport, FileOfAKilledRunIsLeftAlone) {
  drive.write("CLASS.TXT", "ADA\r\n1\r\n");
  drive.write("CLASS.$00", "partial");
  import_keys("class", "txt");
  // One Enter, for the summary, is enough: the leftover file raises no question.
  s.type("\r");
  run();
  EXPECT_EQ(drive.read("CLASS.GB"), gradebook_of({{"ADA", "1"}}));
  EXPECT_EQ(drive.read("CLASS.$00"), "partial");
  EXPECT_EQ(files(), (std::set<std::string>{"CLASS.$00", "CLASS.GB", "CLASS.TXT"}));
}

TEST_F(HesperanImport, MissingRosterCreatesNothing) {
  import_keys("nothere", "txt");
  run();
  const std::string message = "The roster file, NOTHERE.TXT, wasn't found.  Press <Enter>.";
  // The message has 59 characters: (80 - 59) / 2 - 1 leaves 9 blanks, so it starts at column 10.
  EXPECT_EQ(row(16), std::string((80 - message.size()) / 2 - 1, ' ') + message);
  EXPECT_EQ(s.sounds(), (std::vector<SoundEvent>{{false, 440, 0.5}, {false, 880, 0.5}, {false, 660, 0.5}}));
  EXPECT_TRUE(files().empty());
}

TEST_F(HesperanImport, EnterAfterTheMissingRosterShowsTheMenu) {
  import_keys("nothere", "txt");
  s.type("\r");
  run();
  EXPECT_EQ(row(14), "    Press <I> to import gradebook rosters, or <Q> to quit.");
  EXPECT_TRUE(files().empty());
}

// The disk fails while the new gradebook is written: the old one stays byte
// for byte and nothing of the new one is left, whatever the answer; after a
// drive error Enter writes it again from its start.
TEST_F(HesperanImport, DiskFailingWhileTheGradebookIsWritten) {
  // The notice is expected on row 25 from column col, counted from 1. The last two fields hold
  // only once the answer has been typed.
  struct Case {
    DosFaultOp op;
    int error;
    int col;
    std::string notice;
    std::string answer;
    Ended ended;
    bool replaced;
  };
  const std::string check = "Check disk drive then press <Enter>, or press <Esc> to restart.";
  const std::string tab = "Remove disk's write-protect tab then press <Enter>, or press <Esc> to restart.";
  // The operation matters as well as the error: 70 on Create or Write offers a retry or Esc, while
  // on Rename Enter only goes on and the old gradebook stays. Enter after a full disk gives up
  // too, and Esc ends the run as a restart.
  const Case cases[] = {
      {DosFaultOp::Write, 61, 16, "Disk Full.  Replace and press <Enter> to continue.", "\r", Ended::KeysUsed, false},
      {DosFaultOp::Create, 70, 1, tab, "\r", Ended::KeysUsed, true},
      {DosFaultOp::Write, 70, 1, tab, "\r", Ended::KeysUsed, true},
      {DosFaultOp::Write, 71, 9, check, "\r", Ended::KeysUsed, true},
      {DosFaultOp::Write, 68, 9, check, "\x1b", Ended::Restart, false},
      {DosFaultOp::Rename, 70, 14, "Remove disk's write-protect tab then press <Enter>.", "\r", Ended::KeysUsed, false},
  };
  const std::string imported = gradebook_of({{"ADA", "1"}});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.error);
    // Each case runs twice: first the keys stop at the notice, to look at the screen and the disk
    // while it waits, then the answer is typed as well.
    for (const bool answered : {false, true}) {
      HeadlessSession again;
      program = std::make_unique<Hesperan>();
      drive.write("CLASS.TXT", "ADA\r\n1\r\n");
      drive.write("CLASS.GB", "OLD\r\n");
      dos_fault_clear();
      // Only the first such operation fails, so a second attempt after Enter can succeed. The plan
      // is cleared first so that nothing of the previous pass remains.
      dos_fault_plan(c.op, 1, c.error);
      // Y agrees to replace the old gradebook and Enter leaves the summary; the writing, and with
      // it the fault, comes after that.
      again.type("I\rclass\rtxt\r\rY\r");
      if (answered) again.type(c.answer);
      const Ended ended = run();
      // Checked in both passes: the partial file is already gone while the notice still waits.
      EXPECT_EQ(files(), (std::set<std::string>{"CLASS.GB", "CLASS.TXT"}));
      if (!answered) {
        EXPECT_EQ(row(25), std::string(static_cast<std::size_t>(c.col - 1), ' ') + c.notice);
        EXPECT_EQ(drive.read("CLASS.GB"), "OLD\r\n");
        continue;
      }
      EXPECT_EQ(ended, c.ended);
      EXPECT_EQ(drive.read("CLASS.GB"), c.replaced ? imported : "OLD\r\n");
    }
  }
}

}  // namespace
