// The current question, through the question procedures, and the exam file,
// reached by the exam's name.
#include <algorithm>
#include <span>
#include <string_view>

#include "library/question.h"
#include "library/topencmd.h"
#include "newfile/qbaccess.h"
#include "newfile/qbfields.h"
#include "newfile/qbfind.h"
#include "newfile/qbname.h"
#include "tessaly/tessaly.h"

namespace {

constexpr int EXAM = 1;
constexpr int QUESTION_KIND = 0;
constexpr int REFERENCE_KIND = 1;

}  // namespace

int Tessaly::qtype() { return qb_get_qtype(); }
void Tessaly::SetQuestionType(int type) { SetQType(type); }
int Tessaly::BlockLength(int block) { return BlockLe(block); }
std::string Tessaly::line_text(int block, int line) { return GetLine(block, line); }
std::string Tessaly::line_attr(int block, int line) { return GetAttr(block, line); }
std::string Tessaly::refer() { return ReferStr(); }
std::string Tessaly::topic() { return TopicStr(); }
void Tessaly::ClearReferName() { qb_set_refer(""); }

// The block's lines whole (text and attributes, past an empty line too), at
// most `most` of them.
void Tessaly::FetchBlock(int block, std::vector<std::pair<std::string, std::string>>& lines, std::size_t most) {
  lines.clear();
  const int count = qb_block_length(block);
  for (int line = 1; line <= count && lines.size() < most; ++line) {
    std::string text(static_cast<std::size_t>(qb_get_line(block, line, {})), '\0');
    qb_get_line(block, line, text);
    std::string attrs(static_cast<std::size_t>(qb_get_attr(block, line, {})), '\0');
    qb_get_attr(block, line, attrs);
    lines.emplace_back(std::move(text), std::move(attrs));
  }
}

// Replaces the block's lines by at most QUESTION_LINES of these, empty lines
// included.
void Tessaly::LoadBlockFromArrays(int block, const std::vector<std::pair<std::string, std::string>>& lines) {
  const std::size_t n = std::min(lines.size(), static_cast<std::size_t>(QUESTION_LINES));
  std::vector<std::string_view> texts, attrs;
  for (std::size_t i = 0; i < n; ++i) {
    texts.emplace_back(lines[i].first);
    attrs.emplace_back(lines[i].second);
  }
  qb_set_block_lines(block, static_cast<int>(n), texts.data(), attrs.data());
}

void Tessaly::ReplaceLine(int block, int line, const std::string& text, const std::string& attrs) {
  ReplaceL(block, line, text, attrs);
}

int Tessaly::ExamCounts(int& flagged) {
  int nquest = 0, nref = 0;
  qb_load_counts(ExamName, EXAM, nquest, nref, flagged);
  return nquest;
}

// The table's first entries, as many as the exam offers questions; entries
// that a short or unreadable table lacks are zero, never the last exam's.
void Tessaly::ExamTable() {
  std::vector<QbTableEntry> table(static_cast<std::size_t>(ExamQuestionCount));
  qb_load_table(table, ExamName, EXAM);
  for (int i = 1; i <= ExamQuestionCount; ++i) QuestionTable(i) = table[static_cast<std::size_t>(i - 1)];
}

void Tessaly::ExamFileRecord() { qb_load_file_record(ExamName, EXAM); }
void Tessaly::ExamQuestion(int record) { qb_load_question(ExamName, EXAM, record, QUESTION_KIND); }
int Tessaly::ExamFindReference(const std::string& name) { return qb_find_reference(ExamName, EXAM, name); }
void Tessaly::ExamReference(int record) { qb_load_question(ExamName, EXAM, record, REFERENCE_KIND); }

// The picker's name, without its trailing blanks.
int Tessaly::PickExam(std::string& name) {
  char chosen[PICK_NAME_CHARS] = {};
  char description[PICK_DESC_CHARS] = {};
  const int result = pick_exam(std::span<char>(chosen, sizeof chosen), std::span<char>(description, sizeof description), BackgroundColor);
  name = std::string(chosen, sizeof chosen);
  StripNulls(name);
  while (!name.empty() && name.back() == ' ') name.pop_back();
  return result;
}

// The correct answer: the text of block 2 of a short-answer question, the
// answer letter of the others.
void Tessaly::GetCorrectAnswer() {
  at(8246);
  if (qtype() != QB_TYPE_SHORT_ANSWER) {
    CorrectAnswer = Correct();
    return;
  }
  CorrectAnswer.clear();
  for (int line = 1; line <= BlockLength(2); ++line) CorrectAnswer += line_text(2, line);
}
