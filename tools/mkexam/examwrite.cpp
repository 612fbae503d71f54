/*
 * Writes a parsed exam as the library's exam file, with its question table, instructions, index
 * record and, on request, the settings file. exam_write runs the steps in order and stops at the
 * first failure. Questions, references and instructions go through Q, the library's current
 * question, which is cleared, filled and saved for one record after another. Items that name a
 * bank must have been filled by exam_take_banks before.
 */
#include "mkexam/examwrite.h"

#include <cstring>

#include "index/idx.h"
#include "library/settings.h"
#include "newfile/newfile.h"
#include "newfile/qbaccess.h"
#include "newfile/qbfields.h"
#include "newfile/qbname.h"

namespace {

constexpr int kExam = 1;

// Returns false so that callers can report and leave in one expression, as in "ok || fail(...)".
bool fail(std::string& error, const std::string& why) {
  error = why;
  return false;
}

// With `marks`, "{" and "}" mark formula variables in the lines; with
// `given`, each line has its attributes there.
bool put_block(int block, const ExamLines& lines, bool marks = false, const ExamLines* given = nullptr) {
  std::string text, attrs;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    text = line;
    attrs.assign(line.size(), '\0');
    // Given attributes win over brace marks, so the text then stays as it is. The list needs an
    // entry for each line of the block.
    if (given != nullptr) attrs = (*given)[i];
    else if (marks) exam_split_marks(line, text, attrs);
    if (!qb_add_line(block, text, attrs)) return false;
  }
  return true;
}

// Makes Q the item: its header fields and its twelve blocks.
bool fill_question(const ExamItem& item) {
  // Lines are added to what Q holds, so without this the item before would leak into this one.
  qb_clear_question();
  qb_set_qtype(static_cast<std::int16_t>(item.type));
  qb_set_correct(item.correct ? std::string(1, item.correct) : std::string());
  qb_set_topic(item.topic);
  qb_set_refer(item.refer);
  qb_set_page(item.page);
  qb_set_scramble_range(item.scramble);
  qb_set_difficulty(std::to_string(item.difficulty));
  for (int blk = 0; blk < 12; ++blk) {
    if (!put_block(blk + 1, item.blocks[blk], blk < 11, item.given_attrs ? &item.attrs[blk] : nullptr)) return false;
  }
  return true;
}

bool save_items(const ExamSource& exam, const std::vector<ExamItem>& items, int kind, std::string& error) {
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (!fill_question(items[i])) return fail(error, "out of memory");
    // Position -1 appends, so records keep the order of the source. kind is 1 for references and 0
    // for questions.
    int result = qb_save_question(exam.name, kExam, -1, kind);
    if (result != 0) return fail(error, "saving record " + std::to_string(i + 1) + " failed (" + std::to_string(result) + ")");
  }
  return true;
}

bool save_table(const ExamSource& exam, std::string& error) {
  // The first question is flagged too when any subtest follows, as the
  // authoring product does: readers look for subtests only when more than one
  // entry is flagged.
  std::vector<QbTableEntry> table(exam.questions.size());
  // The loop starts at 1 because entry 0 depends on the others: with three questions and SUBTEST
  // on the third, the flags are -1, 0, -1. SUBTEST on the first question alone flags nothing.
  bool subtests = false;
  for (std::size_t i = 1; i < table.size(); ++i) {
    table[i].flags = exam.questions[i].starts_subtest ? -1 : 0;
    subtests = subtests || exam.questions[i].starts_subtest;
  }
  if (!table.empty()) table[0].flags = subtests ? -1 : 0;
  std::string path;
  QbFileHeader header;
  if (!qb_file_path(exam.name, kExam, path)) return fail(error, "not a DOS name: " + exam.name);
  int handle = qb_open(header, path, false);
  if (handle < 0) return fail(error, "cannot open " + path);
  bool ok = qb_write_table(header, handle, table) == 1;
  qb_close(header, handle);
  return ok || fail(error, "writing the question table failed");
}

bool save_instructions(const ExamSource& exam, std::string& error) {
  qb_clear_question();
  // instructions[k] goes into block k + 1, so the twelve blocks hold the main text and up to
  // eleven subtests. No marks are asked for, so braces stay in the text.
  for (std::size_t k = 0; k < exam.instructions.size() && k < 12; ++k) {
    if (!put_block(static_cast<int>(k) + 1, exam.instructions[k])) return fail(error, "out of memory");
  }
  return qb_save_file_record(exam.name, kExam) == 1 || fail(error, "writing the instructions failed");
}

bool add_index_record(const ExamSource& exam, std::string& error) {
  IdxHdr hdr;
  int handle = idx_open(hdr, "Exams.Ndx", IdxOpenMode::Create);
  if (handle < 0) return fail(error, "cannot open Exams.Ndx");
  IdxDesc desc;
  // A record already there under this name is kept as it is, its description included, so building
  // again adds no duplicate.
  bool ok = idx_find_exam_desc(handle, hdr, &desc, exam.name) != 0;
  if (!ok) {
    // Zeroing the record first leaves a terminator after each copy, since strncpy is held to one
    // byte less than the field.
    desc = IdxDesc{};
    std::strncpy(desc.name, exam.name.c_str(), IDX_NAME_SIZE - 1);
    std::strncpy(desc.description, exam.description.c_str(), IDX_DESC_TEXT_SIZE - 1);
    ok = idx_add_exam_desc(handle, hdr, desc) > 0;
  }
  // The close stands first in the condition so that it also runs after a failure.
  ok = idx_close(hdr, handle) && ok;
  return ok || fail(error, "adding the record to Exams.Ndx failed");
}

}  // namespace

bool exam_write(const ExamSource& exam, bool with_settings, std::string& error) {
  qb_set_directories("", "");
  // Saving appends, so the records of an earlier build must go first.
  qb_delete_file(exam.name, kExam);
  bool ok = save_items(exam, exam.references, 1, error) && save_items(exam, exam.questions, 0, error) &&
            save_table(exam, error) && save_instructions(exam, error) && add_index_record(exam, error);
  qb_clear_question();
  // The definitions go into a copy, so Settings itself stays unchanged; the file is written only
  // when the steps before succeeded.
  SettingsRecord settings = Settings;
  for (std::size_t k = 0; k < exam.globals.size() && k < 50; ++k)
    std::strncpy(settings.globalDefs[k], exam.globals[k].c_str(), sizeof settings.globalDefs[k] - 1);
  if (ok && with_settings && !def_write_tessaly(settings, "TESSALY.DEF")) {
    return fail(error, "writing TESSALY.DEF failed");
  }
  return ok;
}
