/*
 * Moves record fields between structs and byte buffers at fixed offsets, so the file layout does
 * not depend on struct padding or the machine's byte order. Nothing here touches the file or
 * checks a length: the caller supplies a buffer of the whole record size. Each encoder and decoder
 * pair must agree on its offsets, or records already on disk are misread. Links pass through as
 * they are; IdxWalk judges them when a list is followed.
 */
#include "index/idxcodec.h"

#include <algorithm>
#include <cstring>

#include "index/idxbytes.h"

namespace {

// The bytes FF FF decode as -1 and become 0 here. Left at -1, a list count would equal
// IDX_WHOLE_LIST and lift the bound of a walk. The encoders do not clamp.
std::int16_t count_at(const std::uint8_t* bytes, std::size_t at) {
  return std::max<std::int16_t>(0, idx_get16(bytes, at));
}

// The forced NUL takes the last byte of the field, so a 10-byte name keeps at most 9 characters.
void get_text(const std::uint8_t* bytes, std::size_t at, char* text, std::size_t size) {
  std::memcpy(text, bytes + at, size);
  text[size - 1] = '\0';
}

// Copies the full field width, including the bytes behind the NUL, so text must have size readable
// bytes.
void put_text(std::uint8_t* bytes, std::size_t at, const char* text, std::size_t size) {
  std::memcpy(bytes + at, text, size);
}

}  // namespace

// IdxHdr: topic count 0, first topic 2, bank count 6, first bank 8,
// exam count 12, first exam 14, Diffs count 18.
void idx_encode(const IdxHdr& hdr, std::uint8_t* bytes) {
  idx_put16(bytes, 0, hdr.topic_count);
  idx_put32(bytes, 2, hdr.first_topic);
  idx_put16(bytes, 6, hdr.bank_count);
  idx_put32(bytes, 8, hdr.first_bank);
  idx_put16(bytes, 12, hdr.exam_count);
  idx_put32(bytes, 14, hdr.first_exam);
  idx_put16(bytes, 18, hdr.diffs_count);
}

void idx_decode(const std::uint8_t* bytes, IdxHdr& hdr) {
  hdr.topic_count = count_at(bytes, 0);
  hdr.first_topic = idx_get32(bytes, 2);
  hdr.bank_count = count_at(bytes, 6);
  hdr.first_bank = idx_get32(bytes, 8);
  hdr.exam_count = count_at(bytes, 12);
  hdr.first_exam = idx_get32(bytes, 14);
  hdr.diffs_count = count_at(bytes, 18);
}

// IdxDesc: name 0 (10), description 10 (30), first flag 40, reserved 42 (4),
// TDQ count 46, first TDQ 48, second flag 52, next 54.
void idx_encode(const IdxDesc& desc, std::uint8_t* bytes) {
  put_text(bytes, 0, desc.name, IDX_NAME_SIZE);
  put_text(bytes, 10, desc.description, IDX_DESC_TEXT_SIZE);
  idx_put16(bytes, 40, desc.first_flag);
  // Carried through both ways, so rewriting a record keeps these bytes.
  std::memcpy(bytes + 42, desc.reserved, sizeof desc.reserved);
  idx_put16(bytes, 46, desc.tdq_count);
  idx_put32(bytes, 48, desc.first_tdq);
  idx_put16(bytes, 52, desc.second_flag);
  idx_put32(bytes, 54, desc.next);
}

void idx_decode(const std::uint8_t* bytes, IdxDesc& desc) {
  get_text(bytes, 0, desc.name, IDX_NAME_SIZE);
  get_text(bytes, 10, desc.description, IDX_DESC_TEXT_SIZE);
  desc.first_flag = idx_get16(bytes, 40);
  std::memcpy(desc.reserved, bytes + 42, sizeof desc.reserved);
  desc.tdq_count = count_at(bytes, 46);
  desc.first_tdq = idx_get32(bytes, 48);
  desc.second_flag = idx_get16(bytes, 52);
  desc.next = idx_get32(bytes, 54);
}

// IdxTopic: name 0 (32), next 32.
void idx_encode(const IdxTopic& topic, std::uint8_t* bytes) {
  put_text(bytes, 0, topic.name, IDX_TOPIC_NAME_SIZE);
  idx_put32(bytes, 32, topic.next);
}

void idx_decode(const std::uint8_t* bytes, IdxTopic& topic) {
  get_text(bytes, 0, topic.name, IDX_TOPIC_NAME_SIZE);
  topic.next = idx_get32(bytes, 32);
}

// TDQ: next 0, topic 4, difficulty 8, count 10; its number chain follows.
void idx_encode(const TDQ& tdq, std::uint8_t* bytes) {
  idx_put32(bytes, 0, tdq.next);
  idx_put32(bytes, 4, tdq.topic);
  idx_put16(bytes, 8, tdq.difficulty);
  idx_put16(bytes, 10, tdq.count);
}

void idx_decode(const std::uint8_t* bytes, TDQ& tdq) {
  tdq.next = idx_get32(bytes, 0);
  tdq.topic = idx_get32(bytes, 4);
  tdq.difficulty = idx_get16(bytes, 8);
  tdq.count = count_at(bytes, 10);
  // The numbers lie behind the fixed part and are read separately; until then there is no array to
  // free.
  tdq.quests = nullptr;
}
