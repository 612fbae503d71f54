/*
 * Seeks before each transfer, and bounds list walks so that a damaged link cannot lead outside the
 * file or round a cycle forever. IdxWalk takes the file length once, when constructed, and
 * admits() must approve each link before its record is read.
 */
#include "index/idxio.h"

#include <algorithm>
#include <climits>

#include "platform/dosfile.h"

bool idx_read_at(int handle, std::int32_t offset, std::uint8_t* bytes, std::size_t n) {
  return dos_seek(handle, offset, DosSeek::Set) == offset && dos_read(handle, bytes, n);
}

bool idx_write_at(int handle, std::int32_t offset, const std::uint8_t* bytes, std::size_t n) {
  return dos_seek(handle, offset, DosSeek::Set) == offset && dos_write(handle, bytes, n);
}

bool idx_append(int handle, const std::uint8_t* bytes, std::size_t n, std::int32_t& offset) {
  const long end = dos_seek(handle, 0, DosSeek::End);
  // Links are 32-bit signed, so the end of the new bytes must fit too.
  if (end < 0 || end > INT32_MAX - static_cast<long>(n)) return false;
  if (!dos_write(handle, bytes, n)) {
    dos_truncate(handle, end);
    return false;
  }
  offset = static_cast<std::int32_t>(end);
  return true;
}

IdxWalk::IdxWalk(int handle, int count, std::size_t record_size)
    : length_(dos_length(handle)), size_(record_size), remaining_(count), whole_(count == IDX_WHOLE_LIST) {
  // A length of 580 with 58-byte records gives 11 steps. A negative length gives 1, but admits()
  // then refuses every link.
  if (count == IDX_WHOLE_LIST) remaining_ = static_cast<int>(std::min<long>(INT_MAX, std::max(length_, 0L) / static_cast<long>(size_) + 1));
}

bool IdxWalk::admits(std::int32_t link) {
  if (remaining_ <= 0) {
    broken_ = whole_ && link != -1;
    return false;
  }
  if (link < IDX_DIFFS_AT || link == mark_ || static_cast<long>(link) + static_cast<long>(size_) > length_) {
    broken_ = link != -1;
    return false;
  }
  --remaining_;
  if (++steps_ == span_) {
    mark_ = link;
    span_ *= 2;
    steps_ = 0;
  }
  return true;
}
