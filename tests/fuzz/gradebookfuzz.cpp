// Treats its input as a gradebook: decodes it as the gradebook layout, lists
// it in the gradebook picker, which shows its title, left with Esc, and
// starts the test-taking program on it, which reads it as its roster and
// shows it. Nothing may crash, hang, read outside a buffer or leave
// a block on the heap.
#include <string_view>

#include "fuzzfolder.h"
#include "hesperan/gradebook.h"
#include "library/gopencmd.h"
#include "platform/headless.h"
#include "platform/keys.h"
#include "fuzztessaly.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz_enter_folder("gradebookfuzz");
  fuzz_put_file("CLASS.GB", data, size);
  Gradebook book;
  gb_decode(std::string_view(reinterpret_cast<const char*>(data), size), book);
  {
    HeadlessSession session;
    session.type("\x1b");
    char name[PICK_ENTRY_NAME];
    try {
      gopencmd_select(".\\", ".GB", name, false, false, 0);
    } catch (const HeadlessKeysExhausted&) {
    }
  }
  {
    HeadlessSession session;
    session.keys({BIOS_ENTER});  // past the colour screen, to the roster
    fuzz_run_tessaly();
  }
  fuzz_free_question();
  fuzz_expect_empty_heap("gradebookfuzz");
  return 0;
}
