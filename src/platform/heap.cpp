#include "platform/heap.h"

#include <sys/mman.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#if defined(__SANITIZE_ADDRESS__)
#define HEAP_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define HEAP_ASAN 1
#endif
#endif
#ifdef HEAP_ASAN
#include <sanitizer/asan_interface.h>
#endif

// The heap is one arena of blocks laid end to end, each a 16-byte header and
// its payload. The walk follows the headers, so damage to one shows as a bad
// node. Under AddressSanitizer the headers and free payloads are poisoned, so
// that the library's overruns are still caught inside this heap.

namespace {

constexpr std::size_t kHeader = 16;
constexpr std::uint32_t kMagic = 0xD05EA11Cu;
constexpr std::uint32_t kUsed = 1;
// Far addresses: the arena starts at linear address 0x10000.
constexpr std::size_t kLinearBase = 0x10000;

struct Header {
  std::uint32_t magic;
  std::uint32_t cap;   // payload bytes, a multiple of 16
  std::uint32_t size;  // bytes asked for (0 when free)
  std::uint32_t flags;
};

struct Arena {
  std::uint8_t* base = nullptr;
  std::size_t capacity = 0;
  std::size_t top = 0;  // end of the last block
  long fail_countdown = 0;
};

Arena arena;

void poison(const void* p, std::size_t n) {
#ifdef HEAP_ASAN
  ASAN_POISON_MEMORY_REGION(p, n);
#else
  (void)p, (void)n;
#endif
}

void unpoison(const void* p, std::size_t n) {
#ifdef HEAP_ASAN
  ASAN_UNPOISON_MEMORY_REGION(p, n);
#else
  (void)p, (void)n;
#endif
}

void make_arena(std::size_t capacity) {
  if (arena.base) munmap(arena.base, arena.capacity);
  capacity = (capacity + 15) & ~std::size_t{15};
  void* p = mmap(nullptr, capacity, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
  if (p == MAP_FAILED) {
    std::fputs("heap: cannot reserve memory\n", stderr);
    std::abort();
  }
  arena = Arena{static_cast<std::uint8_t*>(p), capacity, 0, 0};
  poison(arena.base, capacity);
}

void ensure_arena() {
  if (!arena.base) make_arena(HEAP_DEFAULT_CAPACITY);
}

Header read_header(std::size_t at) {
  Header h;
  unpoison(arena.base + at, kHeader);
  std::memcpy(&h, arena.base + at, kHeader);
  poison(arena.base + at, kHeader);
  return h;
}

void write_header(std::size_t at, std::uint32_t cap, std::uint32_t size, bool used) {
  Header h{kMagic ^ static_cast<std::uint32_t>(at), cap, size, used ? kUsed : 0};
  unpoison(arena.base + at, kHeader);
  std::memcpy(arena.base + at, &h, kHeader);
  poison(arena.base + at, kHeader);
}

bool sound(std::size_t at, const Header& h) {
  return h.magic == (kMagic ^ static_cast<std::uint32_t>(at)) && h.cap % 16 == 0 && h.flags <= kUsed &&
         h.size <= h.cap && at + kHeader + h.cap <= arena.top;
}

std::size_t next_of(std::size_t at, const Header& h) { return at + kHeader + h.cap; }

std::size_t round_up(std::size_t size) { return size == 0 ? 16 : (size + 15) & ~std::size_t{15}; }

// The header offset of a payload pointer, or arena.top when it is none.
std::size_t block_of(const void* p) {
  auto* b = static_cast<const std::uint8_t*>(p);
  if (!arena.base || b < arena.base + kHeader || b >= arena.base + arena.top) return arena.top;
  std::size_t at = static_cast<std::size_t>(b - arena.base) - kHeader;
  return (at % 16 == 0 && sound(at, read_header(at))) ? at : arena.top;
}

// Joins the free blocks that follow the block at 'at' into it.
void absorb_free_followers(std::size_t at) {
  Header h = read_header(at);
  std::size_t next = next_of(at, h);
  std::uint32_t cap = h.cap;
  while (next < arena.top) {
    Header n = read_header(next);
    if (!sound(next, n) || n.flags == kUsed) break;
    cap += static_cast<std::uint32_t>(kHeader + n.cap);
    next = next_of(next, n);
  }
  write_header(at, cap, h.size, h.flags == kUsed);
}

// Marks the block used for size bytes, splitting off the rest when it is
// large enough to be a block of its own.
void take(std::size_t at, std::uint32_t cap, std::size_t size) {
  std::size_t need = round_up(size);
  if (cap >= need + 2 * kHeader) {
    write_header(at + kHeader + need, static_cast<std::uint32_t>(cap - need - kHeader), 0, false);
    cap = static_cast<std::uint32_t>(need);
  }
  write_header(at, cap, static_cast<std::uint32_t>(size), true);
  poison(arena.base + at + kHeader, cap);
  unpoison(arena.base + at + kHeader, size);
}

bool request_fails() {
  if (arena.fail_countdown <= 0) return false;
  return --arena.fail_countdown == 0;
}

void* allocate(std::size_t size) {
  std::size_t need = round_up(size);
  std::size_t at = 0, last_free = arena.top;
  while (at < arena.top) {
    Header h = read_header(at);
    if (!sound(at, h)) return nullptr;
    if (h.flags != kUsed) {
      absorb_free_followers(at);
      h = read_header(at);
      if (h.cap >= need) {
        take(at, h.cap, size);
        return arena.base + at + kHeader;
      }
    }
    std::size_t next = next_of(at, h);
    last_free = (h.flags != kUsed && next == arena.top) ? at : arena.top;
    at = next;
  }
  // Grow the last free block, or start a new one at the top.
  std::size_t start = last_free < arena.top ? last_free : arena.top;
  if (start + kHeader + need > arena.capacity) return nullptr;
  arena.top = start + kHeader + need;
  take(start, static_cast<std::uint32_t>(need), size);
  return arena.base + start + kHeader;
}

// The free block that ends where the block at 'at' starts, or arena.top.
std::size_t free_block_before(std::size_t at) {
  std::size_t prev = arena.top;
  for (std::size_t i = 0; i < at;) {
    Header h = read_header(i);
    if (!sound(i, h)) return arena.top;
    prev = h.flags == kUsed ? arena.top : i;
    i = next_of(i, h);
  }
  return prev;
}

void release(std::size_t at) {
  Header h = read_header(at);
  write_header(at, h.cap, 0, false);
  poison(arena.base + at + kHeader, h.cap);
  absorb_free_followers(at);
  h = read_header(at);
  if (next_of(at, h) != arena.top) return;
  // The last block went: the room above the last used block is given back.
  std::size_t prev = free_block_before(at);
  arena.top = prev < at ? prev : at;
}

[[noreturn]] void bad_pointer(const char* what) {
  std::fprintf(stderr, "heap: %s of a pointer that is not a heap block\n", what);
  std::abort();
}

// Resizes in place when the block, with the free blocks after it (or the
// room above the top), can hold size bytes.
bool resize_in_place(std::size_t at, std::size_t size) {
  Header h = read_header(at);
  std::size_t need = round_up(size);
  if (need > h.cap) absorb_free_followers(at);
  h = read_header(at);
  if (need > h.cap && next_of(at, h) == arena.top && at + kHeader + need <= arena.capacity) {
    arena.top = at + kHeader + need;
    h.cap = static_cast<std::uint32_t>(need);
  }
  if (need > h.cap) return false;
  take(at, h.cap, size);
  std::size_t next = next_of(at, read_header(at));
  if (next < arena.top && read_header(next).flags != kUsed) absorb_free_followers(next);
  return true;
}

}  // namespace

void* heap_alloc(std::size_t size) {
  ensure_arena();
  if (request_fails()) return nullptr;
  return allocate(size);
}

void* heap_realloc(void* block, std::size_t size) {
  ensure_arena();
  if (!block) return heap_alloc(size);
  std::size_t at = block_of(block);
  if (at == arena.top) bad_pointer("resize");
  if (request_fails()) return nullptr;
  std::size_t old_size = read_header(at).size;
  if (resize_in_place(at, size)) return block;
  void* moved = allocate(size);
  if (!moved) return nullptr;
  std::memcpy(moved, block, old_size < size ? old_size : size);
  release(at);
  return moved;
}

void heap_free(void* block) {
  if (!block) return;
  ensure_arena();
  std::size_t at = block_of(block);
  if (at == arena.top) bad_pointer("release");
  if (read_header(at).flags != kUsed) bad_pointer("second release");
  release(at);
}

HeapWalk heap_walk(HeapEntry& entry) {
  ensure_arena();
  if (arena.top == 0) return HeapWalk::Empty;
  std::size_t at = 0;
  if (entry.pointer) {
    at = block_of(entry.pointer);
    if (at == arena.top) return HeapWalk::BadPointer;
    at = next_of(at, read_header(at));
  }
  if (at >= arena.top) return HeapWalk::End;
  Header h = read_header(at);
  if (!sound(at, h)) return at == 0 ? HeapWalk::BadBegin : HeapWalk::BadNode;
  entry.pointer = arena.base + at + kHeader;
  heap_far_address(entry.pointer, entry.segment, entry.offset);
  entry.size = h.cap;
  entry.used = h.flags == kUsed;
  return HeapWalk::Ok;
}

void heap_far_address(const void* pointer, std::uint16_t& segment, std::uint16_t& offset) {
  auto* p = static_cast<const std::uint8_t*>(pointer);
  if (!arena.base || p < arena.base || p >= arena.base + arena.capacity) {
    segment = offset = 0xFFFF;
    return;
  }
  std::size_t linear = kLinearBase + static_cast<std::size_t>(p - arena.base);
  segment = static_cast<std::uint16_t>((linear >> 16) << 12);
  offset = static_cast<std::uint16_t>(linear & 0xFFFF);
}

void heap_fill_free(std::uint8_t byte) {
  HeapEntry e;
  while (heap_walk(e) == HeapWalk::Ok) {
    if (e.used) continue;
    unpoison(e.pointer, e.size);
    std::memset(e.pointer, byte, e.size);
    poison(e.pointer, e.size);
  }
}

bool heap_free_block_holds(const HeapEntry& entry, std::uint8_t byte) {
  auto* p = static_cast<const std::uint8_t*>(entry.pointer);
  unpoison(p, entry.size);
  bool same = true;
  for (std::size_t i = 0; i < entry.size && same; ++i) same = p[i] == byte;
  poison(p, entry.size);
  return same;
}

void heap_give_back() { ensure_arena(); }

std::size_t heap_blocks_in_use() {
  std::size_t n = 0;
  HeapEntry e;
  while (heap_walk(e) == HeapWalk::Ok) n += e.used;
  return n;
}

std::size_t heap_bytes_in_use() {
  std::size_t n = 0;
  HeapEntry e;
  while (heap_walk(e) == HeapWalk::Ok) n += e.used ? e.size : 0;
  return n;
}

void heap_reset(std::size_t capacity) { make_arena(capacity); }

void heap_fail_request(long nth) {
  ensure_arena();
  arena.fail_countdown = nth;
}

void heap_damage_block(void* block) {
  std::size_t at = block_of(block);
  if (at == arena.top) return;
  unpoison(arena.base + at, kHeader);
  arena.base[at] ^= 0x5A;
  poison(arena.base + at, kHeader);
}

void heap_poke(void* address, std::uint8_t byte) {
  auto* p = static_cast<std::uint8_t*>(address);
#ifdef HEAP_ASAN
  bool was_poisoned = __asan_address_is_poisoned(p);
  unpoison(p, 1);
  *p = byte;
  if (was_poisoned) poison(p, 1);
#else
  *p = byte;
#endif
}
