/*
 * Tests a fixed-capacity heap that can be walked block by block, as DOS programs did to check
 * their memory. The tests allocate and free in chosen orders, then read the layout through
 * heap_walk or by comparing addresses. The heap is one shared global, so the fixture resets it
 * around each test and blocks may be left allocated at the end.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/heap.h"

class Heap : public ::testing::Test {
 protected:
  void SetUp() override { heap_reset(1 << 16); }
  void TearDown() override { heap_reset(HEAP_DEFAULT_CAPACITY); }

  struct Block {
    std::size_t size;
    bool used;
  };
  static std::vector<Block> walk(HeapWalk* end = nullptr) {
    std::vector<Block> blocks;
    // A fresh entry starts the walk at the first block; each call then moves it on, until a result
    // other than Ok tells why the walk ended.
    HeapEntry e;
    HeapWalk w;
    while ((w = heap_walk(e)) == HeapWalk::Ok) blocks.push_back({e.size, e.used});
    if (end) *end = w;
    return blocks;
  }
};

TEST_F(Heap, WalkListsBlocksInOrderAndCoalescesFreeOnes) {
  HeapWalk end;
  EXPECT_TRUE(walk(&end).empty());
  EXPECT_EQ(end, HeapWalk::Empty);
  void* a = heap_alloc(10);
  void* b = heap_alloc(100);
  void* c = heap_alloc(30);
  heap_free(b);
  std::vector<Block> blocks = walk(&end);
  EXPECT_EQ(end, HeapWalk::End);
  ASSERT_EQ(blocks.size(), 3u);
  EXPECT_TRUE(blocks[0].used);
  EXPECT_FALSE(blocks[1].used);
  EXPECT_GE(blocks[1].size, 100u);
  EXPECT_EQ(heap_blocks_in_use(), 2u);
  heap_free(a);
  EXPECT_EQ(walk().size(), 2u) << "neighbouring free blocks join";
  heap_free(c);
  EXPECT_EQ(walk(&end).size(), 0u) << "freeing the top block gives the room back";
}

TEST_F(Heap, FreedRoomIsReused) {
  void* a = heap_alloc(1000);
  // A block in use above the freed one keeps it from being the top block, whose room would simply
  // be given back.
  heap_alloc(8);
  heap_free(a);
  void* b = heap_alloc(500);
  EXPECT_EQ(a, b);
}

TEST_F(Heap, FillAndCheckFreeBlocks) {
  void* a = heap_alloc(64);
  void* keep = heap_alloc(16);
  std::memset(keep, 1, 16);
  heap_free(a);
  heap_fill_free(0xA5);
  HeapEntry e;
  ASSERT_EQ(heap_walk(e), HeapWalk::Ok);
  ASSERT_FALSE(e.used);
  EXPECT_TRUE(heap_free_block_holds(e, 0xA5));
  // The block is already free, so a plain store would be stopped in a sanitizer build.
  heap_poke(static_cast<char*>(a) + 5, 0x00);
  EXPECT_FALSE(heap_free_block_holds(e, 0xA5));
  EXPECT_EQ(static_cast<unsigned char*>(keep)[0], 1) << "blocks in use are not filled";
}

TEST_F(Heap, DamageIsReportedByTheWalk) {
  void* a = heap_alloc(16);
  void* b = heap_alloc(16);
  heap_damage_block(b);
  HeapWalk end;
  // The walk still lists the sound block before the damaged one.
  EXPECT_EQ(walk(&end).size(), 1u);
  EXPECT_EQ(end, HeapWalk::BadNode);
  heap_damage_block(a);
  walk(&end);
  EXPECT_EQ(end, HeapWalk::BadBegin);
  HeapEntry stray;
  int local = 0;
  stray.pointer = &local;
  EXPECT_EQ(heap_walk(stray), HeapWalk::BadPointer);
}

TEST_F(Heap, CapacityAndPlannedFailures) {
  std::vector<void*> blocks;
  while (void* p = heap_alloc(4000)) blocks.push_back(p);
  // 65536 / 4000 is a little over 16, so 16 blocks is the ceiling, and block headers take part of
  // the rest.
  EXPECT_GE(blocks.size(), 15u);
  EXPECT_LE(blocks.size(), 16u);
  for (void* p : blocks) heap_free(p);
  // The count starts here: the second request fails although there is room, and the third succeeds
  // again.
  heap_fail_request(2);
  EXPECT_NE(heap_alloc(8), nullptr);
  EXPECT_EQ(heap_alloc(8), nullptr);
  EXPECT_NE(heap_alloc(8), nullptr);
}

TEST_F(Heap, ReallocKeepsContentsInPlaceOrMoved) {
  auto* a = static_cast<unsigned char*>(heap_alloc(100));
  for (int i = 0; i < 100; ++i) a[i] = static_cast<unsigned char>(i);
  heap_alloc(8);  // a block after a: growing a must move it
  auto* b = static_cast<unsigned char*>(heap_realloc(a, 300));
  ASSERT_NE(b, nullptr);
  EXPECT_NE(a, b);
  for (int i = 0; i < 100; ++i) ASSERT_EQ(b[i], i);
  auto* c = static_cast<unsigned char*>(heap_realloc(b, 40));
  EXPECT_EQ(b, c) << "shrinking stays in place";
  for (int i = 0; i < 40; ++i) ASSERT_EQ(c[i], i);
  // A megabyte is more than the whole 64 KB heap.
  EXPECT_EQ(heap_realloc(c, 1 << 20), nullptr);
  for (int i = 0; i < 40; ++i) ASSERT_EQ(c[i], i) << "a failed resize leaves the block";
}

TEST_F(Heap, FarAddressesAreSegmentAndOffset) {
  void* a = heap_alloc(16);
  std::uint16_t seg, off;
  heap_far_address(a, seg, off);
  EXPECT_EQ(seg, 0x1000);
  // The first block's data begins after its 16-byte header.
  EXPECT_EQ(off, 16);
  HeapEntry e;
  ASSERT_EQ(heap_walk(e), HeapWalk::Ok);
  EXPECT_EQ(e.segment, seg);
  EXPECT_EQ(e.offset, off);
}

#if defined(__SANITIZE_ADDRESS__)
#define HEAP_TEST_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define HEAP_TEST_ASAN 1
#endif
#endif

#ifdef HEAP_TEST_ASAN
// The sanitizer still sees overruns and stale pointers inside this heap.
TEST_F(Heap, SanitizerCatchesOverrunAndUseAfterFree) {
  auto* p = static_cast<volatile char*>(heap_alloc(10));
  // The death check runs the store in a child process, so this process and its heap carry on
  // unharmed.
  EXPECT_DEATH(p[10] = 1, "use-after-poison");
  heap_free(const_cast<char*>(p));
  EXPECT_DEATH(p[0] = 1, "use-after-poison");
}
#endif

TEST_F(Heap, FreedNeighboursJoinWhicheverGoesFirst) {
  void* a = heap_alloc(32);
  void* b = heap_alloc(32);
  void* c = heap_alloc(32);
  void* d = heap_alloc(32);
  heap_free(c);
  heap_free(a);
  heap_free(b);  // joins a before it and c after it
  std::vector<Block> blocks = walk();
  ASSERT_EQ(blocks.size(), 2u);
  EXPECT_FALSE(blocks[0].used);
  // Joining turns the headers of b and c into usable room: 96 bytes of data and 32 of headers make
  // 128.
  EXPECT_EQ(blocks[0].size, 3 * 32u + 2 * 16u);
  EXPECT_EQ(heap_alloc(3 * 32 + 2 * 16), a) << "the joined room serves one request";
  heap_free(d);
  EXPECT_EQ(walk().size(), 1u);
}

TEST_F(Heap, TheSmallestFittingFreeBlockIsTaken) {
  void* big = heap_alloc(400);
  heap_alloc(8);
  void* small = heap_alloc(64);
  heap_alloc(8);
  heap_free(big);
  heap_free(small);
  // Both free blocks could hold 60 bytes, and the larger one comes first in the heap, so a
  // first-fit search would return big.
  EXPECT_EQ(heap_alloc(60), small);
  EXPECT_EQ(heap_alloc(300), big);
  // Adding a header to the largest size_t would overflow to a small number that seems to fit.
  EXPECT_EQ(heap_alloc(std::size_t(-1)), nullptr) << "a request beyond the heap never wraps";
}
