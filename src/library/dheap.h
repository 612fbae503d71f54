// The checking build of the tracked-allocation interface (alloc/dalloc.h),
// linked by a program instead of the plain build (the object target
// dalloc_check). With checking off, as every program starts, it behaves
// exactly as the plain build. With checking on, each request is checked
// against the heap and a failure is reported on the bottom row in the
// library's normal-text attribute, naming the tag, the source file and the
// line of the request; a corrupt heap or a bad pointer then ends the program
// by throwing DheapEnd (exit status 1).
#pragma once

#include <cstdint>
#include <stdexcept>

#include "alloc/dalloc.h"
#include "platform/heap.h"

// Thrown when a check ends the program; each program's main returns 1.
// Not a RunError, so that no program's error handler takes it.
struct DheapEnd : std::runtime_error {
  DheapEnd() : std::runtime_error("the allocation check ended the program") {}
};

// What each request does in checking mode. The question importer's variant
// checks the free blocks before each allocation and reallocation and fills
// them after every request; the shared one (the default) fills them only
// when checking is switched on.
enum class DheapVariant { FillEachRequest, FillAtSwitch };
void dheap_select_variant(DheapVariant variant);

constexpr std::uint8_t DHEAP_FILL = 0xA5;

// A new zero-terminated copy of the text, or null.
char* dstrdup(const char* text, const char* tag, const char* file, unsigned line);
// Sets the checking switch; turning it on fills every free block. Returns 1.
int dheap_set_checking(bool on);
// 1 when every free block holds only the byte and the walk meets no damage.
int dheap_check_fill(std::uint8_t byte);
// 1 for null and for the start of a block in use, else 0.
int dheap_valid_pointer(const void* pointer);
// The heap viewer: a framed list of every block in columns 0-30; Esc leaves.
void dheap_view();
// One row of the viewer at the cursor.
void dheap_show_entry(const HeapEntry& entry);
