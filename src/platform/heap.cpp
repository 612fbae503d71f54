#include "platform/heap.h"

#include <sys/mman.h>

#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <map>
#include <set>
#include <utility>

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

// The free blocks, found by size (best fit, the lowest address among equals)
// and by address (to join a freed block with its free neighbours), so that a
// request costs the same however many blocks the heap holds. The headers stay
// the truth that the walk reads; no two free blocks are ever neighbours, and
// no free block ends at the top.
std::set<std::pair<std::uint32_t, std::size_t>> free_by_size;
std::map<std::size_t, std::uint32_t> free_by_address;

void forget_free(std::size_t at) {
  auto it = free_by_address.find(at);
  if (it == free_by_address.end()) return;
  free_by_size.erase({it->second, at});
  free_by_address.erase(it);
}

// Makes the room at 'at' (cap payload bytes) a free block, joined with a free
// block on either side; room that reaches the top is given back instead.
void make_free(std::size_t at, std::size_t cap) {
  const std::size_t next = at + kHeader + cap;
  if (auto it = free_by_address.find(next); it != free_by_address.end()) {
    cap += kHeader + it->second;
    forget_free(next);
  }
  if (auto it = free_by_address.lower_bound(at); it != free_by_address.begin()) {
    --it;
    if (it->first + kHeader + it->second == at) {
      const std::size_t prev = it->first;
      cap += kHeader + it->second;
      forget_free(prev);
      at = prev;
    }
  }
  poison(arena.base + at, kHeader + cap);
  if (at + kHeader + cap >= arena.top) {
    arena.top = at;
    return;
  }
  write_header(at, static_cast<std::uint32_t>(cap), 0, false);
  free_by_size.insert({static_cast<std::uint32_t>(cap), at});
  free_by_address.emplace(at, static_cast<std::uint32_t>(cap));
}

// Marks the block at 'at' (cap payload bytes) used for size bytes, making the
// rest a free block when it is large enough to be a block of its own.
void take(std::size_t at, std::size_t cap, std::size_t size) {
  const std::size_t need = round_up(size);
  const bool split = cap >= need + 2 * kHeader;
  write_header(at, static_cast<std::uint32_t>(split ? need : cap), static_cast<std::uint32_t>(size), true);
  poison(arena.base + at + kHeader, split ? need : cap);
  unpoison(arena.base + at + kHeader, size);
  if (split) make_free(at + kHeader + need, cap - need - kHeader);
}

bool request_fails() {
  if (arena.fail_countdown <= 0) return false;
  return --arena.fail_countdown == 0;
}

void* allocate(std::size_t size) {
  if (size > arena.capacity) return nullptr;
  const std::size_t need = round_up(size);
  auto it = free_by_size.lower_bound({static_cast<std::uint32_t>(need), 0});
  if (it != free_by_size.end()) {
    const auto [cap, at] = *it;
    const Header h = read_header(at);
    // A free block whose header was overwritten: the heap is damaged.
    if (!sound(at, h) || h.flags == kUsed || h.cap != cap) return nullptr;
    forget_free(at);
    take(at, cap, size);
    return arena.base + at + kHeader;
  }
  if (arena.top + kHeader + need > arena.capacity) return nullptr;
  const std::size_t at = arena.top;
  arena.top = at + kHeader + need;
  take(at, need, size);
  return arena.base + at + kHeader;
}

void release(std::size_t at) { make_free(at, read_header(at).cap); }

[[noreturn]] void bad_pointer(const char* what) {
  std::fprintf(stderr, "heap: %s of a pointer that is not a heap block\n", what);
  std::abort();
}

// Resizes in place when the block, with the free block after it (or the
// room above the top), can hold size bytes.
bool resize_in_place(std::size_t at, std::size_t size) {
  if (size > arena.capacity) return false;
  const Header h = read_header(at);
  const std::size_t need = round_up(size);
  const std::size_t next = next_of(at, h);
  std::size_t cap = h.cap;
  if (need > cap && next == arena.top) {
    if (at + kHeader + need > arena.capacity) return false;
    arena.top = at + kHeader + need;
    cap = need;
  } else if (need > cap) {
    auto it = free_by_address.find(next);
    if (it == free_by_address.end() || cap + kHeader + it->second < need) return false;
    cap += kHeader + it->second;
    forget_free(next);
  }
  take(at, cap, size);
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

void heap_reset(std::size_t capacity) {
  free_by_size.clear();
  free_by_address.clear();
  make_arena(capacity);
}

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
