/*
 * Makes and removes folders named by DOS paths, creates temporary folders with unused names,
 * compares the folders of two path prefixes, and converts file times to and from the packed DOS
 * form. A DOS path is first turned into a host path by dos_resolve, and the system calls work on
 * that. Operations that change or read the disk by handle or path record a DOS error number
 * through fail and return false or an empty string. Folder changes are bracketed by folder_mark
 * before the call and folder_added or folder_removed after it succeeds.
 */
#include "platform/dosdir.h"

#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <random>

#include "platform/doserror.h"
#include "platform/dosname.h"
#include "platform/drives.h"
#include "platform/filehandles.h"
#include "platform/foldernames.h"

namespace {

bool fail(int number) {
  dos_set_last_error(number);
  return false;
}

// Must directly follow the failed system call, before anything else changes errno.
bool fail_errno() { return fail(dos_error_from_errno(errno)); }

bool is_dir(const std::string& host) {
  struct stat st {};
  return ::stat(host.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Makes a host folder; false (errno and dos_last_error set) when it cannot.
bool make_folder(const std::string& host, mode_t mode) {
  const FolderMark mark = folder_mark(host);
  if (::mkdir(host.c_str(), mode) != 0) return fail_errno();
  folder_added(mark);
  return true;
}

// The host folder that a file name appended to the prefix lies in: the
// prefix up to its last separator or drive colon ("C:\EXAMS" puts
// "C:\EXAMSALG.XF" in C:\).
bool folder_stat(std::string_view prefix, struct stat& st) {
  const std::size_t cut = prefix.find_last_of(":\\/");
  // The separator is kept, so that "C:\EXAMS" gives the root "C:\" and not "C:". A prefix without
  // one means the current folder.
  const std::string_view folder = cut == std::string_view::npos ? std::string_view(".") : prefix.substr(0, cut + 1);
  std::string host;
  return dos_resolve(folder, DosResolve::Existing, host) == 0 && ::stat(host.c_str(), &st) == 0 &&
         S_ISDIR(st.st_mode);
}

// Joins a DOS folder and a name with one backslash between them.
std::string join(std::string_view dir, std::string_view name) {
  std::string path(dir);
  if (path.size() == 2 && path[1] == ':') path += '\\';  // a drive alone means its root
  if (!path.empty() && path.back() != '\\' && path.back() != '/' && path.back() != ':') path += '\\';
  return path + std::string(name);
}

}  // namespace

DosFileTime dos_pack_time(long long host_seconds) {
  std::time_t t = static_cast<std::time_t>(host_seconds);
  std::tm tm {};
  ::localtime_r(&t, &tm);
  // Years before 1980 cannot be stored and become 1980; month and day are kept.
  int year = tm.tm_year + 1900 < 1980 ? 0 : tm.tm_year + 1900 - 1980;
  DosFileTime when;
  when.date = static_cast<std::uint16_t>((year & 127) << 9 | (tm.tm_mon + 1) << 5 | tm.tm_mday);
  // Seconds are stored in units of two, so an odd second is lost: 13:45:31 packs as 13, 45 and 15,
  // and reads back as 13:45:30.
  when.time = static_cast<std::uint16_t>(tm.tm_hour << 11 | tm.tm_min << 5 | tm.tm_sec / 2);
  return when;
}

bool dos_get_file_time(int handle, DosFileTime& when) {
  int fd = handle_fd(handle);
  if (fd < 0) return fail(DOS_ILLEGAL_FUNCTION);
  struct stat st {};
  if (::fstat(fd, &st) != 0) return fail_errno();
  when = dos_pack_time(st.st_mtime);
  return true;
}

bool dos_set_file_time(int handle, const DosFileTime& when) {
  int fd = handle_fd(handle);
  if (fd < 0) return fail(DOS_ILLEGAL_FUNCTION);
  std::tm tm {};
  tm.tm_year = (when.date >> 9) + 80;
  tm.tm_mon = ((when.date >> 5) & 15) - 1;
  tm.tm_mday = when.date & 31;
  tm.tm_hour = when.time >> 11;
  tm.tm_min = (when.time >> 5) & 63;
  tm.tm_sec = (when.time & 31) * 2;
  // Lets mktime work out whether daylight saving time applies, since the packed form does not
  // record it.
  tm.tm_isdst = -1;
  std::time_t t = std::mktime(&tm);
  if (t == static_cast<std::time_t>(-1)) return fail(DOS_ILLEGAL_FUNCTION);
  struct timeval times[2] = {{t, 0}, {t, 0}};
  return ::futimes(fd, times) == 0 || fail_errno();
}

bool dos_same_folder(std::string_view prefix_a, std::string_view prefix_b) {
  struct stat a {}, b {};
  // Device and inode are compared instead of the texts, so different spellings of one folder
  // match.
  return folder_stat(prefix_a, a) && folder_stat(prefix_b, b) && a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

bool dos_mkdir(std::string_view dos_path) {
  std::string host;
  if (int err = dos_resolve(dos_path, DosResolve::ForCreate, host)) return fail(err);
  return make_folder(host, 0777);
}

bool dos_rmdir(std::string_view dos_path) {
  std::string host;
  if (int err = dos_resolve(dos_path, DosResolve::Existing, host)) return fail(err);
  const FolderMark mark = folder_mark(host);
  if (::rmdir(host.c_str()) != 0) return fail_errno();
  folder_removed(mark);
  return true;
}

std::string dos_make_temp_dir(std::string_view dos_dir, std::string_view prefix) {
  std::string parent(dos_dir);
  std::string host;
  // TMP takes precedence over dos_dir, but only when it names an existing folder.
  if (const char* tmp = std::getenv("TMP"); tmp && *tmp &&
      dos_resolve(tmp, DosResolve::Existing, host) == 0 && is_dir(host)) {
    parent = tmp;
  }
  if (int err = dos_resolve(parent.empty() ? std::string_view(".") : std::string_view(parent),
                            DosResolve::Existing, host)) {
    return fail(err), std::string();
  }
  // Five characters and three hex digits make up the eight of a DOS name.
  std::string stem = dos_upper(prefix.substr(0, 5));
  // Seeded once per process from time and process id; later calls continue the sequence.
  static std::minstd_rand next(static_cast<unsigned>(std::time(nullptr)) ^ static_cast<unsigned>(::getpid()));
  static const char* digits = "0123456789ABCDEF";
  for (int attempt = 0; attempt < 4096; ++attempt) {
    unsigned n = next() & 0xFFF;
    std::string name = stem + digits[n >> 8] + digits[(n >> 4) & 15] + digits[n & 15];
    if (!dos_valid_name(name)) return fail(DOS_TOO_MANY_FILES), std::string();
    std::string candidate = host + "/" + name;
    // The mkdir itself tests whether the name is free, so no other program can take it between a
    // check and the creation. The result is the DOS path, built on parent and not on host.
    if (make_folder(candidate, 0700)) return join(parent, name);
    // Only a name already taken is worth another attempt. This relies on make_folder leaving errno
    // as mkdir set it.
    if (errno != EEXIST) return fail_errno(), std::string();
  }
  return fail(DOS_TOO_MANY_FILES), std::string();
}
