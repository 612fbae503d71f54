// Find first / find next over a DOS wildcard pattern.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct DosFindEntry {
  std::string name;   // the DOS name, upper case, as DOS lists it
  long size = 0;
  std::uint16_t date = 0;  // DOS packed date and time of the last change
  std::uint16_t time = 0;
};

// The search state of one listing: every match, sorted by name so that every
// listing is repeatable. Host files whose names differ only in case are one
// DOS name: it is listed once, for the file that opening the name reaches.
struct DosFind {
  std::vector<DosFindEntry> entries;
  std::size_t next = 0;
};

// Starts a listing of the regular files with valid DOS names that match the
// pattern's last name ("*.XF", "V*.TMP", "A:\*.*"). Returns the first entry,
// or false (53 when nothing matches, another number when the folder cannot be
// read).
bool dos_find_first(std::string_view dos_pattern, DosFind& find, DosFindEntry& entry);
// The next entry, or false (and 53) when there are no more.
bool dos_find_next(DosFind& find, DosFindEntry& entry);
// Every match at once (empty when none or on failure).
std::vector<DosFindEntry> dos_find_all(std::string_view dos_pattern);
