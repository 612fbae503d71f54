/*
 * Loads one record by unpacking its header record into the question and then filling newly
 * allocated blocks from the text chain that the header record leads to.
 */
#include "newfile/qbload.h"

#include "alloc/dalloc.h"
#include "newfile/qbaccess.h"
#include "newfile/qbblk.h"
#include "newfile/qbhdr.h"
#include "newfile/qbtblk.h"

namespace {
const char* const SRC = "QBLOAD";
}

int qb_read_question(const QbFileHeader& header, int handle, int number, int kind, QbQuestion& q) {
  std::uint8_t* hr = qb_read_hr(header, handle, kind, number);
  if (hr == nullptr) return 0;
  q.number = static_cast<std::int16_t>(number);
  qb_unpack_hr(q, hr);
  q.nblocks = QB_BLOCKS;
  q.nalloc = QB_BLOCKS;
  q.q = qb_alloc_blocks(SRC, __LINE__);
  QbTrChain chain;
  // Each lookup is given the header record and the same chain state, so hr is freed only after the
  // loop.
  for (int blk = 0; q.q != nullptr && blk < QB_BLOCKS; ++blk) {
    std::uint8_t* tr = qb_read_tr(chain, hr, handle, blk);
    if (tr == nullptr) continue;
    qb_unpack_block(q.q[blk], tr);
    dfree(tr, "TR", SRC, __LINE__);
  }
  dfree(hr, "HR", SRC, __LINE__);
  return 1;
}
