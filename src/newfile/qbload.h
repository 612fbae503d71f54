// Reading a question or reference record into a question.
#pragma once

#include "newfile/qbtypes.h"

// Reads record number of the kind, header fields and all 12 blocks, into a
// question without text. 0 when its header record cannot be read (it does
// not exist, is damaged, or memory runs out), else 1; a block that cannot
// be read or filled stays empty.
int qb_read_question(const QbFileHeader& header, int handle, int number, int kind, QbQuestion& q);
