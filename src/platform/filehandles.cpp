/*
 * Maps small handle numbers to host descriptors in one table shared by the process. A slot is free
 * while its fd is negative, and lookup and removal rely on the range check in handle_entry.
 */
#include "platform/filehandles.h"

#include <array>

namespace {

// DOS keeps handles 0 to 4 for its standard devices; files start at 5.
constexpr int kFirstHandle = 5;
constexpr int kHandles = 40;
std::array<DosHandleEntry, kHandles> entries{};

}  // namespace

int handle_add(int fd, const DosFileStamp& stamp) {
  for (int i = kFirstHandle; i < kHandles; ++i) {
    if (entries[i].fd < 0) {
      entries[i] = DosHandleEntry{fd, 0, stamp.length, stamp, true};
      return i;
    }
  }
  return -1;
}

DosHandleEntry* handle_entry(int handle) {
  if (handle < kFirstHandle || handle >= kHandles || entries[handle].fd < 0) return nullptr;
  return &entries[handle];
}

int handle_fd(int handle) {
  const DosHandleEntry* entry = handle_entry(handle);
  return entry == nullptr ? -1 : entry->fd;
}

void handle_remove(int handle) {
  // Only the slot is freed; the descriptor is not closed here.
  if (DosHandleEntry* entry = handle_entry(handle)) *entry = DosHandleEntry{};
}

void handle_file_changed(const DosHandleEntry& changed, long length) {
  const DosFileStamp file = changed.stamp;
  for (DosHandleEntry& entry : entries) {
    // Device and inode also match handles opened under different paths. Positions stay put, even
    // past a shorter length.
    if (entry.fd < 0 || entry.stamp.device != file.device || entry.stamp.inode != file.inode) continue;
    entry.length = length;
    entry.stamp_current = false;
  }
}
