// The walk along a record's chain of text records, shared by reading,
// writing and unlinking. It reads only heads, and stops wherever the chain
// leaves the file, loops, or runs longer than one record per block.
#pragma once

#include <cstdint>

#include "newfile/qblayout.h"

struct QbTrFind {
  QbRead result = QbRead::Missing;  // Ok: the block's record was found; Failed: a read failed
  long pos = 0;                     // the found record
  long prev = 0;                    // the record before it; 0 when it is the first
  long last = 0;                    // not found: the last record reached; 0 for none
  QbTrHead head;                    // the found record's head
  long file_length = 0;
};

QbTrFind qb_find_tr(int handle, std::int32_t firsttr, int blk);
// Rewrites the link of the text record at pos.
bool qb_link_tr(int handle, long pos, std::int32_t next);
