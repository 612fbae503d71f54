#include "dunmarch/filecopy.h"

#include <string>
#include <utility>

#include "index/idx.h"
#include "platform/dosdir.h"
#include "platform/doserror.h"
#include "platform/dosfile.h"
#include "platform/heap.h"
#include "platform/tempfile.h"
#include "platform/tempname.h"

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

// An open handle, closed when it goes.
class Handle {
 public:
  explicit Handle(int handle) : handle_(handle) {}
  ~Handle() {
    if (handle_ >= 0) dos_close(handle_);
  }
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
  int get() const { return handle_; }
  bool close() { return dos_close(std::exchange(handle_, -1)); }

 private:
  int handle_;
};

// An older target must take writing (a read-only file is not replaced) and
// must not be the source under another name. 0 when the copy may go on,
// also when there is no target yet; otherwise the error number.
int check_target(int source, std::string_view target) {
  const int handle = dos_open(target, DosAccess::ReadWrite);
  if (handle < 0) return dos_last_error() == DOS_FILE_NOT_FOUND ? 0 : last_error();
  const bool same = dos_same_file(source, handle);
  dos_close(handle);
  return same ? DOS_PERMISSION_DENIED : 0;
}

// Every byte of the source to the new file; false when a read or a write
// failed.
bool copy_bytes(int in, int out, std::uint8_t* buffer) {
  for (;;) {
    const long n = dos_read_some(in, buffer, COPY_BUFFER_SIZE);
    if (n <= 0) return n == 0;
    if (!dos_write(out, buffer, static_cast<std::size_t>(n))) return false;
  }
}

}  // namespace

// The copy is written under a name of its own beside the target and takes
// the target's place only when it is whole and closed: a failure or an
// ending signal removes it and leaves the older file as it was.
int copy_file(std::string_view source, std::string_view target) {
  const CopyBuffer buffer;
  if (buffer.bytes == nullptr) return DOS_OUT_OF_MEMORY;
  const Handle in(dos_open(source, DosAccess::Read));
  if (in.get() < 0) return COPY_NO_SOURCE;
  if (const int refused = check_target(in.get(), target)) return refused;
  DosTempFile copy;
  const std::string name = dos_temp_name_beside(target, "COPY");
  if (name.empty() || !copy.hold(name)) return last_error();
  Handle out(dos_create(name));
  if (out.get() < 0 || !copy_bytes(in.get(), out.get(), buffer.bytes)) return last_error();
  DosFileTime when;
  if (dos_get_file_time(in.get(), when)) dos_set_file_time(out.get(), when);
  if (!out.close() || !copy.replace(target)) return last_error();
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
