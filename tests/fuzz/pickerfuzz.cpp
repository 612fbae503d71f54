// Treats its input as the Exams.Ndx of a folder that holds some exams, some
// named by the index's records and some not, and builds the exam picker's
// list from both, as the test-taking program does. Nothing may crash, hang,
// read outside a buffer or leave a block on the heap.
#include "fuzzfolder.h"
#include "index/idx.h"
#include "library/picklist.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz_enter_folder("pickerfuzz");
  // The seed indexes list BANK0 to BANK6.
  for (const char* exam : {"BANK0.XF", "BANK3.XF", "ALG1.XF", "NOTLISTED.XF"}) fuzz_put_file(exam, nullptr, 0);
  fuzz_put_file("EXAMS.NDX", data, size);
  IdxHdr hdr;
  const int handle = idx_open(hdr, ".\\Exams.Ndx", IdxOpenMode::ReadOnly);
  PickList list;
  if (pick_build_list(handle, hdr, list)) {
    pick_sort_list(list);
    for (int k = 0; k < list.count; ++k) pick_shown_text(list.items[k]);
    pick_free_list(list);
  }
  fuzz_expect_empty_heap("pickerfuzz");
  return 0;
}
