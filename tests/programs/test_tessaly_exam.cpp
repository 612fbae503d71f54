// Whole runs of the test-taking program through an exam: the instructions,
// the prompts and bars of each question type, answers, moves and searches.
#include <algorithm>

#include "programs/tessalyrun.h"

namespace {

using Exam = TessalyRun;

// Builds the exam most tests here share: question 1 takes A to C, question 2 T or F, question 3 a
// typed answer, so a test knows which keys count where. Each test writes an exam file, sends keys
// through the picker into it, and lets the run stop when the keys are used up; it then reads the
// screen and the program's own counters. The instruction lines end in one and two paragraph marks
// to show how many are dropped.
FixtureExam three_types() {
  FixtureExam e;
  e.name = "MIX";
  e.instructions = {{"Read each question.\x14", "Answer all.\x14\x14"}};
  e.questions = {choice_question("Pick B.", {"alpha", "beta", "gamma"}, "B"),
                 true_false_question("Water is wet.", "T"), short_answer_question("Name the colour.", "red")};
  e.questions[0].topic = "Greek";
  return e;
}

TEST_F(Exam, InstructionsPageLosesParagraphMarks) {
  write_fixture_exam(three_types());
  into_exam({});
  EXPECT_FALSE(run());
  EXPECT_EQ(row(6), "      Read each question.");
  // s.ch() counts rows and columns from 0, so this is row 7, just after six blanks and the 11
  // characters of "Answer all.".
  EXPECT_EQ(s.ch(6, 17), 20);  // one of the two marks stays
  EXPECT_EQ(s.ch(6, 18), ' ');
  EXPECT_EQ(row(24), "           Press  F2  to begin this test, or  Esc  to select another.");
  // attr() takes the row from 1 but the column from 0: the F of F2 stands in column 18.
  EXPECT_EQ(attr(24, 18), 0x70);
  EXPECT_EQ(row(1), std::string(36, ' ') + "TESSALY");
  EXPECT_EQ(attr(1, 36), 0x70);
  EXPECT_EQ(s.ch(1, 0), 205);
  EXPECT_EQ(s.ch(20, 79), 205);
}

TEST_F(Exam, InstructionsShowTenLinesAtMost) {
  FixtureExam e = three_types();
  e.instructions = {{}};
  for (int i = 1; i <= 12; ++i) e.instructions[0].push_back("line " + std::to_string(i));
  write_fixture_exam(e);
  into_exam({});
  EXPECT_FALSE(run());
  EXPECT_EQ(row(15), "      line 10");
  EXPECT_EQ(row(16), "");
}

TEST_F(Exam, EmptyInstructionsStartAtQuestionOne) {
  FixtureExam e = three_types();
  e.instructions.clear();
  write_fixture_exam(e);
  // No F2 is sent: without instructions there is no page to leave, and question 1 is already up.
  // The (A-C) of the prompt comes from its three choices.
  into_exam({});
  EXPECT_FALSE(run());
  EXPECT_EQ(row(4), "       1. Pick B.");
  EXPECT_EQ(row(1), " Press letter of best answer: (A-C) TESSALY               Answered: 0 of 3");
}

// Flagged entries of the question table start subtests; the first and the
// last question never do, a single flagged entry is not looked at, and only
// ten subtests fit. The main test ends before the first subtest.
TEST_F(Exam, FlaggedEntriesStartSubtests) {
  struct Case {
    int questions;
    std::vector<int> flagged;
    int main_count;
    std::vector<int> starts;
  };
  // In the third case the flag on 1 is ignored, 3 and 4 start subtests, and the main test keeps 3
  // - 1 = 2 questions. In the fourth, eleven flags (2 to 12) meet the limit of ten, so 12 starts
  // nothing.
  const Case cases[] = {
      {5, {1, 5}, 5, {}},
      {5, {3}, 5, {}},
      {5, {1, 3, 4}, 2, {3, 4}},
      {13, {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, 1, {2, 3, 4, 5, 6, 7, 8, 9, 10, 11}},
  };
  for (const Case& c : cases) {
    // A folder for each case keeps the picker to the one exam just written.
    TempDrive folder;
    FixtureExam e;
    e.name = "SUB";
    e.instructions = {{"Main."}};
    for (int i = 1; i <= c.questions; ++i) e.questions.push_back(true_false_question("Q" + std::to_string(i), "T"));
    for (int i : c.flagged) e.questions[static_cast<std::size_t>(i - 1)].starts_subtest = true;
    write_fixture_exam(e);
    HeadlessSession fresh;
    Tessaly run_program;
    fresh.keys({BIOS_ENTER, BIOS_ENTER, BIOS_F2});
    EXPECT_THROW(run_program.run(), HeadlessKeysExhausted);
    EXPECT_EQ(run_program.QuestionCount, c.main_count) << c.questions;
    EXPECT_EQ(run_program.MainQuestionCount, c.main_count) << c.questions;
    EXPECT_EQ(run_program.ExamQuestionCount, c.questions) << c.questions;
    ASSERT_EQ(run_program.SubtestCount, static_cast<int>(c.starts.size())) << c.questions;
    for (std::size_t k = 0; k < c.starts.size(); ++k) EXPECT_EQ(run_program.SubtestStart(static_cast<int>(k) + 1), c.starts[k]);
    // The entry after the last subtest reads 0, also after the tenth.
    EXPECT_EQ(run_program.SubtestStart(static_cast<int>(c.starts.size()) + 1), 0);
    EXPECT_TRUE(fresh.text(0).ends_with("Answered: 0 of " + std::to_string(c.main_count))) << fresh.text(0);
  }
}

// A text is printed under the step of the routine that prints it, also
// after a routine it called has returned: the step an error there names.
TEST_F(Exam, TextsCarryTheStepOfTheirRoutine) {
  struct Case {
    std::vector<int> keys;
    int row;
    const char* text;
    int step;
  };
  write_fixture_exam(three_types());
  const Case cases[] = {
      {{BIOS_F2, 'a'}, 1, "Answered: 1", 2142},
      {{BIOS_F2, 'a', BIOS_F5}, 10, "You have answered", 2180},
      {{BIOS_F2, BIOS_ENTER, BIOS_ENTER}, 6, "Your answer:", 6701},
  };
  for (const Case& c : cases) {
    HeadlessSession fresh;
    Tessaly run_program;
    int last = 0, in_force = 0;
    tessaly_step_probe = [&](int step) {
      // The probe runs as a step begins, so a text first seen now was printed under the step
      // before it. That is why last is updated only after this check; the other way round, the
      // step following the print would be named. Only the first sighting is kept, since in_force
      // is then no longer 0.
      if (in_force == 0 && fresh.text(c.row - 1).find(c.text) != std::string::npos) in_force = last;
      last = step;
    };
    fresh.keys({BIOS_ENTER, BIOS_ENTER});
    for (int k : c.keys) fresh.keys({k});
    EXPECT_THROW(run_program.run(), HeadlessKeysExhausted);
    EXPECT_EQ(in_force, c.step) << c.text;
  }
  // After a jump that found nothing the later rules are tried under the
  // key dispatch's own step.
  HeadlessSession fresh;
  Tessaly run_program;
  std::vector<int> steps;
  tessaly_step_probe = [&](int step) { steps.push_back(step); };
  fresh.keys({BIOS_ENTER, BIOS_ENTER, BIOS_F2, BIOS_F4, '9', BIOS_ENTER});
  EXPECT_THROW(run_program.run(), HeadlessKeysExhausted);
  const auto bar = std::find(steps.rbegin(), steps.rend(), 7455);
  ASSERT_NE(bar, steps.rend());
  // bar is a reverse iterator, so bar - 1 is the step recorded right after the last 7455, the one
  // under which the later rules are tried.
  EXPECT_EQ(*(bar - 1), 2122);
}

// F4 in the short-answer editor keeps the text and jumps; a jump that finds
// nothing goes back to the editor with the bar drawn again.
TEST_F(Exam, F4EndsTheShortAnswerEditorAndJumps) {
  struct Case {
    const char* typed;
    int question;
  };
  write_fixture_exam(three_types());
  // Question 1 exists and is shown; 7 is beyond the three questions, so the editor of question 3
  // stays open. The typed "re" is stored in both cases.
  for (const Case& c : {Case{"1\r", 1}, Case{"7\r", 3}}) {
    HeadlessSession fresh;
    Tessaly run_program;
    fresh.keys({BIOS_ENTER, BIOS_ENTER, BIOS_F2, BIOS_ENTER, BIOS_ENTER});
    fresh.type("re");
    fresh.keys({BIOS_F4});
    fresh.type(c.typed);
    EXPECT_THROW(run_program.run(), HeadlessKeysExhausted);
    EXPECT_EQ(run_program.CurrentQuestion, c.question) << c.typed;
    EXPECT_EQ(run_program.StudentAnswers(3), "re") << c.typed;
    EXPECT_NE(fresh.text(21).find(" F4  Jump"), std::string::npos) << c.typed;
    if (c.question == 3) {
      // The block after the text shows that the editor is open again and goes on where it was.
      EXPECT_NE(fresh.text(5).find("re█"), std::string::npos) << fresh.text(5);
    }
  }
}

TEST_F(Exam, MultipleChoicePromptAndBar) {
  write_fixture_exam(three_types());
  into_exam({BIOS_F2});
  EXPECT_FALSE(run());
  EXPECT_EQ(row(4), "       1. Pick B.");
  EXPECT_EQ(row(5), "       A) alpha");
  EXPECT_EQ(row(7), "       C) gamma");
  EXPECT_EQ(row(22), "  F1  Prev.   F2  Next   F4  Jump   F9  Prev. Unanswered   F10  Next Unanswered");
  // With nothing answered, the bar offers no F5 for grading; it appears once an answer is given.
  EXPECT_EQ(row(24), "     Esc  Abandon Test & Take Another");
  EXPECT_EQ(attr(4, 3), 0x70);  // the empty answer field
  EXPECT_EQ(program.AnswerKey(1), "B");
  EXPECT_EQ(program.TopicList(1), "Greek");
}

// "d" is a letter but lies beyond the three choices, so it is passed over like "z" and "1". The
// "b" is stored as a capital, counted, and moves on to question 2.
TEST_F(Exam, LettersOutsideTheChoicesAreIgnored) {
  write_fixture_exam(three_types());
  into_exam({BIOS_F2, 'd', 'z', '1', 'b'});
  EXPECT_FALSE(run());
  EXPECT_EQ(program.StudentAnswers(1), "B");
  EXPECT_EQ(program.AnsweredCount, 1);
  EXPECT_EQ(program.CurrentQuestion, 2);
  EXPECT_EQ(row(4), "       2. Water is wet.");
  EXPECT_EQ(row(1), " Press letter of best answer: (T/F) TESSALY               Answered: 1 of 3");
  EXPECT_NE(row(24).find(" F5  Grade Test & Graph Results"), std::string::npos);
}

// Enter leaves question 1 without an answer, which its empty entry confirms. At question 2 "a" and
// "x" do nothing, and "t" is stored as T and moves on.
TEST_F(Exam, TrueFalseTakesOnlyTAndF) {
  write_fixture_exam(three_types());
  into_exam({BIOS_F2, BIOS_ENTER, 'a', 'x', 't'});
  EXPECT_FALSE(run());
  EXPECT_EQ(program.StudentAnswers(2), "T");
  EXPECT_EQ(program.StudentAnswers(1), "");
  EXPECT_EQ(program.CurrentQuestion, 3);
}

// Backspace takes the "x" of "rex" and "d" makes it "red". The count stays at 0 of 3 because no
// key has ended the editor yet.
TEST_F(Exam, ShortAnswerIsTypedInTheBox) {
  write_fixture_exam(three_types());
  into_exam({BIOS_F2, BIOS_ENTER, BIOS_ENTER});
  s.type("rex");
  s.keys({BIOS_BACKSPACE, 'd'});
  EXPECT_FALSE(run());
  EXPECT_EQ(row(1), " Type answer, then press <Enter>    TESSALY               Answered: 0 of 3");
  EXPECT_EQ(row(4), "       3. Name the colour.");
  EXPECT_EQ(row(6).find("                Your answer: │"), 0u);
  EXPECT_NE(row(6).find("red█"), std::string::npos);
  EXPECT_NE(row(5).find("┌───"), std::string::npos);
  EXPECT_EQ(program.AnswerKey(3), "red");
}

TEST_F(Exam, TypedAnswerCountsAndEnterOnTheLastShowsTheAnsweredPrompt) {
  write_fixture_exam(three_types());
  into_exam({BIOS_F2, BIOS_ENTER, BIOS_ENTER});
  s.type("red\r");
  EXPECT_FALSE(run());
  EXPECT_EQ(program.StudentAnswers(3), "red");
  EXPECT_EQ(program.AnsweredCount, 1);
  EXPECT_EQ(row(10), "            You have answered 1 of 3 questions.  To grade your work,");
  EXPECT_EQ(row(11), "          press the  F5  key.  Press  F2  to continue testing or to");
  EXPECT_EQ(row(12), "          look over your work.");
}

// The counterpart of the test above: with no answer at all, Enter on the last question brings no
// prompt, and F2 has nowhere further to go.
TEST_F(Exam, EnterOnTheLastWithNothingAnsweredKeepsTheEditor) {
  write_fixture_exam(three_types());
  into_exam({BIOS_F2, BIOS_ENTER, BIOS_ENTER, BIOS_ENTER, BIOS_F2});
  EXPECT_FALSE(run());
  EXPECT_EQ(program.CurrentQuestion, 3);
  EXPECT_EQ(row(10), "");
}

// F1 at question 1 stays there, so the first "t" meets the multiple-choice question. After F2 the
// second "t" answers question 2 and moves to 3, and both searches then pass over 2.
TEST_F(Exam, MovesWithF1F2AndTheUnansweredSearches) {
  write_fixture_exam(three_types());
  into_exam({BIOS_F2, BIOS_F1, 't' /* ignored on MC */, BIOS_F2, 't', BIOS_F9, BIOS_F10});
  EXPECT_FALSE(run());
  EXPECT_EQ(program.CurrentQuestion, 3);  // F9 went to 1, F10 to 3 (2 is answered)
}

TEST_F(Exam, JumpToAQuestion) {
  struct Case {
    const char* typed;
    int expected;
  };
  write_fixture_exam(three_types());
  // 0, 9 and an empty field find nothing and leave question 1 up. A half goes to the even number,
  // so both 2.5 and 1.5 lead to question 2. Esc ends the field like Enter, with the number still
  // taken.
  for (const Case& c : {Case{"3\r", 3}, Case{"0\r", 1}, Case{"9\r", 1}, Case{"\r", 1}, Case{"2.5\r", 2},
                        Case{"1.5\r", 2}, Case{"3\x1b", 3}}) {
    HeadlessSession fresh;
    Tessaly run_program;
    fresh.keys({BIOS_ENTER, BIOS_ENTER, BIOS_F2, BIOS_F4});
    fresh.type(c.typed);
    try {
      run_program.run();
    } catch (const HeadlessKeysExhausted&) {
    }
    EXPECT_EQ(run_program.CurrentQuestion, c.expected) << c.typed;
    // The key bar is back in row 22, which the jump field's frame had used, whether or not the
    // question was found.
    EXPECT_NE(fresh.text(21).find(" F1  Prev."), std::string::npos) << c.typed;
  }
}

TEST_F(Exam, AnswerAfterAJumpThatFoundNothingStaysOffThePromptRow) {
  write_fixture_exam(three_types());
  into_exam({BIOS_F2, BIOS_F4, '9', BIOS_ENTER, 'b'});
  EXPECT_FALSE(run());
  EXPECT_EQ(program.StudentAnswers(1), "B");
  EXPECT_EQ(program.CurrentQuestion, 2);
  // Row 23 held the jump prompt; the answer has to go to the question's own field and leave
  // nothing here.
  EXPECT_EQ(row(23), "");
}

TEST_F(Exam, JumpPromptAndField) {
  write_fixture_exam(three_types());
  into_exam({BIOS_F2, BIOS_F4, '2'});
  EXPECT_FALSE(run());
  EXPECT_EQ(row(23), "                     Jump to which question (1 - 3)?  │2█   │");
  // The frame starts in column 54, counted from 0, in all three rows, and encloses five cells.
  // Cutting the row by bytes works because only single-byte characters stand before it.
  EXPECT_EQ(row(22).substr(54), "┌─────┐");
  EXPECT_EQ(row(24).substr(54), "└─────┘");
}

// With no answer to lose, Esc leaves at once, without the offer to continue that the next test
// sees.
TEST_F(Exam, EscapeWithNothingAnsweredGoesBackToTheTitle) {
  write_fixture_exam(three_types());
  into_exam({BIOS_F2, BIOS_ESC});
  EXPECT_FALSE(run());
  EXPECT_NE(row(1).find("┌────"), std::string::npos);
  EXPECT_EQ(program.step, 120);
}

TEST_F(Exam, EscapeWithAnswersOffersToContinue) {
  write_fixture_exam(three_types());
  into_exam({BIOS_F2, 'a', BIOS_ESC});
  EXPECT_FALSE(run());
  EXPECT_EQ(row(24), "      Press  F2  to continue taking this test, or  Esc  to select another.");
}

// The "a" moved the test to question 2 before Esc. The "f" lands there, which shows that F2
// returned to the question that was left and not to the first.
TEST_F(Exam, ResumeWithF2KeepsTheQuestion) {
  write_fixture_exam(three_types());
  into_exam({BIOS_F2, 'a', BIOS_ESC, BIOS_F2, 'f'});
  EXPECT_FALSE(run());
  EXPECT_EQ(program.StudentAnswers(2), "F");
  EXPECT_EQ(program.CurrentQuestion, 3);
}

// The same Esc and F2, but by way of the F5 prompt, resume at question 1 although question 2 was
// up. The answer given before is kept and drawn again.
TEST_F(Exam, AnsweredPromptF2ResumesAtQuestionOne) {
  write_fixture_exam(three_types());
  into_exam({BIOS_F2, 'a', BIOS_F5, BIOS_ESC, BIOS_F2});
  EXPECT_FALSE(run());
  EXPECT_EQ(program.CurrentQuestion, 1);
  EXPECT_EQ(program.StudentAnswers(1), "A");
  EXPECT_EQ(row(10), "");
  EXPECT_EQ(s.ch(3, 3), 'A');  // the given answer in its field
}

FixtureExam long_stem(int lines) {
  FixtureExam e;
  e.name = "LONG";
  FixtureQuestion q = true_false_question("line 1", "T");
  for (int i = 2; i <= lines; ++i) q.blocks[0].push_back("line " + std::to_string(i));
  e.questions = {q};
  return e;
}

TEST_F(Exam, SixteenLinesFitWithoutMarker) {
  write_fixture_exam(long_stem(16));
  into_exam({BIOS_F2, BIOS_DOWN});
  EXPECT_FALSE(run());
  EXPECT_EQ(s.ch(18, 79), ' ');
  EXPECT_EQ(row(19), "          line 16");
  // Sixteen lines fill rows 4 to 19 exactly, so Down has nothing to scroll to and the first line
  // stays on top.
  EXPECT_EQ(program.TopLine, 1);
}

TEST_F(Exam, ScrollingMovesTheWindowAndTheMarkers) {
  struct Case {
    std::initializer_list<int> keys;
    int top;
  };
  write_fixture_exam(long_stem(40));
  // With 40 lines and 16 rows the last possible top line is 40 - 16 + 1 = 25, where End goes. PgDn
  // moves 14 lines, from 1 to 15, so two lines of the old page stay in view. Up and Home at the
  // top change nothing.
  for (const Case& c : {Case{{BIOS_DOWN}, 2}, Case{{BIOS_PGDN}, 15}, Case{{BIOS_PGDN, BIOS_PGUP}, 1},
                        Case{{BIOS_END}, 25}, Case{{BIOS_END, BIOS_HOME}, 1}, Case{{BIOS_UP}, 1},
                        Case{{BIOS_HOME}, 1}}) {
    HeadlessSession fresh;
    Tessaly run_program;
    fresh.keys({BIOS_ENTER, BIOS_ENTER, BIOS_F2});
    fresh.keys(c.keys);
    try {
      run_program.run();
    } catch (const HeadlessKeysExhausted&) {
    }
    EXPECT_EQ(run_program.TopLine, c.top);
    EXPECT_EQ(fresh.ch(3, 79), c.top == 1 ? ' ' : 24);
    EXPECT_EQ(fresh.ch(18, 79), c.top == 25 ? ' ' : 25);
  }
}

}  // namespace
