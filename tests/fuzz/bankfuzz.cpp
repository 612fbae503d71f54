// Treats its input as a bank file and reads all of it: the counts, every
// question and reference record, the question table and the file-level
// record; then saves a question into it. Nothing may crash, hang, read
// outside a buffer or leave a block on the heap.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "newfile/newfile.h"
#include "newfile/qbaccess.h"
#include "newfile/qbcvt.h"
#include "newfile/qbfree.h"
#include "newfile/qbload.h"
#include "newfile/qbsave.h"
#include "platform/heap.h"

namespace {

// Numbers read per kind: enough to walk every page a small input can hold.
constexpr int MAX_RECORDS = 256;

void put_file(const std::uint8_t* data, std::size_t size) {
  std::FILE* f = std::fopen("FUZZ.QB", "wb");
  if (f == nullptr) std::abort();
  if (size > 0 && std::fwrite(data, 1, size, f) != size) std::abort();
  std::fclose(f);
}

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

std::string fuzz_folder;

void remove_folder() { std::filesystem::remove_all(fuzz_folder); }

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  char folder[] = "/tmp/bankfuzzXXXXXX";
  if (mkdtemp(folder) == nullptr || chdir(folder) != 0) std::abort();
  fuzz_folder = folder;
  std::atexit(remove_folder);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  put_file(data, size);
  QbFileHeader header;
  const int handle = qb_open(header, "FUZZ.QB", false);
  if (handle >= 0) {
    read_bank(header, handle);
    save_into(header, handle);
    read_bank(header, handle);
    qb_close(header, handle);
  }
  if (heap_blocks_in_use() != 0) {
    std::fprintf(stderr, "bankfuzz: %zu blocks left on the heap\n", heap_blocks_in_use());
    std::abort();
  }
  return 0;
}
