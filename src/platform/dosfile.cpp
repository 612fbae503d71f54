/*
 * Carries out DOS file operations as host calls on descriptors kept in a handle table. Paths go
 * through dos_resolve first; open and create then meet in open_host, which accepts regular files
 * and stores a stamp with the handle. Transfers use pread and pwrite at an explicit offset, so the
 * position that counts is the one in the handle entry, not the descriptor's own. Writes and
 * truncation report the new length through handle_file_changed, while create, delete and rename
 * take folder marks before the host call and report the change after it succeeds.
 */
#include "platform/dosfile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string>

#include "platform/doserror.h"
#include "platform/drives.h"
#include "platform/faultplan.h"
#include "platform/filehandles.h"
#include "platform/foldernames.h"
#include "platform/idle.h"

namespace {

// Returns false so that a caller can set the error and leave in one expression; functions that
// return a number write fail(err), -1.
bool fail(int number) {
  dos_set_last_error(number);
  return false;
}

bool fail_errno() { return fail(dos_error_from_errno(errno)); }

// Every open, create, read, write, delete and rename passes here: work of
// the program, so that a keyboard poll after it returns at once.
bool faulted(DosFaultOp op) {
  idle_note_work();
  int err = dos_fault_hit(op);
  // The comma sets the error number first and then yields true, so true means that the operation
  // must stop here.
  return err ? fail(err), true : false;
}

// Part of each stamp and compared with its other fields: a stamp built in epoch 0 never equals one
// built in epoch 1, even when the file is unchanged.
unsigned long long stamp_epoch = 0;

DosFileStamp stamp_of(const struct stat& st) {
  DosFileStamp stamp;
  stamp.epoch = stamp_epoch;
  stamp.device = static_cast<unsigned long long>(st.st_dev);
  stamp.inode = static_cast<unsigned long long>(st.st_ino);
  stamp.length = static_cast<long>(st.st_size);
  // Joins seconds and nanoseconds in one number: 2 s and 5 ns give 2000000005.
  stamp.modified_ns = static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec;
  stamp.changed_ns = static_cast<long long>(st.st_ctim.tv_sec) * 1000000000LL + st.st_ctim.tv_nsec;
  return stamp;
}

// Opens the host file and gives it a handle; only regular files are files.
int open_host(const std::string& host, int flags) {
  // O_CLOEXEC closes the descriptor when dos_exec_replace starts another program, which would
  // otherwise inherit the open file.
  int fd = ::open(host.c_str(), flags | O_CLOEXEC, 0666);
  if (fd < 0) return fail_errno(), -1;
  struct stat st {};
  // The host lets a folder be opened for reading, so the type is checked after the open. fstat on
  // the descriptor looks at the file actually opened, even if the name has changed hands since.
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return fail(DOS_PERMISSION_DENIED), -1;
  }
  // The handle table takes over the descriptor only when this succeeds; until then every failure
  // has to close it here.
  int handle = handle_add(fd, stamp_of(st));
  if (handle < 0) {
    ::close(fd);
    return fail(DOS_TOO_MANY_FILES), -1;
  }
  return handle;
}

DosHandleEntry* entry_of(int handle) {
  DosHandleEntry* entry = handle_entry(handle);
  if (entry == nullptr) fail(DOS_ILLEGAL_FUNCTION);
  return entry;
}

// Reads up to n bytes at offset; the count (short only at the end), or -1.
long read_host(const DosHandleEntry& entry, long offset, void* buffer, std::size_t n) {
  std::size_t done = 0;
  // One pread may return less than asked, so the loop runs until n bytes or the end of the file.
  // With n 128 at offset 1000 and 100 bytes got, the next call asks for 28 at 1100.
  while (done < n) {
    ssize_t got = ::pread(entry.fd, static_cast<char*>(buffer) + done, n - done, offset + static_cast<long>(done));
    // A signal came before any byte was moved; the same piece is tried again.
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return fail_errno(), -1;
    if (got == 0) break;
    done += static_cast<std::size_t>(got);
  }
  return static_cast<long>(done);
}

bool write_host(DosHandleEntry& entry, long offset, const void* buffer, std::size_t n) {
  std::size_t done = 0;
  bool ok = true;
  while (done < n && ok) {
    ssize_t put = ::pwrite(entry.fd, static_cast<const char*>(buffer) + done, n - done, offset + static_cast<long>(done));
    if (put < 0 && errno == EINTR) continue;
    // A write that accepts no bytes would repeat for ever, so it is taken as a full disk.
    ok = put < 0 ? fail_errno() : put == 0 ? fail(DOS_DISK_FULL) : true;
    if (put > 0) done += static_cast<std::size_t>(put);
  }
  // Runs after a failure too, because bytes written before it have already changed the file.
  // Writing 10 bytes into a file of 100 keeps the length at offset 20 and makes it 105 at offset
  // 95.
  handle_file_changed(entry, std::max(entry.length, offset + static_cast<long>(done)));
  return ok;
}

long read_some(int handle, long offset, void* buffer, std::size_t n) {
  if (faulted(DosFaultOp::Read)) return -1;
  const DosHandleEntry* entry = entry_of(handle);
  return entry == nullptr ? -1 : read_host(*entry, offset, buffer, n);
}

bool read_exactly(int handle, long offset, void* buffer, std::size_t n) {
  long got = read_some(handle, offset, buffer, n);
  if (got < 0) return false;
  return static_cast<std::size_t>(got) == n || fail(DOS_PAST_END);
}

// A planned write fault may first write part of the bytes, as a disk that
// fills during the write does.
bool write_exactly(int handle, long offset, const void* buffer, std::size_t n) {
  idle_note_work();
  DosHandleEntry* entry = entry_of(handle);
  // The plan is asked even for a handle that is not open; its error number then replaces the one
  // entry_of set.
  if (const int err = dos_fault_hit(DosFaultOp::Write)) {
    const std::size_t part = dos_fault_part(n);
    if (entry != nullptr && part > 0) write_host(*entry, offset, buffer, part);
    // Set last, so that the planned number stands whatever the partial write did.
    return fail(err);
  }
  return entry != nullptr && write_host(*entry, offset, buffer, n);
}

long position_of(int handle) {
  const DosHandleEntry* entry = entry_of(handle);
  return entry == nullptr ? -1 : entry->position;
}

// Moves the handle's position past what a transfer at its position did.
void advance(int handle, long by) {
  if (DosHandleEntry* entry = handle_entry(handle)) entry->position += by;
}

}  // namespace

int dos_open(std::string_view dos_path, DosAccess access) {
  if (faulted(DosFaultOp::Open)) return -1;
  std::string host;
  if (int err = dos_resolve(dos_path, DosResolve::Existing, host)) return fail(err), -1;
  return open_host(host, access == DosAccess::Read ? O_RDONLY : O_RDWR);
}

int dos_create(std::string_view dos_path) {
  if (faulted(DosFaultOp::Create)) return -1;
  std::string host;
  if (int err = dos_resolve(dos_path, DosResolve::ForCreate, host)) return fail(err), -1;
  const FolderMark mark = folder_mark(host);
  const int handle = open_host(host, O_RDWR | O_CREAT | O_TRUNC);
  if (handle >= 0) folder_added(mark);
  return handle;
}

bool dos_close(int handle) {
  const DosHandleEntry* entry = entry_of(handle);
  if (entry == nullptr) return false;
  // The descriptor is copied out before handle_remove gives up the entry. The handle is gone even
  // when the close then fails.
  const int fd = entry->fd;
  handle_remove(handle);
  return ::close(fd) == 0 || fail_errno();
}

long dos_read_some(int handle, void* buffer, std::size_t n) {
  const long at = position_of(handle);
  const long got = at < 0 ? -1 : read_some(handle, at, buffer, n);
  // A short read moves the position too: dos_read of 10 bytes with 4 left fails with 62 and leaves
  // the position at the end.
  if (got > 0) advance(handle, got);
  return got;
}

bool dos_read(int handle, void* buffer, std::size_t n) {
  long got = dos_read_some(handle, buffer, n);
  if (got < 0) return false;
  return static_cast<std::size_t>(got) == n || fail(DOS_PAST_END);
}

bool dos_write(int handle, const void* buffer, std::size_t n) {
  const long at = position_of(handle);
  if (at < 0) return false;
  const bool written = write_exactly(handle, at, buffer, n);
  // Only a full write moves the position. When the disk fills halfway, it stays at the start of
  // the block although part of the block is in the file.
  if (written) advance(handle, static_cast<long>(n));
  return written;
}

bool dos_read_at(int handle, long offset, void* buffer, std::size_t n) {
  // EINVAL has no case of its own in dos_error_from_errno, so a negative offset gives 57. It is
  // refused before the fault plan is asked.
  return offset >= 0 ? read_exactly(handle, offset, buffer, n) : fail(dos_error_from_errno(EINVAL));
}

bool dos_write_at(int handle, long offset, const void* buffer, std::size_t n) {
  return offset >= 0 ? write_exactly(handle, offset, buffer, n) : fail(dos_error_from_errno(EINVAL));
}

long dos_seek(int handle, long offset, DosSeek from) {
  DosHandleEntry* entry = entry_of(handle);
  if (entry == nullptr) return -1;
  // The end is the length kept in the entry, so no host call is needed. With length 100, End and
  // -10 give 90; End and -101 fail and leave the position alone. Going past the end is allowed.
  const long base = from == DosSeek::Set ? 0 : from == DosSeek::Current ? entry->position : entry->length;
  if (base + offset < 0) return fail(dos_error_from_errno(EINVAL)), -1;
  entry->position = base + offset;
  return entry->position;
}

long dos_tell(int handle) { return position_of(handle); }

long dos_length(int handle) {
  const DosHandleEntry* entry = entry_of(handle);
  return entry == nullptr ? -1 : entry->length;
}

bool dos_file_stamp(int handle, DosFileStamp& stamp) {
  DosHandleEntry* entry = entry_of(handle);
  if (entry == nullptr) return false;
  // The host is asked only when the kept stamp is out of date; otherwise the stored copy is handed
  // out.
  if (!entry->stamp_current) {
    struct stat st {};
    if (::fstat(entry->fd, &st) != 0) return fail_errno();
    entry->stamp = stamp_of(st);
    entry->stamp_current = true;
  }
  stamp = entry->stamp;
  return true;
}

void dos_stamps_reset() { ++stamp_epoch; }

bool dos_truncate(int handle, long length) {
  DosHandleEntry* entry = entry_of(handle);
  if (entry == nullptr) return false;
  if (length < 0) return fail(DOS_ILLEGAL_FUNCTION);
  if (::ftruncate(entry->fd, length) != 0) return fail_errno();
  handle_file_changed(*entry, length);
  return true;
}

bool dos_delete(std::string_view dos_path) {
  if (faulted(DosFaultOp::Delete)) return false;
  std::string host;
  if (int err = dos_resolve(dos_path, DosResolve::Existing, host)) return fail(err);
  struct stat st {};
  // lstat looks at a symbolic link itself, so a link is refused with 70 instead of being removed.
  if (::lstat(host.c_str(), &st) != 0) return fail_errno();
  if (!S_ISREG(st.st_mode)) return fail(DOS_PERMISSION_DENIED);
  // Taken while the folder still holds the file. A failed unlink changes no names, so nothing is
  // reported then.
  const FolderMark mark = folder_mark(host);
  if (::unlink(host.c_str()) != 0) return fail_errno();
  folder_removed(mark);
  return true;
}

bool dos_rename(std::string_view from, std::string_view to) {
  if (faulted(DosFaultOp::Rename)) return false;
  std::string host_from, host_to;
  if (int err = dos_resolve(from, DosResolve::Existing, host_from)) return fail(err);
  if (int err = dos_resolve(to, DosResolve::ForCreate, host_to)) return fail(err);
  struct stat st {};
  if (::lstat(host_from.c_str(), &st) != 0) return fail_errno();
  if (!S_ISREG(st.st_mode)) return fail(DOS_PERMISSION_DENIED);
  // A missing target is fine, but an existing one must be a regular file, since rename would
  // silently replace a link.
  if (::lstat(host_to.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) return fail(DOS_PERMISSION_DENIED);
  const FolderMark from_mark = folder_mark(host_from), to_mark = folder_mark(host_to);
  if (::rename(host_from.c_str(), host_to.c_str()) != 0) return fail_errno();
  folder_moved(from_mark, to_mark);
  return true;
}

bool dos_same_file(int handle_a, int handle_b) {
  struct stat a {}, b {};
  const int fd_a = handle_fd(handle_a), fd_b = handle_fd(handle_b);
  if (fd_a < 0 || fd_b < 0 || ::fstat(fd_a, &a) != 0 || ::fstat(fd_b, &b) != 0) return false;
  // Inode numbers repeat from one device to another, so both must agree.
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

bool dos_exists(std::string_view dos_path) {
  std::string host;
  struct stat st {};
  // stat follows links, so a link to a regular file counts as existing although dos_delete refuses
  // it.
  return dos_resolve(dos_path, DosResolve::Existing, host) == 0 && ::stat(host.c_str(), &st) == 0 &&
         S_ISREG(st.st_mode);
}
