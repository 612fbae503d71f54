// The heap viewer: the heap's blocks, as one snapshot taken before anything
// is drawn, in a framed list of 20 rows.
#include <algorithm>
#include <cstdio>
#include <new>
#include <vector>

#include "library/console.h"
#include "library/dheap.h"
#include "library/listwin.h"
#include "platform/keys.h"

namespace {

// Shows the heap as a scrolling table, with a message beside it that tells whether the walk met
// damage. dheap_view takes the snapshot, draws the frame once and hands the same snapshot to the
// key loop, so scrolling never walks the heap again. The loop leaves the paging arithmetic to a
// ListWindow and maps its indexes to screen rows 3 to 22.
constexpr int FIRST_ROW = 3;
constexpr int ROWS = 20;
constexpr int LAST_ROW = FIRST_ROW + ROWS - 1;
// The size column has four hex digits, so a larger block is shown as ffff: 70000 bytes (0x11170)
// would need a fifth digit and push the right border out of line.
constexpr std::size_t SHOWN_SIZE_MAX = 0xFFFF;

// The blocks of the heap as one walk found them. The table lives outside
// the heap it lists, so that taking it changes nothing that it shows; when
// it cannot grow, collecting stops there.
struct Snapshot {
  std::vector<HeapEntry> entries;
  HeapWalk walk = HeapWalk::End;
};

Snapshot take_snapshot() {
  Snapshot shot;
  HeapEntry entry;
  // The result that ends the loop is kept too, so blocks found before a damaged one are still
  // listed under the message.
  while ((shot.walk = heap_walk(entry)) == HeapWalk::Ok) {
    try {
      shot.entries.push_back(entry);
    } catch (const std::bad_alloc&) {
      shot.walk = HeapWalk::End;
      break;
    }
  }
  return shot;
}

const char* walk_text(HeapWalk walk) {
  switch (walk) {
    case HeapWalk::Empty: return "Heap is empty";
    case HeapWalk::BadBegin:
    case HeapWalk::BadNode:
    case HeapWalk::BadPointer: return "The heap has been corrupted";
    default: return "The heap is OK";
  }
}

void put(int row, int col, const char* text) {
  con_set_cursor(0, row, col);
  con_puts(text);
}

void draw_frame(HeapWalk walk) {
  put(0, 40, walk_text(walk));
  put(0, 0, "/-----------------------------\\");
  put(1, 0, "| Address   | Size  | Status |");
  put(2, 0, "+----------------------------+");
  put(23, 0, "\\----------------------------/");
}

void draw_row(const Snapshot& shot, int index, int row) {
  con_set_cursor(0, row, 0);
  if (index < static_cast<int>(shot.entries.size())) {
    dheap_show_entry(shot.entries[index]);
  } else {
    // An empty table row, so that a heap of fewer than 20 blocks still fills the frame.
    con_puts("|           |       |        |");
  }
}

void draw_window(const Snapshot& shot, const ListWindow& window) {
  for (int r = 0; r < ROWS; ++r) draw_row(shot, window.first + r, FIRST_ROW + r);
}

void run_keys(const Snapshot& shot) {
  ListWindow window;
  window.height = ROWS;
  // The window counts in 16 bits, so blocks past 32767 are left out.
  window.count = static_cast<std::int16_t>(std::min<std::size_t>(shot.entries.size(), INT16_MAX));
  list_init(window, nullptr);
  draw_window(shot, window);
  for (int key = con_get_key(); key != BIOS_ESC; key = con_get_key()) {
    if (key == BIOS_UP || key == BIOS_DOWN) {
      const bool up = key == BIOS_UP;
      // With no cursor passed, an arrow key moves the window itself; false means it is already at
      // that end and the screen can stay.
      if (!(up ? list_line_up(window, nullptr) : list_line_down(window, nullptr))) continue;
      // Only the uncovered row is drawn anew: with 50 blocks, Down turns 0-19 into 1-20, and block
      // 20 goes into row 22.
      con_scroll(up ? 0 : 1, FIRST_ROW, 0, LAST_ROW, 31, 1);
      draw_row(shot, up ? window.first : window.last, up ? FIRST_ROW : LAST_ROW);
      continue;
    }
    bool moved = false;
    if (key == BIOS_PGUP) moved = list_page_up(window, nullptr);
    // A full page keeps one entry in view: 0-19 of 50 blocks becomes 19-38, and the last page
    // stops at 30-49.
    if (key == BIOS_PGDN) moved = list_page_down(window, nullptr);
    if (key == BIOS_HOME) moved = list_first(window, nullptr);
    if (key == BIOS_END) moved = list_last(window, nullptr);
    if (moved) draw_window(shot, window);
  }
}

}  // namespace

void dheap_show_entry(const HeapEntry& entry) {
  const unsigned size = static_cast<unsigned>(entry.size > SHOWN_SIZE_MAX ? SHOWN_SIZE_MAX : entry.size);
  char row[40];
  std::snprintf(row, sizeof row, "| %04x:%04x |  %4x | %s   |", entry.segment, entry.offset, size,
                entry.used ? "Used" : "Free");
  con_puts(row);
}

void dheap_view() {
  const Snapshot shot = take_snapshot();
  draw_frame(shot.walk);
  run_keys(shot);
}
