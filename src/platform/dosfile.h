// DOS file handles on host files. Handles are small integers, -1 for none.
// Every failure sets dos_last_error() to a DOS error number; a short read or
// write is a failure (62 past end, 61 disk full).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

enum class DosAccess { Read, ReadWrite };
enum class DosSeek { Set, Current, End };

// What tells one state of a file's content from another, as far as the
// host shows it: the file (device and inode), its length and its
// modification and change times, and the epoch of stamps it was taken in.
struct DosFileStamp {
  unsigned long long epoch = 0;
  unsigned long long device = 0;
  unsigned long long inode = 0;
  long length = 0;
  long long modified_ns = 0;
  long long changed_ns = 0;
  bool operator==(const DosFileStamp&) const = default;
};

// Opens an existing regular file. Returns the handle, or -1.
int dos_open(std::string_view dos_path, DosAccess access);
// Creates a file, or truncates an existing one, for reading and writing.
int dos_create(std::string_view dos_path);
// Closes the handle. False when it was not open.
bool dos_close(int handle);

// Reads exactly n bytes; false on failure or when fewer are there.
bool dos_read(int handle, void* buffer, std::size_t n);
// Reads up to n bytes; the count read (0 at the end of the file), or -1.
long dos_read_some(int handle, void* buffer, std::size_t n);
// Writes exactly n bytes; false on failure or a short write.
bool dos_write(int handle, const void* buffer, std::size_t n);
// The same at a given offset, leaving the file position where it is. Each
// counts as a read or a write for the fault plan.
bool dos_read_at(int handle, long offset, void* buffer, std::size_t n);
bool dos_write_at(int handle, long offset, const void* buffer, std::size_t n);

// Moves the file position; the new position, or -1.
long dos_seek(int handle, long offset, DosSeek from);
// The file position, or -1.
long dos_tell(int handle);
// The file's length in bytes, or -1. The handle keeps the length (and the
// position): only this process changes its files while it holds them open.
long dos_length(int handle);
// The file's stamp as it stands; false when the handle is not open or the
// host cannot say.
bool dos_file_stamp(int handle, DosFileStamp& stamp);
// Begins a new epoch of stamps: none taken before equals one taken after.
// For tests that change files behind this layer's back, since a change that
// keeps the length within one tick of the host's clock shows in no stamp.
void dos_stamps_reset();
// Cuts or extends (with zeros) the file to length bytes.
bool dos_truncate(int handle, long length);

// Deletes a regular file.
bool dos_delete(std::string_view dos_path);
// Renames a regular file. An existing target (found case-insensitively) is
// replaced in one step: within a folder no moment shows neither file.
bool dos_rename(std::string_view from, std::string_view to);
// True when two open handles are the same host file (device and inode).
bool dos_same_file(int handle_a, int handle_b);
// True when the path names an existing regular file.
bool dos_exists(std::string_view dos_path);
