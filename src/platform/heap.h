// The program's far heap: every tracked allocation lives here. The heap can be
// walked block by block (address, size, use) and its free blocks filled with a
// byte, and it can be given a small capacity so that running out is reachable.
#pragma once

#include <cstddef>
#include <cstdint>

void* heap_alloc(std::size_t size);
void* heap_realloc(void* block, std::size_t size);
void heap_free(void* block);

// One step of the heap walk. Start with pointer null; each call moves to the
// next block.
struct HeapEntry {
  void* pointer = nullptr;
  std::uint16_t segment = 0;  // the block's far address
  std::uint16_t offset = 0;
  std::size_t size = 0;       // the block's size in bytes
  bool used = false;
};

enum class HeapWalk {
  Ok,          // entry holds the next block
  End,         // past the last block
  Empty,       // the heap has no blocks at all
  BadBegin,    // the heap's start is damaged
  BadNode,     // a block's header is damaged
  BadPointer,  // the entry's pointer is not a block of this heap
};

HeapWalk heap_walk(HeapEntry& entry);

// The far address (segment, offset) of a pointer as this heap numbers it.
void heap_far_address(const void* pointer, std::uint16_t& segment, std::uint16_t& offset);

// Fills every byte of every free block with the byte.
void heap_fill_free(std::uint8_t byte);
// True when every byte of the free block of this entry holds the byte.
bool heap_free_block_holds(const HeapEntry& entry, std::uint8_t byte);

// Gives unused heap space back at start-up; a no-op kept for the programs.
void heap_give_back();

// Statistics, for tests: blocks in use and their bytes.
std::size_t heap_blocks_in_use();
std::size_t heap_bytes_in_use();

// For tests: starts a new empty heap of the capacity (bytes). Every earlier
// block is forgotten and must not be used again.
void heap_reset(std::size_t capacity);
// For tests: the nth request from now on (1-based; 0 = none) fails as if the
// heap were exhausted.
void heap_fail_request(long nth);
// For tests: writes a byte into the heap's own bookkeeping of a block, so
// that the walk must find the damage.
void heap_damage_block(void* block);
// For tests: writes a byte into a freed block, as a program writing through a
// stale pointer would.
void heap_poke(void* address, std::uint8_t byte);

constexpr std::size_t HEAP_DEFAULT_CAPACITY = 16u << 20;
