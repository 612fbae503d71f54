/*
 * Turns a wildcard pattern into a finished, sorted list and then hands it out entry by entry. The
 * folder is read once, when the search starts, and filtered, sorted and merged there; the result
 * stays in the caller's DosFind, where each later step just moves an index. Files created or
 * deleted after that do not alter a running search.
 */
#include "platform/dosfind.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>

#include "platform/dosdir.h"
#include "platform/doserror.h"
#include "platform/dosname.h"
#include "platform/drives.h"
#include "platform/foldernames.h"
#include "platform/idle.h"

namespace {

bool list(std::string_view dos_pattern, std::vector<DosFindEntry>& out) {
  idle_note_work();
  out.clear();
  std::string dir, pattern;
  if (int err = dos_resolve_pattern(dos_pattern, dir, pattern)) {
    dos_set_last_error(err);
    return false;
  }
  std::vector<std::string> names;
  if (!host_folder_read(dir, names)) {
    dos_set_last_error(dos_error_from_errno(errno));
    return false;
  }
  for (const std::string& name : names) {
    if (!dos_valid_name(name) || !dos_match(pattern, name)) continue;
    struct stat st {};
    // A file that vanished since the folder was read is left out, as folders and devices are,
    // without failing the listing.
    if (::stat((dir + "/" + name).c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
    DosFileTime when = dos_pack_time(st.st_mtime);
    out.push_back({name, static_cast<long>(st.st_size), when.date, when.time});
  }
  // By the DOS name, then the host spelling: of the files that one DOS name
  // stands for, the first is the one that opening the name reaches.
  std::sort(out.begin(), out.end(), [](const DosFindEntry& a, const DosFindEntry& b) {
    std::string ua = dos_upper(a.name), ub = dos_upper(b.name);
    return ua != ub ? ua < ub : a.name < b.name;
  });
  // Upper-casing waits until after the sort, which needs the host spelling. Of readme.txt and
  // README.TXT the latter sorts first, so its size and date are the ones that unique keeps.
  for (DosFindEntry& entry : out) entry.name = dos_upper(entry.name);
  out.erase(std::unique(out.begin(), out.end(),
                        [](const DosFindEntry& a, const DosFindEntry& b) { return a.name == b.name; }),
            out.end());
  return true;
}

}  // namespace

bool dos_find_first(std::string_view dos_pattern, DosFind& find, DosFindEntry& entry) {
  find.next = 0;
  if (!list(dos_pattern, find.entries)) return false;
  return dos_find_next(find, entry);
}

bool dos_find_next(DosFind& find, DosFindEntry& entry) {
  if (find.next >= find.entries.size()) {
    dos_set_last_error(DOS_FILE_NOT_FOUND);
    return false;
  }
  entry = find.entries[find.next++];
  return true;
}

std::vector<DosFindEntry> dos_find_all(std::string_view dos_pattern) {
  std::vector<DosFindEntry> entries;
  list(dos_pattern, entries);
  return entries;
}
