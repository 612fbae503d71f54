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

// Rewrites along the old chain while it lasts, then appends at the end of the
// file; the new last block cuts the chain off (its old successors stay in the
// file, linked from nowhere). Unused value slots of the last block are zero.
bool idx_write_block_list(int handle, const std::int16_t* values, int count) {
  long at = dos_tell(handle);
  long length = dos_length(handle);
  if (at < 0 || length < 0 || at > INT32_MAX) return false;
  bool append = at >= length;
  const int blocks = count > 0 ? blocks_for(count) : 1;
  for (int b = 0; b < blocks; ++b) {
    std::uint8_t block[IDX_BLOCK_SIZE] = {};
    std::int32_t next = -1;
    if (b < blocks - 1 && append) {
      next = static_cast<std::int32_t>(at + static_cast<long>(IDX_BLOCK_SIZE));
    } else if (b < blocks - 1) {
      if (!idx_read_at(handle, static_cast<std::int32_t>(at), block, sizeof block)) return false;
      next = le_get32(block, 10);
      if (!old_link_usable(next, at, length)) {
        next = static_cast<std::int32_t>(length);
        append = true;
      }
    }
    const int first = b * static_cast<int>(IDX_BLOCK_VALUES);
    const int n = count - first < 5 ? count - first : 5;
    if (n > 0) put_values(block, values + first, n);
    le_put32(block, 10, next);
    if (!idx_write_at(handle, static_cast<std::int32_t>(at), block, sizeof block)) return false;
    if (at + static_cast<long>(IDX_BLOCK_SIZE) > length) length = at + static_cast<long>(IDX_BLOCK_SIZE);
    if (next != -1) at = next;
  }
  return true;
}
