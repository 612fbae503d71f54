// Treats its input as a bank file and reads all of it: the check before
// adding to it, the counts, every question and reference record, the
// question table and the file-level record; then saves a question into it.
// Nothing may crash, hang, read outside a buffer or leave a block on the
// heap.
#include <algorithm>

#include "fuzzfolder.h"
#include "newfile/newfile.h"
#include "newfile/qbaccess.h"
#include "newfile/qbcheck.h"
#include "newfile/qbcvt.h"
#include "newfile/qbfree.h"
#include "newfile/qbload.h"
#include "newfile/qbsave.h"

namespace {

// Numbers read per kind: enough to walk every page a small input can hold.
constexpr int MAX_RECORDS = 256;

void read_records(const QbFileHeader& header, int handle, int kind, int count) {
  for (int n = 0; n < std::min(count, MAX_RECORDS); ++n) {
    QbQuestion q;
    qb_read_question(header, handle, n, kind, q);
    char line[80];
    for (int blk = 0; blk < QB_BLOCKS; ++blk) qb_copy_line(q, blk, 0, line);
    qb_free_question(q);
  }
}

void read_bank(QbFileHeader& header, int handle) {
  qb_check_bank(header, handle);
  read_records(header, handle, 0, header.nquest);
  read_records(header, handle, 1, header.nref);
  static QbTableEntry table[501];
  qb_read_table(header, handle, table);
  QbRawRecord record;
  qb_read_file_record(header, handle, record);
  QbQuestion instructions;
  qb_unpack_question(instructions, record);
  qb_free_raw_record(record);
  qb_free_question(instructions);
}

void save_into(QbFileHeader& header, int handle) {
  QbQuestion q;
  qb_append_line(q, 0, "fuzz", "\4\4\4\4", 4);
  qb_append_line(q, 2, "more", "\0\0\0\0", 4);
  qb_write_question(header, handle, 0, 0, q);
  qb_write_question(header, handle, -1, 1, q);
  qb_free_question(q);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz_enter_folder("bankfuzz");
  fuzz_put_file("FUZZ.QB", data, size);
  QbFileHeader header;
  const int handle = qb_open(header, "FUZZ.QB", false);
  if (handle >= 0) {
    read_bank(header, handle);
    save_into(header, handle);
    read_bank(header, handle);
    qb_close(header, handle);
  }
  fuzz_expect_empty_heap("bankfuzz");
  return 0;
}
