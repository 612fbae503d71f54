// Number chains: n signed 16-bit values, five to a 14-byte block, each block
// linked to the next (-1 on the last).
#include <climits>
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

constexpr int RUN_MOST = 160;  // blocks that go out with their record in one write
constexpr auto BLOCK = static_cast<long>(IDX_BLOCK_SIZE);

// What a rewrite of `blocks` blocks at start finds: how many blocks of the
// old chain it takes in place (the rest are appended; 0 when the chain is
// new, at the end of the file), and how many of those lie one after another
// from start, to be written with the record before them in one write.
struct ChainPlan {
  int kept = 0;
  int run = 0;
};

bool plan_chain(int handle, long start, long length, int blocks, ChainPlan& plan) {
  plan = ChainPlan{};
  if (start >= length) return true;
  for (long at = start, b = 0;; ++b) {
    if (plan.run == b && at == start + b * BLOCK && b < RUN_MOST) plan.run = static_cast<int>(b + 1);
    if (b == blocks - 1) {
      plan.kept = blocks;
      return true;
    }
    std::uint8_t block[IDX_BLOCK_SIZE];
    if (!idx_read_at(handle, static_cast<std::int32_t>(at), block, sizeof block)) return false;
    const std::int32_t next = le_get32(block, 10);
    if (!old_link_usable(next, at, length)) {
      plan.kept = static_cast<int>(b + 1);
      return true;
    }
    at = next;
  }
}

// Block b of the chain: its values (the unused slots of the last block are
// zero) and its link.
void encode_block(std::uint8_t* block, const std::int16_t* values, int count, int b, std::int32_t next) {
  std::memset(block, 0, IDX_BLOCK_SIZE);
  const int first = b * static_cast<int>(IDX_BLOCK_VALUES);
  const int n = count - first < 5 ? count - first : 5;
  if (n > 0) put_values(block, values + first, n);
  le_put32(block, 10, next);
}

bool write_block(int handle, long at, const std::int16_t* values, int count, int b, std::int32_t next) {
  std::uint8_t block[IDX_BLOCK_SIZE];
  encode_block(block, values, count, b, next);
  return idx_write_at(handle, static_cast<std::int32_t>(at), block, sizeof block);
}

}  // namespace

// Rewrites along the old chain while it lasts, then appends at the end of the
// file; the new last block cuts the chain off (its old successors stay in the
// file, linked from nowhere). The appended blocks are written first, so that
// no link ever points at a block not yet written; then the old blocks that
// lie apart, each whole and keeping its link but the last; and last, in one
// write, the record before the chain (whose count readers follow it by)
// with the old blocks that lie directly behind it. A chain that lies in one
// piece behind its record, as every new one does, is thus old or new as a
// whole, whatever write fails.
bool idx_write_chain_after(int handle, const std::uint8_t* lead, std::size_t lead_size, const std::int16_t* values,
                           int count) {
  const long lead_at = dos_tell(handle);
  const long length = dos_length(handle);
  const long start = lead_at + static_cast<long>(lead_size);
  // A position past the end would leave a hole of undefined bytes between
  // the end and the record: nothing is written there.
  if (lead_at < 0 || length < 0 || lead_at > length || start > INT32_MAX - BLOCK * (count / 5 + 2)) return false;
  const int blocks = count > 0 ? blocks_for(count) : 1;
  ChainPlan plan;
  if (!plan_chain(handle, start, length, blocks, plan)) return false;
  const long base = plan.kept > 0 ? length : start;  // where the appended blocks go
  const auto appended_at = [&](int b) { return static_cast<std::int32_t>(base + (b - plan.kept) * BLOCK); };
  for (int b = plan.kept; b < blocks; ++b)
    if (!write_block(handle, appended_at(b), values, count, b, b < blocks - 1 ? appended_at(b + 1) : -1)) return false;
  std::uint8_t together[IDX_HDR_SIZE + RUN_MOST * IDX_BLOCK_SIZE];
  if (lead_size > IDX_HDR_SIZE) return false;
  if (lead_size > 0) std::memcpy(together, lead, lead_size);
  long at = start;
  for (int b = 0; b < plan.kept; ++b) {
    std::int32_t next = plan.kept < blocks ? appended_at(plan.kept) : -1;
    if (b < plan.kept - 1) {
      std::uint8_t block[IDX_BLOCK_SIZE];
      if (!idx_read_at(handle, static_cast<std::int32_t>(at), block, sizeof block)) return false;
      next = le_get32(block, 10);
    }
    if (b < plan.run)
      encode_block(together + lead_size + static_cast<std::size_t>(b) * IDX_BLOCK_SIZE, values, count, b, next);
    else if (!write_block(handle, at, values, count, b, next))
      return false;
    if (next != -1) at = next;
  }
  const std::size_t first_write = lead_size + static_cast<std::size_t>(plan.run) * IDX_BLOCK_SIZE;
  if (first_write > 0 && !idx_write_at(handle, static_cast<std::int32_t>(lead_at), together, first_write)) return false;
  // Positioned after the chain's last block, as a writer that wrote it in
  // order would be.
  const long last = plan.kept < blocks ? appended_at(blocks - 1) : at;
  return dos_seek(handle, last + BLOCK, DosSeek::Set) == last + BLOCK;
}

bool idx_write_block_list(int handle, const std::int16_t* values, int count) {
  return idx_write_chain_after(handle, nullptr, 0, values, count);
}
