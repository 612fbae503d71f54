#include "newfile/qbsave.h"

#include "alloc/dalloc.h"
#include "newfile/newfile.h"
#include "newfile/qbcvt.h"
#include "newfile/qbgather.h"
#include "newfile/qbhdr.h"
#include "newfile/qbpages.h"
#include "newfile/qblayout.h"
#include "newfile/qbtblk.h"
#include "newfile/qbunlink.h"

namespace {

const char* const SRC = "QBSAVE";

// Brings the chain of hr in line with the record's text records.
bool write_chain(std::uint8_t* hr, int handle, const QbRawRecord& record, QbEmptyBlocks empty) {
  if (empty == QbEmptyBlocks::Drop) {
    qb_hr_set_firsttr(hr, 0);
    return true;
  }
  QbTrChain chain;
  for (int blk = 0; blk < QB_BLOCKS; ++blk) {
    std::uint8_t* tr = record.TR[blk];
    if (tr != nullptr ? !qb_write_tr(chain, hr, handle, tr) : empty == QbEmptyBlocks::Unlink && !qb_unlink_tr(chain, hr, handle, blk))
      return false;
  }
  return true;
}

void release(QbRawRecord& record) {
  if (record.HR != nullptr) dfree(record.HR, "RQ.HR", SRC, __LINE__);
  record.HR = nullptr;
  for (std::uint8_t*& tr : record.TR) {
    if (tr != nullptr) dfree(tr, "TR", SRC, __LINE__);
    tr = nullptr;
  }
}

}  // namespace

namespace {

bool write_in_order(QbFileHeader& header, int handle, int kind, QbRawRecord& record, QbEmptyBlocks empty) {
  QbPlace place;
  return qb_plan_hr(header, handle, kind, record, place) &&
         (place.over_record || qb_reserve_hr(handle, place.offset, record.HR)) &&
         write_chain(record.HR, handle, record, empty) && qb_write_hr(handle, place.offset, record.HR) &&
         qb_point_slot(handle, place) && qb_raise_count(header, handle, kind, record.number);
}

}  // namespace

// The writes are made in the order above and gathered: what is new goes out
// first in one write, then the writes into the file as it was, the file
// header last. When anything fails the header in memory is as before.
int qb_write_record(QbFileHeader& header, int handle, int kind, QbRawRecord& record, QbEmptyBlocks empty) {
  const QbFileHeader before = header;
  qb_gather_begin(handle);
  if (write_in_order(header, handle, kind, record, empty) && qb_gather_end(handle)) return QB_SAVED;
  qb_gather_abandon(handle);
  qb_pages_drop(handle);
  header = before;
  return QB_SAVE_WRITE_ERROR;
}

int qb_write_question(QbFileHeader& header, int handle, int number, int kind, QbQuestion& q) {
  q.number = static_cast<std::int16_t>(number);
  QbRawRecord record;
  const int result = qb_pack_question(record, q) != 0
                         ? qb_write_record(header, handle, kind, record, q.q == nullptr ? QbEmptyBlocks::Drop : QbEmptyBlocks::Unlink)
                         : QB_SAVE_NO_MEMORY;
  release(record);
  return result;
}
