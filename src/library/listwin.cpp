#include "library/listwin.h"

#include <algorithm>

namespace {

using i16 = std::int16_t;

i16 half_of(const ListWindow& w) { return static_cast<i16>((w.height - 1) / 2); }

void set_cursor(i16* cursor, int value) {
  if (cursor != nullptr) *cursor = static_cast<i16>(value);
}

// Puts first at the value and last as far below it as height and count allow.
void show_from(ListWindow& w, int first) {
  w.first = static_cast<i16>(std::max(0, first));
  w.last = static_cast<i16>(std::min(w.first + w.height - 1, w.count - 1));
}

// Puts last at the value and first as far above it as height allows.
void show_to(ListWindow& w, int last) {
  w.last = static_cast<i16>(last);
  w.first = static_cast<i16>(std::max(0, w.last - w.height + 1));
}

// Keeps the cursor's row in the window after a page move.
void keep_row(const ListWindow& w, i16* cursor, int row) {
  set_cursor(cursor, std::min(w.first + row, static_cast<int>(w.last)));
}

}  // namespace

void list_init(ListWindow& w, i16* cursor) {
  show_from(w, 0);
  set_cursor(cursor, 0);
}

bool list_make_visible(ListWindow& w, i16 index) {
  if (w.first <= index && index <= w.last) return false;
  if (index <= w.count - w.height + 1) {
    show_from(w, index - half_of(w));
  } else {
    show_to(w, std::min(index + half_of(w), w.count - 1));
  }
  return true;
}

bool list_page_down(ListWindow& w, i16* cursor) {
  if (w.last >= w.count - 1) return false;
  const int row = cursor != nullptr ? *cursor - w.first : 0;
  show_to(w, w.last + std::min(w.count - 1 - w.last, w.height - 1));
  keep_row(w, cursor, row);
  return true;
}

bool list_page_up(ListWindow& w, i16* cursor) {
  if (w.first == 0) return false;
  const int row = cursor != nullptr ? *cursor - w.first : 0;
  show_from(w, w.first - w.height + 1);
  keep_row(w, cursor, row);
  return true;
}

bool list_line_down(ListWindow& w, i16* cursor) {
  const int at = cursor != nullptr ? *cursor : w.last;
  if (at == w.last && w.last < w.count - 1) {
    ++w.first;
    ++w.last;
    set_cursor(cursor, at + 1);
    return true;
  }
  if (at < w.last) set_cursor(cursor, at + 1);
  return false;
}

bool list_line_up(ListWindow& w, i16* cursor) {
  const int at = cursor != nullptr ? *cursor : w.first;
  if (at == w.first && w.first > 0) {
    --w.first;
    --w.last;
    set_cursor(cursor, at - 1);
    return true;
  }
  if (at > 0) set_cursor(cursor, at - 1);
  return false;
}

bool list_first(ListWindow& w, i16* cursor) {
  set_cursor(cursor, 0);
  if (w.first == 0) return false;
  show_from(w, 0);
  return true;
}

// An empty list keeps the cursor at 0, never at last (-1).
bool list_last(ListWindow& w, i16* cursor) {
  const bool moved = w.last < w.count - 1;
  if (moved) show_to(w, w.count - 1);
  set_cursor(cursor, std::max<int>(0, w.last));
  return moved;
}
