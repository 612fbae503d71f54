/*
 * Takes a block's record out of the chain by pointing its predecessor, or firsttr, at its
 * successor; the record's own bytes stay in the file.
 */
#include "newfile/qbunlink.h"

#include "newfile/qblayout.h"

int qb_unlink_tr(QbTrChain& chain, std::uint8_t* hr, int handle, int blk) {
  if (hr == nullptr || handle == -1) return 1;
  const QbTrFind found = qb_find_tr(chain, handle, qb_hr_firsttr(hr), blk);
  if (found.result == QbRead::Failed) return 0;
  if (found.result != QbRead::Ok) return 1;
  if (!qb_relink_tr(chain, hr, handle, found.index - 1, found.prev, found.head.next)) return 0;
  qb_chain_remove(chain, found.index);
  return 1;
}
