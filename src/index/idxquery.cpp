// Question lookup by topic and difficulty: which records have a topic or a
// difficulty, and the distinct topics and difficulties of records and TDQs.
// Distinct values keep their first occurrence, in the order they are met.
#include <cstring>

#include "index/idxgrow.h"
#include "index/idxio.h"

namespace {

constexpr const char* SOURCE = "IDXGET";

// The TDQs of one record with their numbers, in a working array.
struct WorkTdqs {
  TDQ* items = nullptr;
  int count = 0;

  // A record without TDQs succeeds with no array; only a failed allocation gives false. A list cut
  // short by damage still succeeds, with a smaller count.
  bool read(int handle, const IdxDesc& desc) {
    if (desc.tdq_count <= 0) return true;
    items = static_cast<TDQ*>(dcalloc(static_cast<std::size_t>(desc.tdq_count), sizeof(TDQ), "TDQs", SOURCE, __LINE__));
    if (items == nullptr) return false;
    count = idx_read_tdqs(handle, desc, items);
    return true;
  }

  // The number arrays go first, since their pointers are kept in items.
  ~WorkTdqs() {
    for (int k = 0; k < count; ++k) idx_free_quests(items[k], "TDQs[tdq].Quests", SOURCE, __LINE__);
    if (items != nullptr) dfree(items, "TDQs", SOURCE, __LINE__);
  }
};

IdxTopic any_topic() {
  IdxTopic any;
  std::strcpy(any.name, "<ANY>");
  any.next = 0;
  return any;
}

// Reads the topics at the offsets into a new array, "<ANY>" first when asked.
int topics_at(int handle, IdxGrowing<std::int32_t>& offsets, IdxTopic** out, bool with_any) {
  IdxGrowing<IdxTopic> topics{nullptr, 0, 0, "Topics", "*Topics", SOURCE};
  bool room = !with_any || topics.push(any_topic(), __LINE__);
  for (int k = 0; room && k < offsets.count; ++k) {
    std::uint8_t bytes[IDX_TOPIC_SIZE];
    // An offset that cannot be read ends the list; the topics before it are still returned.
    if (!idx_read_at(handle, offsets.items[k], bytes, sizeof bytes)) break;
    IdxTopic topic;
    idx_decode(bytes, topic);
    room = topics.push(topic, __LINE__);
  }
  // The offsets are used up here, on every path, so callers neither release them nor use them
  // afterwards.
  offsets.release(__LINE__);
  return topics.give(out);
}

// The question-bank records that accept() takes, each once: on a cyclic list
// the walk ends at the first record it meets again.
template <class Accept>
int descs_where(int handle, const IdxHdr& hdr, IdxDesc** out, Accept&& accept) {
  IdxGrowing<IdxDesc> found{nullptr, 0, 0, "Descs", "*Descs", SOURCE};
  IdxGrowing<std::int32_t> met{nullptr, 0, 0, "fpDescs", "fpDescs", SOURCE};
  idx_walk<IdxDesc>(handle, hdr.bank_count, hdr.first_bank, [&](const IdxDesc& desc, std::int32_t at) {
    // Returning false ends the walk, both for a record met again and when its offset cannot be
    // stored.
    if (met.contains(at) || !met.push(at, __LINE__)) return false;
    // A rejected record lets the walk go on; an accepted one does so only if it could be stored.
    return !accept(desc) || found.push(desc, __LINE__);
  });
  met.release(__LINE__);
  return found.give(out);
}

// Calls take(tdq) for every TDQ of the records; false when memory ran out.
template <class Take>
bool each_tdq_of(int handle, const IdxDesc* descs, int count, Take&& take) {
  for (int d = 0; d < count; ++d) {
    // Declared inside the loop, so each record's TDQs are freed before the next record is read,
    // and on an early return too. take() must copy what it wants to keep.
    WorkTdqs tdqs;
    if (!tdqs.read(handle, descs[d])) return false;
    for (int t = 0; t < tdqs.count; ++t) {
      if (!take(tdqs.items[t])) return false;
    }
  }
  return true;
}

}  // namespace

// The visitor goes on while the topics differ, so Stopped means a match. A damaged or unreadable
// list without an earlier match gives false. Topic -1 is no wildcard here; idx_descs_by_topic
// handles it beforehand.
bool idx_desc_has_topic(int handle, const IdxDesc& desc, std::int32_t topic) {
  return idx_walk<TDQ>(handle, desc.tdq_count, desc.first_tdq, [&](const TDQ& tdq, std::int32_t) {
           return tdq.topic != topic;
         }).end == IdxWalkEnd::Stopped;
}

bool idx_desc_has_diff(int handle, const IdxDesc& desc, std::int16_t difficulty) {
  // Both flags must be nonzero even when any difficulty will do, so -1 does not simply accept
  // every record that has TDQs.
  if (desc.tdq_count <= 0 || desc.first_flag == 0 || desc.second_flag == 0) return false;
  if (difficulty == -1) return true;
  return idx_walk<TDQ>(handle, desc.tdq_count, desc.first_tdq, [&](const TDQ& tdq, std::int32_t) {
           return tdq.difficulty != difficulty;
         }).end == IdxWalkEnd::Stopped;
}

// For topic -1 all bank records are read, and idx_get_qbank_descs sets hdr.bank_count to the
// number read; for a given topic hdr is left as it was.
int idx_descs_by_topic(int handle, IdxHdr& hdr, std::int32_t topic, IdxDesc** out) {
  *out = nullptr;
  if (topic != -1) {
    // The inner walk moves the file position in the middle of the outer one. That does no harm,
    // because idx_walk seeks to the offset of each record it reads.
    return descs_where(handle, hdr, out, [&](const IdxDesc& desc) { return idx_desc_has_topic(handle, desc, topic); });
  }
  if (hdr.bank_count <= 0) return 0;
  auto* all = static_cast<IdxDesc*>(dcalloc(static_cast<std::size_t>(hdr.bank_count), sizeof(IdxDesc), "Descs", SOURCE, __LINE__));
  if (all == nullptr) return 0;
  const int n = idx_get_qbank_descs(handle, hdr, all);
  // Freed here so that a result of 0 comes with a null *out and leaves the caller nothing to free.
  if (n == 0) {
    dfree(all, "Descs", SOURCE, __LINE__);
    return 0;
  }
  *out = all;
  return n;
}

int idx_descs_by_diff(int handle, const IdxHdr& hdr, std::int16_t difficulty, IdxDesc** out) {
  return descs_where(handle, hdr, out, [&](const IdxDesc& desc) { return idx_desc_has_diff(handle, desc, difficulty); });
}

int idx_topics_of_tdqs(int handle, const TDQ* tdqs, int count, IdxTopic** out, bool with_any) {
  IdxGrowing<std::int32_t> offsets{nullptr, 0, 0, "fpTopics", "fpTopics", SOURCE};
  // The loop condition does the work: topics 300, 420, 300 leave the offsets 300, 420. A failed
  // push ends the loop and keeps those found so far.
  for (int t = 0; t < count && offsets.push_distinct(tdqs[t].topic, __LINE__); ++t) {
  }
  return topics_at(handle, offsets, out, with_any);
}

int idx_topics_for_diff(int handle, const IdxDesc* descs, int count, std::int16_t difficulty, IdxTopic** out) {
  IdxGrowing<std::int32_t> offsets{nullptr, 0, 0, "fpTopics", "fpTopics", SOURCE};
  each_tdq_of(handle, descs, count, [&](const TDQ& tdq) {
    // A TDQ of another difficulty returns true, so the search goes on; only a failed push stops
    // it. The result of each_tdq_of is dropped, so the topics gathered by then are still returned.
    return (difficulty != -1 && tdq.difficulty != difficulty) || offsets.push_distinct(tdq.topic, __LINE__);
  });
  return topics_at(handle, offsets, out, true);
}

int idx_diffs_for_topic(int handle, const IdxDesc* descs, int count, std::int32_t topic, std::int16_t** out) {
  IdxGrowing<std::int16_t> diffs{nullptr, 0, 0, "Diffs", "*Diffs", SOURCE};
  each_tdq_of(handle, descs, count, [&](const TDQ& tdq) {
    // Works as in idx_topics_for_diff, with topic and difficulty changing places; no entry is put
    // in front, so no match gives 0 and a null *out.
    return (topic != -1 && tdq.topic != topic) || diffs.push_distinct(tdq.difficulty, __LINE__);
  });
  return diffs.give(out);
}

int idx_diffs_of_tdqs(const TDQ* tdqs, int count, std::int16_t** out) {
  *out = nullptr;
  if (count <= 0) return 0;
  IdxGrowing<std::int16_t> diffs{nullptr, 0, 0, "Diffs", "*Diffs", SOURCE};
  // 0 goes in first, so a TDQ of difficulty 0 adds no second one: difficulties 3, 0, 3 give 0, 3
  // and a count of 2.
  bool room = diffs.push(0, __LINE__);
  for (int t = 0; room && t < count; ++t) room = diffs.push_distinct(tdqs[t].difficulty, __LINE__);
  return diffs.give(out);
}
