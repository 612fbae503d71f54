#include "platform/foldernames.h"

#include <dirent.h>

#include <cstring>

namespace {

unsigned long reads = 0;

}  // namespace

bool host_folder_read(const std::string& dir, std::vector<std::string>& names) {
  names.clear();
  ++reads;
  DIR* d = ::opendir(dir.c_str());
  if (!d) return false;
  while (const dirent* e = ::readdir(d)) {
    if (std::strcmp(e->d_name, ".") != 0 && std::strcmp(e->d_name, "..") != 0) names.emplace_back(e->d_name);
  }
  ::closedir(d);
  return true;
}

unsigned long host_folder_reads() { return reads; }
