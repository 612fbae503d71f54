// Writes a few valid index files, made with the library's own writers, into
// the folder given as the argument: the seed corpus of the index fuzzer.
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "index/idx.h"
#include "alloc/dalloc.h"

namespace {

// An index of records, topics, difficulties and TDQs; size 0 is the empty one.
bool write_seed(const std::string& name, int size) {
  IdxHdr hdr;
  const int handle = idx_open(hdr, name, IdxOpenMode::Create);
  if (handle < 0) return false;
  for (int k = 0; k < size; ++k) {
    const std::int32_t topic = idx_add_topic(handle, hdr, "Topic " + std::to_string(size - k));
    idx_add_diff(hdr, static_cast<std::int16_t>(k % 3));
    IdxDesc desc;
    std::snprintf(desc.name, sizeof desc.name, "BANK%d", k);
    std::snprintf(desc.description, sizeof desc.description, "Bank number %d", k);
    desc.first_flag = 1;
    for (int t = 0; t < 1 + k % 3; ++t) {
      TDQ tdq{-1, topic, static_cast<std::int16_t>(t), static_cast<std::int16_t>(2 + 3 * t), nullptr};
      tdq.quests = static_cast<std::int16_t*>(dcalloc(static_cast<std::size_t>(tdq.count), 2, "seed", "SEEDS", __LINE__));
      for (int q = 0; q < tdq.count; ++q) tdq.quests[q] = static_cast<std::int16_t>(q * 7 % 11);
      idx_add_tdq(handle, desc, tdq);
      idx_free_quests(tdq, "seed", "SEEDS", __LINE__);
    }
    idx_add_qbank_desc(handle, hdr, desc);
    idx_add_exam_desc(handle, hdr, desc);
  }
  idx_close(hdr, handle);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2 || ::chdir(argv[1]) != 0) return 1;
  for (int size : {0, 1, 3, 7}) {
    if (!write_seed("SEED" + std::to_string(size) + ".NDX", size)) return 1;
  }
  return 0;
}
