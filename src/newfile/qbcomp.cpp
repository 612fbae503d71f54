/*
 * Packs a string of attribute bytes into runs and literals, and expands it again. Packing measures
 * runs in the input, builds the result in a scratch buffer and copies it back only when it came
 * out shorter; otherwise the bytes are just shifted where they are. Unpacking needs no mark to
 * tell the two forms apart, because a shifted byte has bit 7 clear and so reads as a literal.
 */
#include "newfile/qbcomp.h"

#include <algorithm>

#include "alloc/dalloc.h"

namespace {

const char* const SRC = "QBCOMP";

void shift_in_place(std::uint8_t* buffer, long length) {
  std::transform(buffer, buffer + length, buffer, [](std::uint8_t b) { return static_cast<std::uint8_t>(b >> 1); });
}

long run_at(const std::uint8_t* buffer, long k, long length) {
  long n = 1;
  while (n < QB_RUN_MAX && k + n < length && buffer[k + n] == buffer[k]) ++n;
  return n;
}

// The packed length, or length when packing does not make it shorter.
long encode(const std::uint8_t* in, long length, std::uint8_t* out) {
  long j = 0;
  // Five bytes of 0x0E become 0x85 0x07; 200 equal bytes become runs of 127 and 73, since a count
  // has only seven bits.
  for (long k = 0; k < length;) {
    const long n = run_at(in, k, length);
    const bool run = n >= QB_RUN_MIN;
    // Giving up before the write keeps j below length, so out never needs more than length bytes.
    if (j + (run ? 2 : 1) >= length) return length;
    if (run) out[j++] = static_cast<std::uint8_t>(QB_RUN_FLAG + n);
    out[j++] = static_cast<std::uint8_t>(in[k] >> 1);
    k += run ? n : 1;
  }
  return j;
}

}  // namespace

long qb_pack_attrs(std::uint8_t* buffer, long length) {
  if (length <= 0) return 0;
  auto* work = static_cast<std::uint8_t*>(dmalloc(static_cast<std::size_t>(length), "dest", SRC, __LINE__));
  // Without scratch memory the text is stored unpacked, which decodes the same, so packing cannot
  // fail.
  if (work == nullptr) {
    shift_in_place(buffer, length);
    return length;
  }
  const long packed = encode(buffer, length, work);
  if (packed < length)
    std::copy(work, work + packed, buffer);
  else
    shift_in_place(buffer, length);
  dfree(work, "dest", SRC, __LINE__);
  return packed;
}

namespace {

constexpr long UNPACK_START = 100;
constexpr long UNPACK_STEP = 50;

bool make_room(std::uint8_t*& dest, long& size, long needed) {
  // Growing also when needed equals size keeps one byte spare. On failure dest still names the old
  // block, which the caller frees.
  while (needed >= size) {
    auto* grown = static_cast<std::uint8_t*>(drealloc(dest, static_cast<std::size_t>(size + UNPACK_STEP), "dest", SRC, __LINE__));
    if (grown == nullptr) return false;
    dest = grown;
    size += UNPACK_STEP;
  }
  return true;
}

}  // namespace

std::uint8_t* qb_unpack_attrs(const std::uint8_t* packed, long length, long& decoded) {
  decoded = 0;
  long size = UNPACK_START;
  auto* dest = static_cast<std::uint8_t*>(dmalloc(static_cast<std::size_t>(size), "dest", SRC, __LINE__));
  if (dest == nullptr) return nullptr;
  long used = 0;
  for (long i = 0; i < length; ++i) {
    long n = 1;
    if (packed[i] & QB_RUN_FLAG) {
      if (i + 1 >= length) break;  // a run header without its value ends the part
      n = packed[i] & ~QB_RUN_FLAG & 0xFF;
      ++i;
    }
    if (!make_room(dest, size, used + n)) {
      dfree(dest, "dest", SRC, __LINE__);
      return nullptr;
    }
    std::fill_n(dest + used, n, static_cast<std::uint8_t>(packed[i] << 1));
    used += n;
  }
  auto* exact = static_cast<std::uint8_t*>(drealloc(dest, static_cast<std::size_t>(std::max(used, 1L)), "dest", SRC, __LINE__));
  if (exact == nullptr) {
    dfree(dest, "dest", SRC, __LINE__);
    return nullptr;
  }
  decoded = used;
  return exact;
}

std::uint8_t* qb_compress_tr(std::uint8_t* record) { return record; }
std::uint8_t* qb_expand_tr(std::uint8_t* record) { return record; }
