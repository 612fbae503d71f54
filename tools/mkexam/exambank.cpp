// Questions taken from question banks as they stand.
#include <cstring>

#include "mkexam/examtext.h"
#include "newfile/newfile.h"
#include "newfile/qbfree.h"
#include "newfile/qbload.h"

namespace {

// The item as the question q holds it: its fields, and its lines with
// their attributes.
void take(ExamItem& item, const QbQuestion& q) {
  item.type = q.QType;
  item.correct = q.Correct;
  item.topic = q.Topic;
  item.difficulty = q.Difficulty;
  item.refer = q.Refer;
  item.page = q.Page;
  item.scramble = q.ScrambleRange;
  // Makes put_block use the stored attributes instead of looking for braces, so a brace in a
  // bank's line stays text.
  item.given_attrs = true;
  for (int blk = 0; blk < QB_BLOCKS && q.q != nullptr; ++blk) {
    for (int i = 0; i < q.q[blk].lnum; ++i) {
      // The attributes are copied with the text's length, because a zero is a valid attribute and
      // would end a search for their own length.
      const std::size_t n = std::strlen(q.q[blk].l[i]);
      item.blocks[blk].emplace_back(q.q[blk].l[i], n);
      item.attrs[blk].emplace_back(q.q[blk].a[i], n);
    }
  }
}

bool take_from_bank(ExamItem& item, std::string& error) {
  const std::string what = "question " + std::to_string(item.bank_number) + " of " + item.bank;
  QbFileHeader header;
  const int handle = qb_open_read(header, item.bank);
  if (handle < 0) {
    error = "cannot open " + item.bank;
    return false;
  }
  QbQuestion q;
  // Numbers count from 1 in the source and from 0 in the reader: question 3 is read at position 2,
  // and only if the bank has at least 3.
  const bool read = item.bank_number <= header.nquest &&
                    qb_read_question(header, handle, item.bank_number - 1, 0, q) == 1;
  qb_close(header, handle);
  if (read) take(item, q);
  qb_free_question(q);
  if (!read) error = "cannot read " + what;
  return read;
}

}  // namespace

// Stops at the first failure; items before it stay filled.
bool exam_take_banks(ExamSource& exam, std::string& error) {
  for (ExamItem& item : exam.questions) {
    if (!item.bank.empty() && !take_from_bank(item, error)) return false;
  }
  return true;
}
