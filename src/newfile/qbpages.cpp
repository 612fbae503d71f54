/*
 * Remembers, per file and across opens, the page offsets that walks have already followed, so that
 * a later walk can go on from them. An open ties its handle to a kept entry, matched by device and
 * inode, and restarts both walks unless the entry is still current. Writes through the handle trim
 * the walks, a drop disables them, and a close records the stamp that a later open is compared
 * with. The close must be announced while the handle is still open, because the stamp is read
 * through it.
 */
#include "newfile/qbpages.h"

#include <algorithm>
#include <memory>

#include "platform/dosfile.h"

namespace {

constexpr std::size_t KEEP_FILES = 8;
constexpr int WALK_STEPS = QB_PAGE_CHAIN_MAX + 1;

struct KeptFile {
  DosFileStamp stamp;  // as the file was left; its device and inode name it
  bool usable = true;  // false once dropped: kept no longer than its open handles
  int open_handles = 0;
  unsigned long long last_used = 0;
  QbPageWalk walks[2];  // questions, reference records
};

struct OpenHandle {
  int handle = -1;
  KeptFile* file = nullptr;
};

// Held by pointer, so that an OpenHandle's file stays valid while the vector grows or other
// entries are erased.
std::vector<std::unique_ptr<KeptFile>> kept;
std::vector<OpenHandle> open_handles;
unsigned long long use_count = 0;

KeptFile* file_of(int handle) {
  for (const OpenHandle& open : open_handles)
    if (open.handle == handle) return open.file;
  return nullptr;
}

void restart(KeptFile& file, const DosFileStamp& stamp, const QbFileHeader& header) {
  file.stamp = stamp;
  file.usable = true;
  qb_walk_restart(file.walks[0], header.qpage, WALK_STEPS);
  qb_walk_restart(file.walks[1], header.refpage, WALK_STEPS);
}

// A place for a file not kept yet: a new one, or the least recently used
// one that no handle holds; null when all are held.
KeptFile* make_room() {
  if (kept.size() < KEEP_FILES) return kept.emplace_back(std::make_unique<KeptFile>()).get();
  KeptFile* oldest = nullptr;
  // Entries in use are passed over: the caller restarts the one it gets, which would empty walks
  // that open handles still use.
  for (const auto& file : kept)
    if (file->open_handles == 0 && (oldest == nullptr || file->last_used < oldest->last_used)) oldest = file.get();
  return oldest;
}

void erase(const KeptFile* file) {
  std::erase_if(kept, [file](const std::unique_ptr<KeptFile>& k) { return k.get() == file; });
}

// Cuts the walk's pages after page i and admits the rest again.
void cut_after(QbPageWalk& walk, std::size_t i) {
  const std::vector<long> pages(walk.pages.begin(), walk.pages.begin() + static_cast<std::ptrdiff_t>(i + 1));
  // Gives back one step for each known page before the kept ones are admitted again: 5 known pages
  // with 20 steps left restart with 25.
  const int steps = walk.guard.steps_left + static_cast<int>(walk.pages.size());
  const long file_length = walk.guard.file_length;
  qb_walk_restart(walk, walk.first, steps);
  // The restart sets the length to 0, so it is put back before pages are admitted against it.
  walk.guard.file_length = file_length;
  for (long page : pages) {
    qb_chain_admit(walk.guard, page, static_cast<long>(QB_PAGE_SIZE));
    qb_walk_add(walk, page);
  }
}

// The first known page whose link lies in the n bytes at pos; the count of
// pages when there is none.
std::size_t first_link_hit(const QbPageWalk& walk, long pos, std::size_t n) {
  const auto hit = [&](long page) {
    return page < pos + static_cast<long>(n) && page + static_cast<long>(QB_PAGE_NEXT) + 4 > pos;
  };
  if (!walk.ascending)
    return static_cast<std::size_t>(std::find_if(walk.pages.begin(), walk.pages.end(), hit) - walk.pages.begin());
  // In ascending order one candidate is enough. For a write at 1003 the search starts at 1000, so
  // a page that begins three bytes before the write is still found.
  const auto at = std::lower_bound(walk.pages.begin(), walk.pages.end(), pos - 3);
  return at != walk.pages.end() && hit(*at) ? static_cast<std::size_t>(at - walk.pages.begin()) : walk.pages.size();
}

}  // namespace

void qb_walk_restart(QbPageWalk& walk, std::int32_t first, int max_steps) {
  walk.first = first;
  walk.pages.clear();
  walk.ascending = true;
  qb_chain_reset(walk.guard, 0, max_steps);
}

void qb_walk_add(QbPageWalk& walk, long page) {
  if (!walk.pages.empty() && page <= walk.pages.back()) walk.ascending = false;
  walk.pages.push_back(page);
}

QbPageWalk* qb_pages_of(int handle, int kind) {
  KeptFile* file = file_of(handle);
  return file != nullptr && file->usable ? &file->walks[kind != 0 ? 1 : 0] : nullptr;
}

void qb_pages_opened(int handle, const QbFileHeader& header) {
  DosFileStamp stamp;
  if (!dos_file_stamp(handle, stamp)) return;
  const auto same_file = [&](const std::unique_ptr<KeptFile>& k) {
    return k->stamp.device == stamp.device && k->stamp.inode == stamp.inode;
  };
  const auto found = std::find_if(kept.begin(), kept.end(), same_file);
  KeptFile* file = found != kept.end() ? found->get() : make_room();
  if (file == nullptr) return;
  // While another handle holds the file the stamp is not compared, since writes through that
  // handle may have changed the file since it was taken. With no holder it must match.
  const bool current = found != kept.end() && file->usable && (file->open_handles > 0 || file->stamp == stamp);
  if (!current) {
    if (file->open_handles > 0) return;  // dropped while another handle holds it
    restart(*file, stamp, header);
  }
  ++file->open_handles;
  file->last_used = ++use_count;
  open_handles.push_back(OpenHandle{handle, file});
}

void qb_pages_closing(int handle) {
  const auto open = std::find_if(open_handles.begin(), open_handles.end(),
                                 [handle](const OpenHandle& o) { return o.handle == handle; });
  if (open == open_handles.end()) return;
  KeptFile* file = open->file;
  open_handles.erase(open);
  --file->open_handles;
  // Taken again at each close, so the last one leaves the stamp that the next open must find.
  // Without a stamp the pages could not be matched again.
  if (file->usable && !dos_file_stamp(handle, file->stamp)) file->usable = false;
  if (!file->usable && file->open_handles == 0) erase(file);
}

void qb_pages_written(int handle, long pos, std::size_t n) {
  KeptFile* file = file_of(handle);
  if (file == nullptr || !file->usable) return;
  for (QbPageWalk& walk : file->walks) {
    const std::size_t i = first_link_hit(walk, pos, n);
    // The page hit stays, as only what follows its link is in doubt: a hit on page 2 of pages 0 to
    // 4 keeps 0 to 2. A hit on the last page, or none (i is then the count), cuts nothing.
    if (i + 1 < walk.pages.size()) cut_after(walk, i);
  }
}

void qb_pages_drop(int handle) {
  // The entry itself stays until its last handle closes, because OpenHandles still point to it.
  if (KeptFile* file = file_of(handle)) file->usable = false;
}
