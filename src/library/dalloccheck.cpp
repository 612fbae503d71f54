// The checking build's requests and checks.
#include <cstring>
#include <string>

#include "library/console.h"
#include "library/dheap.h"
#include "platform/keys.h"

namespace {

// While this is off, requests are neither checked nor reported, and a failed one simply returns
// null.
bool checking = false;
DheapVariant variant = DheapVariant::FillAtSwitch;

bool fills_each_request() { return checking && variant == DheapVariant::FillEachRequest; }

// Puts the pattern back into all free memory after a request has changed which blocks are free.
// The next check then finds only bytes written since this refill.
void refill() {
  if (fills_each_request()) heap_fill_free(DHEAP_FILL);
}

std::string hex(std::uint32_t value) {
  static const char digits[] = "0123456789abcdef";
  std::string text;
  // The loop body runs at least once, so zero gives "0". Digits come lowest first and are put in
  // front: 0x1a4 yields 4, then a4, then 1a4.
  do {
    text.insert(text.begin(), digits[value & 15]);
    value >>= 4;
  } while (value != 0);
  return text;
}

std::string far_pointer(const void* pointer) {
  std::uint16_t segment = 0;
  std::uint16_t offset = 0;
  heap_far_address(pointer, segment, offset);
  // The segment forms the upper 16 bits: 1234 and 0010 in hexadecimal print as 12340010. Leading
  // zeros are not printed.
  return hex(static_cast<std::uint32_t>(segment) << 16 | offset);
}

// Supplies only the closing bracket; the callers write the opening one.
std::string where(const char* file, unsigned line) { return std::string(file) + ", " + std::to_string(line) + "]"; }

// Writes the message from column 0 of the bottom row and reads a key.
int report(const std::string& message) {
  con_set_cursor(0, 24, 0);
  con_set_attr(con_normal_attr());
  con_puts(message.c_str());
  return con_get_key();
}

// Used where the heap can no longer be relied on: unlike a failed request, no key lets the program
// go on.
[[noreturn]] void report_and_end(const std::string& message) {
  report(message);
  throw DheapEnd();
}

// A failed request: Esc ends the program, any other key lets the caller go
// on with the null result.
void* report_failure(const std::string& message) {
  if (report(message) == BIOS_ESC) throw DheapEnd();
  return nullptr;
}

std::string request(const char* name, std::size_t size, const char* tag, const char* file, unsigned line) {
  return std::string(name) + "(" + std::to_string(size) + "," + tag + ") [" + where(file, line);
}

void check_fill_before(const char* name, std::size_t size, const char* tag, const char* file, unsigned line) {
  // Free memory that no longer holds the pattern was written to by something that did not own it.
  // This must run before the heap call, which itself alters the free blocks.
  if (fills_each_request() && !dheap_check_fill(DHEAP_FILL))
    report_and_end(request(name, size, tag, file, line) + " : heap corrupt!");
}

}  // namespace

void dheap_select_variant(DheapVariant chosen) { variant = chosen; }

void* dmalloc(std::size_t size, const char* tag, const char* file, unsigned line) {
  check_fill_before("malloc", size, tag, file, line);
  // A request above the block limit never reaches the heap and is handled like any other failed
  // allocation.
  void* block = size > DALLOC_MAX_BLOCK ? nullptr : heap_alloc(size);
  refill();
  if (block || !checking) return block;
  return report_failure(request("malloc", size, tag, file, line) + " : Allocation request failed.");
}

void* dcalloc(std::size_t count, std::size_t size, const char* tag, const char* file, unsigned line) {
  // The true product, kept from wrapping: it fails as too large.
  const std::size_t bytes = size != 0 && count > SIZE_MAX / size ? SIZE_MAX : count * size;
  void* block = dmalloc(bytes, tag, file, line);
  // New memory may still hold the fill pattern or old data, so the zeroing is done here.
  if (block) std::memset(block, 0, bytes);
  return block;
}

void* drealloc(void* block, std::size_t size, const char* tag, const char* file, unsigned line) {
  // The pointer is checked first, since heap_realloc must not be given one the heap does not know.
  // Null passes the check.
  if (checking && !dheap_valid_pointer(block))
    report_and_end(std::string("drealloc(") + tag + "," + std::to_string(size) + ") : [" + where(file, line) +
                   " : Invalid pointer - " + far_pointer(block));
  check_fill_before("realloc", size, tag, file, line);
  void* moved = size > DALLOC_MAX_BLOCK ? nullptr : heap_realloc(block, size);
  refill();
  if (moved || !checking) return moved;
  return report_failure(request("realloc", size, tag, file, line) + " : Allocation request failed.");
}

void dfree(void* block, const char* tag, const char* file, unsigned line) {
  if (checking && !dheap_valid_pointer(block))
    report_and_end(std::string("free(") + tag + ") [" + where(file, line) + " : Invalid Pointer - " +
                   far_pointer(block));
  heap_free(block);
  // Filling after the release covers the block just freed as well.
  refill();
}

char* dstrdup(const char* text, const char* tag, const char* file, unsigned line) {
  // text must not be null; the extra byte in the sizes below is its terminator.
  const std::size_t length = std::strlen(text);
  auto* copy = static_cast<char*>(dmalloc(length + 1, tag, file, line));
  if (copy) std::memcpy(copy, text, length + 1);
  return copy;
}

int dheap_set_checking(bool on) {
  checking = on;
  // Without this first fill, free memory would not hold the pattern and the next check would
  // report corruption.
  if (on) heap_fill_free(DHEAP_FILL);
  return 1;
}

int dheap_check_fill(std::uint8_t byte) {
  HeapEntry entry;
  HeapWalk walk;
  while ((walk = heap_walk(entry)) == HeapWalk::Ok) {
    if (!entry.used && !heap_free_block_holds(entry, byte)) return 0;
  }
  // Reaching the end, or an empty heap, counts as intact; any other walk result is a damaged heap
  // and gives 0.
  return walk == HeapWalk::End || walk == HeapWalk::Empty;
}

int dheap_valid_pointer(const void* pointer) {
  if (pointer == nullptr) return 1;
  HeapEntry entry;
  while (heap_walk(entry) == HeapWalk::Ok) {
    // Only the exact start of a block in use is valid. A freed block gives 0 here, and a pointer
    // into the middle of a block matches no entry.
    if (entry.pointer == pointer) return entry.used;
  }
  return 0;
}
