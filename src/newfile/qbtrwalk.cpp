#include "newfile/qbtrwalk.h"

#include "newfile/qbio.h"

QbTrFind qb_find_tr(int handle, std::int32_t firsttr, int blk) {
  QbTrFind found;
  found.file_length = qb_file_end(handle);
  if (found.file_length < 0) {
    found.result = QbRead::Failed;
    return found;
  }
  QbChainGuard guard = qb_chain_start(found.file_length, QB_BLOCKS);
  long pos = firsttr;
  while (qb_chain_admit(guard, pos, static_cast<long>(QB_TR_PEEK)) == QbRead::Ok) {
    std::uint8_t bytes[QB_TR_PEEK];
    if (!qb_read_at(handle, pos, bytes, sizeof bytes)) {
      found.result = QbRead::Failed;  // not the end of the chain: a writer must not go on
      return found;
    }
    const QbTrHead head = qb_decode_tr_head(bytes);
    if (head.blk == blk) {
      found.result = QbRead::Ok;
      found.pos = pos;
      found.head = head;
      return found;
    }
    found.prev = pos;
    pos = head.next;
  }
  found.last = found.prev;
  found.prev = 0;
  return found;
}

bool qb_link_tr(int handle, long pos, std::int32_t next) {
  return qb_write_field32(handle, pos + static_cast<long>(QB_TR_NEXT), next);
}
