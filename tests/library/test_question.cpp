/*
 * Runs the procedures that read and change the question Q, and the error trap around them,
 * checking return values as well as what the qb_ functions then find in Q. Q, the LineTexts and
 * LineAttrs arrays and the trap are global state that outlives a test, so the fixture resets Q and
 * the trap before and after it and empties the arrays at the end. The trap waits for Enter, so its
 * tests script a screen session; a script without Enter stops with the message still shown.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "library/question.h"
#include "library/questiontrap.h"
#include "newfile/qbaccess.h"
#include "newfile/qbfields.h"
#include "newfile/qbfree.h"
#include "platform/headless.h"
#include "platform/heap.h"
#include "platform/keys.h"

namespace {

class Question : public ::testing::Test {
 protected:
  void SetUp() override {
    qb_free_question(Q);
    question_trap_reset();
  }
  void TearDown() override {
    qb_free_question(Q);
    question_trap_reset();
    // ReplaceB reads these arrays until an empty text, so leftovers could become lines of a later
    // test's question.
    for (auto& t : LineTexts) t.clear();
    for (auto& a : LineAttrs) a.clear();
  }
};

// call returns text so that several results can be joined into one expected value, such as "x3"
// for the line x and a block length of 3.
struct ProcCase {
  const char* name;  // the name text ProcName must hold
  std::function<void()> setup;
  std::function<std::string()> call;  // one procedure; its result as text
  std::string expected;
};

std::string zeros(std::size_t n) { return std::string(n, '\0'); }

// A line of Q read past the module.
std::string line_of(int block, int line) {
  char buffer[200] = {};
  return std::string(buffer, static_cast<std::size_t>(std::min(qb_get_line(block, line, buffer), 200)));
}

std::vector<ProcCase> proc_cases() {
  const std::string thirty(30, 't');
  const std::string hundred(100, 'h');
  auto number = [](int n) { return std::to_string(n); };
  return {
      {"Correct", [] {}, Correct, ""},
      {"Correct", [] { qb_set_correct("b"); }, Correct, "b"},
      {"Difficu", [] { qb_set_difficulty("42"); }, Difficu, "42"},
      {"Difficu", [] { qb_set_difficulty("-32768"); }, Difficu, "-3276"},  // a buffer of 5
      {"Topic$", [=] { qb_set_topic(thirty); }, TopicStr, thirty},
      {"Topic$", [] { qb_set_topic("Gases"); }, TopicStr, "Gases"},
      {"Refer$", [] { qb_set_refer("FIG1"); }, ReferStr, "FIG1"},
      {"Page$", [] { qb_set_page("p. 12"); }, PageStr, "p. 12"},
      {"ScramRa", [] { qb_set_scramble_range("A-C"); }, ScramRa, "A-C"},
      {"GetLine", [] {}, [] { return GetLine(1, 1); }, ""},
      {"GetLine", [=] { qb_add_line(2, hundred, hundred); }, [] { return GetLine(2, 1); }, std::string(80, 'h')},
      {"GetLine", [] { qb_add_line(2, "one", "abc"); }, [] { return GetLine(2, 2); }, ""},
      {"GetAttr", [] { qb_add_line(3, "fives", zeros(5)); }, [] { return GetAttr(3, 1); }, zeros(5)},
      {"GetAttr", [=] { qb_add_line(3, hundred, hundred); }, [] { return GetAttr(3, 1); }, std::string(80, 'h')},
      {"BlockLe", [] { qb_add_line(4, "a", "a"), qb_add_line(4, "b", "b"); }, [=] { return number(BlockLe(4)); }, "2"},
      {"AddLine", [] {}, [=] {
         const int added = AddLine(5, "text", "ab");  // the shorter length: 2
         return number(added) + line_of(5, 1);
       }, "1te"},
      {"ReplaceL", [] {}, [=] { return ReplaceL(6, 3, std::string("x\0", 2), "7"), line_of(6, 3) + number(qb_block_length(6)); },
       "x3"},
      {"ClearQue", [] { qb_set_qtype(4), qb_add_line(1, "a", "a"); },
       [=] { return ClearQue(), number(qb_get_qtype()) + number(qb_block_length(1)); }, "40"},
      {"SetCorre", [] {}, [] { return SetCorre(std::string("  t\0", 4)), std::string(1, Q.Correct); }, "t"},
      {"SetQType", [] {}, [=] { return SetQType(5), number(qb_get_qtype()); }, "5"},
  };
}

}  // namespace

TEST_F(Question, ProceduresGiveTheirResults) {
  for (const auto& c : proc_cases()) {
    qb_free_question(Q);
    c.setup();
    const std::string got = c.call();
    EXPECT_EQ(got, c.expected) << c.name;
    EXPECT_EQ(ProcName, c.name);
  }
}

TEST_F(Question, StripNullsDropsOnlyTrailingZeros) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {std::string("a\0b\0\0", 5), std::string("a\0b", 3)},
      {"", ""},
      {zeros(3), ""},
      {"plain", "plain"},
  };
  // The pair is copied because StripNulls shortens its argument, which the const table would not
  // allow.
  for (auto [given, expected] : cases) {
    EXPECT_EQ(StripNulls(given), expected);
    EXPECT_EQ(given, expected);  // the variable itself is shortened
  }
}

TEST_F(Question, ReplaceBStopsAtAnEmptyEntryAndAtTheArraysEnd) {
  qb_add_line(1, "old", "old");
  const char* texts[] = {"", "one", "two", "", "four", "five"};
  for (int i = 1; i <= 5; ++i) LineTexts[static_cast<std::size_t>(i)] = texts[i];
  for (int i = 1; i <= 5; ++i) LineAttrs[static_cast<std::size_t>(i)] = "\x07\x07\x07\x07";
  // The old line is gone, entries 1 and 2 are taken and the empty entry 3 ends the copy, so "four"
  // and "five" are never reached.
  ReplaceB(1, 5);
  EXPECT_EQ(BlockLe(1), 2);
  EXPECT_EQ(GetLine(1, 2), "two");
  for (int i = 1; i <= QUESTION_LINES; ++i) LineTexts[static_cast<std::size_t>(i)] = "x";
  ReplaceB(1, 500);  // never past entry 180
  EXPECT_EQ(BlockLe(1), QUESTION_LINES);
}

TEST_F(Question, ReplaceBOutOfMemoryShowsTheMessageAndKeepsTheLinesSoFar) {
  const std::string message = "   Exam has run out of memory for question text.  Press <Enter> to continue.";
  // Line 2 does not fit a small heap; line 3 is never tried.
  const std::string texts[] = {"", "abc", std::string(3000, 'b'), "ccc"};
  for (int i = 1; i <= 3; ++i) LineTexts[static_cast<std::size_t>(i)] = LineAttrs[static_cast<std::size_t>(i)] = texts[i];
  heap_reset(4096);
  {
    HeadlessSession s;
    s.keys({'x'});
    EXPECT_THROW(ReplaceB(1, 3), HeadlessKeysExhausted);
    EXPECT_EQ(s.text(24), message);
  }
  HeadlessSession s;
  s.keys({'x', BIOS_ENTER});
  // The block still holds abc from the first run; ReplaceB replaces it, so the count is 1 and not
  // 2.
  ReplaceB(1, 3);
  EXPECT_EQ(s.keys_left(), 0u);
  EXPECT_EQ(s.text(24), "");
  EXPECT_EQ(BlockLe(1), 1);
  EXPECT_EQ(line_of(1, 1), "abc");
  // Q gives up its memory before the heap is reset, so it keeps no pointer into the old one.
  qb_free_question(Q);
  heap_reset(HEAP_DEFAULT_CAPACITY);
}

namespace {

// For a memory error row25 names neither number nor procedure; for other errors it begins with the
// number and ends with the name.
struct TrapCase {
  std::function<void()> error;
  const char* name;
  std::string row25;
};

}  // namespace

TEST_F(Question, TrapShowsItsMessagesOnRow25) {
  const std::string generic = "/ PRINT - See Error Messages Appendix; press <Enter> to restart.";
  const std::vector<TrapCase> cases = {
      {[] { throw std::bad_alloc(); }, "GetLine",
       " Out of memory; see Error Messages Appendix.  Press <Enter> to restart."},
      {[] { throw RunError(7); }, "AddLine", " Out of memory; see Error Messages Appendix.  Press <Enter> to restart."},
      {[] { throw RunError(53); }, "GetLine", "Error 53 " + generic + "GetLine"},
      {[] { throw RunError(5); }, "Topic$", "Error 5 " + generic + "Topic$"},
  };
  for (const auto& c : cases) {
    HeadlessSession s;
    s.keys({'x'});
    ClearQue();  // installs the trap for every procedure
    EXPECT_THROW(question_call(c.name, false, c.error), HeadlessKeysExhausted);
    EXPECT_EQ(s.text(24), c.row25);
  }
}

TEST_F(Question, TrapWaitsForEnterThenClearsAndEnds) {
  HeadlessSession s;
  s.burst({BIOS_ENTER});  // typed before the message: dropped
  s.keys({'x', BIOS_ENTER});
  EXPECT_EQ(GetLine(1, 1), "");
  EXPECT_THROW(question_call("GetLine", true, [] { throw std::bad_alloc(); }), QuestionTrapEnd);
  // No keys are left because x was ignored and the Enter after it ended the wait. Had the early
  // Enter counted, x and the second Enter would remain.
  EXPECT_EQ(s.keys_left(), 0u);
  EXPECT_EQ(s.screen().find_first_not_of('\n'), std::string::npos);  // cleared
}

TEST_F(Question, WithoutTheTrapErrorsGoToTheProgram) {
  HeadlessSession s;
  EXPECT_EQ(Correct(), "");  // installs nothing
  try {
    question_call("Correct", false, [] { throw std::bad_alloc(); });
    FAIL() << "no error";
  } catch (const RunError& e) {
    EXPECT_EQ(e.number, 14);
  }
  EXPECT_THROW(question_call("Refer$", false, [] { throw RunError(53); }), RunError);
}
