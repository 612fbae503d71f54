// Treats its input as one record of each older kind and as a TOPICS file:
// reads the tag, decodes the record and fills the current question with it.
// Nothing may crash, hang, read outside the record or leave a block on the
// heap.
#include <algorithm>
#include <string>
#include <vector>

#include "fuzzfolder.h"
#include "newfile/qbaccess.h"
#include "newfile/qbfree.h"
#include "palinor/legacyfile.h"
#include "palinor/legacyread.h"
#include "palinor/topics.h"

namespace {

void read_topics(const std::uint8_t* data, std::size_t size, TopicsTable& table) {
  fuzz_put_file("TOPICS", data, size);
  DosTextFile file;
  if (file.open_read("TOPICS")) topics_read(file, table);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz_enter_folder("legacyfuzz");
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
  fuzz_expect_empty_heap("legacyfuzz");
  return 0;
}
