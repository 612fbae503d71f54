/*
 * Checks the allocation wrappers at their edges: zeroed memory, contents kept across a resize, a
 * resize that fails, and the size limit.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "alloc/dalloc.h"
#include "platform/heap.h"

TEST(PlainAllocation, CallocGivesZeroedBytes) {
  auto* p = static_cast<unsigned char*>(dcalloc(12, 12, "T", "TEST", 1));
  ASSERT_NE(p, nullptr);
  for (int i = 0; i < 144; ++i) ASSERT_EQ(p[i], 0);
  dfree(p, "T", "TEST", 2);
}

TEST(PlainAllocation, ReallocKeepsTheSmallerSize) {
  auto* p = static_cast<unsigned char*>(dmalloc(100, "T", "TEST", 1));
  // The values 1 to 100 are all nonzero and differ, so lost, shifted or cleared bytes show up.
  for (int i = 0; i < 100; ++i) p[i] = static_cast<unsigned char>(i + 1);
  p = static_cast<unsigned char*>(drealloc(p, 150, "T", "TEST", 2));
  ASSERT_NE(p, nullptr);
  for (int i = 0; i < 100; ++i) ASSERT_EQ(p[i], i + 1);
  p = static_cast<unsigned char*>(drealloc(p, 40, "T", "TEST", 3));
  for (int i = 0; i < 40; ++i) ASSERT_EQ(p[i], i + 1);
  dfree(p, "T", "TEST", 4);
}

TEST(PlainAllocation, FailedReallocLeavesTheBlock) {
  // With a heap of 4096 bytes, the request for 60000 fails for want of room, though it is below
  // the 64K limit.
  heap_reset(4096);
  auto* p = static_cast<char*>(dmalloc(64, "T", "TEST", 1));
  std::memset(p, 'x', 64);
  EXPECT_EQ(drealloc(p, 60000, "T", "TEST", 2), nullptr);
  EXPECT_EQ(std::string(p, 64), std::string(64, 'x'));
  dfree(p, "T", "TEST", 3);
  EXPECT_EQ(heap_blocks_in_use(), 0u);
  heap_reset(HEAP_DEFAULT_CAPACITY);
}

// The limit is tried from both sides: 65536 bytes are refused, 65535 granted.
TEST(PlainAllocation, BlocksStayBelow64K) {
  EXPECT_EQ(dmalloc(65536, "T", "TEST", 1), nullptr);
  EXPECT_EQ(drealloc(nullptr, 70000, "T", "TEST", 1), nullptr);
  EXPECT_EQ(dcalloc(256, 256, "T", "TEST", 1), nullptr) << "the product would wrap in 16 bits";
  void* p = dmalloc(65535, "T", "TEST", 1);
  EXPECT_NE(p, nullptr);
  dfree(p, "T", "TEST", 1);
  EXPECT_EQ(dalloc_stub_null(), 0u);
  EXPECT_EQ(dalloc_stub_one(), 1);
}
