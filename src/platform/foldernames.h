// The names that host folders hold, read from the host and kept while the
// folder is unchanged, so that looking a DOS name up in a folder that lacks
// it (a file about to be made, a file that is not there) does not read the
// whole folder each time.
//
// A folder's names are kept with its stamp (its modification and change
// times): a lookup compares the stamp first, so a change made by anyone else
// reads the folder again. A change this process makes (a file made, deleted
// or renamed, a folder made or removed) is applied to the names kept, which
// then take the folder's new stamp; a change by another process between the
// mark and the change itself is the one that goes unseen, as it would between
// reading a folder and making a file in it. The host must give a change made
// after a stamp was read a stamp of its own (as hosts with fine-grained or
// multigrain folder times do).
#pragma once

#include <string>
#include <vector>

// Reads the names of a host folder ("." and ".." left out). False, with errno
// set, when it cannot be read. Every listing of a folder goes through here.
bool host_folder_read(const std::string& dir, std::vector<std::string>& names);

// How many times a host folder was read since the program started.
unsigned long host_folder_reads();

// The host spelling of a name in dir that equals it ignoring case (ASCII): the
// first in byte order when there are several; empty when none (or when dir
// cannot be read). The names kept are used while the folder is unchanged.
std::string folder_case_match(const std::string& dir, const std::string& name);

// What tells one state of a folder from another: the folder (device and
// inode) and its modification and change times.
struct FolderStamp {
  unsigned long long device = 0, inode = 0;
  long long modified_ns = 0, changed_ns = 0;
  bool operator==(const FolderStamp&) const = default;
};

// The state of a folder just before this process changes one of its names.
struct FolderMark {
  std::string dir;
  std::string name;  // the name being made or removed (host spelling)
  FolderStamp before;
  bool current = false;  // the names kept for the folder matched it
};

// Marks the folder of a host path before a change to that path.
FolderMark folder_mark(const std::string& host_path);
// After the change succeeded: the name of the mark was made, or removed.
void folder_added(const FolderMark& mark);
void folder_removed(const FolderMark& mark);
// After a rename from the first mark's name to the second's.
void folder_moved(const FolderMark& from, const FolderMark& to);
