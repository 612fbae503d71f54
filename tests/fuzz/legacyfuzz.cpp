// Treats its input as one record of each older kind and as a TOPICS file:
// reads the tag, decodes the record and fills the current question with it.
// Nothing may crash, hang, read outside the record or leave a block on the
// heap.
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "newfile/qbaccess.h"
#include "newfile/qbfree.h"
#include "palinor/legacyfile.h"
#include "palinor/legacyread.h"
#include "palinor/topics.h"
#include "platform/heap.h"

namespace {

std::string fuzz_folder;

void remove_folder() { std::filesystem::remove_all(fuzz_folder); }

void read_topics(const std::uint8_t* data, std::size_t size, TopicsTable& table) {
  std::FILE* f = std::fopen("TOPICS", "wb");
  if (f == nullptr) std::abort();
  if (size > 0 && std::fwrite(data, 1, size, f) != size) std::abort();
  std::fclose(f);
  DosTextFile file;
  if (file.open_read("TOPICS")) topics_read(file, table);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  char folder[] = "/tmp/legacyfuzzXXXXXX";
  if (mkdtemp(folder) == nullptr || chdir(folder) != 0) std::abort();
  fuzz_folder = folder;
  std::atexit(remove_folder);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  TopicsTable topics;
  read_topics(data, size, topics);
  for (int type = 1; type <= LEGACY_KINDS; ++type) {
    const LegacyKind& kind = *legacy_kind(type);
    // The record as a reader holds it: the kind's length, zeros past the data.
    std::vector<std::uint8_t> record(kind.record_length, 0);
    std::copy_n(data, std::min(size, record.size()), record.begin());
    std::string tag;
    legacy_read_tag(record, tag);
    LegacyRecord decoded;
    if (legacy_decode_record(kind, record, decoded) == LegacyRead::Ok) {
      qb_clear_question();
      legacy_fill_question(kind, decoded, topics);
      char line[81];
      for (int block = 1; block <= QB_BLOCKS; ++block)
        for (int k = 1; k <= qb_block_length(block); ++k) qb_get_line(block, k, line);
    }
  }
  qb_free_question(Q);
  if (heap_blocks_in_use() != 0) {
    std::fprintf(stderr, "legacyfuzz: %zu blocks left on the heap\n", heap_blocks_in_use());
    std::abort();
  }
  return 0;
}
