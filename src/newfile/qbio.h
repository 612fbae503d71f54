// Positioned reads and writes on an open bank, and the guard that bounds
// every walk along a chain of offsets read from the file.
#pragma once

#include <cstddef>
#include <cstdint>

#include "newfile/qblayout.h"

// Each transfers exactly n bytes at pos, leaving the file position as it is;
// false otherwise. While the handle's writes are gathered, a write is held
// and a read sees what is held.
bool qb_read_at(int handle, long pos, void* buffer, std::size_t n);
bool qb_write_at(int handle, long pos, const void* buffer, std::size_t n);
// One 32-bit field of a structure at pos.
bool qb_read_field32(int handle, long pos, std::int32_t& value);
bool qb_write_field32(int handle, long pos, std::int32_t value);
// The file's length, which is where every new structure goes; -1 on failure.
long qb_file_end(int handle);

// A chain read from a damaged file may point anywhere, loop or never end.
// The guard admits each next position only when it is positive, leaves room
// for the structure before the end of the file, has not been visited before
// and the chain is still within the steps its format allows. The positions
// visited sit in a table of open addressing, of which only a part twice the
// steps is cleared and used: a check costs the same however long the chain.
constexpr std::size_t QB_GUARD_TABLE = 2048;  // at least twice QB_PAGE_CHAIN_MAX + 1, a power of two
struct QbChainGuard {
  long file_length = 0;
  int steps_left = 0;
  std::size_t mask = 0;         // the used part's size less one; 0 marks a free place
  long seen[QB_GUARD_TABLE];    // cleared up to mask by qb_chain_start
};

QbChainGuard qb_chain_start(long file_length, int max_steps);
// The same for a guard in place.
void qb_chain_reset(QbChainGuard& guard, long file_length, int max_steps);
// Ok, Missing (0 or negative: the chain ends), Truncated (past the end of
// the file) or Inconsistent (a loop, or more steps than allowed).
QbRead qb_chain_admit(QbChainGuard& guard, long pos, long size);
