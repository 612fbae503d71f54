// Fuzz target: the input is an index file. It is opened (read-only and for
// reading and writing) and every read and query operation runs over it; none
// may crash, hang, read past a buffer or leave a block on the heap.
#include <cstdint>

#include "fuzzfolder.h"
#include "index/idx.h"
#include "alloc/dalloc.h"

namespace {

void free_array(void* block) {
  if (block != nullptr) dfree(block, "fuzz", "FUZZ", __LINE__);
}

void query_desc(int handle, const IdxDesc& desc, std::int32_t topic) {
  idx_desc_has_topic(handle, desc, topic);
  idx_desc_has_diff(handle, desc, -1);
  TDQ collected;
  if (idx_collect_quests(handle, desc, collected, -1, -1)) idx_free_quests(collected, "fuzz", "FUZZ", __LINE__);
  // One element more than the count, so a descriptor with no TDQs still asks for a nonempty block.
  auto* tdqs = static_cast<TDQ*>(dcalloc(static_cast<std::size_t>(desc.tdq_count) + 1, sizeof(TDQ), "fuzz", "FUZZ", __LINE__));
  if (tdqs == nullptr) return;
  const int n = idx_read_tdqs(handle, desc, tdqs);
  // Starts null so that free_array can tell whether the query handed back a block.
  IdxTopic* topics = nullptr;
  idx_topics_of_tdqs(handle, tdqs, n, &topics, true);
  free_array(topics);
  std::int16_t* diffs = nullptr;
  idx_diffs_of_tdqs(tdqs, n, &diffs);
  free_array(diffs);
  // Each TDQ holds its own quests array, so these are freed before tdqs itself, and only after the
  // topic and difficulty queries have used them.
  for (int k = 0; k < n; ++k) idx_free_quests(tdqs[k], "fuzz", "FUZZ", __LINE__);
  free_array(tdqs);
}

void query_index(int handle, IdxHdr& hdr) {
  auto* topics = static_cast<IdxTopic*>(dcalloc(static_cast<std::size_t>(hdr.topic_count) + 1, sizeof(IdxTopic), "fuzz", "FUZZ", __LINE__));
  const int n_topics = topics != nullptr ? idx_get_topics(handle, hdr, topics) : 0;
  // Three topics read give hdr.first_topic; with one, none or a failed allocation the later
  // queries get -1 instead.
  const std::int32_t topic = n_topics > 1 ? hdr.first_topic : -1;
  free_array(topics);
  idx_find_topic(handle, hdr, "Algebra");
  idx_find_exam_desc(handle, hdr, nullptr, "ALG1");
  idx_find_qbank_desc_by_text(handle, hdr, nullptr, "Algebra");

  IdxDesc* descs = nullptr;
  const int n = idx_descs_by_topic(handle, hdr, -1, &descs);
  for (int k = 0; k < n; ++k) query_desc(handle, descs[k], topic);
  IdxTopic* found_topics = nullptr;
  idx_topics_for_diff(handle, descs, n, -1, &found_topics);
  free_array(found_topics);
  std::int16_t* diffs = nullptr;
  idx_diffs_for_topic(handle, descs, n, -1, &diffs);
  free_array(diffs);
  // Both queries above still need descs, and it has to be freed before the next query puts a new
  // block in the same variable; otherwise the heap check at the end would abort.
  free_array(descs);
  idx_descs_by_topic(handle, hdr, topic, &descs);
  free_array(descs);
  idx_descs_by_diff(handle, hdr, 1, &descs);
  free_array(descs);

  auto* exams = static_cast<IdxDesc*>(dcalloc(static_cast<std::size_t>(hdr.exam_count) + 1, sizeof(IdxDesc), "fuzz", "FUZZ", __LINE__));
  if (exams != nullptr) idx_get_exam_descs(handle, hdr, exams);
  free_array(exams);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz_enter_folder("indexfuzz");
  fuzz_put_file("FUZZ.NDX", data, size);
  for (IdxOpenMode mode : {IdxOpenMode::ReadOnly, IdxOpenMode::ReadWrite}) {
    IdxHdr hdr;
    const int handle = idx_open(hdr, "FUZZ.NDX", mode);
    // A refused index skips the queries and idx_close but still reaches the heap check, so a
    // failed open must leave no block behind.
    if (handle < 0) continue;
    query_index(handle, hdr);
    idx_close(hdr, handle);
  }
  fuzz_expect_empty_heap("indexfuzz");
  return 0;
}
