#include "newfile/qbcheck.h"

#include <algorithm>

#include "newfile/qbio.h"

namespace {

// One walk of the file: a guard for the pages of a kind, and one for the
// text records of the record at hand.
struct BankWalk {
  int handle = -1;
  long end = 0;
  QbChainGuard pages;
  QbChainGuard texts;
};

// Walks a chain of structures of Size bytes from first, as readers walk
// it: it ends at a link of 0 or less, and where the guard stops it (a loop,
// more than steps structures). Each structure read goes to visit, which
// sets the next link or says what it found. Ok, Truncated (a link past the
// end, or what visit found) or Failed.
template <std::size_t Size, typename Visit>
QbRead walk_chain(const BankWalk& walk, QbChainGuard& guard, int steps, long first, Visit visit) {
  qb_chain_reset(guard, walk.end, steps);
  for (long pos = first;;) {
    const QbRead admitted = qb_chain_admit(guard, pos, static_cast<long>(Size));
    if (admitted != QbRead::Ok) return admitted == QbRead::Truncated ? admitted : QbRead::Ok;
    std::uint8_t bytes[Size];
    if (!qb_read_at(walk.handle, pos, bytes, Size)) return QbRead::Failed;
    if (const QbRead seen = visit(bytes, pos); seen != QbRead::Ok) return seen;
  }
}

// A record's chain of text records: each must lie whole within the file.
QbRead check_chain(BankWalk& walk, long first) {
  return walk_chain<QB_TR_PEEK>(walk, walk.texts, QB_BLOCKS, first, [&](const std::uint8_t* bytes, long& pos) {
    const QbTrHead head = qb_decode_tr_head(bytes);
    if (qb_check_tr(head, pos, walk.end) == QbRead::Truncated) return QbRead::Truncated;
    pos = head.next;
    return QbRead::Ok;
  });
}

// The record a slot names: its prefix, its header record when it has one,
// and that record's chain. The prefix and the header record's fixed fields
// are read at once, as far as the file holds them.
QbRead check_record(BankWalk& walk, long slot) {
  if (slot <= 0) return QbRead::Ok;  // no record
  if (slot > walk.end - static_cast<long>(QB_PREFIX_SIZE)) return QbRead::Truncated;
  std::uint8_t bytes[QB_PREFIX_SIZE + QB_HR_FIXED];
  const auto n = static_cast<std::size_t>(std::min(static_cast<long>(sizeof bytes), walk.end - slot));
  if (!qb_read_at(walk.handle, slot, bytes, n)) return QbRead::Failed;
  const long len = qb_decode_prefix(bytes);
  if (len < static_cast<long>(QB_HR_FIXED)) return QbRead::Ok;  // a placeholder, or what no reader reads
  if (len > walk.end - slot - static_cast<long>(QB_PREFIX_SIZE)) return QbRead::Truncated;
  const QbHrFields fields = qb_decode_hr_fields(bytes + QB_PREFIX_SIZE);  // all read: len covers them
  if (qb_check_hr(fields, len) != QbRead::Ok) return QbRead::Ok;
  return check_chain(walk, fields.firsttr);
}

// The index pages of a kind and the records their slots name.
QbRead check_pages(BankWalk& walk, long first) {
  const int steps = QB_PAGE_CHAIN_MAX + 1;
  return walk_chain<QB_PAGE_SIZE>(walk, walk.pages, steps, first, [&](const std::uint8_t* bytes, long& pos) {
    const QbIndexPage page = qb_decode_page(bytes);
    for (const std::int32_t slot : page.slot)
      if (const QbRead record = check_record(walk, slot); record != QbRead::Ok) return record;
    pos = page.next;
    return QbRead::Ok;
  });
}

}  // namespace

QbRead qb_check_bank(const QbFileHeader& header, int handle) {
  if (header.nflagged < 0 || header.nquest < 0 || header.nref < 0) return QbRead::Inconsistent;
  BankWalk walk;
  walk.handle = handle;
  walk.end = qb_file_end(handle);
  if (walk.end < 0) return QbRead::Failed;
  const QbRead questions = check_pages(walk, header.qpage);
  return questions != QbRead::Ok ? questions : check_pages(walk, header.refpage);
}
