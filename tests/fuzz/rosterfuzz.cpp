// Treats its input as a class roster and imports it with the whole roster
// importer on the headless screen into a new gradebook, until the keys run
// out. Nothing may crash, hang, read outside a buffer or leave a block on
// the heap.
#include <cstdio>

#include "fuzzfolder.h"
#include "hesperan/hesperan.h"
#include "platform/headless.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz_enter_folder("rosterfuzz");
  fuzz_put_file("CLASS.TXT", data, size);
  std::remove("CLASS.GB");
  {
    HeadlessSession session;
    session.type("I\rclass\rtxt\r\r\r\r");
    Hesperan program;
    try {
      program.run();
    } catch (const HeadlessKeysExhausted&) {
    } catch (const HesperanExit&) {
    } catch (const HesperanRestart&) {
    }
  }
  fuzz_expect_empty_heap("rosterfuzz");
  return 0;
}
