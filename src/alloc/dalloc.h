// The tracked-allocation interface. Every request names what it allocates
// (tag), the source file and the line, so that a checking build can report
// where a block came from. A program links exactly one build: the plain one
// (dalloc.cpp) forwards to the heap and ignores the names.
#pragma once

#include <cstddef>
#include <cstdint>

void* dmalloc(std::size_t size, const char* tag, const char* file, unsigned line);
void* dcalloc(std::size_t count, std::size_t size, const char* tag, const char* file, unsigned line);
void* drealloc(void* block, std::size_t size, const char* tag, const char* file, unsigned line);
void dfree(void* block, const char* tag, const char* file, unsigned line);

// Blocks are smaller than 65536 bytes; larger requests fail with null.
constexpr std::size_t DALLOC_MAX_BLOCK = 65535;

// Two operations of the plain build that no program calls: one gives a null
// pointer as a 32-bit value, the other 1.
std::uint32_t dalloc_stub_null();
int dalloc_stub_one();
