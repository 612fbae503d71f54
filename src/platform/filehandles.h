// The table of open DOS handles: each one's host file descriptor, the file
// position and the file's length as the handle keeps them, and the file's
// stamp as last seen.
#pragma once

#include "platform/dosfile.h"

struct DosHandleEntry {
  int fd = -1;
  long position = 0;
  long length = 0;
  DosFileStamp stamp;
  bool stamp_current = false;  // no write or truncation through any handle since the stamp was taken
};

// Gives the descriptor a handle with its stamp (position 0, the stamp's
// length); -1 when the table is full (too many files).
int handle_add(int fd, const DosFileStamp& stamp);
// The entry of an open handle, or null.
DosHandleEntry* handle_entry(int handle);
// The descriptor of a handle, or -1 when the handle is not open.
int handle_fd(int handle);
void handle_remove(int handle);
// After a write or truncation through one handle: every handle on the same
// host file takes the new length, and its stamp is no longer current.
void handle_file_changed(const DosHandleEntry& changed, long length);
