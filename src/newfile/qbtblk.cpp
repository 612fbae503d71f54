/*
 * Reads one text record into a tracked-heap buffer that the caller must free, and writes one back
 * into its chain. Both look the block up with qb_find_tr first. A write then overwrites the old
 * record or goes to the end of the file, relinks the chain if the record is new or moved, and last
 * brings the chain in memory into line.
 */
#include "newfile/qbtblk.h"

#include "alloc/dalloc.h"
#include "newfile/qbio.h"
#include "newfile/qblayout.h"
#include "newfile/qbtrwalk.h"

namespace {

const char* const SRC = "QBTBLK";

bool write_record(int handle, long pos, std::uint8_t* tr, const QbTrHead& head) {
  qb_encode_tr_head(head, tr);
  return qb_write_at(handle, pos, tr, static_cast<std::size_t>(qb_tr_size(head)));
}

}  // namespace

std::uint8_t* qb_read_tr(QbTrChain& chain, const std::uint8_t* hr, int handle, int blk) {
  if (hr == nullptr || handle == -1) return nullptr;
  const QbTrFind found = qb_find_tr(chain, handle, qb_hr_firsttr(hr), blk);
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

int qb_write_tr(QbTrChain& chain, std::uint8_t* hr, int handle, std::uint8_t* tr) {
  if (hr == nullptr || tr == nullptr || handle == -1) return 0;
  QbTrHead head = qb_decode_tr_head(tr);
  const QbTrFind found = qb_find_tr(chain, handle, qb_hr_firsttr(hr), head.blk);
  if (found.result == QbRead::Failed) return 0;
  const long end = found.file_length;
  const bool exists = found.result == QbRead::Ok;
  // A replaced record keeps its successor, so that moving it does not lose the rest of the chain;
  // a new one becomes the end.
  head.next = exists ? found.head.next : 0;
  // Over an old body of 100, one of 80 goes in place and one of 120 goes to the end. The head then
  // says 80, so a later body of 90 no longer fits there.
  const bool fits = exists && qb_check_tr(found.head, found.pos, end) == QbRead::Ok && qb_tr_body(head) <= qb_tr_body(found.head);
  const int index = exists ? found.index : chain.count;
  const long at = fits ? found.pos : end;
  if (!write_record(handle, at, tr, head)) return 0;
  qb_chain_wrote(chain, at, qb_tr_size(head), index);
  // A record written at the end is linked from the one before, or from firsttr.
  const long before = exists ? found.prev : found.last;
  if (!fits && !qb_relink_tr(chain, hr, handle, index - 1, before, at)) return 0;
  qb_chain_put(chain, index, at, head);
  return 1;
}
