// Writers: records appended to their lists, sorted topics, difficulty values
// and TDQs added or merged.
#include <algorithm>
#include <cstring>

#include "index/idxio.h"
#include "alloc/dalloc.h"
#include "platform/dosfile.h"
#include "platform/lebytes.h"

namespace {

constexpr const char* SOURCE = "IDXADD";
constexpr int COUNT_MAX = INT16_MAX;

// Appends a TDQ with its number chain; a failed write cuts the file back.
bool append_tdq(int handle, const TDQ& tdq, std::int32_t& offset) {
  const long end = dos_seek(handle, 0, DosSeek::End);
  if (end < 0 || end > INT32_MAX) return false;
  if (!idx_write_tdq(handle, tdq, true)) {
    dos_truncate(handle, end);
    return false;
  }
  offset = static_cast<std::int32_t>(end);
  return true;
}

// The stored numbers and the new ones, ascending, each once: the new numbers
// of q, whose old array is freed.
bool merge_numbers(TDQ& stored, TDQ& q) {
  const int total = stored.count + q.count;
  auto* merged = static_cast<std::int16_t*>(
      dmalloc(static_cast<std::size_t>(total > 0 ? total : 1) * sizeof(std::int16_t), "quests", SOURCE, __LINE__));
  if (merged == nullptr) return false;
  std::copy(stored.quests, stored.quests + stored.count, merged);
  std::copy(q.quests, q.quests + q.count, merged + stored.count);
  std::sort(merged, merged + total);
  const auto m = static_cast<int>(std::unique(merged, merged + total) - merged);
  if (m > COUNT_MAX) {
    dfree(merged, "quests", SOURCE, __LINE__);
    return false;
  }
  idx_free_quests(q, "TDQ->Quests", SOURCE, __LINE__);
  q.quests = merged;
  q.count = static_cast<std::int16_t>(m);
  return true;
}

bool merge_tdq(int handle, std::int32_t at, TDQ& q) {
  TDQ stored;
  if (!idx_read_tdq_at(handle, at, stored, true)) return false;
  const bool merged = merge_numbers(stored, q);
  idx_free_quests(stored, "CurTDQ.Quests", SOURCE, __LINE__);
  if (!merged) return false;
  q.next = stored.next;
  return dos_seek(handle, at, DosSeek::Set) == at && idx_write_tdq(handle, q, true);
}

}  // namespace

std::int32_t idx_add_desc(int handle, std::int16_t& count, std::int32_t& head, IdxDesc& desc) {
  if (count >= COUNT_MAX) return 0;
  if (count <= 0) {
    desc.next = -1;
    desc.second_flag = 1;
  } else {
    desc.next = head;
  }
  std::uint8_t bytes[IDX_DESC_SIZE];
  idx_encode(desc, bytes);
  std::int32_t offset = 0;
  if (!idx_append(handle, bytes, sizeof bytes, offset)) return 0;
  head = offset;
  count = static_cast<std::int16_t>(count <= 0 ? 1 : count + 1);
  return offset;
}

std::int32_t idx_add_qbank_desc(int handle, IdxHdr& hdr, IdxDesc& desc) {
  return idx_add_desc(handle, hdr.bank_count, hdr.first_bank, desc);
}

std::int32_t idx_add_exam_desc(int handle, IdxHdr& hdr, IdxDesc& desc) {
  return idx_add_desc(handle, hdr.exam_count, hdr.first_exam, desc);
}

// The name is compared as it will be stored (cut to 25 characters), so no
// two stored topics are equal.
std::int32_t idx_add_topic(int handle, IdxHdr& hdr, std::string_view name) {
  if (hdr.topic_count >= COUNT_MAX) return 0;
  IdxTopic fresh;
  name = name.substr(0, std::min<std::size_t>(name.size(), IDX_TOPIC_MAX_CHARS));
  std::memcpy(fresh.name, name.data(), name.size());
  const std::string_view stored = idx_field_text(fresh.name, IDX_TOPIC_NAME_SIZE);

  IdxTopic before;
  std::int32_t before_at = -1;
  bool equal = false;
  const IdxWalkResult walk = idx_walk<IdxTopic>(handle, hdr.topic_count > 0 ? IDX_WHOLE_LIST : 0, hdr.first_topic,
                                                [&](const IdxTopic& topic, std::int32_t at) {
    const int order = idx_compare_folded(stored, idx_field_text(topic.name, IDX_TOPIC_NAME_SIZE));
    equal = order == 0;
    if (order <= 0) return false;
    before = topic;
    before_at = at;
    return true;
  });
  // A damaged list is not rewritten: the new topic could not be placed in
  // its order, nor the bad link mended without guessing.
  if (walk.end == IdxWalkEnd::Failed || walk.end == IdxWalkEnd::Broken) return 0;
  if (equal) return walk.offset;

  fresh.next = walk.end == IdxWalkEnd::Stopped ? walk.offset : -1;
  std::uint8_t bytes[IDX_TOPIC_SIZE];
  idx_encode(fresh, bytes);
  std::int32_t offset = 0;
  if (!idx_append(handle, bytes, sizeof bytes, offset)) return 0;
  if (before_at != -1) {
    // The raised count reaches the file before the link: a reader takes a
    // count above the list, but one below it would lose the last topic.
    std::uint8_t count[2];
    le_put16(count, 0, static_cast<std::int16_t>(hdr.topic_count + 1));
    before.next = offset;
    idx_encode(before, bytes);
    if (!idx_write_at(handle, IDX_HDR_TOPIC_COUNT, count, sizeof count) ||
        !idx_write_at(handle, before_at, bytes, sizeof bytes))
      return 0;
  } else {
    hdr.first_topic = offset;
  }
  ++hdr.topic_count;
  return offset;
}

bool idx_add_diff(IdxHdr& hdr, std::int16_t value) {
  for (int k = 0; k < hdr.diffs_count; ++k) {
    if (hdr.diffs[k] == value) return true;
  }
  if (hdr.diffs_count >= COUNT_MAX) return false;
  const std::size_t bytes = static_cast<std::size_t>(hdr.diffs_count + 1) * sizeof(std::int16_t);
  const char* tag = hdr.diffs_count > 0 ? "IdxHdr->Diffs" : "temp";
  void* grown = hdr.diffs != nullptr ? drealloc(hdr.diffs, bytes, tag, SOURCE, __LINE__) : dmalloc(bytes, tag, SOURCE, __LINE__);
  if (grown == nullptr) return false;
  hdr.diffs = static_cast<std::int16_t*>(grown);
  hdr.diffs[hdr.diffs_count++] = value;
  return true;
}

bool idx_add_tdq(int handle, IdxDesc& desc, TDQ& tdq) {
  if (desc.tdq_count > 0) {
    const IdxWalkResult walk = idx_walk<TDQ>(handle, IDX_WHOLE_LIST, desc.first_tdq, [&](const TDQ& stored, std::int32_t) {
      return stored.topic != tdq.topic || stored.difficulty != tdq.difficulty;
    });
    if (walk.end == IdxWalkEnd::Failed || walk.end == IdxWalkEnd::Broken) return false;
    if (walk.end == IdxWalkEnd::Stopped) return merge_tdq(handle, walk.offset, tdq);
    if (desc.tdq_count >= COUNT_MAX) return false;
  }
  tdq.next = desc.tdq_count > 0 ? desc.first_tdq : -1;
  std::int32_t offset = 0;
  if (!append_tdq(handle, tdq, offset)) return false;
  desc.first_tdq = offset;
  ++desc.tdq_count;
  return true;
}

int idx_compare_numbers(const std::int16_t& a, const std::int16_t& b) { return int{a} - int{b}; }
