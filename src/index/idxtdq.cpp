// TDQ records: 12 bytes and, directly after them, the chain of their
// question numbers.
#include "index/idxio.h"
#include "alloc/dalloc.h"
#include "platform/dosfile.h"

namespace {
constexpr const char* SOURCE = "IDXTDQ";
}

// Clearing the pointer after the release makes a second call on the same record do nothing; tag,
// file and line go on to dfree for its messages.
void idx_free_quests(TDQ& tdq, const char* tag, const char* file, unsigned line) {
  if (tdq.quests != nullptr) dfree(tdq.quests, tag, file, line);
  tdq.quests = nullptr;
}

bool idx_read_tdq(int handle, TDQ& tdq, bool with_numbers) {
  std::uint8_t bytes[IDX_TDQ_SIZE];
  if (!dos_read(handle, bytes, sizeof bytes)) return false;
  idx_decode(bytes, tdq);
  if (!with_numbers) return true;
  // An empty list still asks for one entry, so a null result can only mean a failed allocation,
  // not a TDQ without questions.
  const std::size_t entries = tdq.count > 0 ? static_cast<std::size_t>(tdq.count) : 1;
  tdq.quests = static_cast<std::int16_t*>(dcalloc(entries, sizeof(std::int16_t), "TDQ->Quests", SOURCE, __LINE__));
  if (tdq.quests == nullptr) return false;
  if (!idx_read_block_list(handle, tdq.quests, tdq.count)) {
    // A chain that cannot be read releases the list and leaves quests null, so the caller has
    // nothing to free.
    idx_free_quests(tdq, "TDQ->Quests", SOURCE, __LINE__);
    return false;
  }
  return true;
}

bool idx_write_tdq(int handle, const TDQ& tdq, bool with_numbers) {
  std::uint8_t bytes[IDX_TDQ_SIZE];
  idx_encode(tdq, bytes);
  if (!with_numbers) return dos_write(handle, bytes, sizeof bytes);
  return idx_write_chain_after(handle, bytes, sizeof bytes, tdq.quests, tdq.count);
}

bool idx_read_tdq_at(int handle, std::int32_t offset, TDQ& tdq, bool with_numbers) {
  // The read runs only if the seek reached the requested offset.
  return dos_seek(handle, offset, DosSeek::Set) == offset && idx_read_tdq(handle, tdq, with_numbers);
}
