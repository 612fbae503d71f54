#include "platform/dosfile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "platform/doserror.h"
#include "platform/drives.h"
#include "platform/faultplan.h"
#include "platform/filehandles.h"

namespace {

bool fail(int number) {
  dos_set_last_error(number);
  return false;
}

bool fail_errno() { return fail(dos_error_from_errno(errno)); }

bool faulted(DosFaultOp op) {
  int err = dos_fault_hit(op);
  return err ? fail(err), true : false;
}

// Opens the host file and gives it a handle; only regular files are files.
int open_host(const std::string& host, int flags) {
  int fd = ::open(host.c_str(), flags | O_CLOEXEC, 0666);
  if (fd < 0) return fail_errno(), -1;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return fail(DOS_PERMISSION_DENIED), -1;
  }
  int handle = handle_add(fd);
  if (handle < 0) {
    ::close(fd);
    return fail(DOS_TOO_MANY_FILES), -1;
  }
  return handle;
}

int host_fd(int handle) {
  int fd = handle_fd(handle);
  if (fd < 0) fail(DOS_ILLEGAL_FUNCTION);
  return fd;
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
  return open_host(host, O_RDWR | O_CREAT | O_TRUNC);
}

bool dos_close(int handle) {
  int fd = host_fd(handle);
  if (fd < 0) return false;
  handle_remove(handle);
  return ::close(fd) == 0 || fail_errno();
}

long dos_read_some(int handle, void* buffer, std::size_t n) {
  if (faulted(DosFaultOp::Read)) return -1;
  int fd = host_fd(handle);
  if (fd < 0) return -1;
  std::size_t done = 0;
  while (done < n) {
    ssize_t got = ::read(fd, static_cast<char*>(buffer) + done, n - done);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return fail_errno(), -1;
    if (got == 0) break;
    done += static_cast<std::size_t>(got);
  }
  return static_cast<long>(done);
}

bool dos_read(int handle, void* buffer, std::size_t n) {
  long got = dos_read_some(handle, buffer, n);
  if (got < 0) return false;
  return static_cast<std::size_t>(got) == n || fail(DOS_PAST_END);
}

bool dos_write(int handle, const void* buffer, std::size_t n) {
  if (faulted(DosFaultOp::Write)) return false;
  int fd = host_fd(handle);
  if (fd < 0) return false;
  std::size_t done = 0;
  while (done < n) {
    ssize_t put = ::write(fd, static_cast<const char*>(buffer) + done, n - done);
    if (put < 0 && errno == EINTR) continue;
    if (put < 0) return fail_errno();
    if (put == 0) return fail(DOS_DISK_FULL);
    done += static_cast<std::size_t>(put);
  }
  return true;
}

long dos_seek(int handle, long offset, DosSeek from) {
  int fd = host_fd(handle);
  if (fd < 0) return -1;
  int whence = from == DosSeek::Set ? SEEK_SET : from == DosSeek::Current ? SEEK_CUR : SEEK_END;
  off_t pos = ::lseek(fd, offset, whence);
  if (pos < 0) return fail_errno(), -1;
  return static_cast<long>(pos);
}

long dos_tell(int handle) { return dos_seek(handle, 0, DosSeek::Current); }

long dos_length(int handle) {
  int fd = host_fd(handle);
  if (fd < 0) return -1;
  struct stat st {};
  if (::fstat(fd, &st) != 0) return fail_errno(), -1;
  return static_cast<long>(st.st_size);
}

bool dos_truncate(int handle, long length) {
  int fd = host_fd(handle);
  if (fd < 0) return false;
  if (length < 0) return fail(DOS_ILLEGAL_FUNCTION);
  return ::ftruncate(fd, length) == 0 || fail_errno();
}

bool dos_delete(std::string_view dos_path) {
  if (faulted(DosFaultOp::Delete)) return false;
  std::string host;
  if (int err = dos_resolve(dos_path, DosResolve::Existing, host)) return fail(err);
  struct stat st {};
  if (::lstat(host.c_str(), &st) != 0) return fail_errno();
  if (!S_ISREG(st.st_mode)) return fail(DOS_PERMISSION_DENIED);
  return ::unlink(host.c_str()) == 0 || fail_errno();
}

bool dos_rename(std::string_view from, std::string_view to) {
  if (faulted(DosFaultOp::Rename)) return false;
  std::string host_from, host_to;
  if (int err = dos_resolve(from, DosResolve::Existing, host_from)) return fail(err);
  if (int err = dos_resolve(to, DosResolve::ForCreate, host_to)) return fail(err);
  struct stat st {};
  if (::lstat(host_from.c_str(), &st) != 0) return fail_errno();
  if (!S_ISREG(st.st_mode)) return fail(DOS_PERMISSION_DENIED);
  if (::lstat(host_to.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) return fail(DOS_PERMISSION_DENIED);
  return ::rename(host_from.c_str(), host_to.c_str()) == 0 || fail_errno();
}

bool dos_same_file(int handle_a, int handle_b) {
  struct stat a {}, b {};
  const int fd_a = handle_fd(handle_a), fd_b = handle_fd(handle_b);
  if (fd_a < 0 || fd_b < 0 || ::fstat(fd_a, &a) != 0 || ::fstat(fd_b, &b) != 0) return false;
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

bool dos_exists(std::string_view dos_path) {
  std::string host;
  struct stat st {};
  return dos_resolve(dos_path, DosResolve::Existing, host) == 0 && ::stat(host.c_str(), &st) == 0 &&
         S_ISREG(st.st_mode);
}
