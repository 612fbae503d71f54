// The 80x25 colour text screen as the PC BIOS video services show it.
//
// Positions are in the BIOS numbering: rows 0-24 from the top, columns 0-79
// from the left. Each cell holds a code-page-437 character byte and an
// attribute byte: background x 16 + foreground, bit 7 blinking (so the
// background is 0-7 and the foreground 0-15).
//
// The screen is one model that every program writes; a backend (the real
// terminal or the headless test screen, see screen_backend.h) shows it. The
// model is sent when the program asks for a key, sounds the speaker or calls
// scr_refresh; the terminal also sends what changed while the program works,
// within a few hundredths of a second, whatever the program does meanwhile.
// Writes outside the screen are ignored; reads outside it give a blank.
#pragma once

#include <array>
#include <cstdint>

constexpr int SCREEN_ROWS = 25;
constexpr int SCREEN_COLS = 80;

// Cursor shapes (start line in the high byte, end line in the low byte).
constexpr std::uint16_t CURSOR_HIDDEN = 0x2000;
constexpr std::uint16_t CURSOR_COLOUR = 0x0607;  // lines 6-7, colour modes
constexpr std::uint16_t CURSOR_MONO = 0x0B0C;    // lines 11-12, mode 7

constexpr std::uint8_t ATTR_NORMAL = 0x07;  // light grey on black
constexpr std::uint8_t ATTR_BLINK = 0x80;

struct ScreenCell {
  std::uint8_t ch = ' ';
  std::uint8_t attr = ATTR_NORMAL;
  bool operator==(const ScreenCell&) const = default;
};

struct ScreenState {
  std::array<ScreenCell, SCREEN_ROWS * SCREEN_COLS> cells{};
  int cursor_row = 0;
  int cursor_col = 0;
  std::uint16_t cursor_shape = CURSOR_COLOUR;
  int border = 0;      // border colour 0-15
  int video_mode = 3;  // 80x25 colour text
};

// The whole screen as it stands, for backends; safe from any thread.
void scr_snapshot(ScreenState& out);

// Writes a character with an attribute at a position; the cursor stays.
void scr_put(int row, int col, std::uint8_t ch, std::uint8_t attr);
// Writes a character with an attribute at the cursor; the cursor stays.
void scr_put_at_cursor(std::uint8_t ch, std::uint8_t attr);
// The cell at a position.
ScreenCell scr_get(int row, int col);

// Moves the cursor (clamped to the screen); the shape is not changed.
void scr_set_cursor(int row, int col);
int scr_cursor_row();
int scr_cursor_col();
// Sets the cursor shape: CURSOR_HIDDEN or a visible one.
void scr_set_cursor_shape(std::uint16_t shape);
std::uint16_t scr_cursor_shape();
bool scr_cursor_visible();

// Scrolls the window (top, left)-(bottom, right), corners included, up or
// down by `lines`, filling the new lines with blanks in `fill_attr`.
// 0 lines, or as many as the window has rows or more, clears the window.
void scr_scroll(bool up, int top, int left, int bottom, int right, int lines, std::uint8_t fill_attr);

// The border (overscan) colour 0-15: kept, and shown by a terminal that is
// larger than the screen around its edge.
void scr_set_border(int colour);
int scr_border();

// Sets the video mode: 3 (80x25 colour) or 7 (80x25 monochrome); clears the
// screen, puts the cursor home and gives it the mode's visible shape. Other
// modes are taken as 3.
void scr_set_video_mode(int mode);
int scr_video_mode();

// Blanks the whole screen in the attribute; the cursor stays.
void scr_clear(std::uint8_t attr);

// Sends the screen to the backend now, when it changed since it was last
// sent. Safe from any thread: one sending at a time.
void scr_refresh();
// Waits until the screen has changed since it was last sent (for a backend's
// own sending thread).
void scr_wait_for_change();
// Wakes the threads in scr_wait_for_change (the screen counts as changed).
void scr_wake_waiters();

// Sets the screen back to its start: mode 3, blank in attribute 7, cursor
// home and visible, border 0. Used when a backend is installed.
void scr_reset();
