#include "newfile/qbhdr.h"

#include <cstring>
#include <string_view>

#include "alloc/dalloc.h"
#include "newfile/qbfields.h"
#include "newfile/qbio.h"
#include "newfile/qbpages.h"
#include "newfile/newfile.h"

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

// The walk of the kind's pages: the one the process keeps for the file, or
// a new one for this call alone.
class PageWalk {
 public:
  PageWalk(const QbFileHeader& header, int handle, int kind, int index)
      : walk_(qb_pages_of(handle, kind)), first_(first_page(header, kind)) {
    if (walk_ == nullptr) {
      walk_ = &own_;
      qb_walk_restart(own_, first_, index + 1);
    } else if (walk_->first != first_) {
      qb_walk_restart(*walk_, first_, QB_PAGE_CHAIN_MAX + 1);
    }
  }
  PageWalk(const PageWalk&) = delete;
  PageWalk& operator=(const PageWalk&) = delete;
  QbPageWalk& operator*() { return *walk_; }
  QbPageWalk* operator->() { return walk_; }

 private:
  QbPageWalk own_;
  QbPageWalk* walk_;
  std::int32_t first_;
};

// Follows the kind's pages up to page index from where the walk stands. Ok
// when the walk holds that page; Missing when the pages end before (or lead
// out of the file, or loop); Failed when a read fails.
QbRead follow_pages(QbPageWalk& walk, int handle, int index) {
  const long end = qb_file_end(handle);
  if (end < 0) return QbRead::Failed;
  walk.guard.file_length = end;
  const auto admit = [&](long pos) {
    if (qb_chain_admit(walk.guard, pos, static_cast<long>(QB_PAGE_SIZE)) != QbRead::Ok) return false;
    qb_walk_add(walk, pos);
    return true;
  };
  if (walk.pages.empty() && !admit(walk.first)) return QbRead::Missing;
  while (walk.pages.size() <= static_cast<std::size_t>(index)) {
    std::int32_t next = 0;
    if (!read_next(handle, walk.pages.back(), next)) return QbRead::Failed;
    if (!admit(next)) return QbRead::Missing;
  }
  return QbRead::Ok;
}

long slot_in(const QbPageWalk& walk, int number) {
  return walk.pages[static_cast<std::size_t>(number / QB_PAGE_SLOTS)] +
         static_cast<long>(qb_page_slot_at(number % QB_PAGE_SLOTS));
}

// Walks the kind's pages to the page of number. Ok with the position of the
// record's slot; Missing when the pages end before (or lead out of the
// file); Failed when a read fails.
QbRead find_slot(const QbFileHeader& header, int handle, int kind, int number, long& slot_at) {
  slot_at = 0;
  PageWalk walk(header, handle, kind, number / QB_PAGE_SLOTS);
  const QbRead found = follow_pages(*walk, handle, number / QB_PAGE_SLOTS);
  if (found == QbRead::Ok) slot_at = slot_in(*walk, number);
  return found;
}

// The record's prefix offset: Ok, Missing when the record does not exist,
// Failed when a read fails. slot_at is its slot when its page exists.
QbRead find_record(const QbFileHeader& header, int handle, int kind, int number, long& slot_at, long& offset) {
  offset = 0;
  slot_at = 0;
  if (!number_in_range(number)) return QbRead::Missing;
  const QbRead found = find_slot(header, handle, kind, number, slot_at);
  if (found != QbRead::Ok) return found;
  std::int32_t slot = 0;
  const long end = qb_file_end(handle);
  if (end < 0 || !qb_read_field32(handle, slot_at, slot)) return QbRead::Failed;
  if (slot <= 0 || slot > end - static_cast<long>(QB_PREFIX_SIZE)) return QbRead::Missing;
  offset = slot;
  return QbRead::Ok;
}

// A new page appended and linked from the walk's last page, or from the file
// header when the walk has none; false when a write fails.
bool add_page(QbFileHeader& header, int handle, int kind, QbPageWalk& walk) {
  const long page = append_page(handle);
  if (page == 0) return false;
  if (walk.pages.empty()) {
    const std::int32_t before = first_page(header, kind);
    first_page(header, kind) = static_cast<std::int32_t>(page);
    if (!qb_write_header(header, handle)) {
      first_page(header, kind) = before;
      return false;
    }
    walk.first = first_page(header, kind);
  } else if (!qb_write_field32(handle, walk.pages.back() + static_cast<long>(QB_PAGE_NEXT), static_cast<std::int32_t>(page))) {
    return false;
  }
  walk.guard.file_length = qb_file_end(handle);
  qb_chain_admit(walk.guard, page, static_cast<long>(QB_PAGE_SIZE));
  qb_walk_add(walk, page);
  return true;
}

// Makes the kind's pages up to number's exist: each new page is written
// whole before a link points to it, and a new first page is linked from the
// file header. The position of the record's slot, or 0 when a read or write
// fails. A link that leads nowhere readable is replaced by a new page.
long make_slot(QbFileHeader& header, int handle, int kind, int number) {
  if (!number_in_range(number) || qb_file_end(handle) < 0) return 0;
  const int index = number / QB_PAGE_SLOTS;
  PageWalk walk(header, handle, kind, index);
  if (follow_pages(*walk, handle, index) == QbRead::Failed) return 0;
  while (walk->pages.size() <= static_cast<std::size_t>(index))
    if (!add_page(header, handle, kind, *walk)) return 0;
  return slot_in(*walk, number);
}

}  // namespace

long qb_lookup_record(const QbFileHeader& header, int handle, int kind, int number) {
  long slot_at = 0, offset = 0;
  find_record(header, handle, kind, number, slot_at, offset);
  return offset;
}

// The placeholder is written before the slot points at it, so that a slot
// never points at the end of the file, where the next record would go.
long qb_alloc_record(QbFileHeader& header, int handle, int kind, int number, long offset) {
  const long slot_at = make_slot(header, handle, kind, number);
  if (slot_at == 0) return 0;
  if (offset == 0 && (offset = qb_file_end(handle)) <= 0) return 0;
  const std::uint8_t placeholder[QB_PREFIX_SIZE] = {};
  if (!qb_write_at(handle, offset, placeholder, sizeof placeholder) ||
      !qb_write_field32(handle, slot_at, static_cast<std::int32_t>(offset)))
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
  if (qb_read_at(handle, offset + static_cast<long>(QB_PREFIX_SIZE), buffer, static_cast<std::size_t>(len))) result = qb_check_hr(qb_decode_hr_fields(buffer), len);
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

namespace {

constexpr long HR_WRITE_MAX = 1024;

// The prefix (carrying prefix_len) and the header record in one write, so
// that a rewrite in place is whole, old or new; only a longer header record
// than any writer makes takes two.
bool write_prefixed(int handle, long offset, const std::uint8_t* hr, std::int16_t prefix_len) {
  const QbHrFields fields = qb_decode_hr_fields(hr);
  const long len = qb_hr_length(fields);
  if (qb_check_hr(fields, len) != QbRead::Ok || len > QB_TEXT_LIMIT) return false;
  std::uint8_t bytes[QB_PREFIX_SIZE + HR_WRITE_MAX];
  qb_encode_prefix(prefix_len, bytes);
  if (len > HR_WRITE_MAX)
    return qb_write_at(handle, offset, bytes, QB_PREFIX_SIZE) &&
           qb_write_at(handle, offset + static_cast<long>(QB_PREFIX_SIZE), hr, static_cast<std::size_t>(len));
  std::memcpy(bytes + QB_PREFIX_SIZE, hr, static_cast<std::size_t>(len));
  return qb_write_at(handle, offset, bytes, QB_PREFIX_SIZE + static_cast<std::size_t>(len));
}

}  // namespace

int qb_write_hr(int handle, long offset, const std::uint8_t* hr) {
  const long len = qb_hr_length(qb_decode_hr_fields(hr));
  return write_prefixed(handle, offset, hr, static_cast<std::int16_t>(len)) ? 1 : 0;
}

int qb_reserve_hr(int handle, long offset, const std::uint8_t* hr) {
  return write_prefixed(handle, offset, hr, 0) ? 1 : 0;
}

namespace {

// What stands at a record's slot offset, and whether a header record of
// new_len bytes may be written over it. A real header record (whose chain a
// new one without chain takes over) is written over when it is not shorter.
// A placeholder is written over only when nothing follows it in the file: a
// save that failed after giving out the slot may have left it behind other
// records since. Anything else is not trusted and the record moves. False
// when a read fails.
bool take_over(int handle, long offset, std::uint8_t* hr, long new_len, QbPlace& place) {
  const long end = qb_file_end(handle);
  std::uint8_t prefix[QB_PREFIX_SIZE];
  if (end < 0 || !qb_read_at(handle, offset, prefix, sizeof prefix)) return false;
  const long old_len = qb_decode_prefix(prefix);
  const long after = offset + static_cast<long>(QB_PREFIX_SIZE);
  place.repoint = !(old_len == 0 && after >= end);
  if (old_len < static_cast<long>(QB_HR_FIXED) || old_len > end - after) return true;
  std::uint8_t fixed[QB_HR_FIXED];
  if (!qb_read_at(handle, after, fixed, sizeof fixed)) return false;
  if (qb_check_hr(qb_decode_hr_fields(fixed), old_len) != QbRead::Ok) return true;
  place.repoint = new_len > old_len;
  place.over_record = !place.repoint;
  if (qb_hr_firsttr(hr) == 0) qb_hr_set_firsttr(hr, qb_hr_firsttr(fixed));
  return true;
}

}  // namespace

int qb_plan_hr(QbFileHeader& header, int handle, int kind, QbRawRecord& record, QbPlace& place) {
  place = QbPlace{};
  if (record.HR == nullptr) return 0;
  const long len = qb_hr_length(qb_decode_hr_fields(record.HR));
  if (record.number < 0) record.number = kind != 0 ? header.nref : header.nquest;
  if (!number_in_range(record.number)) return 0;
  long offset = 0;
  const QbRead found = find_record(header, handle, kind, record.number, place.slot_at, offset);
  if (found == QbRead::Failed) return 0;
  if (found == QbRead::Ok) {
    if (!take_over(handle, offset, record.HR, len, place)) return 0;
  } else {
    if ((place.slot_at = make_slot(header, handle, kind, record.number)) == 0) return 0;
    qb_hr_set_firsttr(record.HR, 0);
    place.repoint = true;
  }
  if (place.repoint && (offset = qb_file_end(handle)) <= 0) return 0;
  place.offset = offset;
  record.offset = static_cast<std::int32_t>(offset);
  return 1;
}

int qb_point_slot(int handle, const QbPlace& place) {
  return !place.repoint || qb_write_field32(handle, place.slot_at, static_cast<std::int32_t>(place.offset)) ? 1 : 0;
}

// The header record is written whole where it goes before the slot points
// there.
int qb_place_hr(QbFileHeader& header, int handle, int kind, QbRawRecord& record) {
  QbPlace place;
  return qb_plan_hr(header, handle, kind, record, place) && qb_write_hr(handle, place.offset, record.HR) &&
                 qb_point_slot(handle, place)
             ? 1
             : 0;
}

void qb_read_header_fields(const QbFileHeader& header, int handle, int number, int kind, QbQuestion& q) {
  std::uint8_t* hr = qb_read_hr(header, handle, kind, number);
  if (hr == nullptr) return;
  qb_unpack_hr(q, hr);
  dfree(hr, "HR", SRC, __LINE__);
}
