/*
 * Keeps a copy in memory of a chain's record heads, so that one operation can look up, relink and
 * remove several blocks after a single walk. qb_find_tr walks the file when the copy is not
 * current; the other functions follow each change of the file and clear the current flag when the
 * copy may no longer match, which makes the next lookup walk again. A failed read is the
 * exception: it stays failed for the operation.
 */
#include "newfile/qbtrwalk.h"

#include <algorithm>

#include "newfile/qbio.h"

namespace {

void walk(QbTrChain& chain, int handle, std::int32_t firsttr) {
  chain = QbTrChain{};
  // Set even if the walk fails below, so that records read before the failure can still be found.
  chain.current = true;
  const long file_length = qb_file_end(handle);
  if (file_length < 0) {
    chain.end = QbRead::Failed;
    return;
  }
  // The limit of QB_BLOCKS steps keeps count within the chain's arrays.
  QbChainGuard guard = qb_chain_start(file_length, QB_BLOCKS);
  long pos = firsttr;
  while ((chain.end = qb_chain_admit(guard, pos, static_cast<long>(QB_TR_PEEK))) == QbRead::Ok) {
    std::uint8_t bytes[QB_TR_PEEK];
    if (!qb_read_at(handle, pos, bytes, sizeof bytes)) {
      chain.end = QbRead::Failed;  // not the end of the chain: a writer must not go on
      return;
    }
    chain.pos[chain.count] = pos;
    chain.head[chain.count] = qb_decode_tr_head(bytes);
    pos = chain.head[chain.count++].next;
  }
}

}  // namespace

QbTrFind qb_find_tr(QbTrChain& chain, int handle, std::int32_t firsttr, int blk) {
  QbTrFind found;
  if (!chain.current && chain.end == QbRead::Failed) {
    found.result = QbRead::Failed;  // a read of this chain failed earlier in the operation
    return found;
  }
  if (!chain.current) walk(chain, handle, firsttr);
  // Asked for at each lookup, since a record appended earlier in the operation has moved the end.
  found.file_length = qb_file_end(handle);
  if (found.file_length < 0) {
    found.result = QbRead::Failed;
    return found;
  }
  const QbTrHead* end = chain.head + chain.count;
  const QbTrHead* hit = std::find_if(static_cast<const QbTrHead*>(chain.head), end, [blk](const QbTrHead& h) { return h.blk == blk; });
  if (hit != end) {
    found.index = static_cast<int>(hit - chain.head);
    found.result = QbRead::Ok;
    found.pos = chain.pos[found.index];
    found.prev = found.index > 0 ? chain.pos[found.index - 1] : 0;
    found.head = *hit;
    return found;
  }
  // A stop by the guard also counts as Missing, so a writer may append after the last record
  // reached. After a failed read the block may lie further on, so its absence is not reported.
  found.result = chain.end == QbRead::Failed ? QbRead::Failed : QbRead::Missing;
  found.last = chain.count > 0 ? chain.pos[chain.count - 1] : 0;
  return found;
}

bool qb_relink_tr(QbTrChain& chain, std::uint8_t* hr, int handle, int index, long before, long pos) {
  if (before == 0) {
    qb_hr_set_firsttr(hr, static_cast<std::int32_t>(pos));
    return true;
  }
  const long link = before + static_cast<long>(QB_TR_NEXT);
  if (!qb_write_field32(handle, link, static_cast<std::int32_t>(pos))) return false;
  // The link lies in the head of record index, which is therefore named as own and updated by hand
  // below; the write makes the copy stale only if it also touches another head.
  qb_chain_wrote(chain, link, 4, index);
  if (index >= 0 && index < chain.count) chain.head[index].next = static_cast<std::int32_t>(pos);
  return true;
}

void qb_chain_wrote(QbTrChain& chain, long pos, long size, int own) {
  // Only overlap with a head matters. For a head at 500, a write of 20 bytes at 480 ends just
  // before it, while 21 bytes reach it.
  for (int i = 0; i < chain.count; ++i)
    if (i != own && chain.pos[i] < pos + size && chain.pos[i] + static_cast<long>(QB_TR_PEEK) > pos) chain.current = false;
}

void qb_chain_put(QbTrChain& chain, int index, long pos, const QbTrHead& head) {
  if (index == chain.count && chain.count < QB_BLOCKS) ++chain.count;
  else if (index < 0 || index >= chain.count) chain.current = false;
  if (!chain.current) return;
  chain.pos[index] = pos;
  chain.head[index] = head;
  // A chain that did not end cleanly may lead elsewhere now that the file has changed, so it is
  // not relied on again.
  if (chain.end != QbRead::Missing) chain.current = false;
}

void qb_chain_remove(QbTrChain& chain, int index) {
  if (index < 0 || index >= chain.count) return;
  std::copy(chain.pos + index + 1, chain.pos + chain.count, chain.pos + index);
  std::copy(chain.head + index + 1, chain.head + chain.count, chain.head + index);
  --chain.count;
  if (chain.end != QbRead::Missing) chain.current = false;
}
