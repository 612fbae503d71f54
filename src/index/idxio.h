// Positioned reads and writes of whole records, appending with cut-back, and
// the guarded walk along a linked list of records.
#pragma once

#include <cstddef>
#include <cstdint>

#include "index/idxcodec.h"

bool idx_read_at(int handle, std::int32_t offset, std::uint8_t* bytes, std::size_t n);
bool idx_write_at(int handle, std::int32_t offset, const std::uint8_t* bytes, std::size_t n);
// Writes the bytes at the end of the file and gives their offset. A failed
// write cuts the file back to its former length, so no half record stays.
bool idx_append(int handle, const std::uint8_t* bytes, std::size_t n, std::int32_t& offset);

// The bound of one walk: at most count records, each link pointing at a whole
// record inside the file, and no record met twice (a cycle is caught by
// Brent's method, which needs no memory: a link equal to the marked one ends
// the walk, and the mark moves on at steps 1, 2, 4, 8, ...).
class IdxWalk {
 public:
  // count IDX_WHOLE_LIST: to the list's end, however many records the file
  // can hold.
  IdxWalk(int handle, int count, std::size_t record_size);
  // True when the walk may go on to the record at link.
  bool admits(std::int32_t link);
  // True when the last link refused was damage rather than the list's end:
  // a link other than -1 (0, below -1, past the end of the file, met again)
  // while the count allowed more, or a whole list longer than the file.
  bool broken() const { return broken_; }

 private:
  long length_;
  std::size_t size_;
  int remaining_;
  bool whole_;
  bool broken_ = false;
  std::int32_t mark_ = 0;
  int span_ = 1;
  int steps_ = 0;
};

constexpr int IDX_WHOLE_LIST = -1;

// End: the list ended at -1 or at its count; Broken: at a damaged link
// (IdxWalk::broken); Failed: a record could not be read.
enum class IdxWalkEnd { Stopped, End, Broken, Failed };
struct IdxWalkResult {
  IdxWalkEnd end;
  std::int32_t offset;  // the record where the visitor stopped, else 0
};

// Walks the list of count records from first, calling visit(record, offset)
// for each; visit returns false to stop there. A short read fails the walk.
template <class Record, class Visit>
IdxWalkResult idx_walk(int handle, int count, std::int32_t first, Visit&& visit) {
  IdxWalk walk(handle, count, idx_record_size<Record>());
  std::uint8_t bytes[idx_record_size<Record>()];
  for (std::int32_t at = first; walk.admits(at);) {
    if (!idx_read_at(handle, at, bytes, sizeof bytes)) return {IdxWalkEnd::Failed, 0};
    Record record;
    idx_decode(bytes, record);
    if (!visit(record, at)) return {IdxWalkEnd::Stopped, at};
    at = record.next;
  }
  return {walk.broken() ? IdxWalkEnd::Broken : IdxWalkEnd::End, 0};
}

// True when at is the offset of one of the n records already read into
// records along the list that starts at first.
template <class Record>
bool idx_seen_before(std::int32_t first, const Record* records, int n, std::int32_t at) {
  for (int k = 0; k < n; ++k) {
    if (at == (k == 0 ? first : records[k - 1].next)) return true;
  }
  return false;
}

// Writes a record's fixed part (at most a header's 20 bytes) at the current
// position and count values as the number chain directly after it
// (idx_write_block_list), in an order that never lets a link or the
// record's count point at blocks not yet written.
bool idx_write_chain_after(int handle, const std::uint8_t* lead, std::size_t lead_size, const std::int16_t* values,
                           int count);

// Seeks to offset and reads the TDQ there (idx_read_tdq).
bool idx_read_tdq_at(int handle, std::int32_t offset, TDQ& tdq, bool with_numbers);
