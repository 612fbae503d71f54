// The picker's list of entries: the index records whose files are present,
// then the files without a record, grown 10 entries at a time.
#pragma once

#include "index/idx.h"

struct PickList {
  IdxDesc* items = nullptr;
  int count = 0;
  int room = 0;
};

// Builds the list from the index (closing it) and the directory. False when
// memory ran out (nothing is left allocated).
bool pick_build_list(int handle, IdxHdr& hdr, PickList& list);
void pick_free_list(PickList& list);
// Stable: entries with equal descriptions keep the order of the listing.
void pick_sort_list(PickList& list);
// The text an entry is shown by: its description, or its name without one.
const char* pick_shown_text(const IdxDesc& entry);
