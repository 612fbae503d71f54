// The plain build of the tracked-allocation interface: each request goes to
// the heap; the names are not used and no message is ever shown.
#include "alloc/dalloc.h"

#include <cstring>

#include "platform/heap.h"

void* dmalloc(std::size_t size, const char*, const char*, unsigned) {
  return size > DALLOC_MAX_BLOCK ? nullptr : heap_alloc(size);
}

void* dcalloc(std::size_t count, std::size_t size, const char*, const char*, unsigned) {
  if (size != 0 && count > DALLOC_MAX_BLOCK / size) return nullptr;
  void* block = heap_alloc(count * size);
  if (block) std::memset(block, 0, count * size);
  return block;
}

void* drealloc(void* block, std::size_t size, const char*, const char*, unsigned) {
  return size > DALLOC_MAX_BLOCK ? nullptr : heap_realloc(block, size);
}

void dfree(void* block, const char*, const char*, unsigned) { heap_free(block); }

std::uint32_t dalloc_stub_null() { return 0; }

int dalloc_stub_one() { return 1; }
