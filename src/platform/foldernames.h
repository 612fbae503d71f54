// The names that host folders hold, read from the host.
#pragma once

#include <string>
#include <vector>

// Reads the names of a host folder ("." and ".." left out). False, with errno
// set, when it cannot be read. Every listing of a folder goes through here.
bool host_folder_read(const std::string& dir, std::vector<std::string>& names);

// How many times a host folder was read since the program started.
unsigned long host_folder_reads();
