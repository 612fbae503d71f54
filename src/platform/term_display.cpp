// Drawing the screen model on an ncursesw terminal.
#include <curses.h>

#include <array>
#include <string>

#include "platform/cp437.h"
#include "platform/term_internal.h"

namespace {

// PC colour order (black, blue, green, cyan, red, magenta, brown, grey) in
// the terminal's.
constexpr std::array<short, 8> terminal_colour = {COLOR_BLACK, COLOR_BLUE,    COLOR_GREEN,  COLOR_CYAN,
                                                  COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};

enum class Scheme { Bright16, Colour8, Mono };

Scheme scheme = Scheme::Mono;
int foregrounds = 8;  // foreground colours with pairs of their own
ScreenState shown;
bool shown_valid = false;
bool fits = true;

// Pair 0 is white on black and cannot be changed: that combination takes
// pair 0, and black on black the pair it would have had.
short pair_of(int foreground, int background) {
  const int index = background * foregrounds + foreground;
  if (index == 7) return 0;
  if (index == 0) return 7;
  return static_cast<short>(index);
}

void make_pairs() {
  for (int background = 0; background < 8; ++background) {
    for (int foreground = 0; foreground < foregrounds; ++foreground) {
      const short pair = pair_of(foreground, background);
      const short fg = static_cast<short>(terminal_colour[foreground & 7] + (foreground & 8));
      if (pair != 0) init_pair(pair, fg, terminal_colour[background]);
    }
  }
}

void choose_scheme() {
  scheme = Scheme::Mono;
  if (!has_colors() || start_color() == ERR) return;
  assume_default_colors(COLOR_WHITE, COLOR_BLACK);
  if (COLORS >= 16 && COLOR_PAIRS >= 16 * 8) {
    scheme = Scheme::Bright16;
    foregrounds = 16;
  } else if (COLORS >= 8 && COLOR_PAIRS >= 8 * 8) {
    scheme = Scheme::Colour8;
    foregrounds = 8;
  } else {
    return;
  }
  make_pairs();
}

// The terminal attributes and colour pair of a PC attribute byte.
void rendition(std::uint8_t attr, attr_t& attrs, short& pair) {
  const int foreground = attr & 15;
  const int background = (attr >> 4) & 7;
  attrs = (attr & 0x80) ? A_BLINK : A_NORMAL;
  pair = 0;
  if (scheme == Scheme::Mono) {
    if (background != 0) attrs |= A_REVERSE;
    if (foreground >= 8) attrs |= A_BOLD;
    return;
  }
  if (scheme == Scheme::Colour8 && foreground >= 8) attrs |= A_BOLD;
  pair = pair_of(foreground % foregrounds, background);
}

void draw(int row, int col, ScreenCell cell) {
  attr_t attrs;
  short pair;
  rendition(cell.attr, attrs, pair);
  const wchar_t text[2] = {static_cast<wchar_t>(cp437_to_unicode(cell.ch)), L'\0'};
  cchar_t glyph;
  setcchar(&glyph, text, attrs, pair, nullptr);
  mvwadd_wch(stdscr, row, col, &glyph);
}

// The terminal outside the 80x25 screen shows the border colour.
void draw_border(int colour) {
  const ScreenCell blank{' ', static_cast<std::uint8_t>((colour & 7) << 4)};
  for (int row = 0; row < LINES; ++row) {
    for (int col = row < SCREEN_ROWS ? SCREEN_COLS : 0; col < COLS; ++col) draw(row, col, blank);
  }
}

void show_cursor(const ScreenState& state) {
  const bool visible = (state.cursor_shape & 0x2000) == 0;
  const bool was_visible = shown_valid && (shown.cursor_shape & 0x2000) == 0;
  if (!shown_valid || visible != was_visible) curs_set(visible ? 1 : 0);
  if (visible) wmove(stdscr, state.cursor_row, state.cursor_col);
}

void show_too_small() {
  werase(stdscr);
  const std::string text = "This program needs a terminal of at least 80 columns and 25 rows; this one has " +
                           std::to_string(COLS) + " columns and " + std::to_string(LINES) +
                           " rows. Please make it larger.";
  mvwaddnstr(stdscr, 0, 0, text.c_str(), static_cast<int>(text.size()));
  wrefresh(stdscr);
}

}  // namespace

void term_display_start() {
  choose_scheme();
  shown_valid = false;
  fits = true;
}

bool term_display_fits() { return fits; }

void term_display_show(const ScreenState& state) {
  if (!fits) return;
  for (int i = 0; i < SCREEN_ROWS * SCREEN_COLS; ++i) {
    if (!shown_valid || state.cells[i] != shown.cells[i]) draw(i / SCREEN_COLS, i % SCREEN_COLS, state.cells[i]);
  }
  if (!shown_valid || state.border != shown.border) draw_border(state.border);
  show_cursor(state);
  shown = state;
  shown_valid = true;
  wnoutrefresh(stdscr);
  doupdate();
}

void term_display_resized() {
  fits = COLS >= SCREEN_COLS && LINES >= SCREEN_ROWS;
  shown_valid = false;
  if (!fits) {
    show_too_small();
    return;
  }
  wclear(stdscr);
  term_display_show(scr_state());
}
