// What every fuzz target does around its input: works in a private
// temporary folder that is removed when the fuzzer ends, writes the input
// as a file there, and stops at once when a tracked block is left behind.
#pragma once

#include <cstddef>
#include <cstdint>

// Makes the folder and moves into it; once, on the first call.
void fuzz_enter_folder(const char* target);
// Writes bytes as the file name in the working folder.
void fuzz_put_file(const char* name, const std::uint8_t* data, std::size_t size);
// Aborts (a finding) when a tracked allocation is still in use.
void fuzz_expect_empty_heap(const char* target);
