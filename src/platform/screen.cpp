/*
 * Holds the text screen as separate atomics that the program writes and a sender may read from
 * another thread. A change stores its values relaxed and then calls mark_changed, whose release
 * store on the changed flag publishes them. scr_refresh clears that flag first, then copies the
 * model and hands the copy to the backend, so a change made during the copy sets the flag again
 * and goes out with the next sending. Callers of the cell helpers check or clamp positions
 * beforehand.
 */
#include "platform/screen.h"

#include <algorithm>
#include <atomic>
#include <mutex>

#include "platform/headless.h"
#include "platform/idle.h"
#include "platform/keys.h"
#include "platform/screen_backend.h"

namespace {

// The screen as the program writes it. A backend may send it from a thread
// of its own while the program works, so every field is an atomic; the
// program's own stores cost no more than plain ones.
struct LiveScreen {
  // Character and attribute share one atomic, so a reader never pairs a new character with an old
  // attribute: 'A' in attribute 7 is 0x0741.
  std::array<std::atomic<std::uint16_t>, SCREEN_ROWS * SCREEN_COLS> cells;  // attribute << 8 | character
  std::atomic<int> cursor_row{0};
  std::atomic<int> cursor_col{0};
  std::atomic<std::uint16_t> cursor_shape{CURSOR_COLOUR};
  std::atomic<int> border{0};
  std::atomic<int> video_mode{3};
  LiveScreen() {
    for (auto& c : cells) c.store(ATTR_NORMAL << 8 | ' ', std::memory_order_relaxed);
  }
};

constexpr auto relaxed = std::memory_order_relaxed;

LiveScreen screen;
ScreenBackend* installed = nullptr;
// Set by every change, cleared when the screen is sent: a sender that sees
// it set sees every change made before it was last set.
std::atomic<bool> changed{true};
std::mutex send_lock;  // one sending at a time, so that an older screen never follows a newer one

bool on_screen(int row, int col) {
  return row >= 0 && row < SCREEN_ROWS && col >= 0 && col < SCREEN_COLS;
}

// Does no range check: column 80 of row 0 would silently be column 0 of row 1.
std::atomic<std::uint16_t>& cell(int row, int col) { return screen.cells[row * SCREEN_COLS + col]; }

std::uint16_t packed(ScreenCell c) { return static_cast<std::uint16_t>(c.attr << 8 | c.ch); }
ScreenCell unpacked(std::uint16_t value) {
  return ScreenCell{static_cast<std::uint8_t>(value & 0xff), static_cast<std::uint8_t>(value >> 8)};
}

// Call this after the stores it announces, or a sender could clear the flag and miss them. Waiters
// sleep only while the flag is false, so the wake-up is needed only when it was false before.
void mark_changed() {
  idle_note_work();
  const bool was = changed.load(relaxed);
  changed.store(true, std::memory_order_release);
  if (!was) changed.notify_all();
}

void fill_row(int row, int left, int right, std::uint8_t attr) {
  for (int col = left; col <= right; ++col) cell(row, col).store(packed({' ', attr}), relaxed);
}

void copy_row(int to, int from, int left, int right) {
  for (int col = left; col <= right; ++col) cell(to, col).store(cell(from, col).load(relaxed), relaxed);
}

}  // namespace

// Fields are loaded one by one, so a copy taken during a scroll may mix old and new rows; the
// mark_changed that ends the scroll makes another sending due.
void scr_snapshot(ScreenState& out) {
  for (int i = 0; i < SCREEN_ROWS * SCREEN_COLS; ++i) out.cells[i] = unpacked(screen.cells[i].load(relaxed));
  out.cursor_row = screen.cursor_row.load(relaxed);
  out.cursor_col = screen.cursor_col.load(relaxed);
  out.cursor_shape = screen.cursor_shape.load(relaxed);
  out.border = screen.border.load(relaxed);
  out.video_mode = screen.video_mode.load(relaxed);
}

void scr_put(int row, int col, std::uint8_t ch, std::uint8_t attr) {
  if (!on_screen(row, col)) return;
  cell(row, col).store(packed({ch, attr}), relaxed);
  mark_changed();
}

void scr_put_at_cursor(std::uint8_t ch, std::uint8_t attr) {
  scr_put(screen.cursor_row.load(relaxed), screen.cursor_col.load(relaxed), ch, attr);
}

ScreenCell scr_get(int row, int col) { return on_screen(row, col) ? unpacked(cell(row, col).load(relaxed)) : ScreenCell{}; }

void scr_set_cursor(int row, int col) {
  screen.cursor_row.store(std::clamp(row, 0, SCREEN_ROWS - 1), relaxed);
  screen.cursor_col.store(std::clamp(col, 0, SCREEN_COLS - 1), relaxed);
  mark_changed();
}

int scr_cursor_row() { return screen.cursor_row.load(relaxed); }
int scr_cursor_col() { return screen.cursor_col.load(relaxed); }

void scr_set_cursor_shape(std::uint16_t shape) {
  screen.cursor_shape.store(shape, relaxed);
  mark_changed();
}

std::uint16_t scr_cursor_shape() { return screen.cursor_shape.load(relaxed); }
// Bit 5 of the start line switches the cursor off, as on the PC.
bool scr_cursor_visible() { return (scr_cursor_shape() & 0x2000) == 0; }

void scr_scroll(bool up, int top, int left, int bottom, int right, int lines, std::uint8_t fill_attr) {
  top = std::max(top, 0);
  left = std::max(left, 0);
  bottom = std::min(bottom, SCREEN_ROWS - 1);
  right = std::min(right, SCREEN_COLS - 1);
  if (top > bottom || left > right) return;
  const int height = bottom - top + 1;
  if (lines <= 0 || lines >= height) lines = height;
  // Rows are visited from the edge the text moves towards, so each source row is read before it is
  // overwritten. Scrolling rows 5-9 up by 2 copies 7 to 5, 8 to 6 and 9 to 7, then blanks 8 and 9.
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
  screen.border.store(colour & 15, relaxed);
  mark_changed();
}

int scr_border() { return screen.border.load(relaxed); }

void scr_set_video_mode(int mode) {
  screen.video_mode.store(mode == 7 ? 7 : 3, relaxed);
  scr_clear(ATTR_NORMAL);
  screen.cursor_row.store(0, relaxed);
  screen.cursor_col.store(0, relaxed);
  screen.cursor_shape.store(mode == 7 ? CURSOR_MONO : CURSOR_COLOUR, relaxed);
  // scr_clear has already marked a change, but a sender may have taken it before the cursor stores
  // above, so they need a mark of their own.
  mark_changed();
}

int scr_video_mode() { return screen.video_mode.load(relaxed); }

// Passing 0 lines makes scr_scroll take the full height, so no row is copied and all are filled.
void scr_clear(std::uint8_t attr) { scr_scroll(true, 0, 0, SCREEN_ROWS - 1, SCREEN_COLS - 1, 0, attr); }

void scr_refresh() {
  const std::lock_guard lock(send_lock);
  // The flag is cleared before the copy; clearing it afterwards would lose a change made in
  // between.
  if (!changed.exchange(false, std::memory_order_acq_rel)) return;
  ScreenState state;
  scr_snapshot(state);
  scr_backend().show(state);
}

// Returns at once if a change is pending, and leaves the flag set for scr_refresh to clear.
void scr_wait_for_change() { changed.wait(false, std::memory_order_acquire); }

void scr_wake_waiters() {
  // The flag must be true before the notify, since a woken waiter that still reads false goes back
  // to sleep.
  changed.store(true, std::memory_order_release);
  changed.notify_all();
}

void scr_reset() {
  const ScreenState start;
  for (int i = 0; i < SCREEN_ROWS * SCREEN_COLS; ++i) screen.cells[i].store(packed(start.cells[i]), relaxed);
  screen.cursor_row.store(start.cursor_row, relaxed);
  screen.cursor_col.store(start.cursor_col, relaxed);
  screen.cursor_shape.store(start.cursor_shape, relaxed);
  screen.border.store(start.border, relaxed);
  screen.video_mode.store(start.video_mode, relaxed);
  mark_changed();
}

void scr_install_backend(ScreenBackend* backend) {
  installed = backend;
  scr_reset();
  kbd_reset();
}

ScreenBackend& scr_backend() { return installed ? *installed : headless_default(); }
