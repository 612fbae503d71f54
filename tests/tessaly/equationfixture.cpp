/*
 * Puts a question into storage shared by the whole program, runs the formula engine over it and
 * reads back the text it rewrote. A test calls globals and question first, then run, then stem or
 * row. What is stored outlives the test object, so SetUp and TearDown both free the question.
 */
#include "tessaly/equationfixture.h"

#include "library/questiontrap.h"
#include "mkexam/examtext.h"
#include "newfile/qbaccess.h"
#include "newfile/qbfields.h"
#include "newfile/qbfree.h"

void Formula::SetUp() {
  qb_free_question(Q);
  question_trap_reset();
}

void Formula::TearDown() {
  qb_free_question(Q);
  question_trap_reset();
  for (auto& line : LineTexts) line.clear();
}

void Formula::globals(const std::vector<std::string>& entries) {
  int k = 0;
  for (const std::string& entry : entries) state.Variables.Entries(++k) = entry;
  state.Variables.GlobalCount = k;
}

void Formula::question(const std::vector<std::string>& definitions, const std::vector<std::string>& stem) {
  qb_clear_question();
  qb_set_qtype(1);
  for (const std::string& definition : definitions) {
    // A definition of 170 characters becomes lines of 80, 80 and 10; an empty one adds no line.
    for (std::size_t at = 0; at < definition.size(); at += 80) {
      const std::string piece = definition.substr(at, 80);
      qb_add_line(12, piece, std::string(piece.size(), '\0'));
    }
  }
  std::string text, attrs;
  for (const std::string& line : stem) {
    exam_split_marks(line, text, attrs);
    qb_add_line(1, text, attrs);
  }
}

int Formula::in_use() const {
  int n = 0;
  while (n < VARIABLE_LIST_SIZE && !state.Variables.Entries(n + 1).empty()) ++n;
  // Entries a test fills by hand after the globals count too: one global with entries 2 and 3
  // filled gives 3.
  return std::max(n, state.Variables.GlobalCount);
}

int Formula::run(int angle_mode) {
  try {
    return ReplaceAllVariables(state, in_use(), angle_mode);
  } catch (const HeadlessKeysExhausted&) {
    return -1;
  }
}

std::string Formula::stem(int line) const { return GetLine(1, line); }

std::string Formula::row(int r) const {
  std::string text = s.text(r - 1);
  return text.erase(0, std::min(text.find_first_not_of(' '), text.size()));
}
