// Finders: records by name or description, topics by name, and the question
// numbers of a record by topic and difficulty.
#include <cstring>

#include "index/idxio.h"
#include "alloc/dalloc.h"

namespace {

constexpr const char* SOURCE = "IDXFIND";

// The first record of the list whose field (trailing blanks removed) equals
// the text case-insensitively; field is a member pointer to the name or the
// description.
template <std::size_t N>
std::int32_t find_by_field(int handle, int count, std::int32_t head, IdxDesc* out, std::string_view text,
                           char (IdxDesc::*field)[N]) {
  // The count only says whether there is a list; the walk goes to its end.
  if (count <= 0) return 0;
  const IdxWalkResult walk = idx_walk<IdxDesc>(handle, IDX_WHOLE_LIST, head, [&](const IdxDesc& desc, std::int32_t) {
    IdxDesc trimmed = desc;
    idx_trim_blanks(trimmed.*field);
    if (idx_compare_folded(text, idx_field_text(trimmed.*field, N)) != 0) return true;
    if (out != nullptr) *out = trimmed;
    return false;
  });
  return walk.end == IdxWalkEnd::Stopped ? walk.offset : 0;
}

// Appends the numbers of from to those of out.
bool append_numbers(TDQ& out, const TDQ& from) {
  const int total = out.count + from.count;
  if (total > INT16_MAX) return false;
  const std::size_t bytes = static_cast<std::size_t>(total > 0 ? total : 1) * sizeof(std::int16_t);
  void* grown = out.quests == nullptr ? dmalloc(bytes, "TDQ->Quests", SOURCE, __LINE__)
                                      : drealloc(out.quests, bytes, "TDQ->Quests", SOURCE, __LINE__);
  if (grown == nullptr) return false;
  out.quests = static_cast<std::int16_t*>(grown);
  std::memcpy(out.quests + out.count, from.quests, static_cast<std::size_t>(from.count) * sizeof(std::int16_t));
  out.count = static_cast<std::int16_t>(total);
  return true;
}

}  // namespace

std::int32_t idx_find_desc(int handle, int count, std::int32_t head, IdxDesc* out, std::string_view name) {
  return find_by_field(handle, count, head, out, name, &IdxDesc::name);
}

std::int32_t idx_find_qbank_desc(int handle, const IdxHdr& hdr, IdxDesc* out, std::string_view name) {
  return idx_find_desc(handle, hdr.bank_count, hdr.first_bank, out, name);
}

std::int32_t idx_find_exam_desc(int handle, const IdxHdr& hdr, IdxDesc* out, std::string_view name) {
  return idx_find_desc(handle, hdr.exam_count, hdr.first_exam, out, name);
}

std::int32_t idx_find_desc_by_text(int handle, int count, std::int32_t head, IdxDesc* out,
                                   std::string_view description) {
  return find_by_field(handle, count, head, out, description, &IdxDesc::description);
}

std::int32_t idx_find_qbank_desc_by_text(int handle, const IdxHdr& hdr, IdxDesc* out, std::string_view description) {
  return idx_find_desc_by_text(handle, hdr.bank_count, hdr.first_bank, out, description);
}

std::int32_t idx_find_exam_desc_by_text(int handle, const IdxHdr& hdr, IdxDesc* out, std::string_view description) {
  return idx_find_desc_by_text(handle, hdr.exam_count, hdr.first_exam, out, description);
}

std::int32_t idx_find_topic(int handle, const IdxHdr& hdr, std::string_view name) {
  if (hdr.topic_count <= 0) return 0;
  bool equal = false;
  const IdxWalkResult walk = idx_walk<IdxTopic>(handle, IDX_WHOLE_LIST, hdr.first_topic, [&](const IdxTopic& topic, std::int32_t) {
    IdxTopic trimmed = topic;
    idx_trim_blanks(trimmed.name);
    const int order = idx_compare_folded(name, idx_field_text(trimmed.name, IDX_TOPIC_NAME_SIZE));
    equal = order == 0;
    return order > 0;
  });
  return walk.end == IdxWalkEnd::Stopped && equal ? walk.offset : 0;
}

// The numbers of the matching TDQs (difficulty and topic -1: any) in list
// order, newest first. out is cleared before anything else; a list that
// does not end at -1 gives false and no numbers.
bool idx_collect_quests(int handle, const IdxDesc& desc, TDQ& out, std::int16_t difficulty, std::int32_t topic) {
  out = TDQ{};
  out.next = 0;
  if (desc.tdq_count <= 0) return false;
  bool ok = true;
  const IdxWalkResult walk = idx_walk<TDQ>(handle, IDX_WHOLE_LIST, desc.first_tdq, [&](const TDQ&, std::int32_t at) {
    TDQ tdq;
    if (!idx_read_tdq_at(handle, at, tdq, true)) return ok = false;
    const bool wanted = (difficulty == -1 || tdq.difficulty == difficulty) && (topic == -1 || tdq.topic == topic);
    if (wanted && !append_numbers(out, tdq)) ok = false;
    idx_free_quests(tdq, "TempTDQ.Quests", SOURCE, __LINE__);
    return ok;
  });
  // A list cut short by a damaged link or a cycle would give some numbers
  // or the same ones twice: it gives none.
  if (ok && walk.end == IdxWalkEnd::End) return true;
  idx_free_quests(out, "TDQ->Quests", SOURCE, __LINE__);
  out.count = 0;
  return false;
}
