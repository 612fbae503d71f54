// Releasing the text of a question and the buffers of a raw record.
#pragma once

#include "newfile/qbtypes.h"

// Releases the block's lines and arrays; a block without lines is left as it is.
void qb_free_block(QbQuestion& q, int blk);
// Releases all text and sets every field to zero, QType included.
void qb_free_question(QbQuestion& q);
// Releases HR and every TR present, and sets them to null.
void qb_free_raw_record(QbRawRecord& record);
