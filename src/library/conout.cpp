/*
 * Puts characters, frames and scrolling on the text screen through the scr_ routines. Strings and
 * frames are written one character at a time by con_putc, which reads the position back from the
 * screen, so no cursor position is stored here. The shared state is two attributes: the current
 * one colours con_putc output and scrolled-in blanks, while the normal one is only kept for
 * callers to fetch.
 */
#include "library/console.h"
#include "platform/screen.h"
#include "platform/sound.h"

namespace {

constexpr int LAST_ROW = SCREEN_ROWS - 1;
constexpr int LAST_COL = SCREEN_COLS - 1;

std::uint8_t current_attr = ATTR_NORMAL;
std::uint8_t normal_attr = ATTR_NORMAL;

void put_at(int row, int col, int ch) {
  con_set_cursor(0, row, col);
  con_putc(ch);
}

void put_run(int row, int left, int right, int ch) {
  for (int col = left; col <= right; ++col) put_at(row, col, ch);
}

}  // namespace

void con_set_cursor(int, int row, int col) {
  scr_set_cursor(row, col);
  // Because of this, con_show_cursor lasts only until the next placement or con_putc call.
  scr_set_cursor_shape(CURSOR_HIDDEN);
}

// Video mode 7 is the monochrome text mode, which takes a cursor shape of its own.
void con_show_cursor() { scr_set_cursor_shape(scr_video_mode() == 7 ? CURSOR_MONO : CURSOR_COLOUR); }

int con_get_col(int) { return scr_cursor_col(); }
int con_get_row(int) { return scr_cursor_row(); }

void con_put_attr_char(int, int ch, int attr) {
  scr_put_at_cursor(static_cast<std::uint8_t>(ch), static_cast<std::uint8_t>(attr));
}

void con_scroll(int up, int top, int left, int bottom, int right, int lines) {
  scr_scroll(up != 0, top, left, bottom, right, lines, current_attr);
}

void con_set_attr(int attr) { current_attr = static_cast<std::uint8_t>(attr); }
int con_attr() { return current_attr; }
int con_normal_attr() { return normal_attr; }
void con_set_normal_attr(int attr) { normal_attr = static_cast<std::uint8_t>(attr); }

void con_putc(int ch) {
  int col = con_get_col(0);
  int row = con_get_row(0);
  // A line feed keeps the column and a carriage return keeps the row, so starting a new line at
  // column 0 takes both.
  if (ch == '\n') {
    ++row;
  } else if (ch == '\r') {
    col = 0;
  } else {
    con_put_attr_char(0, ch, current_attr);
    if (++col > LAST_COL) {
      col = 0;
      ++row;
    }
  }
  // A character written at row 24, column 79 wraps to row 25; the screen then moves up one line
  // and the cursor ends at row 24, column 0.
  if (row > LAST_ROW) {
    con_scroll(1, 0, 0, LAST_ROW, LAST_COL, 1);
    row = LAST_ROW;
  }
  con_set_cursor(0, row, col);
}

void con_puts(const char* text) {
  // The cast keeps codes from 128 up, such as frame characters, from becoming negative.
  for (; text != nullptr && *text != '\0'; ++text) con_putc(static_cast<unsigned char>(*text));
}

// Code page 437: 218 196 183 at the top, 179 left and 186 right, 212 205 188
// at the bottom.
void con_box(int top, int left, int bottom, int right) {
  put_at(top, left, 218);
  put_run(top, left + 1, right - 1, 196);
  put_at(top, right, 183);
  for (int row = top + 1; row < bottom; ++row) {
    put_at(row, left, 179);
    put_at(row, right, 186);
  }
  put_at(bottom, left, 212);
  put_run(bottom, left + 1, right - 1, 205);
  put_at(bottom, right, 188);
}

// The bell goes to the speaker of the platform, never as a raw byte to the
// terminal.
void con_beep() { snd_beep(); }
