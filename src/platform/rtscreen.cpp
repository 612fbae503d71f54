/*
 * Prints text through the BIOS-style screen calls, turning 1-based positions into 0-based ones.
 * Printing shares one colour attribute and one pending-wrap flag: a character in column 80 only
 * sets the flag, and the next character or line end makes the move. Range checks throw before any
 * state changes.
 */
#include "platform/rtscreen.h"

#include "platform/runerror.h"
#include "platform/screen.h"

namespace {

constexpr int window_bottom = SCREEN_ROWS - 2;  // BIOS row of row 24

std::uint8_t attribute = ATTR_NORMAL;
// A character went into column 80: the next one starts a new line.
bool wrap_pending = false;

void check(bool ok) {
  if (!ok) throw RunError(RT_ERROR_ILLEGAL_FUNCTION);
}

void check_position(int row, int col) { check(row >= 1 && row <= SCREEN_ROWS && col >= 1 && col <= SCREEN_COLS); }

// Column 1 of the next row; past row 24 the window scrolls. Row 25 is below
// the window: its line end goes back to its own column 1.
void new_line() {
  // Clearing the flag here lets a line end after exactly 80 characters move down one row, not two.
  wrap_pending = false;
  const int row = scr_cursor_row();
  if (row != window_bottom) {
    scr_set_cursor(row == SCREEN_ROWS - 1 ? row : row + 1, 0);
    return;
  }
  scr_scroll(true, 0, 0, window_bottom, SCREEN_COLS - 1, 1, attribute);
  scr_set_cursor(window_bottom, 0);
}

void print_char(std::uint8_t ch) {
  // The wrap waits until now so that filling column 80 of row 24 does not scroll the window by
  // itself.
  if (wrap_pending) new_line();
  scr_put_at_cursor(ch, attribute);
  const int col = scr_cursor_col();
  if (col + 1 < SCREEN_COLS) {
    scr_set_cursor(scr_cursor_row(), col + 1);
  } else {
    wrap_pending = true;
  }
}

}  // namespace

void rt_color(int foreground, int background) {
  check(foreground >= 0 && foreground <= 31 && background >= 0 && background <= 15);
  const int blink = foreground >= 16 ? ATTR_BLINK : 0;
  // Only three background bits are kept, so 9 gives the same attribute as 1; foreground 20 becomes
  // colour 4 with the blink bit.
  attribute = static_cast<std::uint8_t>(blink | (background & 7) << 4 | (foreground & 15));
}

void rt_color(int foreground, int background, int border) {
  check(border >= 0 && border <= 15);
  // The border is checked first and the colours are checked inside this call, so a bad value
  // leaves both colour and border as they were.
  rt_color(foreground, background);
  scr_set_border(border);
}

std::uint8_t rt_attr() { return attribute; }

void rt_locate(int row, int col) {
  check_position(row, col);
  // A wrap left pending would send the next character to a new line instead of this position.
  wrap_pending = false;
  scr_set_cursor(row - 1, col - 1);
}

void rt_cursor(bool visible) {
  scr_set_cursor_shape(visible ? CURSOR_COLOUR : CURSOR_HIDDEN);
}

int rt_csrlin() { return scr_cursor_row() + 1; }
int rt_pos() { return scr_cursor_col() + 1; }

void rt_print_more(std::string_view text) {
  for (char c : text) print_char(static_cast<std::uint8_t>(c));
}

void rt_print(std::string_view text) {
  rt_print_more(text);
  new_line();
}

void rt_cls() {
  scr_clear(attribute);
  // Going through rt_locate also drops a pending wrap.
  rt_locate(1, 1);
}

int rt_screen(int row, int col) {
  check_position(row, col);
  return scr_get(row - 1, col - 1).ch;
}

int rt_screen_attr(int row, int col) {
  check_position(row, col);
  return scr_get(row - 1, col - 1).attr;
}

void rt_reset() {
  attribute = ATTR_NORMAL;
  wrap_pending = false;
}
