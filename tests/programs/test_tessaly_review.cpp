// Whole runs of review: from the results screen through the questions with
// their correct answers, between incorrect answers, the rationale and a
// matching section, and back to the results.
#include <vector>

#include "programs/tessalyrun.h"

namespace {

std::string choice(const std::string& stem, char answer, const std::string& feedback = "") {
  return "QUESTION CHOICE\nANSWER " + std::string(1, answer) + "\nSTEM\n" + stem +
         "\nEND\nCHOICE\none\nEND\nCHOICE\ntwo\nEND\nCHOICE\nthree\nEND\n" +
         (feedback.empty() ? "" : "FEEDBACK\n" + feedback + "END\n");
}

std::string match(int n) {
  return "QUESTION MATCH\nSTEM\nPremise " + std::to_string(n) + "\nEND\nCHOICE\nMatch " + std::to_string(n) +
         "\nEND\n";
}

// Runs the exam of these questions (no instructions) with the keys, past the
// colour screen and the picker.
struct ReviewRun {
  TempDrive folder;
  HeadlessSession s;
  Tessaly program;
  ReviewRun(const std::string& questions, std::vector<int> keys) {
    write_source_exam("EXAM REVIEWED\nDESCRIPTION Reviewed\n" + questions);
    s.keys({BIOS_ENTER, BIOS_ENTER});
    for (int k : keys) s.keys({k});
    try {
      program.run();
    } catch (const HeadlessKeysExhausted&) {
    }
  }
  std::string row(int r) const { return s.text(r - 1); }
  std::uint8_t ch(int r, int c) const { return s.ch(r - 1, c - 1); }
  std::uint8_t attr(int r, int c) const { return s.attr(r - 1, c - 1); }
};

std::vector<int> operator+(std::vector<int> a, const std::vector<int>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

const std::string three = choice("First.", 'B') + choice("Second.", 'C') + choice("Third.", 'A');
// Question 1 wrong, 2 right, 3 wrong; then graded and reviewed.
const std::vector<int> graded = {'a', 'c', 'c', BIOS_F5, 'r'};

TEST(Review, ShowsTheCorrectAnswerBesideTheGivenOne) {
  ReviewRun r(three, graded);
  EXPECT_EQ(r.row(1).substr(0, 31), " Correct answer is under arrow.");
  EXPECT_EQ(r.row(4), "B  A   1. First.");
  EXPECT_EQ(r.ch(3, 1), 25) << "the arrow over the column of correct answers";
  EXPECT_EQ(r.attr(4, 1), 0x0F) << "a wrong answer's correct letter in highlight";
  EXPECT_EQ(r.attr(4, 3), 0x70) << "the given answer in inverse";
  EXPECT_EQ(r.row(22).substr(0, 50), "   F1  Prev.   F2  Next   F4  Jump   F9  Prev. Inc");
}

TEST(Review, MovesBetweenIncorrectAnswersAndBackToTheResults) {
  struct Case {
    std::vector<int> keys;
    int question;  // 0: the results screen
  };
  const Case cases[] = {
      {{BIOS_F10}, 3},
      {{BIOS_F10, BIOS_F9}, 1},
      {{BIOS_F9}, 1},
      {{BIOS_F2}, 2},
      {{BIOS_ENTER, BIOS_ENTER}, 3},
      {{BIOS_F1}, 0},
      {{BIOS_F2, BIOS_F2, BIOS_F2}, 0},
      {{BIOS_F2, BIOS_F5}, 0},
  };
  for (const Case& c : cases) {
    ReviewRun r(three, graded + c.keys);
    if (c.question == 0) {
      EXPECT_EQ(r.row(3), "       Main Test") << c.keys.size();
    } else {
      EXPECT_EQ(r.row(4).substr(7, 2), std::to_string(c.question) + ".") << c.keys.size();
    }
  }
}

TEST(Review, WithEveryAnswerCorrectTheSearchesDoNotMove) {
  for (int key : {BIOS_F10, BIOS_F9}) {
    ReviewRun r(three, std::vector<int>{'b', 'c', 'a', BIOS_F5, 'r', key});
    EXPECT_EQ(r.row(4).substr(7, 2), "1.");
    EXPECT_EQ(r.attr(4, 1), 0x07) << "a right answer's letter in the normal colour";
  }
}

// F6 opens the whole rationale (the label says how to close it); Esc shows
// the question again, F2 closes it and moves on.
TEST(Review, F6ShowsTheWholeRationale) {
  const std::string exam = choice("First.", 'B', "REJOINDER\nA) Not A.\nB) Yes, B.\n") + choice("Second.", 'C');
  // The test's own window after the answer A is passed with F2.
  const std::vector<int> reviewed = {'a', BIOS_F2, 'c', BIOS_F5, 'r'};
  ReviewRun opened(exam, reviewed + std::vector<int>{BIOS_F6});
  EXPECT_EQ(opened.row(19).substr(0, 13), "│ A) Not A.");
  EXPECT_EQ(opened.row(20).substr(0, 14), "│ B) Yes, B.");
  EXPECT_NE(opened.row(24).find(" F6  Rationale Off "), std::string::npos) << opened.row(24);

  ReviewRun closed(exam, reviewed + std::vector<int>{BIOS_F6, BIOS_ESC});
  EXPECT_NE(closed.row(24).find(" F6  Rationale On "), std::string::npos) << closed.row(24);
  EXPECT_EQ(closed.row(4).substr(7, 9), "1. First.");
  EXPECT_EQ(closed.row(19), "");

  ReviewRun moved(exam, reviewed + std::vector<int>{BIOS_F6, BIOS_F2});
  EXPECT_EQ(moved.row(4).substr(7, 2), "2.");
}

// A section is one stop of review: its correct letters in column 1, and F2
// passes over its other items.
TEST(Review, AMatchingSectionIsOneStop) {
  const std::string exam = match(1) + match(2) + match(3) + choice("After.", 'A');
  ReviewRun first(exam, {});
  const char own[] = {first.program.AnswerKey(1)[0], first.program.AnswerKey(2)[0], first.program.AnswerKey(3)[0]};
  ReviewRun r(exam, std::vector<int>{own[0], own[1], 'a', 'a', BIOS_F5, 'r'});
  EXPECT_EQ(r.program.CorrectCount, 3) << "items 1 and 2 and the choice question";
  for (int q = 1; q <= 3; ++q) {
    EXPECT_EQ(r.ch(3 + q, 1), static_cast<std::uint8_t>(own[q - 1])) << q;
    EXPECT_EQ(r.attr(3 + q, 1), q == 3 ? 0x0F : 0x07) << q;
  }
  ReviewRun past(exam, std::vector<int>{own[0], own[1], 'a', 'a', BIOS_F5, 'r', BIOS_F2});
  EXPECT_EQ(past.row(4).substr(7, 9), "4. After.");
}

// Two sections: items 2 to 6 between two questions, items 8 and 9 after a
// third. The test assembles the second last, so review meets the first anew.
const std::string two_sections = choice("Before.", 'A') + match(2) + match(3) + match(4) + match(5) + match(6) +
                                 "QUESTION TRUEFALSE\nANSWER T\nSTEM\nBetween.\nEND\n" + match(8) + match(9) +
                                 choice("After.", 'A');

// One F2 (or Enter) or F1 leaves a section, whichever item it was entered at:
// by a jump into its middle, by F10 to a wrong item in it, or at its edge.
// A jump to an item of a section shows that section.
TEST(Review, AMatchingSectionIsLeftByOneMoveWhereverItWasEntered) {
  ReviewRun first(two_sections, {'a'});
  std::vector<int> answers = {'a'};
  for (int q = 2; q <= 6; ++q) {
    const char own = first.program.AnswerKey(q)[0];
    answers.push_back(q != 4 ? own : own == 'A' ? 'B' : 'A');  // item 4 wrong
  }
  answers = answers + std::vector<int>{'t', 'a', 'a', 'a', BIOS_F5, 'r'};
  struct Case {
    std::vector<int> keys;
    std::string row4;  // from column 6
  };
  const Case cases[] = {
      {{BIOS_F4, '4', BIOS_ENTER}, "  2. Premise 2"},
      {{BIOS_F4, '4', BIOS_ENTER, BIOS_F2}, "  7. Between."},
      {{BIOS_F4, '4', BIOS_ENTER, BIOS_ENTER}, "  7. Between."},
      {{BIOS_F4, '4', BIOS_ENTER, BIOS_F1}, "  1. Before."},
      {{BIOS_F4, '6', BIOS_ENTER, BIOS_F1}, "  1. Before."},
      {{BIOS_F10}, "  2. Premise 2"},
      {{BIOS_F10, BIOS_F2}, "  7. Between."},
      {{BIOS_F10, BIOS_F1}, "  1. Before."},
      {{BIOS_F4, '4', BIOS_ENTER, BIOS_F4, '3', BIOS_ENTER}, "  2. Premise 2"},
      {{BIOS_F4, '9', BIOS_ENTER}, "  8. Premise 8"},
      {{BIOS_F4, '9', BIOS_ENTER, BIOS_F1}, "  7. Between."},
  };
  for (const Case& c : cases) {
    ReviewRun r(two_sections, answers + c.keys);
    EXPECT_EQ(r.row(4).substr(5, c.row4.size()), c.row4) << c.keys.size() << " keys: " << r.row(4);
  }
}

}  // namespace
