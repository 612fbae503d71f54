/*
 * Writes exam files by filling the one current question that the qb_ calls share, saving it, and
 * filling it again for the next record. Questions go first, then references, the file record and
 * the table. The builders at the end only return FixtureQuestion values and touch no shared state.
 */
#include "programs/examfixture.h"

#include <gtest/gtest.h>

#include "library/settings.h"
#include "mkexam/examtext.h"
#include "mkexam/examwrite.h"
#include "newfile/newfile.h"
#include "newfile/qbaccess.h"
#include "newfile/qbfields.h"
#include "newfile/qbname.h"
#include "platform/drives.h"

namespace {

// Clearing first keeps blocks of the previous record out of this one. Blocks are numbered from 1,
// so blocks[0] goes to block 1, and each line is paired with a string of zero bytes of equal
// length.
void fill_question(const FixtureQuestion& q) {
  qb_clear_question();
  qb_set_qtype(static_cast<std::int16_t>(q.type));
  for (std::size_t b = 0; b < q.blocks.size(); ++b)
    for (const std::string& line : q.blocks[b])
      qb_add_line(static_cast<int>(b) + 1, line, std::string(line.size(), '\0'));
  qb_set_correct(q.correct);
  qb_set_topic(q.topic);
  qb_set_refer(q.refer);
}

// The table has one entry for each question, in the same order, with flags -1 where a subtest
// starts. A failed ASSERT leaves only this function, so the caller still goes on to its final
// clearing.
void write_table(const FixtureExam& exam) {
  std::vector<QbTableEntry> table(exam.questions.size());
  for (std::size_t i = 0; i < table.size(); ++i) table[i].flags = exam.questions[i].starts_subtest ? -1 : 0;
  std::string path;
  ASSERT_TRUE(qb_file_path(exam.name, 1, path));
  QbFileHeader header;
  const int handle = qb_open(header, path, false);
  ASSERT_GE(handle, 0);
  EXPECT_EQ(qb_write_table(header, handle, table), 1);
  qb_close(header, handle);
}

}  // namespace

void write_fixture_exam(const FixtureExam& exam) {
  def_init_tessaly();
  for (const FixtureQuestion& q : exam.questions) {
    fill_question(q);
    ASSERT_EQ(qb_save_question(exam.name, 1, -1, 0), 0);
  }
  for (const FixtureQuestion& r : exam.references) {
    fill_question(r);
    ASSERT_EQ(qb_save_question(exam.name, 1, -1, 1), 0);
  }
  // The instructions travel in a record of type 0, through the same current question.
  FixtureQuestion record;
  record.type = 0;
  record.blocks = exam.instructions;
  fill_question(record);
  ASSERT_EQ(qb_save_file_record(exam.name, 1), 1);
  write_table(exam);
  qb_clear_question();
  qb_set_qtype(0);
}

void write_source_exam(const std::string& source) {
  ExamSource exam;
  std::string error;
  ASSERT_TRUE(exam_parse(source, exam, error)) << error;
  ASSERT_TRUE(exam_write(exam, false, error)) << error;
}

FixtureQuestion choice_question(const std::string& stem, std::vector<std::string> choices, const std::string& correct) {
  FixtureQuestion q;
  q.type = 1;
  q.blocks.push_back({stem});
  for (std::string& c : choices) q.blocks.push_back({std::move(c)});
  q.correct = correct;
  return q;
}

FixtureQuestion true_false_question(const std::string& stem, const std::string& correct) {
  FixtureQuestion q;
  q.type = 2;
  q.blocks.push_back({stem});
  q.correct = correct;
  return q;
}

// The answer is stored as block 2, and correct stays empty.
FixtureQuestion short_answer_question(const std::string& stem, const std::string& answer) {
  FixtureQuestion q;
  q.type = 3;
  q.blocks.push_back({stem});
  q.blocks.push_back({answer});
  return q;
}
