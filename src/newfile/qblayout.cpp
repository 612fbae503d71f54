/*
 * Translates the bank's structures to and from bytes at fixed offsets, one field at a time, so
 * that the padding and byte order of the structs in memory never reach the file. The encoders and
 * decoders judge nothing and need a buffer of the structure's full size. The check functions
 * compare decoded lengths with the prefix length or the file length. A header record's texts lie
 * end to end behind its fixed part, so the lengths alone give each text's place.
 */
#include "newfile/qblayout.h"

#include <algorithm>

#include "newfile/qbbytes.h"

void qb_encode_file_header(const QbFileHeader& h, std::uint8_t* out) {
  qb_put16(out, QB_FH_RESERVED, h.reserved);
  qb_put16(out, QB_FH_VERSION, h.version);
  qb_put32(out, QB_FH_REFPAGE, h.refpage);
  qb_put32(out, QB_FH_QPAGE, h.qpage);
  qb_put32(out, QB_FH_FILEREC, h.filerec);
  qb_put32(out, QB_FH_TABLE, h.table);
  qb_put16(out, QB_FH_NFLAGGED, h.nflagged);
  qb_put16(out, QB_FH_NQUEST, h.nquest);
  qb_put16(out, QB_FH_NREF, h.nref);
}

QbFileHeader qb_decode_file_header(const std::uint8_t* in) {
  QbFileHeader h;
  h.reserved = qb_get16(in, QB_FH_RESERVED);
  h.version = qb_get16(in, QB_FH_VERSION);
  h.refpage = qb_get32(in, QB_FH_REFPAGE);
  h.qpage = qb_get32(in, QB_FH_QPAGE);
  h.filerec = qb_get32(in, QB_FH_FILEREC);
  h.table = qb_get32(in, QB_FH_TABLE);
  h.nflagged = qb_get16(in, QB_FH_NFLAGGED);
  h.nquest = qb_get16(in, QB_FH_NQUEST);
  h.nref = qb_get16(in, QB_FH_NREF);
  return h;
}

// The link takes bytes 0 to 3 and slot 49 starts at 200, so the page fills exactly 204 bytes.
void qb_encode_page(const QbIndexPage& page, std::uint8_t* out) {
  qb_put32(out, QB_PAGE_NEXT, page.next);
  for (int s = 0; s < QB_PAGE_SLOTS; ++s) qb_put32(out, QB_PAGE_SLOT0 + 4 * static_cast<std::size_t>(s), page.slot[s]);
}

QbIndexPage qb_decode_page(const std::uint8_t* in) {
  QbIndexPage page;
  page.next = qb_get32(in, QB_PAGE_NEXT);
  for (int s = 0; s < QB_PAGE_SLOTS; ++s) page.slot[s] = qb_get32(in, QB_PAGE_SLOT0 + 4 * static_cast<std::size_t>(s));
  return page;
}

void qb_encode_prefix(std::int16_t len, std::uint8_t* out) {
  qb_put16(out, 0, 0);
  qb_put16(out, QB_PREFIX_LEN, len);
}

std::int16_t qb_decode_prefix(const std::uint8_t* in) { return qb_get16(in, QB_PREFIX_LEN); }

// Fills all 21 fixed bytes, the first four with zero, and leaves the texts to the caller. The link
// starts at the odd offset 17, so it cannot be reached through an aligned pointer.
void qb_encode_hr_fields(const QbHrFields& f, std::uint8_t* out) {
  qb_put32(out, 0, 0);
  qb_put16(out, QB_HR_QTYPE, f.qtype);
  for (int t = 0; t < QB_HR_TEXTS; ++t) qb_put16(out, QB_HR_LENGTHS + 2 * static_cast<std::size_t>(t), f.lengths[t]);
  out[QB_HR_CORRECT] = f.correct;
  qb_put32(out, QB_HR_FIRSTTR, f.firsttr);
}

QbHrFields qb_decode_hr_fields(const std::uint8_t* in) {
  QbHrFields f;
  f.qtype = qb_get16(in, QB_HR_QTYPE);
  for (int t = 0; t < QB_HR_TEXTS; ++t) f.lengths[t] = qb_get16(in, QB_HR_LENGTHS + 2 * static_cast<std::size_t>(t));
  f.correct = in[QB_HR_CORRECT];
  f.firsttr = qb_get32(in, QB_HR_FIRSTTR);
  return f;
}

// Summed as long because five 16-bit lengths can come to 163835, far more than a 16-bit prefix
// length holds.
long qb_hr_length(const QbHrFields& f) {
  long len = static_cast<long>(QB_HR_FIXED);
  for (std::int16_t l : f.lengths) len += l;
  return len;
}

// Each length is tested for its sign before the sum, since a negative one could be hidden by a
// larger one: 40 and -10 add up like 30. Lengths 10, 0, 4, 0 and 1 need a prefix length of 36.
QbRead qb_check_hr(const QbHrFields& f, long len) {
  if (len < static_cast<long>(QB_HR_FIXED)) return QbRead::Inconsistent;
  if (std::any_of(std::begin(f.lengths), std::end(f.lengths), [](std::int16_t l) { return l < 0; }))
    return QbRead::Inconsistent;
  return qb_hr_length(f) == len ? QbRead::Ok : QbRead::Inconsistent;
}

// Needs lengths that are not negative, as the cast would turn a negative one into a huge offset.
// With first lengths 10 and 3, text 2 starts at 34; t equal to QB_HR_TEXTS gives the end of the
// record.
std::size_t qb_hr_text_at(const QbHrFields& f, int t) {
  std::size_t at = QB_HR_FIXED;
  for (int i = 0; i < t; ++i) at += static_cast<std::size_t>(f.lengths[i]);
  return at;
}

std::int32_t qb_hr_firsttr(const std::uint8_t* hr) { return qb_get32(hr, QB_HR_FIRSTTR); }
void qb_hr_set_firsttr(std::uint8_t* hr, std::int32_t firsttr) { qb_put32(hr, QB_HR_FIRSTTR, firsttr); }

// Byte 10 is written as zero and not decoded, so another value found there is lost when the head
// is written again.
void qb_encode_tr_head(const QbTrHead& h, std::uint8_t* out) {
  qb_put16(out, QB_TR_BLK, h.blk);
  qb_put16(out, QB_TR_TLEN, h.tlen);
  qb_put16(out, QB_TR_ALEN, h.alen);
  qb_put32(out, QB_TR_NEXT, h.next);
  out[QB_TR_ZERO] = 0;
}

QbTrHead qb_decode_tr_head(const std::uint8_t* in) {
  QbTrHead h;
  h.blk = qb_get16(in, QB_TR_BLK);
  h.tlen = qb_get16(in, QB_TR_TLEN);
  h.alen = qb_get16(in, QB_TR_ALEN);
  h.next = qb_get32(in, QB_TR_NEXT);
  return h;
}

long qb_tr_body(const QbTrHead& h) { return static_cast<long>(h.tlen) + h.alen; }

// A record with neither text nor attributes is refused as well. At position 100 with tlen 20 and
// alen 5, the parts end at 136, and the file must be at least that long.
QbRead qb_check_tr(const QbTrHead& h, long pos, long file_length) {
  if (h.tlen < 0 || h.alen < 0 || qb_tr_body(h) <= 0) return QbRead::Inconsistent;
  // The pad byte is not required: no reader looks at it.
  if (pos + static_cast<long>(QB_TR_HEAD) + qb_tr_body(h) > file_length) return QbRead::Truncated;
  return QbRead::Ok;
}

// The data bytes are copied unchanged, as many as the array holds; only the flags go through the
// 16-bit conversion.
void qb_encode_table_entry(const QbTableEntry& e, std::uint8_t* out) {
  std::copy(e.data.begin(), e.data.end(), out);
  qb_put16(out, QB_TE_FLAGS, e.flags);
}

QbTableEntry qb_decode_table_entry(const std::uint8_t* in) {
  QbTableEntry e;
  std::copy(in, in + e.data.size(), e.data.begin());
  e.flags = qb_get16(in, QB_TE_FLAGS);
  return e;
}
