// Writing a question or reference record from a question, and the order of
// writes that every record writer keeps.
#pragma once

#include "newfile/qbtypes.h"

constexpr int QB_SAVED = 0;
constexpr int QB_SAVE_NO_MEMORY = -1;
constexpr int QB_SAVE_WRITE_ERROR = -2;

// Writes the question as record number of the kind (a negative number: the
// kind's count, its next free number). Every text record is built before
// the first write, so running out of memory changes nothing in the file.
// QB_SAVED, QB_SAVE_NO_MEMORY, or QB_SAVE_WRITE_ERROR when the record cannot
// be placed, or a read or write fails.
int qb_write_question(QbFileHeader& header, int handle, int number, int kind, QbQuestion& q);

// What becomes of a block for which the raw record has no text record.
enum class QbEmptyBlocks {
  Keep,    // the file keeps what it holds for it (raw records)
  Unlink,  // it is taken out of the chain (a question's empty blocks)
  Drop,    // the record has no chain at all (a question that never had a line)
};

// Writes a raw record whose header record and text records are all built.
// Nothing is pointed at before it is whole: a new or moved record gets its
// room at the end of the file, then its text records, then its header
// record, and only then do its slot and the kind's count change. After a
// failure every other record reads as before and this one reads as before
// or, where it is rewritten in place, with each overwritten part whole.
// QB_SAVED, or QB_SAVE_WRITE_ERROR when a read or write fails.
int qb_write_record(QbFileHeader& header, int handle, int kind, QbRawRecord& record, QbEmptyBlocks empty);
