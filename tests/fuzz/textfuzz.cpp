// Treats its input as a plain-text question file (its first byte chooses
// layout 1 or 2) and imports it with the whole question importer on the
// headless screen, answering every correct-letter prompt, until the keys run
// out. Nothing may crash, hang or read outside a buffer.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "fuzzfolder.h"
#include "gravelin/gravelin.h"
#include "platform/headless.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz_enter_folder("textfuzz");
  char folder[4096];
  if (::getcwd(folder, sizeof folder) == nullptr) std::abort();
  ::setenv("DOS_DRIVE_B", folder, 1);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  fuzz_put_file("FUZZ.TXT", data + 1, size - 1);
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
