#include "newfile/qbhdr.h"

#include <cstring>
#include <string_view>

#include "alloc/dalloc.h"
#include "newfile/qbfields.h"
#include "newfile/qbio.h"
#include "newfile/newfile.h"
#include "platform/dosfile.h"

namespace {

const char* const SRC = "QBHDR";

bool number_in_range(int number) { return number >= 0 && number < QB_NUMBER_LIMIT; }

std::int32_t& first_page(QbFileHeader& header, int kind) { return kind != 0 ? header.refpage : header.qpage; }
std::int32_t first_page(const QbFileHeader& header, int kind) { return kind != 0 ? header.refpage : header.qpage; }

bool read_next(int handle, long pos, std::int32_t& next) {
  return qb_read_field32(handle, pos + static_cast<long>(QB_PAGE_NEXT), next);
}

// A zero page at the end of the file; its offset, or 0.
long append_page(int handle) {
  const long end = qb_file_end(handle);
  std::uint8_t bytes[QB_PAGE_SIZE];
  qb_encode_page(QbIndexPage{}, bytes);
  return end > 0 && qb_write_at(handle, end, bytes, sizeof bytes) ? end : 0;
}

}  // namespace

long qb_lookup_record(const QbFileHeader& header, int handle, int kind, int number) {
  const long end = qb_file_end(handle);
  if (!number_in_range(number) || end < 0) return 0;
  const int pages = number / QB_PAGE_SLOTS;
  QbChainGuard guard = qb_chain_start(end, pages + 1);
  std::int32_t pos = first_page(header, kind);
  for (int step = 0; step < pages; ++step)
    if (qb_chain_admit(guard, pos, static_cast<long>(QB_PAGE_SIZE)) != QbRead::Ok || !read_next(handle, pos, pos)) return 0;
  std::int32_t slot = 0;
  if (qb_chain_admit(guard, pos, static_cast<long>(QB_PAGE_SIZE)) != QbRead::Ok ||
      !qb_read_field32(handle, pos + static_cast<long>(qb_page_slot_at(number % QB_PAGE_SLOTS)), slot))
    return 0;
  return slot > 0 && slot <= end - static_cast<long>(QB_PREFIX_SIZE) ? slot : 0;
}

long qb_alloc_record(QbFileHeader& header, int handle, int kind, int number, long offset) {
  const long end = qb_file_end(handle);
  if (!number_in_range(number) || end < 0) return 0;
  QbChainGuard guard = qb_chain_start(end, number / QB_PAGE_SLOTS + 1);
  // A link that leads nowhere readable is replaced by a new page.
  long pos = first_page(header, kind);
  if (qb_chain_admit(guard, pos, static_cast<long>(QB_PAGE_SIZE)) != QbRead::Ok) {
    if ((pos = append_page(handle)) == 0) return 0;
    first_page(header, kind) = static_cast<std::int32_t>(pos);
  }
  for (int step = 0; step < number / QB_PAGE_SLOTS; ++step) {
    std::int32_t next = 0;
    if (!read_next(handle, pos, next)) return 0;
    if (qb_chain_admit(guard, next, static_cast<long>(QB_PAGE_SIZE)) != QbRead::Ok) {
      if ((next = static_cast<std::int32_t>(append_page(handle))) == 0 ||
          !qb_write_field32(handle, pos + static_cast<long>(QB_PAGE_NEXT), next))
        return 0;
    }
    pos = next;
  }
  if (offset == 0 && (offset = qb_file_end(handle)) <= 0) return 0;
  const long slot_at = pos + static_cast<long>(qb_page_slot_at(number % QB_PAGE_SLOTS));
  const std::uint8_t placeholder[QB_PREFIX_SIZE] = {};
  if (!qb_write_field32(handle, slot_at, static_cast<std::int32_t>(offset)) ||
      !qb_write_at(handle, offset, placeholder, sizeof placeholder))
    return 0;
  return qb_write_header(header, handle) ? offset : 0;
}

QbRead qb_read_hr_at(int handle, long offset, std::uint8_t** hr, const char* file) {
  *hr = nullptr;
  const long end = qb_file_end(handle);
  if (offset <= 0 || end < 0) return QbRead::Missing;
  std::uint8_t prefix[QB_PREFIX_SIZE];
  if (offset > end - static_cast<long>(QB_PREFIX_SIZE) || !qb_read_at(handle, offset, prefix, sizeof prefix))
    return QbRead::Truncated;
  const long len = qb_decode_prefix(prefix);
  if (len == 0) return QbRead::Missing;  // a slot given out, its header record still to come
  if (len < static_cast<long>(QB_HR_FIXED)) return QbRead::Inconsistent;
  if (len > end - offset - static_cast<long>(QB_PREFIX_SIZE)) return QbRead::Truncated;
  auto* buffer = static_cast<std::uint8_t*>(dmalloc(static_cast<std::size_t>(len), "HR", file, __LINE__));
  if (buffer == nullptr) return QbRead::NoMemory;
  QbRead result = QbRead::Truncated;
  if (dos_read(handle, buffer, static_cast<std::size_t>(len))) result = qb_check_hr(qb_decode_hr_fields(buffer), len);
  if (result != QbRead::Ok) {
    dfree(buffer, "HR", file, __LINE__);
    return result;
  }
  *hr = buffer;
  return QbRead::Ok;
}

std::uint8_t* qb_read_hr(const QbFileHeader& header, int handle, int kind, int number) {
  std::uint8_t* hr = nullptr;
  qb_read_hr_at(handle, qb_lookup_record(header, handle, kind, number), &hr, SRC);
  return hr;
}

std::uint8_t* qb_pack_hr(const QbQuestion& q) {
  char difficulty[QB_INT16_TEXT];
  const std::size_t ldiff = qb_format_int16(q.Difficulty, difficulty);
  const std::string_view texts[QB_HR_TEXTS] = {
      {q.Topic, strnlen(q.Topic, QB_TOPIC_MAX)},
      {q.Page, strnlen(q.Page, QB_PAGE_MAX)},
      {q.Refer, strnlen(q.Refer, QB_REFER_MAX)},
      {q.ScrambleRange, strnlen(q.ScrambleRange, QB_SCRAMBLE_MAX)},
      {difficulty, ldiff},
  };
  QbHrFields fields;
  fields.qtype = q.QType;
  fields.correct = static_cast<std::uint8_t>(q.Correct);
  for (int t = 0; t < QB_HR_TEXTS; ++t) fields.lengths[t] = static_cast<std::int16_t>(texts[t].size());
  const auto len = static_cast<std::size_t>(qb_hr_length(fields));
  auto* hr = static_cast<std::uint8_t*>(dcalloc(len + 1, 1, "HR", SRC, __LINE__));
  if (hr == nullptr) return nullptr;
  qb_encode_hr_fields(fields, hr);
  for (int t = 0; t < QB_HR_TEXTS; ++t) std::memcpy(hr + qb_hr_text_at(fields, t), texts[t].data(), texts[t].size());
  return hr;
}

void qb_unpack_hr(QbQuestion& q, const std::uint8_t* hr) {
  const QbHrFields fields = qb_decode_hr_fields(hr);
  const auto text = [&](int t) {
    return std::string_view(reinterpret_cast<const char*>(hr) + qb_hr_text_at(fields, t),
                            static_cast<std::size_t>(fields.lengths[t]));
  };
  q.QType = fields.qtype;
  q.Correct = static_cast<char>(fields.correct);
  qb_store_text(q.Topic, QB_TOPIC_MAX, text(QB_HR_TOPIC));
  qb_store_text(q.Page, QB_PAGE_MAX, text(QB_HR_PAGE));
  qb_store_text(q.Refer, QB_REFER_MAX, text(QB_HR_REFER));
  qb_store_text(q.ScrambleRange, QB_SCRAMBLE_MAX, text(QB_HR_SCRAMBLE));
  q.Difficulty = qb_parse_int16(text(QB_HR_DIFFICULTY));
}

int qb_write_hr(int handle, long offset, const std::uint8_t* hr) {
  const QbHrFields fields = qb_decode_hr_fields(hr);
  const long len = qb_hr_length(fields);
  if (qb_check_hr(fields, len) != QbRead::Ok || len > QB_TEXT_LIMIT) return 0;
  std::uint8_t prefix[QB_PREFIX_SIZE];
  qb_encode_prefix(static_cast<std::int16_t>(len), prefix);
  return qb_write_at(handle, offset, prefix, sizeof prefix) && dos_write(handle, hr, static_cast<std::size_t>(len)) ? 1 : 0;
}

namespace {

// What stands at a record's slot offset, and whether a header record of
// new_len bytes may be written over it. A real header record (whose chain a
// new one without chain takes over) is written over when it is not shorter.
// A placeholder is written over only when nothing follows it in the file: a
// save that failed after giving out the slot may have left it behind other
// records since. Anything else is not trusted and the record moves.
bool take_over(int handle, long offset, std::uint8_t* hr, long new_len, bool& in_place) {
  const long end = qb_file_end(handle);
  std::uint8_t prefix[QB_PREFIX_SIZE];
  if (end < 0 || !qb_read_at(handle, offset, prefix, sizeof prefix)) return false;
  const long old_len = qb_decode_prefix(prefix);
  const long after = offset + static_cast<long>(QB_PREFIX_SIZE);
  in_place = old_len == 0 && after >= end;
  std::uint8_t fixed[QB_HR_FIXED];
  if (old_len < static_cast<long>(QB_HR_FIXED) || old_len > end - after || !dos_read(handle, fixed, sizeof fixed) ||
      qb_check_hr(qb_decode_hr_fields(fixed), old_len) != QbRead::Ok)
    return true;
  in_place = new_len <= old_len;
  if (qb_hr_firsttr(hr) == 0) qb_hr_set_firsttr(hr, qb_hr_firsttr(fixed));
  return true;
}

}  // namespace

int qb_place_hr(QbFileHeader& header, int handle, int kind, QbRawRecord& record) {
  if (record.HR == nullptr) return 0;
  const long len = qb_hr_length(qb_decode_hr_fields(record.HR));
  if (record.number < 0) record.number = kind != 0 ? header.nref : header.nquest;
  if (!number_in_range(record.number)) return 0;
  long offset = qb_lookup_record(header, handle, kind, record.number);
  bool in_place = true;
  if (offset == 0) {
    if ((offset = qb_alloc_record(header, handle, kind, record.number, 0)) == 0) return 0;
    qb_hr_set_firsttr(record.HR, 0);
  } else if (!take_over(handle, offset, record.HR, len, in_place)) {
    return 0;
  }
  if (!in_place) {
    const long end = qb_file_end(handle);
    if (end <= 0 || (offset = qb_alloc_record(header, handle, kind, record.number, end)) == 0) return 0;
  }
  record.offset = static_cast<std::int32_t>(offset);
  return qb_write_hr(handle, offset, record.HR);
}

void qb_read_header_fields(const QbFileHeader& header, int handle, int number, int kind, QbQuestion& q) {
  std::uint8_t* hr = qb_read_hr(header, handle, kind, number);
  if (hr == nullptr) return;
  qb_unpack_hr(q, hr);
  dfree(hr, "HR", SRC, __LINE__);
}
