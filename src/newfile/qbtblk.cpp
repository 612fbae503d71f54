#include "newfile/qbtblk.h"

#include "alloc/dalloc.h"
#include "newfile/qbio.h"
#include "newfile/qblayout.h"
#include "newfile/qbtrwalk.h"

namespace {

const char* const SRC = "QBTBLK";

// Points the chain at pos: from the record before, or from firsttr.
bool link_from(std::uint8_t* hr, int handle, long before, long pos) {
  if (before == 0) {
    qb_hr_set_firsttr(hr, static_cast<std::int32_t>(pos));
    return true;
  }
  return qb_link_tr(handle, before, static_cast<std::int32_t>(pos));
}

bool write_record(int handle, long pos, std::uint8_t* tr, const QbTrHead& head) {
  qb_encode_tr_head(head, tr);
  return qb_write_at(handle, pos, tr, static_cast<std::size_t>(qb_tr_size(head)));
}

}  // namespace

std::uint8_t* qb_read_tr(const std::uint8_t* hr, int handle, int blk) {
  if (hr == nullptr || handle == -1) return nullptr;
  const QbTrFind found = qb_find_tr(handle, qb_hr_firsttr(hr), blk);
  if (found.result != QbRead::Ok || qb_check_tr(found.head, found.pos, found.file_length) != QbRead::Ok) return nullptr;
  const long size = qb_tr_size(found.head);
  auto* tr = static_cast<std::uint8_t*>(dmalloc(static_cast<std::size_t>(size), "TR", SRC, __LINE__));
  if (tr == nullptr) return nullptr;
  if (!qb_read_at(handle, found.pos, tr, static_cast<std::size_t>(size - 1))) {
    dfree(tr, "TR", SRC, __LINE__);
    return nullptr;
  }
  tr[size - 1] = 0;  // the pad byte: not read, so that a record may end the file
  return tr;
}

int qb_write_tr(std::uint8_t* hr, int handle, std::uint8_t* tr) {
  if (hr == nullptr || tr == nullptr || handle == -1) return 0;
  QbTrHead head = qb_decode_tr_head(tr);
  const QbTrFind found = qb_find_tr(handle, qb_hr_firsttr(hr), head.blk);
  if (found.result == QbRead::Failed) return 0;
  const long end = found.file_length;
  if (found.result != QbRead::Ok) {
    head.next = 0;
    return write_record(handle, end, tr, head) && link_from(hr, handle, found.last, end) ? 1 : 0;
  }
  head.next = found.head.next;
  const bool fits = qb_check_tr(found.head, found.pos, end) == QbRead::Ok && qb_tr_body(head) <= qb_tr_body(found.head);
  if (fits) return write_record(handle, found.pos, tr, head) ? 1 : 0;
  return write_record(handle, end, tr, head) && link_from(hr, handle, found.prev, end) ? 1 : 0;
}
