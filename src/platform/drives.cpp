#include "platform/drives.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <climits>
#include <cstdlib>
#include <vector>

#include "platform/doserror.h"
#include "platform/dosname.h"
#include "platform/foldernames.h"

namespace {

bool is_dir(const std::string& host) {
  struct stat st {};
  return ::stat(host.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string real_path(const std::string& host) {
  char buf[PATH_MAX];
  return ::realpath(host.c_str(), buf) ? std::string(buf) : std::string();
}

std::string working_dir() {
  char buf[PATH_MAX];
  return ::getcwd(buf, sizeof buf) ? std::string(buf) : std::string();
}

// The host folder of each mapped letter, as last found for the variable's
// text: the environment is read at every call (cheap), the folder resolved
// again only when the text changed or had no folder.
struct MappedRoot {
  std::string value;
  std::string root;
};
MappedRoot mapped_roots[26];

std::string mapped_root(char letter) {
  char var[] = "DOS_DRIVE_?";
  var[sizeof var - 2] = letter;
  const char* value = std::getenv(var);
  if (!value || !*value) return {};
  MappedRoot& cached = mapped_roots[letter - 'A'];
  if (cached.root.empty() || cached.value != value) cached = MappedRoot{value, real_path(value)};
  return cached.root;
}

// True when dir is root or lies below it.
bool holds(const std::string& root, const std::string& dir) {
  if (root == "/") return true;
  return dir == root || (dir.size() > root.size() && dir.compare(0, root.size(), root) == 0 &&
                         dir[root.size()] == '/');
}

struct CurrentDrive {
  char letter = 'C';
  std::string root;             // host folder of the drive's root
  std::vector<std::string> place;  // host-spelled names from the root to the working directory
};

std::vector<std::string> split_host(const std::string& relative) {
  std::vector<std::string> names;
  std::size_t start = 0;
  while (start < relative.size()) {
    std::size_t slash = relative.find('/', start);
    if (slash == std::string::npos) slash = relative.size();
    if (slash > start) names.push_back(relative.substr(start, slash - start));
    start = slash + 1;
  }
  return names;
}

CurrentDrive current_drive() {
  CurrentDrive current;
  std::string cwd = working_dir();
  std::size_t best = 0;
  for (char letter = 'A'; letter <= 'Z'; ++letter) {
    std::string root = mapped_root(letter);
    if (root.empty() || !holds(root, cwd) || (best && root.size() <= best)) continue;
    best = root.size();
    current.letter = letter;
    current.root = root;
  }
  if (best) {
    current.place = split_host(cwd.substr(current.root == "/" ? 0 : current.root.size()));
  } else {
    current.letter = 'C';
    current.root = mapped_root('C');
    if (current.root.empty()) current.root = cwd;
  }
  return current;
}

// The host spelling of name inside dir: the exact name when it exists, else
// the first (in byte order) that differs only in case; empty when none. Only a
// name missing as spelled needs the folder's names.
std::string find_in_dir(const std::string& dir, const std::string& name) {
  struct stat st {};
  if (::lstat((dir + "/" + name).c_str(), &st) == 0) return name;
  return folder_case_match(dir, name);
}

bool is_separator(char c) { return c == '\\' || c == '/'; }

// Splits the DOS path into its drive and its names below the drive's root,
// with "." and ".." applied. The names of the path must be DOS names; those of
// the working directory's place are host spellings. Returns 0 or an error.
int parse(std::string_view path, char& letter, std::string& root, std::vector<std::string>& names) {
  CurrentDrive current = current_drive();
  letter = current.letter;
  if (path.size() >= 2 && path[1] == ':' && std::isalpha(static_cast<unsigned char>(path[0]))) {
    letter = static_cast<char>(std::toupper(static_cast<unsigned char>(path[0])));
    path.remove_prefix(2);
  }
  if (letter == current.letter) {
    root = current.root;
    names = current.place;
  } else {
    root = mapped_root(letter);
    names.clear();
  }
  if (root.empty() || !is_dir(root)) return DOS_DISK_NOT_READY;
  if (!path.empty() && is_separator(path[0])) names.clear();
  std::size_t start = 0;
  while (start <= path.size()) {
    std::size_t end = start;
    while (end < path.size() && !is_separator(path[end])) ++end;
    std::string_view name = path.substr(start, end - start);
    if (name == "..") {
      if (!names.empty()) names.pop_back();
    } else if (!name.empty() && name != ".") {
      if (!dos_valid_name(name)) return DOS_TOO_MANY_FILES;
      names.emplace_back(name);
    }
    start = end + 1;
  }
  return 0;
}

}  // namespace

std::string dos_drive_root(char letter) {
  letter = static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
  CurrentDrive current = current_drive();
  std::string root = letter == current.letter ? current.root : mapped_root(letter);
  return (!root.empty() && is_dir(root)) ? root : std::string();
}

char dos_current_drive() { return current_drive().letter; }

std::string dos_current_dir() {
  CurrentDrive current = current_drive();
  std::string text(1, current.letter);
  text += ":\\";
  for (std::size_t i = 0; i < current.place.size(); ++i) {
    if (i) text += '\\';
    text += dos_upper(current.place[i]);
  }
  return text;
}

int dos_resolve(std::string_view dos_path, DosResolve mode, std::string& host_path) {
  char letter;
  std::string host;
  std::vector<std::string> names;
  if (int err = parse(dos_path, letter, host, names)) return err;
  for (std::size_t i = 0; i < names.size(); ++i) {
    bool last = i + 1 == names.size();
    std::string found = find_in_dir(host, names[i]);
    if (found.empty()) {
      if (!last || mode != DosResolve::ForCreate) return DOS_FILE_NOT_FOUND;
      found = dos_upper(names[i]);
    }
    host += (host == "/" ? "" : "/") + found;
  }
  if (host.size() >= PATH_MAX) return DOS_TOO_MANY_FILES;
  host_path = host;
  return 0;
}

int dos_resolve_pattern(std::string_view dos_pattern, std::string& host_dir, std::string& pattern) {
  std::size_t cut = dos_pattern.find_last_of("\\/");
  if (cut == std::string_view::npos && dos_pattern.size() >= 2 && dos_pattern[1] == ':') cut = 1;
  std::string_view dir = cut == std::string_view::npos ? std::string_view() : dos_pattern.substr(0, cut + 1);
  std::string_view last = cut == std::string_view::npos ? dos_pattern : dos_pattern.substr(cut + 1);
  if (!dos_valid_pattern(last)) return DOS_TOO_MANY_FILES;
  if (int err = dos_resolve(dir.empty() ? std::string_view(".") : dir, DosResolve::Existing, host_dir)) return err;
  pattern = dos_upper(last);
  return 0;
}

void dos_drives_reset() {
  for (MappedRoot& cached : mapped_roots) cached = MappedRoot{};
}
