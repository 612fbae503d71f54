#include "newfile/qbsave.h"

#include "alloc/dalloc.h"
#include "newfile/newfile.h"
#include "newfile/qbblk.h"
#include "newfile/qbhdr.h"
#include "newfile/qblayout.h"
#include "newfile/qbtblk.h"
#include "newfile/qbunlink.h"

namespace {

const char* const SRC = "QBSAVE";

// Brings the chain of hr in line with the question's blocks: a block with
// lines is written, an empty one unlinked. A question that never had a line
// has an empty chain.
int write_blocks(std::uint8_t* hr, int handle, const QbQuestion& q) {
  if (q.q == nullptr) {
    qb_hr_set_firsttr(hr, 0);
    return QB_SAVED;
  }
  for (int blk = 0; blk < QB_BLOCKS; ++blk) {
    if (q.q[blk].lnum <= 0) {
      if (!qb_unlink_tr(hr, handle, blk)) return QB_SAVE_WRITE_ERROR;
      continue;
    }
    std::uint8_t* tr = qb_pack_block(q.q[blk], blk);
    if (tr == nullptr) return QB_SAVE_NO_MEMORY;
    const int written = qb_write_tr(hr, handle, tr);
    dfree(tr, "TR", SRC, __LINE__);
    if (!written) return QB_SAVE_WRITE_ERROR;
  }
  return QB_SAVED;
}

int write_record(QbFileHeader& header, int handle, int kind, QbRawRecord& record, const QbQuestion& q) {
  if (!qb_place_hr(header, handle, kind, record)) return QB_SAVE_WRITE_ERROR;
  const int result = write_blocks(record.HR, handle, q);
  if (result != QB_SAVED) return result;
  if (!qb_write_hr(handle, record.offset, record.HR) || !qb_raise_count(header, handle, kind, record.number))
    return QB_SAVE_WRITE_ERROR;
  return QB_SAVED;
}

}  // namespace

int qb_write_question(QbFileHeader& header, int handle, int number, int kind, QbQuestion& q) {
  QbRawRecord record;
  q.number = static_cast<std::int16_t>(number);
  record.number = static_cast<std::int16_t>(number);
  record.HR = qb_pack_hr(q);
  if (record.HR == nullptr) return QB_SAVE_NO_MEMORY;
  const int result = write_record(header, handle, kind, record, q);
  dfree(record.HR, "RQ.HR", SRC, __LINE__);
  return result;
}
