// Whether a bank may be added to. Records only ever go at the end of the
// file, so an index page, a record or a text record that a reader looks for
// at or past the end would, once the file grows, be found in the bytes of
// the new records; and a negative count fails every save. A bank with
// either is damaged: it may be read, but is never added to.
#pragma once

#include "newfile/qblayout.h"
#include "newfile/qbtypes.h"

// Ok when the open file may be added to: none of its header's counts is
// negative, and every index page of either kind, every record that a slot
// of those pages names, and every text record of such a record's chain lies
// whole within the file. Inconsistent (a negative count) or Truncated
// (something past the end) when it is damaged; Failed when a read fails.
// Each chain is walked as far as readers walk it: it ends at a link of 0 or
// less, where it loops, or where it runs longer than its kind allows.
// Records whose header record readers refuse lead nowhere and pass. Reads
// only.
QbRead qb_check_bank(const QbFileHeader& header, int handle);
