// The arithmetic of a scrolling list: which entries a window of fixed height
// shows and where the cursor is. The caller draws; each operation that can
// move the window says whether it did (redraw all) or not (redraw the cursor
// row). For a list that is not empty, 0 <= first <= cursor <= last <= count-1
// holds after every operation. A null cursor moves only the window.
#pragma once

#include <cstdint>

struct ListWindow {
  std::int16_t first = 0;
  std::int16_t last = 0;
  std::int16_t height = 0;  // set by the caller before list_init
  std::int16_t count = 0;   // set by the caller before list_init
};

void list_init(ListWindow& window, std::int16_t* cursor);
// Brings the index into the window, as near its middle row as the ends of
// the list allow; the cursor is the caller's to set.
bool list_make_visible(ListWindow& window, std::int16_t index);
bool list_page_down(ListWindow& window, std::int16_t* cursor);
bool list_page_up(ListWindow& window, std::int16_t* cursor);
bool list_line_down(ListWindow& window, std::int16_t* cursor);
bool list_line_up(ListWindow& window, std::int16_t* cursor);
bool list_first(ListWindow& window, std::int16_t* cursor);
bool list_last(ListWindow& window, std::int16_t* cursor);
