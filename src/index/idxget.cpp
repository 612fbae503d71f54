// Reading the record lists, the topic list and the TDQs of a record.
#include <cstring>

#include "index/idxio.h"

// out needs room for count records. IdxWalk may let a repeated record through before its mark
// catches the cycle: on 100, 200, 300, 200 the mark stands at 300, so the second 200 is admitted
// and only idx_seen_before stops it, with n = 3.
int idx_read_descs(int handle, int count, std::int32_t first, IdxDesc* out) {
  int n = 0;
  idx_walk<IdxDesc>(handle, count, first, [&](const IdxDesc& desc, std::int32_t at) {
    if (idx_seen_before(first, out, n, at)) return false;
    out[n++] = desc;
    return true;
  });
  return n;
}

int idx_get_exam_descs(int handle, IdxHdr& hdr, IdxDesc* out) {
  // The count becomes what was really read, so after a damaged list header_changed sees a
  // difference.
  hdr.exam_count = static_cast<std::int16_t>(idx_read_descs(handle, hdr.exam_count, hdr.first_exam, out));
  return hdr.exam_count;
}

int idx_get_qbank_descs(int handle, IdxHdr& hdr, IdxDesc* out) {
  hdr.bank_count = static_cast<std::int16_t>(idx_read_descs(handle, hdr.bank_count, hdr.first_bank, out));
  return hdr.bank_count;
}

// out needs topic_count + 1 entries, as "<ANY>" takes the first.
int idx_get_topics(int handle, const IdxHdr& hdr, IdxTopic* out) {
  out[0] = IdxTopic{};
  std::strcpy(out[0].name, "<ANY>");
  out[0].next = 0;
  IdxTopic* topics = out + 1;
  int n = 0;
  idx_walk<IdxTopic>(handle, hdr.topic_count, hdr.first_topic, [&](const IdxTopic& topic, std::int32_t at) {
    if (idx_seen_before(hdr.first_topic, topics, n, at)) return false;
    topics[n++] = topic;
    return true;
  });
  return n + 1;
}

int idx_read_tdqs(int handle, const IdxDesc& desc, TDQ* out) {
  int n = 0;
  idx_walk<TDQ>(handle, desc.tdq_count, desc.first_tdq, [&](const TDQ&, std::int32_t at) {
    // n grows only after a full read, so a failed entry is not counted.
    if (idx_seen_before(desc.first_tdq, out, n, at) || !idx_read_tdq_at(handle, at, out[n], true)) return false;
    ++n;
    return true;
  });
  return n;
}
