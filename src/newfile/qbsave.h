// Writing a question or reference record from a question.
#pragma once

#include "newfile/qbtypes.h"

constexpr int QB_SAVED = 0;
constexpr int QB_SAVE_NO_MEMORY = -1;
constexpr int QB_SAVE_WRITE_ERROR = -2;

// Writes the question as record number of the kind (a negative number: the
// kind's count, its next free number). QB_SAVED, QB_SAVE_NO_MEMORY, or
// QB_SAVE_WRITE_ERROR when the record cannot be placed or a write fails.
int qb_write_question(QbFileHeader& header, int handle, int number, int kind, QbQuestion& q);
