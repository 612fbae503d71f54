// Treats its input as the variable files of a formula question and of its
// reference record: a small exam is built once, and each input is put in
// V1.TMP and V-1.TMP as the first question loads, so that the test-taking
// program reads both and shows the question with their values, until it
// waits for a key. Nothing may crash, hang, read outside a buffer or leave
// a block on the heap.
#include <string>

#include "fuzzfolder.h"
#include "mkexam/examtext.h"
#include "mkexam/examwrite.h"
#include "platform/headless.h"
#include "platform/keys.h"
#include "fuzztessaly.h"

namespace {

const char* const kExam =
    "EXAM FORM\nREFERENCE RF\nTEXT\nThe rod is {R} cm.\nEND\nBLOCK 12\n[R:1 TO 99]\nEND\n"
    "QUESTION SHORT\nANSWER {A}\nREFER RF\nSTEM\nWhat is {A} + {R}?\nEND\nBLOCK 12\n[A:1 TO 99]\nEND\n";

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz_enter_folder("varfilefuzz");
  ExamSource exam;
  std::string error;
  if (!exam_parse(kExam, exam, error) || !exam_write(exam, true, error)) __builtin_trap();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  tessaly_step_probe = [data, size](int step) {
    if (step != 6000) return;
    fuzz_put_file("V1.TMP", data, size);
    fuzz_put_file("V-1.TMP", data, size);
  };
  {
    HeadlessSession session;
    session.keys({BIOS_ENTER, BIOS_ENTER});  // the colour screen, the first exam of the picker
    fuzz_run_tessaly();
  }
  tessaly_step_probe = nullptr;
  fuzz_free_question();
  fuzz_expect_empty_heap("varfilefuzz");
  return 0;
}
