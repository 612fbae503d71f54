// Whole runs of the older-format importer: the records of each kind become
// questions of the bank, with their topics and figure placeholders.
#include "palinor/palinorrun.h"

namespace {

using Lines = std::vector<std::string>;

const std::string LONG_TEXT =
    "The quick brown fox jumps over the lazy dog while the cat sleeps in the warm afternoon sun.";
// The first line is 68 characters with its trailing blank; the next word, "the", would bring it to
// 71, past the limit of 70.
const Lines LONG_LINES{"The quick brown fox jumps over the lazy dog while the cat sleeps in ",
                       "the warm afternoon sun."};

// A topic number is rounded, halves to even, and looked up in TOPICS: 2.5 becomes 2, GEOMETRY,
// while 3.5 becomes 4, past the three names, and leaves the topic empty. The correct answer " b"
// is saved without its blank, and the reference "0" is saved as none.
TEST_F(PalinorRun, EachKindBecomesQuestionsWithTopicsAndPlaceholders) {
  struct Case { int type; char key; std::string record; SavedRecord want; } cases[] = {
      {1, 'C', legacy_question(1, "2", "FIG1", {LONG_TEXT, "alpha", "beta", "gamma", "delta", "eps"}, " b"),
       {1, "GEOMETRY", "b", "FIG1", 2, {LONG_LINES, {"alpha"}, {"beta"}, {"gamma"}, {"delta"}, {"eps"}}}},
      {2, 'T', legacy_question(2, " 2.5", "0", {"The sky is blue."}, "T"),
       {2, "GEOMETRY", "T", "", 2, {{"The sky is blue."}}}},
      {3, 'S', legacy_question(3, "3.5", "fig2", {"Name it.", "A fox"}),
       {3, "", "", "fig2", 2, {{"Name it."}, {"A fox"}}}},
      {4, 'H', legacy_question(4, "1", "0", {"Premise", "Match"}), {4, "ALGEBRA", "", "", 2, {{"Premise"}, {"Match"}}}},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.type);
    drive.write("D/TOPICS", "ALGEBRA,GEOMETRY,TRIG\r\n");
    // The record is written twice so that the second can be checked for sharing the first one's
    // placeholder.
    drive.write(std::string("D/QUIZ") + legacy_kind(c.type)->extension, c.record + c.record);
    HeadlessSession session;
    session.polls_idle(true);
    session.type(std::string("IID") + c.key + "quiz\r\r");  // a new bank: no question asked
    // These keys leave the source field and quit, which is what makes run() return true rather
    // than run out of keys.
    session.type("\r\rQ");
    ASSERT_TRUE(run()) << headless_screen_dump();
    ASSERT_EQ(count("QUIZ", false), 2);
    SavedRecord got = saved("QUIZ", 1);
    // saved() returns 12 blocks whatever the kind, so the expected list is filled up with empty
    // ones.
    c.want.blocks.resize(12);
    EXPECT_EQ(got.type, c.want.type);
    EXPECT_EQ(got.topic, c.want.topic);
    EXPECT_EQ(got.correct, c.want.correct);
    EXPECT_EQ(got.refer, c.want.refer);
    EXPECT_EQ(got.difficulty, c.want.difficulty);
    EXPECT_EQ(got.blocks, c.want.blocks);
    // Both questions name the same figure: one placeholder serves them.
    EXPECT_EQ(count("QUIZ", true), c.want.refer.empty() ? 0 : 1);
    // The next kind uses the same bank name and expects a new bank, with no question about
    // appending.
    ASSERT_TRUE(qb_delete_file("QUIZ", 0));
  }
}

TEST_F(PalinorRun, APlaceholderStandsInForEachMissingFigure) {
  std::string records;
  // Five questions but two placeholders: names are matched without regard to case, so "fig1"
  // shares FIG1, and "0" asks for no figure.
  for (const char* refer : {"FIG1", "fig1", "0", "MAP12CHARSXY", "FIG1"})
    records += legacy_question(2, "1", refer, {"Statement"}, "F");
  drive.write("D/QUIZ.TF", records);
  to_source_field('T');
  s.type("quiz\r\r");
  then_quit();
  ASSERT_TRUE(run()) << headless_screen_dump();
  EXPECT_EQ(count("QUIZ", false), 5);
  ASSERT_EQ(count("QUIZ", true), 2);
  // The placeholder is 15 lines: seven filler lines, the text, and seven more.
  const Lines fill(7, std::string(1, '\x14'));
  // The blanks centre the text. The longer name adds eight characters, so it starts four columns
  // further left, at 18 blanks instead of 22.
  struct Want { const char* refer; std::size_t blanks; } wants[] = {{"FIG1", 22}, {"MAP12CHARSXY", 18}};
  for (int n = 0; n < 2; ++n) {
    const SavedRecord got = saved("QUIZ", n, true);
    EXPECT_EQ(got.type, 5);
    EXPECT_EQ(got.refer, wants[n].refer);
    Lines block = fill;
    block.push_back(std::string(wants[n].blanks, ' ') + "(Place figure " + wants[n].refer + " here.)");
    block.insert(block.end(), fill.begin(), fill.end());
    EXPECT_EQ(got.blocks[0], block);
    // The third question named "0", so it must carry no reference even though its neighbours do.
    EXPECT_EQ(saved("QUIZ", 2).refer, "");
  }
}

// Appending numbers the new records after the bank's own; "N" asks for
// another bank name.
TEST_F(PalinorRun, AppendingPutsRecordsAfterTheExistingOnes) {
  qb_clear_question();
  qb_set_qtype(1);
  // The bank starts with questions 0 to 2 and, from the save below, reference 0 named OWN.
  for (int n = 0; n < 3; ++n) ASSERT_EQ(qb_save_question("OLD", 0, n, 0), 0);
  qb_set_refer("OWN");
  ASSERT_EQ(qb_save_question("OLD", 0, 0, -1), 0);
  drive.write("D/QUIZ.TF", legacy_question(2, "1", "NEW1", {"One"}) + legacy_question(2, "1", "OWN", {"Two"}));
  to_source_field('T');
  s.type("quiz\r");
  // Four backspaces clear the suggested bank name, QUIZ, before another is typed.
  s.keys({BIOS_BACKSPACE, BIOS_BACKSPACE, BIOS_BACKSPACE, BIOS_BACKSPACE});
  // The 'x' is not an answer to the append question; 'n' returns to the name field, where "old" is
  // entered again and accepted with 'y'.
  s.type("old\rxn");
  s.keys({BIOS_BACKSPACE, BIOS_BACKSPACE, BIOS_BACKSPACE, BIOS_BACKSPACE});
  s.type("old\ry");
  then_quit();
  ASSERT_TRUE(run()) << headless_screen_dump();
  EXPECT_EQ(count("OLD", false), 5);
  // Only NEW1 gets a placeholder, as reference 1; OWN is already in the bank and is used as it
  // stands.
  EXPECT_EQ(count("OLD", true), 2);
  EXPECT_EQ(saved("OLD", 3).blocks[0], Lines{"One"});
  EXPECT_EQ(saved("OLD", 4).blocks[0], Lines{"Two"});
  EXPECT_EQ(saved("OLD", 1, true).refer, "NEW1");
  EXPECT_EQ(saved("OLD", 0, true).refer, "OWN");
}

// The record count rounds halves to even, and a partial last record that it
// counts is read as far as it goes.
TEST_F(PalinorRun, APartialLastRecordIsReadWhenCounted) {
  // A record of this kind takes 256 bytes, so adding 128 makes 1.5 records, which rounds up to 2
  // and reads the half one. Two whole records and a half make 2.5, which also rounds to 2 and
  // leaves the half one out.
  const std::string whole = legacy_question(2, "1", "0", {"Whole"});
  // The lines and the marker all fit in the first 128 bytes; only padding is cut off, so the
  // partial record still decodes.
  const std::string half = legacy_question(2, "1", "0", {"Half"}).substr(0, 128);
  struct Case { std::string bytes; int saved; } cases[] = {{whole + half, 2}, {whole + whole + half, 2}};
  for (const Case& c : cases) {
    qb_delete_file("QUIZ", 0);
    drive.write("D/QUIZ.TF", c.bytes);
    HeadlessSession session;
    session.polls_idle(true);
    session.type("IIDTquiz\r\r");
    EXPECT_FALSE(run());
    EXPECT_EQ(count("QUIZ", false), c.saved);
    // The 384-byte file has the partial record as its second question; the 640-byte one has a
    // whole record there.
    EXPECT_EQ(saved("QUIZ", 1).blocks[0], std::vector<std::string>{c.bytes.size() < 500 ? "Half" : "Whole"});
  }
}

// A bank that exists without records is started afresh.
TEST_F(PalinorRun, AnEmptyBankIsReplaced) {
  qb_clear_question();
  qb_set_qtype(1);
  ASSERT_EQ(qb_save_question("QUIZ", 0, 0, 0), 0);
  // Its header counts nothing; its index page and record stay where they were.
  std::string bank = drive.read("B/QUIZ.QB");
  // Six bytes are overwritten with six, so the length and every offset behind them stay as they
  // were.
  bank.replace(20, 6, std::string(6, '\0'));
  drive.write("B/QUIZ.QB", bank);
  drive.write("D/QUIZ.TF", legacy_question(2, "1", "0", {"One"}));
  to_source_field('T');
  // No append question comes for a bank that counts nothing, so the second Enter goes straight on
  // to the import.
  s.type("quiz\r\r");
  then_quit();
  ASSERT_TRUE(run()) << headless_screen_dump();
  EXPECT_EQ(count("QUIZ", false), 1);
  // The new question takes number 0; had the run appended, the old record would still be there.
  EXPECT_EQ(saved("QUIZ", 0).blocks[0], Lines{"One"});
}

}  // namespace
