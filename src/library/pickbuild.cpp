/*
 * Builds the picker's entries by loading the index records first and then walking the *.XF files:
 * a file that matches a record marks it, and any other file is appended behind the records.
 * Unmarked records are removed last, so the marks, which go by position, stay aligned with the
 * records during the scan. Sorting is a separate call on the finished list. The items block
 * belongs to the PickList until pick_free_list releases it.
 */
#include <cstring>
#include <string>

#include "alloc/dalloc.h"
#include "library/picklist.h"
#include "library/topencmd.h"
#include "platform/dosfind.h"
#include "platform/dosname.h"

namespace {

constexpr const char* SOURCE = "TOPENCMD";

bool allocate(PickList& list, int room) {
  list.items = static_cast<IdxDesc*>(dmalloc(static_cast<std::size_t>(room) * sizeof(IdxDesc), "list", SOURCE, __LINE__));
  list.room = list.items != nullptr ? room : 0;
  return list.items != nullptr;
}

// Grows the array by 10 entries when count reaches room: with room 4 and count 4 it becomes 14.
// The pointer is replaced only on success, so after a failure the list still holds its earlier
// block for the caller to free.
bool append_file(PickList& list, const std::string& base) {
  if (list.count == list.room) {
    void* grown = drealloc(list.items, static_cast<std::size_t>(list.room + 10) * sizeof(IdxDesc), "list", SOURCE, __LINE__);
    if (grown == nullptr) return false;
    list.items = static_cast<IdxDesc*>(grown);
    list.room += 10;
  }
  IdxDesc entry;
  entry.first_tdq = 0;
  entry.next = 0;
  std::strncpy(entry.name, base.c_str(), IDX_NAME_SIZE - 1);
  entry.second_flag = 1;
  list.items[list.count++] = entry;
  return true;
}

// Marks the first of the m index records named like the file; false when
// none is (case-insensitively, otherwise exactly: a stored trailing blank
// does not match).
bool mark_record(const PickList& list, int m, bool* on_disk, const std::string& base) {
  for (int k = 0; k < m; ++k) {
    if (dos_same_name(idx_field_text(list.items[k].name, IDX_NAME_SIZE), base)) {
      on_disk[k] = true;
      return true;
    }
  }
  return false;
}

// Takes out the index records whose file is not present, keeping the order.
void drop_missing(PickList& list, int m, const bool* on_disk) {
  int kept = 0;
  for (int k = 0; k < list.count; ++k) {
    // Entries from m on were appended because their file was found, so they stay and on_disk is
    // not read for them. With m 3, count 5 and only record 1 unmarked, entries 0, 2, 3 and 4
    // remain and count becomes 4.
    if (k >= m || on_disk[k]) list.items[kept++] = list.items[k];
  }
  list.count = kept;
}

bool scan_directory(PickList& list, int m, bool* on_disk) {
  for (const DosFindEntry& file : dos_find_all("*.XF")) {
    const std::string base = file.name.substr(0, file.name.rfind('.'));
    if (!mark_record(list, m, on_disk, base) && !append_file(list, base)) return false;
  }
  return true;
}

}  // namespace

bool pick_build_list(int handle, IdxHdr& hdr, PickList& list) {
  list = PickList{};
  int m = 0;
  if (handle >= 0) {
    const bool ok = allocate(list, hdr.exam_count + 1);
    if (ok) m = idx_get_exam_descs(handle, hdr, list.items);
    // idx_close stands first in the condition, so the index is closed even when the allocation
    // failed.
    if (!idx_close(hdr, handle) || !ok) {
      pick_free_list(list);
      return false;
    }
  } else if (!allocate(list, 10)) {
    return false;
  }
  list.count = m;
  // Stays null for an index without records; with m 0 neither mark_record nor drop_missing reads
  // it.
  bool* on_disk = nullptr;
  if (m > 0) {
    on_disk = static_cast<bool*>(dcalloc(static_cast<std::size_t>(m), sizeof(bool), "ondisk", SOURCE, __LINE__));
    if (on_disk == nullptr) {
      pick_free_list(list);
      return false;
    }
  }
  const bool scanned = scan_directory(list, m, on_disk);
  if (scanned) drop_missing(list, m, on_disk);
  if (on_disk != nullptr) dfree(on_disk, "ondisk", SOURCE, __LINE__);
  if (!scanned) pick_free_list(list);
  return scanned;
}

void pick_free_list(PickList& list) {
  if (list.items != nullptr) dfree(list.items, "list", SOURCE, __LINE__);
  list = PickList{};
}

const char* pick_shown_text(const IdxDesc& entry) {
  return entry.description[0] != '\0' ? entry.description : entry.name;
}

int pick_compare(const IdxDesc& a, const IdxDesc& b) {
  return idx_compare_folded(idx_field_text(a.description, IDX_DESC_TEXT_SIZE),
                            idx_field_text(b.description, IDX_DESC_TEXT_SIZE));
}

// Insertion sort: stable and without memory of its own; the lists are the
// exam files of one directory.
void pick_sort_list(PickList& list) {
  for (int i = 1; i < list.count; ++i) {
    const IdxDesc entry = list.items[i];
    int j = i;
    // The strict comparison stops at an equal entry, which keeps the sort stable.
    for (; j > 0 && pick_compare(entry, list.items[j - 1]) < 0; --j) list.items[j] = list.items[j - 1];
    list.items[j] = entry;
  }
}
