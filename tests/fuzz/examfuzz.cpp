// Treats its input as an exam and reads it the way the test-taking program
// does, by name: the counts, the question table, the file-level record with
// its instructions, every question and reference record, and the reference
// records found by name; every QUESTION getter runs over each record loaded.
// Nothing may crash, hang, read outside a buffer or leave a block on the heap.
#include <algorithm>
#include <string>
#include <vector>

#include "fuzzfolder.h"
#include "library/question.h"
#include "library/settings.h"
#include "newfile/qbaccess.h"
#include "newfile/qbfind.h"
#include "newfile/qbfree.h"
#include "newfile/qbname.h"

namespace {

constexpr int MAX_RECORDS = 256;  // records loaded per kind
constexpr int TABLE_MOST = 780;   // the most questions an exam with a table holds
const char NAME[] = "FUZZ\0";

// Every getter, over every line of every block of Q.
void read_current() {
  std::string text = TopicStr() + Correct() + Difficu() + PageStr() + ReferStr() + ScramRa();
  for (int block = 1; block <= QB_BLOCKS; ++block) {
    for (int line = 1, lines = BlockLe(block); line <= lines; ++line) text += GetLine(block, line) + GetAttr(block, line);
  }
}

void load_records(int kind, int count) {
  for (int n = 0; n < std::min(count, MAX_RECORDS); ++n) {
    if (qb_load_question(NAME, 1, n, kind)) read_current();
    // The test-taking program looks a question's reference record up by
    // name and loads it by the number found.
    const int found = kind == 0 && Q.Refer[0] != '\0' ? qb_find_reference(NAME, 1, std::string(Q.Refer) + '\0') : 0;
    if (found > 0 && qb_load_question(NAME, 1, found - 1, 1)) read_current();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz_enter_folder("examfuzz");
  Settings.examDir[0] = '\0';  // the exam is in the working folder
  fuzz_put_file("FUZZ.XF", data, size);
  int nquest = 0, nref = 0, nflagged = 0;
  if (qb_load_counts(NAME, 1, nquest, nref, nflagged) == 1) {
    std::vector<QbTableEntry> table(static_cast<std::size_t>(std::clamp(nquest, 0, TABLE_MOST)));
    qb_load_table(table, NAME, 1);
    qb_load_file_record(NAME, 1);
    read_current();
    load_records(0, nquest);
    load_records(1, nref);
    qb_find_reference(NAME, 1, std::string("FIG1\0", 5));
  }
  qb_free_question(Q);
  fuzz_expect_empty_heap("examfuzz");
  return 0;
}
