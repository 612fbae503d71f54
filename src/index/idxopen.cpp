// Opening and closing an index, and its header with the Diffs chain that
// follows it at offset 20.
#include <cstring>

#include "alloc/dalloc.h"
#include "index/idxcodec.h"
#include "index/idxio.h"
#include "platform/doserror.h"
#include "platform/dosfile.h"

namespace {

constexpr const char* SOURCE = "IDXOPEN";

void free_diffs(IdxHdr& hdr) {
  if (hdr.diffs != nullptr) dfree(hdr.diffs, "IdxHdr->Diffs", SOURCE, __LINE__);
  hdr.diffs = nullptr;
}

void remember_stored(IdxHdr& hdr) {
  idx_encode(hdr, hdr.stored);
  hdr.changed = false;
}

bool header_changed(const IdxHdr& hdr) {
  std::uint8_t now[IDX_HDR_SIZE];
  idx_encode(hdr, now);
  return hdr.created || hdr.changed || std::memcmp(now, hdr.stored, IDX_HDR_SIZE) != 0;
}

// A count larger than the file could hold is damage: it is cut to what the
// file can hold, so that no reader allocates for records that are not there.
void bound_counts(IdxHdr& hdr, int handle) {
  const long length = dos_length(handle);
  const auto bound = [&](std::int16_t& count, std::size_t size) {
    const long most = length > 0 ? length / static_cast<long>(size) : 0;
    if (count > most) count = static_cast<std::int16_t>(most);
  };
  bound(hdr.topic_count, IDX_TOPIC_SIZE);
  bound(hdr.bank_count, IDX_DESC_SIZE);
  bound(hdr.exam_count, IDX_DESC_SIZE);
}

int create_empty(IdxHdr& hdr, std::string_view path) {
  const int handle = dos_create(path);
  if (handle < 0) return -1;
  hdr = IdxHdr{};
  hdr.diffs = static_cast<std::int16_t*>(dcalloc(1, sizeof(std::int16_t), "IdxHdr->Diffs", SOURCE, __LINE__));
  if (hdr.diffs == nullptr || dos_seek(handle, 0, DosSeek::Set) != 0 || !idx_write_header(handle, hdr)) {
    free_diffs(hdr);
    dos_close(handle);
    dos_delete(path);
    return -1;
  }
  remember_stored(hdr);
  hdr.created = true;
  return handle;
}

}  // namespace

bool idx_read_header(int handle, IdxHdr& hdr) {
  std::uint8_t bytes[IDX_HDR_SIZE];
  if (!dos_read(handle, bytes, sizeof bytes)) return false;
  idx_decode(bytes, hdr);
  // One entry at least, so that an empty Diffs is a real block too.
  const std::size_t entries = hdr.diffs_count > 0 ? static_cast<std::size_t>(hdr.diffs_count) : 1;
  hdr.diffs = static_cast<std::int16_t*>(dcalloc(entries, sizeof(std::int16_t), "IdxHdr->Diffs", SOURCE, __LINE__));
  if (hdr.diffs == nullptr) return false;
  if (!idx_read_block_list(handle, hdr.diffs, hdr.diffs_count)) {
    free_diffs(hdr);
    return false;
  }
  return true;
}

bool idx_write_header(int handle, const IdxHdr& hdr) {
  std::uint8_t bytes[IDX_HDR_SIZE];
  idx_encode(hdr, bytes);
  return idx_write_chain_after(handle, bytes, sizeof bytes, hdr.diffs, hdr.diffs_count);
}

int idx_open(IdxHdr& hdr, std::string_view path, IdxOpenMode mode) {
  const DosAccess access = mode == IdxOpenMode::ReadOnly ? DosAccess::Read : DosAccess::ReadWrite;
  const int handle = dos_open(path, access);
  if (handle >= 0) {
    hdr = IdxHdr{};
    if (dos_seek(handle, 0, DosSeek::Set) != 0 || !idx_read_header(handle, hdr)) {
      dos_close(handle);
      return -1;
    }
    remember_stored(hdr);
    bound_counts(hdr, handle);
    hdr.read_only = mode == IdxOpenMode::ReadOnly;
    return handle;
  }
  if (mode != IdxOpenMode::Create || dos_last_error() != DOS_FILE_NOT_FOUND) return -1;
  return create_empty(hdr, path);
}

// Writes the header back only when this program created or changed it, so a
// reader leaves the file as it found it (and a write-protected index is no
// error for a reader).
bool idx_close(IdxHdr& hdr, int handle) {
  if (handle == -1) return true;
  const bool written = hdr.read_only || !header_changed(hdr) ||
                       (dos_seek(handle, 0, DosSeek::Set) == 0 && idx_write_header(handle, hdr));
  free_diffs(hdr);
  return dos_close(handle) && written;
}
