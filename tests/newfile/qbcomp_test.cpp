// Attribute packing and unpacking, case by case.
#include <gtest/gtest.h>

#include <vector>

#include "alloc/dalloc.h"
#include "newfile/qbcomp.h"
#include "platform/heap.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes repeat(std::size_t n, std::uint8_t v) { return Bytes(n, v); }
Bytes join(Bytes a, const Bytes& b) { return a.insert(a.end(), b.begin(), b.end()), a; }

Bytes unpack(const Bytes& packed) {
  long decoded = -1;
  std::uint8_t* out = qb_unpack_attrs(packed.data(), static_cast<long>(packed.size()), decoded);
  EXPECT_NE(out, nullptr);
  Bytes result(out, out + decoded);
  dfree(out, "dest", "TEST", __LINE__);
  return result;
}

struct PackCase {
  const char* name;
  Bytes attrs;
  Bytes stored;
};

const PackCase pack_cases[] = {
    {"run then line feed", {4, 4, 4, 4, 4, 0}, {0x85, 0x02, 0x00}},
    {"not shorter stays literal", {0, 4, 0}, {0x00, 0x02, 0x00}},
    {"bit 0 dropped", {5}, {0x02}},
    {"top byte", {255}, {0x7F}},
    {"two equal stay literal", {6, 6}, {3, 3}},
    {"three equal make a run", {6, 6, 6}, {0x83, 3}},
    {"127 equal", repeat(127, 8), {0xFF, 4}},
    {"128 equal", repeat(128, 8), {0xFF, 4, 4}},
    {"200 equal", repeat(200, 2), {0xFF, 1, 0x80 + 73, 1}},
    {"mixed", join(join(Bytes{1, 2}, repeat(10, 4)), Bytes{0}), {0, 1, 0x8A, 2, 0}},
};

TEST(AttributePacking, PacksAndReadsBackWithoutBitZero) {
  for (const PackCase& c : pack_cases) {
    SCOPED_TRACE(c.name);
    Bytes buffer = c.attrs;
    const long stored = qb_pack_attrs(buffer.data(), static_cast<long>(buffer.size()));
    ASSERT_EQ(stored, static_cast<long>(c.stored.size()));
    EXPECT_EQ(Bytes(buffer.begin(), buffer.begin() + stored), c.stored);
    Bytes expected = c.attrs;
    for (auto& b : expected) b &= 0xFE;
    EXPECT_EQ(unpack(c.stored), expected);
  }
  EXPECT_EQ(heap_blocks_in_use(), 0u);
}

TEST(AttributePacking, DecodesOddItems) {
  EXPECT_EQ(unpack({0x85, 0x02, 0x03}), (Bytes{4, 4, 4, 4, 4, 6}));
  EXPECT_EQ(unpack({0x80, 0x07, 0x03}), (Bytes{6}));  // a run of nothing
  EXPECT_EQ(unpack({0x02, 0x85}), (Bytes{4}));        // a run header without its value
  EXPECT_EQ(unpack({}), Bytes{});
}

TEST(AttributePacking, OutOfMemoryStoresLiterals) {
  heap_reset(HEAP_DEFAULT_CAPACITY);
  Bytes buffer{4, 4, 4, 4, 4, 0};
  heap_fail_request(1);
  EXPECT_EQ(qb_pack_attrs(buffer.data(), 6), 6);
  EXPECT_EQ(buffer, (Bytes{2, 2, 2, 2, 2, 0}));
  long decoded = 0;
  heap_fail_request(1);
  EXPECT_EQ(qb_unpack_attrs(buffer.data(), 6, decoded), nullptr);
  heap_fail_request(0);
  EXPECT_EQ(heap_blocks_in_use(), 0u);
}

}  // namespace
