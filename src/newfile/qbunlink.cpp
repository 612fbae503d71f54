#include "newfile/qbunlink.h"

#include "newfile/qblayout.h"
#include "newfile/qbtrwalk.h"

int qb_unlink_tr(std::uint8_t* hr, int handle, int blk) {
  if (hr == nullptr || handle == -1) return 1;
  const QbTrFind found = qb_find_tr(handle, qb_hr_firsttr(hr), blk);
  if (found.result == QbRead::Failed) return 0;
  if (found.result != QbRead::Ok) return 1;
  if (found.prev == 0) {
    qb_hr_set_firsttr(hr, found.head.next);
    return 1;
  }
  return qb_link_tr(handle, found.prev, found.head.next) ? 1 : 0;
}
