/*
 * Tries numbered names in order beside the given path and returns the first one that does not
 * exist, without creating it.
 */
#include "platform/tempname.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>

#include "platform/doserror.h"
#include "platform/drives.h"

namespace {

constexpr int kNames = 10000;

}  // namespace

std::string dos_temp_name_beside(std::string_view path, std::string_view stem) {
  // The separator is kept: "C:\DATA\A.TXT" gives "C:\DATA\", and a bare name gives an empty
  // folder.
  const std::size_t cut = path.find_last_of(":\\/");
  const std::string folder(path.substr(0, cut == std::string_view::npos ? 0 : cut + 1));
  char number[8];
  for (int n = 0; n < kNames; ++n) {
    std::snprintf(number, sizeof number, "%04d", n);
    const std::string candidate = folder + std::string(stem) + number + ".TMP";
    std::string host;
    if (const int err = dos_resolve(candidate, DosResolve::ForCreate, host)) {
      dos_set_last_error(err);
      return {};
    }
    // Names are found whatever their case; anything found is taken.
    struct stat st {};
    // lstat does not follow links, so even a dangling link counts as taken.
    if (::lstat(host.c_str(), &st) == 0) continue;
    if (errno == ENOENT) return candidate;
    dos_set_last_error(dos_error_from_errno(errno));
    return {};
  }
  dos_set_last_error(DOS_TOO_MANY_FILES);
  return {};
}
