// Whole runs in which the short-answer editor is left by each of its ending
// keys after other questions were answered: the typed text stays the short
// answer's, no other answer changes, and grading counts them all.
#include "programs/tessalyrun.h"

namespace {

// A multiple-choice question (B), a true/false one (T) and a short answer
// (Paris) with a rejoinder; no roster, so the rejoinder window shows.
const std::string kept_exam =
    "EXAM KEPT\nDESCRIPTION Kept\n"
    "QUESTION CHOICE\nANSWER B\nSTEM\nQ1 choice.\nEND\nCHOICE\nwrong\nEND\nCHOICE\nright\nEND\n"
    "CHOICE\nwrong too\nEND\nCHOICE\nstill wrong\nEND\n"
    "QUESTION TRUEFALSE\nANSWER T\nSTEM\nQ2 true.\nEND\n"
    "QUESTION SHORT\nSTEM\nQ3 short answer.\nEND\nCHOICE\nParis\nEND\nFEEDBACK\nREJOINDER\nParis it is.\nEND\n";

OwnRun kept(const std::vector<int>& keys) {
  return OwnRun([](TempDrive&) { write_source_exam(kept_exam); }, std::vector<int>{BIOS_ENTER, BIOS_ENTER} + keys);
}

const std::string rejoinder_bar = "           F2  Proceed to Next Question   F6  Return to This Question";

// Questions 1 and 2 answered, "paris" typed into question 3, then the key
// that ends the editor (and what it leads to). The screen then shows the
// question named, with its own answer, and the rejoinder window only where
// an answer to question 3 was made; grading counts all three answers.
TEST(Answers, EveryEndingKeyOfTheEditorKeepsEachAnswerWithItsQuestion) {
  struct Case {
    const char* name;
    std::vector<int> keys;     // after the answers to questions 1 and 2
    bool window;               // question 3's rejoinder window is open
    std::string row4;          // the question shown (or the window's answer row)
    std::vector<int> grading;  // the keys that grade from there
    const char* correct;
  };
  const std::vector<int> paris = typed("paris");
  const Case cases[] = {
      {"F4 to 1", paris + std::vector<int>{BIOS_F4, '1', BIOS_ENTER}, false, "   B   1. Q1 choice.", {BIOS_F5},
       " Correct: 3 of 3 "},
      // Keys that, were the editor still open, would type over question 1's
      // answer; at question 1 they leave the test and come back to it.
      {"F4 to 1, then typing", paris + std::vector<int>{BIOS_F4, '1', BIOS_ENTER, BIOS_ESC, BIOS_BACKSPACE, 'z', 'z', BIOS_ENTER},
       false, "   B   1. Q1 choice.", {BIOS_F2, BIOS_F5}, " Correct: 3 of 3 "},
      {"F4 to 3", paris + std::vector<int>{BIOS_F4, '3', BIOS_ENTER}, false, "       3. Q3 short answer.", {BIOS_F5},
       " Correct: 3 of 3 "},
      {"F4 to 1, nothing typed", {BIOS_F4, '1', BIOS_ENTER}, false, "   B   1. Q1 choice.", {BIOS_F5, BIOS_F5},
       " Correct: 2 of 3 "},
      {"F4 to 2, nothing typed", {BIOS_F4, '2', BIOS_ENTER}, false, "   T   2. Q2 true.", {BIOS_F5, BIOS_F5},
       " Correct: 2 of 3 "},
      {"F1", paris + std::vector<int>{BIOS_F1}, true, "Paris  paris short answer.", {BIOS_F2, BIOS_F5},
       " Correct: 3 of 3 "},
      {"F2", paris + std::vector<int>{BIOS_F2}, true, "Paris  paris short answer.", {BIOS_F2, BIOS_F5},
       " Correct: 3 of 3 "},
      {"F9", paris + std::vector<int>{BIOS_F9}, false, "       3. Q3 short answer.", {BIOS_F5},
       " Correct: 3 of 3 "},
      {"F10", paris + std::vector<int>{BIOS_F10}, false, "       3. Q3 short answer.", {BIOS_F5},
       " Correct: 3 of 3 "},
      {"F5", paris + std::vector<int>{BIOS_F5}, false, "", {}, " Correct: 3 of 3 "},
  };
  const std::vector<int> answered = {'b', 't'};
  for (const Case& c : cases) {
    OwnRun shown = kept(answered + c.keys);
    if (c.grading.empty()) {
      EXPECT_EQ(shown.cells(1, 59, 17), c.correct) << c.name;
      continue;
    }
    EXPECT_EQ(shown.row(4).substr(0, c.row4.size()), c.row4) << c.name;
    EXPECT_EQ(shown.row(24) == rejoinder_bar, c.window) << c.name << ": " << shown.row(24);
    OwnRun graded = kept(answered + c.keys + c.grading);
    EXPECT_EQ(graded.cells(1, 59, 17), c.correct) << c.name;
  }
}

}  // namespace
