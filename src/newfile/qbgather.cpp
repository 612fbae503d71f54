/*
 * Holds back the writes of one operation in memory and makes them together at the end. A single
 * shared state names the handle being gathered and splits each write at the file's starting
 * length: bytes below it become patches, the rest go into a tail that grows. Reads lay both over
 * the file's own bytes. An operation begins, reads and writes, then either ends or is abandoned,
 * which clears the state.
 */
#include "newfile/qbgather.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/dosfile.h"

namespace {

struct Patch {
  long pos = 0;
  std::vector<std::uint8_t> bytes;
};

struct Gathered {
  int handle = -1;
  long base = 0;                    // the file's length when the operation began
  std::vector<std::uint8_t> tail;   // the bytes from base on
  std::vector<Patch> patches;       // writes below base, in order
};

Gathered gathered;

void add_patch(long pos, const std::uint8_t* bytes, std::size_t n) {
  // Only a patch of the same position and size is dropped; the new one goes last, so it also wins
  // over patches it partly overlaps.
  std::erase_if(gathered.patches, [&](const Patch& p) { return p.pos == pos && p.bytes.size() == n; });
  gathered.patches.push_back(Patch{pos, std::vector<std::uint8_t>(bytes, bytes + n)});
}

void add_tail(long pos, const std::uint8_t* bytes, std::size_t n) {
  const auto at = static_cast<std::size_t>(pos - gathered.base);
  if (gathered.tail.size() < at + n) gathered.tail.resize(at + n);  // a gap reads as zeros, as in a file
  std::memcpy(gathered.tail.data() + at, bytes, n);
}

}  // namespace

void qb_gather_begin(int handle) {
  gathered = Gathered{};
  gathered.handle = handle;
  gathered.base = dos_length(handle);
}

// A negative base means the length could not be had, and then nothing is gathered.
bool qb_gathering(int handle) { return handle >= 0 && gathered.handle == handle && gathered.base >= 0; }

long qb_gather_length(int handle) {
  return qb_gathering(handle) ? gathered.base + static_cast<long>(gathered.tail.size()) : dos_length(handle);
}

void qb_gather_write(int handle, long pos, const void* buffer, std::size_t n) {
  if (!qb_gathering(handle)) return;
  const auto* bytes = static_cast<const std::uint8_t*>(buffer);
  // With base 100, ten bytes written at 95 split into a patch of five and five bytes at the tail's
  // start.
  const std::size_t below = pos < gathered.base ? std::min(n, static_cast<std::size_t>(gathered.base - pos)) : 0;
  if (below > 0) add_patch(pos, bytes, below);
  if (below < n) add_tail(pos + static_cast<long>(below), bytes + below, n - below);
}

bool qb_gather_read(int handle, long pos, void* buffer, std::size_t n) {
  auto* out = static_cast<std::uint8_t*>(buffer);
  const long end = qb_gather_length(handle);
  if (pos < 0 || pos + static_cast<long>(n) > end) return dos_read_at(handle, pos, buffer, n);  // fails as the file's read
  const std::size_t below = pos < gathered.base ? std::min(n, static_cast<std::size_t>(gathered.base - pos)) : 0;
  if (below > 0 && !dos_read_at(handle, pos, out, below)) return false;
  if (below < n) std::memcpy(out + below, gathered.tail.data() + (pos + static_cast<long>(below) - gathered.base), n - below);
  // Applied in the order made, so later bytes win. Reading ten bytes at 95 over a four-byte patch
  // at 100 fills out[5] to out[8].
  for (const Patch& p : gathered.patches) {
    const long from = std::max(pos, p.pos);
    const long to = std::min(pos + static_cast<long>(n), p.pos + static_cast<long>(p.bytes.size()));
    if (from < to) std::memcpy(out + (from - pos), p.bytes.data() + (from - p.pos), static_cast<std::size_t>(to - from));
  }
  return true;
}

bool qb_gather_end(int handle) {
  if (!qb_gathering(handle)) return true;
  // The state is cleared before writing, so gathering is over even when a write fails.
  const Gathered writes = std::move(gathered);
  gathered = Gathered{};
  // If this write fails, no patch has yet changed the bytes that were there before.
  if (!writes.tail.empty() && !dos_write_at(handle, writes.base, writes.tail.data(), writes.tail.size())) return false;
  for (const Patch& p : writes.patches)
    if (!dos_write_at(handle, p.pos, p.bytes.data(), p.bytes.size())) return false;
  return true;
}

void qb_gather_abandon(int handle) {
  if (qb_gathering(handle)) gathered = Gathered{};
}
