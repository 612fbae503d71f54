#include "dunmarch/filecopy.h"

#include <string>

#include "index/idx.h"
#include "platform/dosdir.h"
#include "platform/doserror.h"
#include "platform/dosfile.h"
#include "platform/heap.h"

namespace {

// The copy buffer, taken from the heap for one copy.
struct CopyBuffer {
  std::uint8_t* bytes = static_cast<std::uint8_t*>(heap_alloc(COPY_BUFFER_SIZE));
  ~CopyBuffer() {
    if (bytes != nullptr) heap_free(bytes);
  }
  CopyBuffer() = default;
  CopyBuffer(const CopyBuffer&) = delete;
  CopyBuffer& operator=(const CopyBuffer&) = delete;
};

int last_error() {
  const int number = dos_last_error();
  return number != 0 ? number : DOS_DEVICE_IO;
}

// The target, opened without cutting it short, or made.
int open_target(std::string_view target) {
  const int handle = dos_open(target, DosAccess::ReadWrite);
  if (handle >= 0 || dos_last_error() != DOS_FILE_NOT_FOUND) return handle;
  return dos_create(target);
}

// Ends a failed copy: both closed and the partial target deleted.
int discard(int source, int target, std::string_view target_path, int number) {
  dos_close(source);
  dos_close(target);
  dos_delete(target_path);
  return number;
}

}  // namespace

int copy_file(std::string_view source, std::string_view target) {
  const CopyBuffer buffer;
  if (buffer.bytes == nullptr) return DOS_OUT_OF_MEMORY;
  const int in = dos_open(source, DosAccess::Read);
  if (in < 0) return COPY_NO_SOURCE;
  const int out = open_target(target);
  if (out < 0) {
    const int number = last_error();
    dos_close(in);
    return number;
  }
  // Two names of one file: cutting the target short would destroy the source.
  if (dos_same_file(in, out)) {
    dos_close(in);
    dos_close(out);
    return DOS_PERMISSION_DENIED;
  }
  if (!dos_truncate(out, 0)) return discard(in, out, target, last_error());
  DosFileTime when;
  const bool timed = dos_get_file_time(in, when);
  for (;;) {
    const long n = dos_read_some(in, buffer.bytes, COPY_BUFFER_SIZE);
    if (n < 0) return discard(in, out, target, last_error());
    if (n == 0) break;
    if (!dos_write(out, buffer.bytes, static_cast<std::size_t>(n))) return discard(in, out, target, last_error());
  }
  if (timed) dos_set_file_time(out, when);
  dos_close(in);
  dos_close(out);
  return COPY_DONE;
}

int copy_exam_entry(std::string_view name, std::string_view source_dir, std::string_view target_dir) {
  IdxHdr source_hdr;
  const int source = idx_open(source_hdr, std::string(source_dir) + "Exams.Ndx", IdxOpenMode::ReadOnly);
  if (source < 0) return ENTRY_NO_SOURCE;
  IdxHdr target_hdr;
  const int target = idx_open(target_hdr, std::string(target_dir) + "Exams.Ndx", IdxOpenMode::Create);
  int result = ENTRY_NO_TARGET;
  if (target >= 0 && !dos_same_file(source, target)) {
    IdxDesc record;
    if (idx_find_exam_desc(source, source_hdr, &record, name) == 0) {
      result = ENTRY_NOT_FOUND;
    } else {
      result = idx_add_exam_desc(target, target_hdr, record) != 0 ? ENTRY_COPIED : ENTRY_NOT_ADDED;
    }
  }
  // The record counts only once the raised count is in the header, which
  // the close writes.
  if (!idx_close(target_hdr, target) && result == ENTRY_COPIED) result = ENTRY_NOT_ADDED;
  idx_close(source_hdr, source);
  return result;
}
