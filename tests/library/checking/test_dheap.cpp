// The checking allocation build: its bottom-row messages, provoked through
// the heap's test hooks, in both variants, and the heap viewer's screens.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>

#include "library/console.h"
#include "library/dheap.h"
#include "platform/headless.h"
#include "platform/keys.h"

namespace {

// The heap, the checking switch, the variant and the text attribute outlive a test, so TearDown
// puts all four back. SetUp gives each test an empty heap of 1 MB.
class CheckingBuild : public ::testing::Test {
 protected:
  void SetUp() override { heap_reset(1u << 20); }
  void TearDown() override {
    dheap_set_checking(false);
    dheap_select_variant(DheapVariant::FillAtSwitch);
    con_set_normal_attr(7);
    heap_reset(HEAP_DEFAULT_CAPACITY);
  }
  void start(DheapVariant variant) {
    // The variant is chosen before checking goes on, because switching on can already fill the
    // free blocks.
    dheap_select_variant(variant);
    dheap_set_checking(true);
  }
  HeadlessSession screen;
};

std::string hex_of(const void* pointer) {
  std::uint16_t segment = 0, offset = 0;
  heap_far_address(pointer, segment, offset);
  char text[16];
  // Segment and offset are joined into one number without a colon: 0123:0004 becomes 1230004, as
  // leading zeros are not printed.
  std::snprintf(text, sizeof text, "%x", static_cast<unsigned>(segment) << 16 | offset);
  return text;
}

TEST_F(CheckingBuild, AsDeliveredFailuresAreOnlyNullResults) {
  for (DheapVariant variant : {DheapVariant::FillEachRequest, DheapVariant::FillAtSwitch}) {
    dheap_select_variant(variant);
    heap_fail_request(1);
    EXPECT_EQ(dmalloc(10, "T", "F", 1), nullptr);
    // 256 * 256 is 65536, one more than a 16-bit size can hold, so this fails without a planned
    // refusal.
    EXPECT_EQ(dcalloc(256, 256, "T", "F", 2), nullptr);
    void* p = dmalloc(10, "T", "F", 3);
    heap_free(p);
    heap_poke(p, 0);  // a write to a released block goes unnoticed
    void* q = dmalloc(10, "T", "F", 4);
    EXPECT_NE(q, nullptr);
    dfree(q, "T", "F", 5);
  }
  // With checking off, a failure neither writes to the screen nor waits for a key.
  EXPECT_EQ(screen.screen().find_first_not_of('\n'), std::string::npos);
  EXPECT_EQ(screen.keys_left(), 0u);
}

// A failed request shows its message in the normal-text attribute; Esc ends
// the program, any other key returns null.
TEST_F(CheckingBuild, FailedRequestsAskForAKey) {
  struct Case {
    const char* what;
    std::function<void*()> request;
    bool heap_refuses;
    const char* message;
  };
  void* block = nullptr;
  const Case cases[] = {
      {"calloc of 10 entries of 4", [] { return dcalloc(10, 4, "QBlk->l", "QBBLK", 41); }, true,
       "malloc(40,QBlk->l) [QBBLK, 41] : Allocation request failed."},
      {"malloc", [] { return dmalloc(300, "Q->q", "QBLOAD", 7); }, true,
       "malloc(300,Q->q) [QBLOAD, 7] : Allocation request failed."},
      {"calloc whose product passes 64K shows the true size", [] { return dcalloc(256, 256, "list", "T", 9); },
       false, "malloc(65536,list) [T, 9] : Allocation request failed."},
      {"realloc", [&] { return drealloc(block, 500, "buf", "IDX", 12); }, true,
       "realloc(500,buf) [IDX, 12] : Allocation request failed."},
  };
  for (DheapVariant variant : {DheapVariant::FillEachRequest, DheapVariant::FillAtSwitch}) {
    for (const Case& c : cases) {
      for (int key : {BIOS_ENTER, BIOS_ESC}) {
        start(variant);
        // The realloc case reads block through its reference, so each pass needs a fresh one. It
        // must be allocated before heap_fail_request, or this request would be the one refused.
        block = dmalloc(20, "buf", "IDX", 1);
        con_set_normal_attr(0x17);
        // The key has to be queued before the request, which waits for it after showing its
        // message. Each failure takes exactly one key.
        screen.keys({key});
        if (c.heap_refuses) heap_fail_request(1);
        if (key == BIOS_ESC) {
          EXPECT_THROW(c.request(), DheapEnd) << c.what;
        } else {
          EXPECT_EQ(c.request(), nullptr) << c.what;
        }
        EXPECT_EQ(screen.text(24), c.message) << c.what;
        EXPECT_EQ(screen.attr(24, 0), 0x17) << c.what;
        EXPECT_EQ(screen.keys_left(), 0u) << c.what;
        // A failed realloc leaves the old block in place, so it is still ours to free.
        dfree(block, "buf", "IDX", 2);
        // The message is scrolled off the bottom row so that the next pass cannot match text left
        // by this one.
        con_scroll(1, 0, 0, 24, 79, 0);
      }
    }
  }
}

// A pointer is valid only at the start of a block in use; a bad one ends
// the program after a key.
TEST_F(CheckingBuild, InvalidPointersEndTheProgram) {
  start(DheapVariant::FillAtSwitch);
  char* block = static_cast<char*>(dmalloc(40, "T", "F", 1));
  char* released = static_cast<char*>(dmalloc(40, "T", "F", 2));
  // This block stays in use behind the released one, which therefore lies between two used blocks.
  dmalloc(8, "T", "F", 3);
  dfree(released, "T", "F", 4);
  EXPECT_EQ(dheap_valid_pointer(nullptr), 1);
  EXPECT_EQ(dheap_valid_pointer(block), 1);
  // The three pointers are one inside a used block, one to the start of a released block, and one
  // that starts no block at all.
  for (char* bad : {block + 1, released, block + 100000}) {
    EXPECT_EQ(dheap_valid_pointer(bad), 0);
    con_scroll(1, 0, 0, 24, 79, 0);
    screen.keys({'x'});
    EXPECT_THROW(dfree(bad, "Q->q", "QBFREE", 30), DheapEnd);
    EXPECT_EQ(screen.text(24), "free(Q->q) [QBFREE, 30] : Invalid Pointer - " + hex_of(bad));
    con_scroll(1, 0, 0, 24, 79, 0);
    screen.keys({'x'});
    EXPECT_THROW(drealloc(bad, 10, "Q->q", "QBBLK", 31), DheapEnd);
    // The wording differs from that of free: a small p in "pointer", another place for the colon,
    // and the new size after the name. Both texts are compared exactly.
    EXPECT_EQ(screen.text(24), "drealloc(Q->q,10) : [QBBLK, 31] : Invalid pointer - " + hex_of(bad));
  }
  dfree(nullptr, "T", "F", 5);  // null stays valid: nothing happens
  void* fresh = drealloc(nullptr, 16, "T", "F", 6);
  EXPECT_NE(fresh, nullptr) << "realloc of null allocates";
  dfree(fresh, "T", "F", 7);
}

// A write into a released block, or a damaged block header: the question
// importer's variant stops at the next allocation or reallocation, the
// shared variant does not look.
TEST_F(CheckingBuild, CorruptHeapIsFoundByTheFillingVariant) {
  enum Damage { Poke, Header };
  for (Damage damage : {Poke, Header}) {
    for (bool is_realloc : {false, true}) {
      start(DheapVariant::FillEachRequest);
      void* kept = dmalloc(32, "T", "F", 1);
      void* gone = dmalloc(32, "T", "F", 2);
      // The last block keeps the released one away from the free rest of the heap, and it is also
      // the one whose header gets damaged.
      void* last = dmalloc(32, "T", "F", 3);
      dfree(gone, "T", "F", 4);
      if (damage == Poke) heap_poke(static_cast<char*>(gone) + 5, 0x00);
      if (damage == Header) heap_damage_block(last);
      // The check returns 0 for both kinds of damage, a changed byte in a free block and a broken
      // header.
      EXPECT_EQ(dheap_check_fill(DHEAP_FILL), 0);
      screen.keys({BIOS_ENTER});
      if (is_realloc) {
        EXPECT_THROW(drealloc(kept, 64, "buf", "QBSAVE", 8), DheapEnd);
        EXPECT_EQ(screen.text(24), "realloc(64,buf) [QBSAVE, 8] : heap corrupt!");
      } else {
        EXPECT_THROW(dmalloc(16, "Q->q", "QBLOAD", 9), DheapEnd);
        EXPECT_EQ(screen.text(24), "malloc(16,Q->q) [QBLOAD, 9] : heap corrupt!");
      }
      // The damaged heap is dropped as a whole, since any request or release on it would stop
      // again.
      heap_reset(1u << 20);
    }
  }
  start(DheapVariant::FillAtSwitch);
  void* gone = dmalloc(32, "T", "F", 1);
  dmalloc(32, "T", "F", 2);
  dfree(gone, "T", "F", 3);
  heap_poke(gone, 0x00);
  EXPECT_NE(dmalloc(16, "T", "F", 4), nullptr) << "the shared variant does not check per request";
  // Switching on again writes the fill over the free blocks, so the earlier poke no longer shows
  // in the check that follows.
  EXPECT_EQ(dheap_set_checking(true), 1);
  EXPECT_EQ(dheap_check_fill(DHEAP_FILL), 1) << "switching on fills the free blocks";
  char* copy = dstrdup("tag text", "T", "F", 5);
  EXPECT_STREQ(copy, "tag text");
}

std::string entry_row(void* block, unsigned size, const char* use) {
  std::uint16_t segment = 0, offset = 0;
  heap_far_address(block, segment, offset);
  char row[40];
  // The size is right-aligned in four hex digits, so 16 appears as "  10". The padding after the
  // status fits a word of four letters such as Used or Free.
  std::snprintf(row, sizeof row, "| %04x:%04x |  %4x | %s   |", segment, offset, size, use);
  return row;
}

constexpr const char* EMPTY_ROW = "|           |       |        |";

TEST_F(CheckingBuild, ViewerListsEveryBlockAndPages) {
  void* blocks[25];
  for (int i = 0; i < 25; ++i) blocks[i] = dmalloc(16 * (i + 1), "T", "F", 1);
  dfree(blocks[3], "T", "F", 2);
  // Home cancels the two moves before it, and the second Down moves the window by one block. Rows
  // 3 to 22 then show blocks 1 to 20 of the 25, with the released block 3 still listed as Free.
  screen.keys({BIOS_PGDN, BIOS_DOWN, BIOS_HOME, BIOS_DOWN, BIOS_ESC});
  dheap_view();
  EXPECT_EQ(screen.text(0), "/-----------------------------\\         The heap is OK");
  EXPECT_EQ(screen.text(1), "| Address   | Size  | Status |");
  EXPECT_EQ(screen.text(2), "+----------------------------+");
  EXPECT_EQ(screen.text(23), "\\----------------------------/");
  // After Home and Down the window starts at the second block.
  for (int r = 0; r < 20; ++r) {
    const int i = r + 1;
    EXPECT_EQ(screen.text(3 + r), entry_row(blocks[i], 16 * (i + 1), i == 3 ? "Free" : "Used")) << r;
  }
  EXPECT_EQ(screen.text(24), "");
  for (int i = 0; i < 25; ++i) {
    if (i != 3) dfree(blocks[i], "T", "F", 3);
  }
}

TEST_F(CheckingBuild, ViewerScreens) {
  // Empty.
  screen.keys({BIOS_DOWN, BIOS_ESC});
  dheap_view();
  EXPECT_EQ(screen.text(0), "/-----------------------------\\         Heap is empty");
  for (int r = 3; r <= 22; ++r) EXPECT_EQ(screen.text(r), EMPTY_ROW) << r;
  // Fifteen blocks, one of them a free block above 64K shown as ffff.
  heap_reset(1u << 20);
  void* blocks[15];
  // Sizes are shown as allocated, in steps of 16 bytes: a request of 0x1A takes 0x20. The block of
  // 70000 is more than four hex digits can show.
  for (int i = 0; i < 15; ++i) blocks[i] = heap_alloc(i == 4 ? 70000 : 0x1A);
  heap_free(blocks[4]);
  // Fifteen blocks fit in the twenty rows, so neither key scrolls: block 0 stays on row 3 and
  // block 14 on row 3 + 14 = 17.
  screen.keys({BIOS_PGDN, BIOS_END, BIOS_ESC});
  dheap_view();
  EXPECT_EQ(screen.text(0), "/-----------------------------\\         The heap is OK");
  EXPECT_EQ(screen.text(3), entry_row(blocks[0], 0x20, "Used"));
  EXPECT_EQ(screen.text(7), entry_row(blocks[4], 0xFFFF, "Free"));
  EXPECT_EQ(screen.text(17), entry_row(blocks[14], 0x20, "Used"));
  for (int r = 18; r <= 22; ++r) EXPECT_EQ(screen.text(r), EMPTY_ROW) << r;
  // Damaged.
  heap_damage_block(blocks[10]);
  screen.keys({BIOS_ESC});
  dheap_view();
  EXPECT_EQ(screen.text(0).substr(40), "The heap has been corrupted");
  // The listing stops in front of the damaged block 10: block 9 is on row 3 + 9 = 12, and the rows
  // from 13 on stay empty.
  EXPECT_EQ(screen.text(12), entry_row(blocks[9], 0x20, "Used"));
  EXPECT_EQ(screen.text(13), EMPTY_ROW);
}

}  // namespace
