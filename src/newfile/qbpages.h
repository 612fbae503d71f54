// The index pages of a kind as far as a walk has followed them, kept by the
// process between opens of a file while the file stays as it was left.
//
// Pages are only ever appended, and every walk of one file's chain from the
// same first page meets the same pages, so the offsets found by one walk
// serve the next. They are kept with the file's stamp (its device and inode,
// length, modification and change times) taken when the file is closed, and
// used again only by an open that finds the same stamp. A write over a
// known page's link cuts the pages known at that page; a failed read or
// write, a truncation, or another stamp drops them. Tests that change a file
// behind the file layer's back begin a new epoch of stamps
// (dos_stamps_reset), which drops them too.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "newfile/qbio.h"
#include "newfile/qbtypes.h"

struct QbPageWalk {
  std::int32_t first = 0;   // the first page the pages were followed from
  std::vector<long> pages;  // pages[i]: the kind's page i, each admitted by the guard
  bool ascending = true;    // the pages lie in the file in their order (every file that was not damaged)
  QbChainGuard guard;       // the guard that admitted them, there to admit the next
};

// Empties the walk for the chain that begins at first, with a guard for
// max_steps pages.
void qb_walk_restart(QbPageWalk& walk, std::int32_t first, int max_steps);
// Adds a page admitted by the walk's guard.
void qb_walk_add(QbPageWalk& walk, long page);

// The walk kept for the kind of the file behind handle; null when the handle
// was not opened through qb_open or qb_open_read, or what is kept for it was
// dropped during this open.
QbPageWalk* qb_pages_of(int handle, int kind);
// After an open: takes what is kept for the file when its stamp is the one
// kept, else starts afresh.
void qb_pages_opened(int handle, const QbFileHeader& header);
// Before the close: keeps the walks with the file's stamp as it now stands.
void qb_pages_closing(int handle);
// A write of n bytes at pos through the handle has been made.
void qb_pages_written(int handle, long pos, std::size_t n);
// A read or write through the handle failed, or the file was cut: nothing
// kept for it is used again.
void qb_pages_drop(int handle);
