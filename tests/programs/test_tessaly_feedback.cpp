// Whole runs through matching sections, rejoinder windows and the reference
// view.
#include "programs/tessalyrun.h"

namespace {

using Feedback = TessalyRun;

// One more run of its own, in a folder of its own, until its keys run out.
struct SecondRun {
  TempDrive folder;
  HeadlessSession s;
  Tessaly program;
  SecondRun(const FixtureExam& exam, std::initializer_list<int> keys) {
    write_fixture_exam(exam);
    s.keys({BIOS_ENTER, BIOS_ENTER});
    s.keys(keys);
    try {
      program.run();
    } catch (const HeadlessKeysExhausted&) {
    }
  }
};

FixtureQuestion matching_item(const std::string& premise, const std::string& match) {
  FixtureQuestion q;
  q.type = 4;
  q.blocks = {{premise}, {match}};
  return q;
}

// Items "Premise <n>" matched by "Match <n>", numbered from `first`.
std::vector<FixtureQuestion> matching_run(int first, int count) {
  std::vector<FixtureQuestion> items;
  for (int i = first; i < first + count; ++i)
    items.push_back(matching_item("Premise " + std::to_string(i), "Match " + std::to_string(i)));
  return items;
}

FixtureExam exam_of(std::vector<std::vector<FixtureQuestion>> parts) {
  FixtureExam e;
  for (auto& part : parts) e.questions.insert(e.questions.end(), part.begin(), part.end());
  return e;
}

// The row of the section showing question q's premise, and the letter beside
// its own match, read off the screen.
char letter_of_own_match(const HeadlessSession& s, int q) {
  for (int r = 4; r <= 19; ++r) {
    const std::string text = s.text(r - 1);
    if (text.size() > 49 && text.substr(52) == "Match " + std::to_string(q)) return text[49];
  }
  return '?';
}

TEST_F(Feedback, MatchingSectionShowsPremisesAndLetteredMatches) {
  write_fixture_exam(exam_of({matching_run(1, 3), {true_false_question("After.", "T")}}));
  into_exam({});
  EXPECT_FALSE(run());
  EXPECT_EQ(row(1).substr(0, 35), " Press letter of best answer: (A-C)");
  EXPECT_EQ(s.ch(1, 0), 205) << "the double rule of row 2 is left whole";
  for (int q = 1; q <= 3; ++q) {
    const std::string text = row(3 + q);
    EXPECT_EQ(text.substr(0, 19), "       " + std::to_string(q) + ". Premise " + std::to_string(q)) << text;
    EXPECT_EQ(text.substr(49, 3), std::string(1, static_cast<char>('A' + q - 1)) + ". ");
    EXPECT_EQ(std::string(1, letter_of_own_match(s, q)), program.AnswerKey(q)) << "item " << q;
  }
  EXPECT_EQ(attr(4, 3), 0x70) << "the answer field of the first item";
}

// Answering each item with the letter beside its own match grades every item
// correct: on the first visit, after another section was assembled, and
// after a jump into the middle of the run.
TEST_F(Feedback, MatchingLettersHoldForTheWholeTest) {
  const FixtureExam e = exam_of({matching_run(1, 3), {true_false_question("Between.", "T")}, matching_run(5, 2)});
  write_fixture_exam(e);
  into_exam({});
  EXPECT_FALSE(run());
  std::string first_rows;
  for (int r = 4; r <= 6; ++r) first_rows += row(r).substr(5) + "\n";
  const char letters[] = {letter_of_own_match(s, 1), letter_of_own_match(s, 2), letter_of_own_match(s, 3)};

  // Section A, the question between, section B, then back by a jump into
  // the middle of A: its order is the one first shown.
  SecondRun second(e, {BIOS_F2, BIOS_F2, BIOS_F2, 't', 'a', BIOS_F4, '2', BIOS_ENTER, letters[1], letters[2],
                       BIOS_F4, '1', BIOS_ENTER, letters[0]});
  std::string rows;
  for (int r = 4; r <= 6; ++r) rows += second.s.text(r - 1).substr(5) + "\n";
  EXPECT_EQ(rows.substr(0, 20), first_rows.substr(0, 20));
  for (int r = 4; r <= 6; ++r) EXPECT_EQ(second.s.text(r - 1).substr(48), s.text(r - 1).substr(48));
  EXPECT_EQ(second.program.MatchFirst, 1);
  EXPECT_EQ(second.program.MatchLast, 3);
  for (int q = 1; q <= 3; ++q) EXPECT_EQ(second.program.StudentAnswers(q), second.program.AnswerKey(q)) << "item " << q;
}

// A run longer than 16 is cut into the fewest sections of at most 16, their
// sizes differing by at most one, the longer first: no section of a single
// item gives its answer away. Jumping to an item shows its whole section.
TEST_F(Feedback, ALongRunIsCutIntoSectionsOfEvenSizes) {
  struct Case {
    int run, jump, first, last;
  };
  const Case cases[] = {
      {16, 16, 1, 16}, {17, 9, 1, 9},   {17, 17, 10, 17}, {18, 17, 10, 18}, {33, 12, 12, 22},
      {33, 33, 23, 33}, {40, 14, 1, 14}, {40, 15, 15, 27}, {40, 40, 28, 40},
  };
  for (const Case& c : cases) {
    const std::string jump = std::to_string(c.jump);
    OwnRun r([&](TempDrive&) { write_fixture_exam(exam_of({matching_run(1, c.run)})); },
             std::vector<int>{BIOS_ENTER, BIOS_ENTER, BIOS_F4} + typed(jump + "\r"));
    const int n = c.last - c.first + 1;
    const auto premise = [](int q) {
      const std::string number = std::to_string(q);
      return (std::string(3 - number.size(), ' ') + number + ". Premise " + number + "  ").substr(0, 16);
    };
    EXPECT_EQ(r.cells(4, 6, 16), premise(c.first)) << c.run << " " << c.jump;
    EXPECT_EQ(r.cells(3 + n, 6, 16), premise(c.last)) << c.run << " " << c.jump;
    EXPECT_EQ(r.row(4 + n), "") << c.run << " " << c.jump;
    EXPECT_EQ(r.row(1).substr(0, 35), std::string(" Press letter of best answer: (A-") + static_cast<char>('A' + n - 1) + ")")
        << c.run << " " << c.jump;
  }
  // Review stops once at each section of a run of 17.
  std::vector<int> keys = {BIOS_ENTER, BIOS_ENTER};
  for (int q = 1; q <= 17; ++q) keys.push_back('a');
  keys = keys + std::vector<int>{BIOS_F5, 'r'};
  const auto reviewed = [&](const std::vector<int>& more) {
    return OwnRun([&](TempDrive&) { write_fixture_exam(exam_of({matching_run(1, 17)})); }, keys + more);
  };
  EXPECT_EQ(reviewed({}).cells(12, 6, 16), "  9. Premise 9  ");
  EXPECT_EQ(reviewed({BIOS_F2}).cells(11, 6, 16), " 17. Premise 17 ");
  EXPECT_EQ(reviewed({BIOS_F2, BIOS_F2}).row(3), "       Main Test");
}

FixtureQuestion with_rejoinders(std::vector<std::string> lines) {
  FixtureQuestion q = choice_question("Pick one.", {"one", "two", "three", "four"}, "A");
  q.blocks.resize(12);
  q.blocks[11] = std::move(lines);
  return q;
}

std::string repeat(const std::string& glyph, int n) {
  std::string text;
  for (int i = 0; i < n; ++i) text += glyph;
  return text;
}

// The window of a given answer: its rows of text, read at column 3.
std::vector<std::string> window_rows(const HeadlessSession& s) {
  std::vector<std::string> rows;
  for (int r = 15; r <= 21; ++r) {
    const std::string text = s.text(r - 1);
    if (text.rfind("│", 0) != 0) continue;
    std::string cells = s.row(r - 1).substr(2, 70);
    rows.push_back(cells.erase(cells.find_last_not_of(' ') + 1));
  }
  return rows;
}

TEST_F(Feedback, RejoinderWindowShowsTheGivenAnswersParagraph) {
  struct Case {
    int key;
    std::vector<std::string> rows;
  };
  const std::vector<std::string> block = {"rejoinders:\x14", "A) Right.", "A) still A", "B) Not B.", "D) Not D.", "D) more D"};
  const Case cases[] = {
      {'a', {"Right.", "A) still A"}},
      {'b', {"Not B.", "D) Not D.", "D) more D"}},
      {'c', {"Right.", "A) still A", "B) Not B.", "D) Not D.", "D) more D"}},
      {'d', {"Not D.", "D) more D"}},
  };
  FixtureExam e;
  e.questions = {with_rejoinders(block), true_false_question("Next.", "T")};
  for (const Case& c : cases) {
    SecondRun one(e, {c.key});
    const HeadlessSession& fresh = one.s;
    EXPECT_EQ(window_rows(fresh), c.rows) << static_cast<char>(c.key);
    const int top = 21 - static_cast<int>(c.rows.size());
    EXPECT_EQ(fresh.text(top - 1), "┌" + repeat("─", 78) + "╖");
    EXPECT_EQ(fresh.text(23), "           F2  Proceed to Next Question   F6  Return to This Question");
    EXPECT_EQ(fresh.text(0).substr(0, 31), " Correct answer is under arrow.");
  }
}

TEST_F(Feedback, ALongRejoinderScrollsInASixLineWindow) {
  std::vector<std::string> block = {"REJOINDER"};
  for (int i = 1; i <= 8; ++i) block.push_back("line " + std::to_string(i));
  FixtureExam e;
  e.questions = {with_rejoinders(block), true_false_question("Next.", "T")};
  write_fixture_exam(e);
  into_exam({'a'});
  EXPECT_FALSE(run());
  EXPECT_EQ(window_rows(s).size(), 6u);
  EXPECT_EQ(s.ch(21, 39), 25) << "the down mark";
  EXPECT_EQ(attr(22, 40), 0x70);
  EXPECT_EQ(s.ch(14, 39), 196) << "no up mark";

  SecondRun scrolled(e, {'a', BIOS_DOWN, BIOS_DOWN});
  EXPECT_EQ(window_rows(scrolled.s).back(), "line 8");
  EXPECT_EQ(scrolled.s.text(21), "╘" + repeat("═", 78) + "╝");
  EXPECT_EQ(scrolled.s.ch(14, 39), 24) << "the up mark";
}

TEST_F(Feedback, EnterAtTheWindowAsksAgainAndF2MovesOn) {
  FixtureExam e;
  e.questions = {with_rejoinders({"REJOINDER", "A) Right."}), true_false_question("Next.", "T")};
  write_fixture_exam(e);
  into_exam({'a', BIOS_ENTER});
  EXPECT_FALSE(run());
  EXPECT_EQ(program.CurrentQuestion, 1);
  EXPECT_EQ(row(20), "") << "the window is gone";
  EXPECT_EQ(row(1).substr(0, 35), " Press letter of best answer: (A-D)");

  SecondRun moved(e, {'a', BIOS_F2});
  EXPECT_EQ(moved.program.CurrentQuestion, 2);
  EXPECT_EQ(moved.s.text(3), "       2. Next.");
}

TEST_F(Feedback, NoHeaderOrAHeaderOnTheLastLineOpensNoWindow) {
  for (const std::vector<std::string>& block :
       {std::vector<std::string>{"A) Right."}, std::vector<std::string>{"A) Right.", "REJOINDER"}}) {
    FixtureExam e;
    e.questions = {with_rejoinders(block), true_false_question("Next.", "T")};
    SecondRun one(e, {'a'});
    EXPECT_EQ(one.program.CurrentQuestion, 2);
  }
}

// F7 shows the passage whole, past its empty line, and gives the stem back
// whole, past its own.
TEST_F(Feedback, ReferenceViewShowsThePassageAndGivesTheQuestionBack) {
  FixtureExam e;
  FixtureQuestion q = true_false_question("Stem one", "T");
  q.blocks[0] = {"Stem one", "", "Stem three"};
  q.refer = "PASSAGE";
  FixtureQuestion passage;
  passage.type = 5;
  passage.refer = "PASSAGE";
  passage.blocks = {{"Passage one", "", "Passage three"}};
  e.questions = {q};
  e.references = {passage};
  write_fixture_exam(e);
  into_exam({BIOS_F7});
  EXPECT_FALSE(run());
  EXPECT_EQ(row(1).substr(0, 8), " PASSAGE");
  EXPECT_EQ(row(4), "       Passage one");
  EXPECT_EQ(row(6), "       Passage three");
  EXPECT_EQ(row(24).substr(28), " F7  Return to Question");

  SecondRun back(e, {BIOS_F7, BIOS_F7});
  const HeadlessSession& fresh = back.s;
  EXPECT_EQ(fresh.text(3), "       1. Stem one");
  EXPECT_EQ(fresh.text(5), "          Stem three");
  EXPECT_EQ(fresh.text(0).substr(0, 35), " Press letter of best answer: (T/F)");
}

}  // namespace
