#include "platform/tempfile.h"

#include "platform/dosfile.h"

bool DosTempFile::hold(std::string_view dos_path) {
  remove();
  if (!removals_.add_file(dos_path)) return false;
  path_ = dos_path;
  return true;
}

bool DosTempFile::replace(std::string_view target) {
  if (!held() || !dos_rename(path_, target)) return false;
  removals_.release();
  path_.clear();
  return true;
}

void DosTempFile::remove() {
  if (!held()) return;
  if (dos_exists(path_)) dos_delete(path_);
  // A delete that failed is done on the host path itself.
  removals_.remove_all();
  path_.clear();
}
