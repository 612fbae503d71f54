/*
 * Converts a whole question to and from its stored buffers by handing the header record and each
 * block's text to their own packers and unpackers.
 */
#include "newfile/qbcvt.h"

#include "newfile/qbaccess.h"
#include "newfile/qbblk.h"
#include "newfile/qbhdr.h"

namespace {
const char* const SRC = "QBCVT";
}

void qb_unpack_question(QbQuestion& q, const QbRawRecord& record) {
  q.number = record.number;
  if (record.HR == nullptr) return;
  qb_unpack_hr(q, record.HR);
  q.nblocks = QB_BLOCKS;
  q.nalloc = QB_BLOCKS;
  q.q = qb_alloc_blocks(SRC, __LINE__);
  for (int blk = 0; q.q != nullptr && blk < QB_BLOCKS; ++blk)
    if (record.TR[blk] != nullptr) qb_unpack_block(q.q[blk], record.TR[blk]);
}

int qb_pack_question(QbRawRecord& record, const QbQuestion& q) {
  record.number = q.number;
  record.HR = qb_pack_hr(q);
  if (record.HR == nullptr) return 0;
  for (int blk = 0; q.q != nullptr && blk < QB_BLOCKS; ++blk) {
    // A block without lines gets no buffer, so its TR stays null and unpacking skips it.
    if (q.q[blk].lnum <= 0) continue;
    record.TR[blk] = qb_pack_block(q.q[blk], blk);
    if (record.TR[blk] == nullptr) return 0;
  }
  return 1;
}
