#include "platform/foldernames.h"

#include <dirent.h>
#include <sys/stat.h>

#include <cstring>
#include <set>
#include <utility>

#include "platform/dosname.h"

namespace {

unsigned long reads = 0;

bool stamp_of(const std::string& dir, FolderStamp& stamp) {
  struct stat st {};
  if (::stat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return false;
  stamp.device = static_cast<unsigned long long>(st.st_dev);
  stamp.inode = static_cast<unsigned long long>(st.st_ino);
  stamp.modified_ns = static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec;
  stamp.changed_ns = static_cast<long long>(st.st_ctim.tv_sec) * 1000000000LL + st.st_ctim.tv_nsec;
  return true;
}

// The names of one folder that are valid DOS names (only those can equal a
// DOS name ignoring case), each with its upper-case form first, so that the
// spellings of one name stand together in byte order.
struct KeptFolder {
  FolderStamp stamp;
  std::set<std::pair<std::string, std::string>> names;
  unsigned long used = 0;
};

// A few folders are kept: a program works in its current folder and one or
// two drives at a time.
constexpr std::size_t kKeptFolders = 8;
KeptFolder kept[kKeptFolders];
unsigned long uses = 0;

// The folder kept under the stamp's device and inode, whatever path named it.
KeptFolder* find_kept(const FolderStamp& stamp) {
  for (KeptFolder& folder : kept) {
    if (folder.used && folder.stamp.device == stamp.device && folder.stamp.inode == stamp.inode) return &folder;
  }
  return nullptr;
}

KeptFolder& least_used() {
  KeptFolder* oldest = &kept[0];
  for (KeptFolder& folder : kept) {
    if (folder.used < oldest->used) oldest = &folder;
  }
  return *oldest;
}

void add_name(KeptFolder& folder, const std::string& name) {
  if (dos_valid_name(name)) folder.names.emplace(dos_upper(name), name);
}

// The folder's names as they stand: those kept when the stamp is the same,
// else read again. The stamp is taken before the read, so that a change
// during the read shows as a new stamp at the next lookup.
KeptFolder* current_names(const std::string& dir) {
  FolderStamp stamp;
  if (!stamp_of(dir, stamp)) return nullptr;
  KeptFolder* folder = find_kept(stamp);
  if (folder && folder->stamp == stamp) {
    folder->used = ++uses;
    return folder;
  }
  std::vector<std::string> names;
  if (!host_folder_read(dir, names)) {
    if (folder) *folder = KeptFolder{};
    return nullptr;
  }
  if (!folder) folder = &least_used();
  *folder = KeptFolder{stamp, {}, ++uses};
  for (const std::string& name : names) add_name(*folder, name);
  return folder;
}

// The folder of a mark, when its names were current at the mark; else the
// names kept for it (if any) are dropped.
KeptFolder* marked_folder(const FolderMark& mark) {
  KeptFolder* folder = find_kept(mark.before);
  if (!folder) return nullptr;
  if (mark.current && folder->stamp == mark.before) return folder;
  *folder = KeptFolder{};
  return nullptr;
}

// After this process's own change: the names take the folder's new stamp.
void restamp(KeptFolder& folder, const std::string& dir) {
  FolderStamp now;
  if (!stamp_of(dir, now) || now.device != folder.stamp.device || now.inode != folder.stamp.inode) {
    folder = KeptFolder{};
    return;
  }
  folder.stamp = now;
}

void remove_name(KeptFolder& folder, const std::string& name) { folder.names.erase({dos_upper(name), name}); }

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

std::string folder_case_match(const std::string& dir, const std::string& name) {
  const KeptFolder* folder = current_names(dir);
  if (!folder) return {};
  const std::string upper = dos_upper(name);
  auto first = folder->names.lower_bound({upper, std::string()});
  return first != folder->names.end() && first->first == upper ? first->second : std::string();
}

FolderMark folder_mark(const std::string& host_path) {
  FolderMark mark;
  const std::size_t slash = host_path.rfind('/');
  mark.dir = slash == 0 ? "/" : slash == std::string::npos ? "." : host_path.substr(0, slash);
  mark.name = slash == std::string::npos ? host_path : host_path.substr(slash + 1);
  if (!stamp_of(mark.dir, mark.before)) return mark;
  const KeptFolder* folder = find_kept(mark.before);
  mark.current = folder && folder->stamp == mark.before;
  return mark;
}

void folder_added(const FolderMark& mark) {
  if (KeptFolder* folder = marked_folder(mark)) {
    add_name(*folder, mark.name);
    restamp(*folder, mark.dir);
  }
}

void folder_removed(const FolderMark& mark) {
  if (KeptFolder* folder = marked_folder(mark)) {
    remove_name(*folder, mark.name);
    restamp(*folder, mark.dir);
  }
}

void folder_moved(const FolderMark& from, const FolderMark& to) {
  if (from.before.device != to.before.device || from.before.inode != to.before.inode) {
    folder_removed(from);
    folder_added(to);
    return;
  }
  // One folder, marked twice before the rename: the marks must agree.
  FolderMark both = from;
  both.current = from.current && to.current && from.before == to.before;
  if (KeptFolder* folder = marked_folder(both)) {
    remove_name(*folder, from.name);
    add_name(*folder, to.name);
    restamp(*folder, from.dir);
  }
}
