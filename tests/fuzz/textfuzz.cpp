// Treats its input as a plain-text question file (its first byte chooses
// layout 1 or 2) and imports it with the whole question importer on the
// headless screen, answering every correct-letter prompt, until the keys run
// out. Nothing may crash, hang or read outside a buffer.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "gravelin/gravelin.h"
#include "platform/headless.h"

namespace {

std::string fuzz_folder;

void remove_folder() { std::filesystem::remove_all(fuzz_folder); }

void put_file(const std::uint8_t* data, std::size_t size) {
  std::FILE* f = std::fopen("FUZZ.TXT", "wb");
  if (f == nullptr) std::abort();
  if (size > 0 && std::fwrite(data, 1, size, f) != size) std::abort();
  std::fclose(f);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  char folder[] = "/tmp/textfuzzXXXXXX";
  if (mkdtemp(folder) == nullptr || chdir(folder) != 0) std::abort();
  fuzz_folder = folder;
  std::atexit(remove_folder);
  setenv("DOS_DRIVE_B", folder, 1);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  put_file(data + 1, size - 1);
  std::remove("FUZZ.QB");
  HeadlessSession session;
  session.type(std::string("I\rFUZZ\rTXT\r\b") + (data[0] % 2 == 0 ? "1" : "2") + "\r\r");
  for (int k = 0; k < 100; ++k) session.type("AT\r");
  session.type("q");
  try {
    gravelin_run();
  } catch (const HeadlessKeysExhausted&) {
  }
  return 0;
}
