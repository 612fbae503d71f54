#include "dunmarch/staging.h"

#include "platform/dosdir.h"
#include "platform/doserror.h"

Staging::Staging() {
  // A folder that could not be made stays "no folder": an empty path with a
  // backslash would make the root of the drive the staging place.
  const std::string folder = dos_make_temp_dir("C:", "TESSALY");
  if (folder.empty() || !removals_.add_folder(folder)) {
    error_ = dos_last_error() != 0 ? dos_last_error() : DOS_DISK_NOT_READY;
    if (!folder.empty()) dos_rmdir(folder);
    return;
  }
  path_ = folder + "\\";
}

std::string Staging::place(std::string_view name) {
  if (!made()) return {};
  std::string path = path_ + std::string(name);
  if (!removals_.add_file(path)) {
    error_ = dos_last_error();
    return {};
  }
  return path;
}
