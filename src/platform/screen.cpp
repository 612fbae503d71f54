#include "platform/screen.h"

#include <algorithm>
#include <chrono>

#include "platform/headless.h"
#include "platform/keys.h"
#include "platform/screen_backend.h"

namespace {

ScreenState screen;
ScreenBackend* installed = nullptr;
bool changed = true;
std::chrono::steady_clock::time_point last_shown;

// A program that writes for a long time without asking for a key is still
// seen: the screen goes out at most this often while it writes.
constexpr std::chrono::milliseconds show_interval{40};

bool on_screen(int row, int col) {
  return row >= 0 && row < SCREEN_ROWS && col >= 0 && col < SCREEN_COLS;
}

ScreenCell& cell(int row, int col) { return screen.cells[row * SCREEN_COLS + col]; }

void mark_changed() {
  changed = true;
  if (std::chrono::steady_clock::now() - last_shown >= show_interval) scr_refresh();
}

void fill_row(int row, int left, int right, std::uint8_t attr) {
  for (int col = left; col <= right; ++col) cell(row, col) = ScreenCell{' ', attr};
}

void copy_row(int to, int from, int left, int right) {
  for (int col = left; col <= right; ++col) cell(to, col) = cell(from, col);
}

}  // namespace

const ScreenState& scr_state() { return screen; }

void scr_put(int row, int col, std::uint8_t ch, std::uint8_t attr) {
  if (!on_screen(row, col)) return;
  cell(row, col) = ScreenCell{ch, attr};
  mark_changed();
}

void scr_put_at_cursor(std::uint8_t ch, std::uint8_t attr) {
  scr_put(screen.cursor_row, screen.cursor_col, ch, attr);
}

ScreenCell scr_get(int row, int col) { return on_screen(row, col) ? cell(row, col) : ScreenCell{}; }

void scr_set_cursor(int row, int col) {
  screen.cursor_row = std::clamp(row, 0, SCREEN_ROWS - 1);
  screen.cursor_col = std::clamp(col, 0, SCREEN_COLS - 1);
  mark_changed();
}

int scr_cursor_row() { return screen.cursor_row; }
int scr_cursor_col() { return screen.cursor_col; }

void scr_set_cursor_shape(std::uint16_t shape) {
  screen.cursor_shape = shape;
  mark_changed();
}

std::uint16_t scr_cursor_shape() { return screen.cursor_shape; }
// Bit 5 of the start line switches the cursor off, as on the PC.
bool scr_cursor_visible() { return (screen.cursor_shape & 0x2000) == 0; }

void scr_scroll(bool up, int top, int left, int bottom, int right, int lines, std::uint8_t fill_attr) {
  top = std::max(top, 0);
  left = std::max(left, 0);
  bottom = std::min(bottom, SCREEN_ROWS - 1);
  right = std::min(right, SCREEN_COLS - 1);
  if (top > bottom || left > right) return;
  const int height = bottom - top + 1;
  if (lines <= 0 || lines >= height) lines = height;
  for (int i = 0; i < height; ++i) {
    const int row = up ? top + i : bottom - i;
    const int source = up ? row + lines : row - lines;
    if (i < height - lines) {
      copy_row(row, source, left, right);
    } else {
      fill_row(row, left, right, fill_attr);
    }
  }
  mark_changed();
}

void scr_set_border(int colour) {
  screen.border = colour & 15;
  mark_changed();
}

int scr_border() { return screen.border; }

void scr_set_video_mode(int mode) {
  screen.video_mode = mode == 7 ? 7 : 3;
  scr_clear(ATTR_NORMAL);
  screen.cursor_row = 0;
  screen.cursor_col = 0;
  screen.cursor_shape = mode == 7 ? CURSOR_MONO : CURSOR_COLOUR;
}

int scr_video_mode() { return screen.video_mode; }

void scr_clear(std::uint8_t attr) { scr_scroll(true, 0, 0, SCREEN_ROWS - 1, SCREEN_COLS - 1, 0, attr); }

void scr_refresh() {
  last_shown = std::chrono::steady_clock::now();
  if (!changed) return;
  changed = false;
  scr_backend().show(screen);
}

void scr_reset() {
  screen = ScreenState{};
  changed = true;
}

void scr_install_backend(ScreenBackend* backend) {
  installed = backend;
  scr_reset();
  kbd_reset();
}

ScreenBackend& scr_backend() { return installed ? *installed : headless_default(); }
