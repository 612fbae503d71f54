// The multi-select picker: the frame (3, 2)-(18, 32) with a window of 14
// rows, the help at column 40, and the list kept from the pick to the end of
// its iteration.
#include "library/dopencmd.h"

#include <cstring>
#include <string>

#include "library/console.h"
#include "alloc/dalloc.h"
#include "library/pickwin.h"
#include "platform/dosfind.h"
#include "platform/dosname.h"
#include "platform/keys.h"

namespace {

// Lets the user mark several files and then gives them out one by one. dopencmd_pick gathers the
// directory's files into the shared list picked, sorts them, adds a mark for each and runs the key
// loop; dopencmd_first and dopencmd_next then go through the marked ones. OpenCommand wraps the
// pick in opening and closing the index. A new pick drops the list of the previous one, so the
// marked entries must be walked before picking again.
constexpr const char* SOURCE = "dopencmd";
constexpr PickArea AREA{4, 3, 31, 14};
constexpr int TEXT_CHARS = 26;

// Kept between the pick and its iteration.
struct Picked {
  // Items and marks run in parallel by index; of the room entries allocated, the first count are
  // filled.
  IdxDesc* items = nullptr;
  std::int16_t* marks = nullptr;
  int count = 0;
  int room = 0;
  // With -1 here, dopencmd_next starts from entry 0, just as dopencmd_first does.
  int at = -1;  // the entry last handed over
} picked;

void release() {
  if (picked.items != nullptr) dfree(picked.items, "list", SOURCE, __LINE__);
  if (picked.marks != nullptr) dfree(picked.marks, "selected", SOURCE, __LINE__);
  picked = Picked{};
}

bool grow() {
  const int room = picked.room + 10;
  void* grown = picked.items == nullptr
                    ? dcalloc(static_cast<std::size_t>(room), sizeof(IdxDesc), "list", SOURCE, __LINE__)
                    : drealloc(picked.items, static_cast<std::size_t>(room) * sizeof(IdxDesc), "list", SOURCE, __LINE__);
  // On failure picked is left unchanged, so it still holds the pointer that release frees.
  if (grown == nullptr) return false;
  picked.items = static_cast<IdxDesc*>(grown);
  picked.room = room;
  return true;
}

const char* shown_text(const IdxDesc& entry) { return entry.description[0] != '\0' ? entry.description : entry.name; }

// The entry of one file: the index's record of that name, or the name alone.
void describe(int handle, const IdxHdr& hdr, bool exam_list, const std::string& base, IdxDesc& entry) {
  entry = IdxDesc{};
  if (handle >= 0) {
    const std::int32_t found = exam_list ? idx_find_exam_desc(handle, hdr, &entry, base)
                                         : idx_find_qbank_desc(handle, hdr, &entry, base);
    if (found != 0) return;
    // The search may have written to the entry, so it is cleared again; the zeros also terminate
    // the name copied below.
    entry = IdxDesc{};
  }
  std::strncpy(entry.name, base.c_str(), IDX_NAME_SIZE - 1);
  entry.second_flag = 1;
}

bool list_files(int handle, const IdxHdr& hdr, bool exam_list, std::string_view dir, std::string_view ext) {
  for (const DosFindEntry& file : dos_find_all(std::string(dir) + "*" + std::string(ext))) {
    if (picked.count == picked.room && !grow()) return false;
    // The name is cut at its last dot, so MATH101.QB is looked up and listed as MATH101.
    describe(handle, hdr, exam_list, file.name.substr(0, file.name.rfind('.')), picked.items[picked.count++]);
  }
  return true;
}

// Insertion sort: stable, so equal texts keep the order of the listing.
void sort_entries() {
  for (int i = 1; i < picked.count; ++i) {
    // Copied out first, because the shift below overwrites its place.
    const IdxDesc entry = picked.items[i];
    int j = i;
    for (; j > 0 && dopencmd_compare(entry, picked.items[j - 1]) < 0; --j) picked.items[j] = picked.items[j - 1];
    picked.items[j] = entry;
  }
}

void draw_help() {
  con_scroll(1, 2, 40, 19, 79, 0);
  pick_lines(40, {{4, "Use the arrow keys to move the highlight"},
                  {5, "to a file you want to select, then press"},
                  {6, "the <Ins> key to mark that file.  Mark"},
                  {7, "additional files as needed."},
                  {9, "Press <Enter> when all desired files"},
                  {10, "have been marked."},
                  {12, "Press <Esc> to exit without selecting"},
                  {13, "any file(s)."}});
}

bool any_marked() {
  for (int i = 0; i < picked.count; ++i) {
    if (picked.marks[i] != 0) return true;
  }
  return false;
}

// The key loop; the result of the pick.
int pick_keys(bool help) {
  PickCursor cursor(
      AREA, [](int row, int index, bool hl) { dopencmd_draw_row(row, hl, picked.items[index], picked.marks[index] != 0); },
      [](int index) { return shown_text(picked.items[index]); });
  cursor.reset(picked.count);
  if (help) draw_help();
  cursor.draw_all();
  for (;;) {
    cursor.draw_cursor();
    const int key = con_get_key();
    if (cursor.act(key)) continue;
    if (key == BIOS_ENTER) {
      // Enter with nothing marked takes the highlighted entry, so DOPEN_MARKED comes with at least
      // one entry to hand over. This needs a list that is not empty, which dopencmd_pick checks
      // beforehand.
      if (!any_marked()) picked.marks[cursor.cursor()] = 1;
      return DOPEN_MARKED;
    }
    if (key == BIOS_ESC) {
      // Esc leaves nothing to walk, whereas after Enter the list has to outlive this function for
      // hand_over.
      release();
      return DOPEN_ESCAPED;
    }
    // Flips the mark between 0 and 1; the draw_cursor call at the top of the loop then shows it.
    if (key == BIOS_INS) picked.marks[cursor.cursor()] ^= 1;
  }
}

// Finds the first marked entry at or after from. With entries 1 and 3 of 4 marked, dopencmd_first
// finds 1 and sets at to 1, dopencmd_next searches from 2 and finds 3, and the next call starts at
// 4, releases the list and returns 0.
int hand_over(int from, char (&name)[IDX_NAME_SIZE], char* shown) {
  if (picked.count == 0) return 0;
  int i = from;
  while (i < picked.count && picked.marks[i] == 0) ++i;
  if (i >= picked.count) {
    release();
    return 0;
  }
  std::memcpy(name, picked.items[i].name, IDX_NAME_SIZE);
  name[IDX_NAME_SIZE - 1] = '\0';
  if (shown != nullptr) {
    std::strncpy(shown, shown_text(picked.items[i]), IDX_DESC_TEXT_SIZE - 1);
    shown[IDX_DESC_TEXT_SIZE - 1] = '\0';
  }
  picked.at = i;
  return 1;
}

}  // namespace

int dopencmd_compare(const IdxDesc& a, const IdxDesc& b) {
  const bool a_described = a.description[0] != '\0';
  const bool b_described = b.description[0] != '\0';
  if (a_described != b_described) return a_described ? -1 : 1;
  const char* a_key = a_described ? a.description : a.name;
  const char* b_key = b_described ? b.description : b.name;
  // Past the test above both entries are of the same kind, so one field size bounds both texts.
  const std::size_t size = a_described ? IDX_DESC_TEXT_SIZE : IDX_NAME_SIZE;
  return idx_compare_folded(idx_field_text(a_key, size), idx_field_text(b_key, size));
}

// A text longer than 26 characters is cut at 26, so the frame stays whole.
void dopencmd_draw_row(int row, bool highlighted, const IdxDesc& entry, bool marked) {
  // The highlight colour wins over that of a marked entry, which can still be told by its mark
  // character.
  if (highlighted) {
    con_set_attr(pick_colours.highlight);
  } else if (marked) {
    con_set_attr(pick_colours.bright);
  }
  char text[TEXT_CHARS + 2];
  text[0] = static_cast<char>(marked ? 254 : ' ');
  const std::size_t n = strnlen(shown_text(entry), TEXT_CHARS);
  std::memcpy(text + 1, shown_text(entry), n);
  std::memset(text + 1 + n, ' ', TEXT_CHARS - n);
  text[TEXT_CHARS + 1] = '\0';
  pick_text(AREA.top + row, 4, text);
  con_set_attr(pick_colours.normal);
}

int dopencmd_pick(int handle, IdxHdr& hdr, bool exam_list, std::string_view dir, std::string_view ext, bool help) {
  // Drops the list of an earlier pick whose walk did not reach its end.
  release();
  if (!grow()) return DOPEN_OUT_OF_MEMORY;
  if (!list_files(handle, hdr, exam_list, dir, ext)) {
    release();
    return DOPEN_OUT_OF_MEMORY;
  }
  if (picked.count == 0) {
    release();
    return DOPEN_NO_FILES;
  }
  // Allocated once the list is complete, so the marks never have to grow with it. A mark belongs
  // to a position and sorting moves only the items, so the sort has to come before the key loop.
  picked.marks = static_cast<std::int16_t*>(
      dcalloc(static_cast<std::size_t>(picked.room), sizeof(std::int16_t), "selected", SOURCE, __LINE__));
  if (picked.marks == nullptr) {
    release();
    return DOPEN_OUT_OF_MEMORY;
  }
  sort_entries();
  // Drawing starts here, after the early returns, so a pick that finds no files does not clear the
  // work area.
  con_scroll(1, 2, 0, 19, 38, 0);
  con_box(3, 2, 18, 32);
  const int result = pick_keys(help);
  con_scroll(1, 2, 0, 19, 79, 0);
  return result;
}

// Both directories are joined to the file names as they stand, so they must bring any trailing
// separator they need.
int OpenCommand(std::string_view ext, std::string_view dir, std::string_view index_dir, bool help) {
  const bool banks = dos_same_name(ext, ".QB");
  IdxHdr hdr;
  // A source diskette is often write-protected: its index is only read.
  const int handle = idx_open(hdr, std::string(index_dir) + (banks ? "Question.Ndx" : "Exams.Ndx"), IdxOpenMode::ReadOnly);
  const int result = dopencmd_pick(handle, hdr, !banks, dir, ext, help);
  // The index can be closed before the marked entries are walked, since their names and
  // descriptions were copied into picked.
  if (handle >= 0) idx_close(hdr, handle);
  return result;
}

int dopencmd_first(char (&name)[IDX_NAME_SIZE], char* shown) { return hand_over(0, name, shown); }

int dopencmd_next(char (&name)[IDX_NAME_SIZE], char* shown) { return hand_over(picked.at + 1, name, shown); }
