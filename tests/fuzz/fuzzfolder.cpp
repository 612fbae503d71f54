/*
 * Keeps one temporary folder per process, its path in a string that stays empty until the first
 * entry and is read again by the exit handler.
 */
#include "fuzzfolder.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/dosfile.h"
#include "platform/heap.h"

namespace {

std::string folder;

void remove_folder() {
  std::error_code ignored;
  std::filesystem::current_path("/", ignored);
  std::filesystem::remove_all(folder, ignored);
}

}  // namespace

void fuzz_enter_folder(const char* target) {
  if (!folder.empty()) return;
  std::string pattern = std::string("/tmp/") + target + "XXXXXX";
  // mkdtemp replaces the six X's in place, so pattern then holds the real path.
  if (::mkdtemp(pattern.data()) == nullptr || ::chdir(pattern.c_str()) != 0) std::abort();
  folder = pattern;
  std::atexit(remove_folder);
}

void fuzz_put_file(const char* name, const std::uint8_t* data, std::size_t size) {
  std::FILE* f = std::fopen(name, "wb");
  if (f == nullptr) std::abort();
  // Size 0 may come with a null pointer; fwrite is then skipped and an empty file remains.
  if (size > 0 && std::fwrite(data, 1, size, f) != size) std::abort();
  std::fclose(f);
  dos_stamps_reset();  // written behind the file layer's back
}

void fuzz_expect_empty_heap(const char* target) {
  if (heap_blocks_in_use() == 0) return;
  std::fprintf(stderr, "%s: %zu blocks left on the heap\n", target, heap_blocks_in_use());
  std::abort();
}
