// The current question and the exam file, reached by the exam's name. Texts
// come back as the question procedures give them: a line of at most 80
// characters, header fields without their trailing zero characters.
#include <algorithm>
#include <span>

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
constexpr std::size_t LINE_BUFFER = 80;
constexpr std::size_t FIELD_BUFFER = 30;

std::string strip_nulls(std::string text) {
  while (!text.empty() && text.back() == '\0') text.pop_back();
  return text;
}

// A getter's result: the first k characters of its buffer, all of it when k
// is larger.
std::string taken(const char* buffer, std::size_t size, int k) {
  return std::string(buffer, std::min(size, static_cast<std::size_t>(std::max(k, 0))));
}

using LineGetter = int (*)(int, int, std::span<char>);
std::string get_line(LineGetter getter, int block, int line) {
  char buffer[LINE_BUFFER] = {};
  return taken(buffer, sizeof buffer, getter(block, line, std::span<char>(buffer, sizeof buffer)));
}

using FieldGetter = int (*)(std::span<char>);
std::string get_field(FieldGetter getter, std::size_t size) {
  char buffer[FIELD_BUFFER] = {};
  return strip_nulls(taken(buffer, size, getter(std::span<char>(buffer, size))));
}

}  // namespace

int Tessaly::qtype() { return qb_get_qtype(); }
void Tessaly::SetQuestionType(int type) { qb_set_qtype(static_cast<std::int16_t>(type)); }
int Tessaly::BlockLength(int block) { return qb_block_length(block); }
std::string Tessaly::line_text(int block, int line) { return get_line(qb_get_line, block, line); }
std::string Tessaly::line_attr(int block, int line) { return get_line(qb_get_attr, block, line); }
std::string Tessaly::refer() { return get_field(qb_get_refer, 20); }
std::string Tessaly::topic() { return get_field(qb_get_topic, 30); }

void Tessaly::ReplaceLine(int block, int line, const std::string& text, const std::string& attrs) {
  qb_replace_line(block, line, text, attrs);
}

int Tessaly::ExamCounts(int& flagged) {
  int nquest = 0, nref = 0;
  qb_load_counts(ExamName, EXAM, nquest, nref, flagged);
  return nquest;
}

// The whole table is read, and its first 500 entries are kept.
void Tessaly::ExamTable() {
  std::vector<QbTableEntry> table(static_cast<std::size_t>(ExamQuestionCount) + 1);
  int nquest = 0, nref = 0, flagged = 0;
  qb_load_counts(ExamName, EXAM, nquest, nref, flagged);
  table.resize(static_cast<std::size_t>(std::max(nquest, 0)));
  qb_load_table(table, ExamName, EXAM);
  for (int i = 1; i <= ExamQuestionCount && i <= static_cast<int>(table.size()); ++i)
    QuestionTable(i) = table[static_cast<std::size_t>(i - 1)];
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
  name = strip_nulls(std::string(chosen, sizeof chosen));
  while (!name.empty() && name.back() == ' ') name.pop_back();
  return result;
}

// The correct answer: the text of block 2 of a short-answer question, the
// answer letter of the others.
void Tessaly::GetCorrectAnswer() {
  at(8246);
  if (qtype() != QB_TYPE_SHORT_ANSWER) {
    CorrectAnswer = get_field(qb_get_correct, 5);
    return;
  }
  CorrectAnswer.clear();
  for (int line = 1; line <= BlockLength(2); ++line) CorrectAnswer += line_text(2, line);
}
