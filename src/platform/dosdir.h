// Folders, file dates and times, and private temporary folders.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// A file's date and time in the DOS packed form (date: year-1980 << 9 |
// month << 5 | day; time: hour << 11 | minute << 5 | second / 2).
struct DosFileTime {
  std::uint16_t date = 0;
  std::uint16_t time = 0;
};

bool dos_get_file_time(int handle, DosFileTime& when);
bool dos_set_file_time(int handle, const DosFileTime& when);

// True when two folder texts, each a prefix that a file name is appended to
// ("A:", "A:\", "C:\EXAMS\", "" for the current folder), put their files in
// one existing folder: the same host device and inode, however each is
// reached (a drive letter, a path, a link).
bool dos_same_folder(std::string_view prefix_a, std::string_view prefix_b);

bool dos_mkdir(std::string_view dos_path);
bool dos_rmdir(std::string_view dos_path);

// Makes a new private folder (mode 0700) whose name starts with prefix, in
// the folder that the environment variable TMP names (a DOS path) when that
// folder exists, else in dos_dir ("C:"). Returns the new folder's DOS path
// without a final backslash ("C:\TESSA3F1"), or empty (dos_last_error set).
// The name is a valid DOS name: the prefix cut to 5 characters and 3
// hexadecimal digits.
std::string dos_make_temp_dir(std::string_view dos_dir, std::string_view prefix);

// Packs a host time (seconds since the epoch, local time) the DOS way.
DosFileTime dos_pack_time(long long host_seconds);
