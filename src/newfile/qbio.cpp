/*
 * Carries reads and writes at given positions of an open bank, through the handle's gathered
 * writes when there are some and straight to the file otherwise, and keeps the stored pages in
 * step with the outcome. The 32-bit field helpers use the same two functions. For walks along
 * offsets, a guard is first set up with the file length and a step limit, then asked about each
 * position before the walk goes there.
 */
#include "newfile/qbio.h"

#include <algorithm>

#include "newfile/qbgather.h"
#include "newfile/qbpages.h"
#include "platform/lebytes.h"
#include "platform/dosfile.h"

// A failed transfer leaves the file unknown: nothing kept for it is used
// again.
bool qb_read_at(int handle, long pos, void* buffer, std::size_t n) {
  const bool read = qb_gathering(handle) ? qb_gather_read(handle, pos, buffer, n) : dos_read_at(handle, pos, buffer, n);
  if (!read) qb_pages_drop(handle);
  return read;
}

bool qb_write_at(int handle, long pos, const void* buffer, std::size_t n) {
  const bool gather = qb_gathering(handle);
  if (gather) qb_gather_write(handle, pos, buffer, n);
  const bool written = gather || dos_write_at(handle, pos, buffer, n);
  // A held write counts as written here, so the kept pages follow it even before the bytes reach
  // the file.
  if (written) qb_pages_written(handle, pos, n);
  else qb_pages_drop(handle);
  return written;
}

bool qb_read_field32(int handle, long pos, std::int32_t& value) {
  std::uint8_t bytes[4];
  if (!qb_read_at(handle, pos, bytes, sizeof bytes)) return false;
  value = le_get32(bytes, 0);
  return true;
}

bool qb_write_field32(int handle, long pos, std::int32_t value) {
  std::uint8_t bytes[4];
  le_put32(bytes, 0, value);
  return qb_write_at(handle, pos, bytes, sizeof bytes);
}

long qb_file_end(int handle) { return qb_gather_length(handle); }

QbChainGuard qb_chain_start(long file_length, int max_steps) {
  QbChainGuard guard;
  qb_chain_reset(guard, file_length, max_steps);
  return guard;
}

void qb_chain_reset(QbChainGuard& guard, long file_length, int max_steps) {
  guard.file_length = file_length;
  guard.steps_left = std::clamp(max_steps, 0, QB_PAGE_CHAIN_MAX + 1);
  // The used part is a power of two, so that a mask can wrap the probes, and at least twice the
  // steps: 20 steps give 64 places and mask 63.
  std::size_t size = 16;
  while (size < 2 * static_cast<std::size_t>(guard.steps_left)) size *= 2;
  guard.mask = size - 1;
  std::fill(guard.seen, guard.seen + size, 0L);
}

namespace {

// Records pos as visited; false when it was visited before.
bool first_visit(QbChainGuard& guard, long pos) {
  // Probing ends at a free place, which is sure to exist because the step limit leaves at least
  // half the places empty.
  std::size_t at = static_cast<std::size_t>((static_cast<std::uint64_t>(pos) * 0x9E3779B97F4A7C15ULL) >> 40) & guard.mask;
  for (; guard.seen[at] != 0; at = (at + 1) & guard.mask)
    if (guard.seen[at] == pos) return false;
  guard.seen[at] = pos;
  return true;
}

}  // namespace

QbRead qb_chain_admit(QbChainGuard& guard, long pos, long size) {
  if (pos <= 0) return QbRead::Missing;
  // The size is taken from the length, not added to pos, so a huge pos cannot overflow. In a file
  // of 1000 bytes a 204-byte page may start at 796 at the latest.
  if (pos > guard.file_length - size) return QbRead::Truncated;
  if (guard.steps_left <= 0) return QbRead::Inconsistent;
  if (!first_visit(guard, pos)) return QbRead::Inconsistent;
  --guard.steps_left;
  return QbRead::Ok;
}
