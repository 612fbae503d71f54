// Moving a question between its memory form and a raw record.
#pragma once

#include "newfile/qbtypes.h"

// Fills a question without text from a raw record. Without a header record
// the question is left as it was; when memory for the blocks runs out it
// keeps its header fields and has no text.
void qb_unpack_question(QbQuestion& q, const QbRawRecord& record);
// Fills a zeroed raw record from the question: HR, and a TR for each block
// with lines. 1, or 0 when memory ran out (the record holds what was built
// and is released with qb_free_raw_record).
int qb_pack_question(QbRawRecord& record, const QbQuestion& q);
