// Number chains: n signed 16-bit values, five to a 14-byte block, each block
// linked to the next (-1 on the last).
#include <cstring>

#include "platform/lebytes.h"
#include "index/idxio.h"
#include "platform/dosfile.h"

namespace {

int blocks_for(int count) { return (count + 4) / 5; }

// Whether a rewrite may go on along the old chain to link. Links that point
// back, at the block itself or into it would have the rewrite overwrite
// blocks it has just written; they end the old chain like -1 does.
bool old_link_usable(std::int32_t link, long at, long length) {
  const auto size = static_cast<long>(IDX_BLOCK_SIZE);
  return link >= at + size && static_cast<long>(link) + size <= length;
}

void put_values(std::uint8_t* block, const std::int16_t* values, int n) {
  for (int k = 0; k < n; ++k) le_put16(block, 2 * static_cast<std::size_t>(k), values[k]);
}

}  // namespace

bool idx_read_block_list(int handle, std::int16_t* values, int count) {
  if (count <= 0) return true;
  const int blocks = blocks_for(count);
  IdxWalk walk(handle, blocks, IDX_BLOCK_SIZE);
  const long start = dos_tell(handle);
  if (start < 0 || start > INT32_MAX) return false;
  auto at = static_cast<std::int32_t>(start);
  for (int b = 0, v = 0; b < blocks; ++b) {
    std::uint8_t block[IDX_BLOCK_SIZE];
    if (!walk.admits(at) || !idx_read_at(handle, at, block, sizeof block)) return false;
    for (std::size_t k = 0; k < IDX_BLOCK_VALUES && v < count; ++k) values[v++] = le_get16(block, 2 * k);
    at = le_get32(block, 10);
  }
  return true;
}

namespace {

// How many blocks of the chain at `at` a rewrite of `blocks` blocks takes in
// place: the old chain's blocks while it lasts, the rest are appended. 0
// when the chain is new (at the end of the file), -1 when a read fails.
int blocks_in_place(int handle, long at, long length, int blocks) {
  if (at >= length) return 0;
  for (int b = 0; b < blocks - 1; ++b) {
    std::uint8_t block[IDX_BLOCK_SIZE];
    if (!idx_read_at(handle, static_cast<std::int32_t>(at), block, sizeof block)) return -1;
    const std::int32_t next = le_get32(block, 10);
    if (!old_link_usable(next, at, length)) return b + 1;
    at = next;
  }
  return blocks;
}

// Block b of the chain: its values (the unused slots of the last block are
// zero) and its link.
bool write_block(int handle, long at, const std::int16_t* values, int count, int b, std::int32_t next) {
  std::uint8_t block[IDX_BLOCK_SIZE] = {};
  const int first = b * static_cast<int>(IDX_BLOCK_VALUES);
  const int n = count - first < 5 ? count - first : 5;
  if (n > 0) put_values(block, values + first, n);
  le_put32(block, 10, next);
  return idx_write_at(handle, static_cast<std::int32_t>(at), block, sizeof block);
}

}  // namespace

// Rewrites along the old chain while it lasts, then appends at the end of the
// file; the new last block cuts the chain off (its old successors stay in the
// file, linked from nowhere). The appended blocks are written first, so that
// no link ever points at a block not yet written; the old blocks are then
// rewritten one whole block at a time, each keeping its link but the last.
bool idx_write_block_list(int handle, const std::int16_t* values, int count) {
  const long start = dos_tell(handle);
  const long length = dos_length(handle);
  if (start < 0 || length < 0 || start > INT32_MAX) return false;
  const int blocks = count > 0 ? blocks_for(count) : 1;
  const int kept = blocks_in_place(handle, start, length, blocks);
  if (kept < 0) return false;
  const long base = kept > 0 ? length : start;  // where the appended blocks go
  const auto size = static_cast<long>(IDX_BLOCK_SIZE);
  const auto appended_at = [&](int b) { return static_cast<std::int32_t>(base + (b - kept) * size); };
  for (int b = kept; b < blocks; ++b)
    if (!write_block(handle, appended_at(b), values, count, b, b < blocks - 1 ? appended_at(b + 1) : -1)) return false;
  long at = start;
  for (int b = 0; b < kept; ++b) {
    std::int32_t next = -1;
    if (b < kept - 1) {
      std::uint8_t block[IDX_BLOCK_SIZE];
      if (!idx_read_at(handle, static_cast<std::int32_t>(at), block, sizeof block)) return false;
      next = le_get32(block, 10);
    } else if (kept < blocks) {
      next = appended_at(kept);
    }
    if (!write_block(handle, at, values, count, b, next)) return false;
    at = next;
  }
  return true;
}
