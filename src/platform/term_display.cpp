// Drawing the screen model on an ncursesw terminal.
#include <curses.h>

#include <algorithm>
#include <array>
#include <atomic>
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
ScreenState latest;  // the newest screen given
ScreenState shown;   // what the terminal shows
bool shown_valid = false;
std::atomic<bool> fits{true};  // read by the program's flow without the terminal's lock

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

// How bright each of the 16 PC colours looks (the luminance of its
// standard palette colour), so that a terminal without colours can tell
// light text on a dark ground from dark text on a light one.
constexpr std::array<int, 16> brightness = {0,  12, 122, 134, 36,  48,  97,  170,
                                            85, 97, 207, 219, 121, 133, 243, 255};

// The terminal attributes and colour pair of a PC attribute byte. Without
// colours a cell is reversed when its ground is brighter than its text (the
// inverse 0x70 and its kin); bright text is bold and blinking underlined.
void rendition(std::uint8_t attr, attr_t& attrs, short& pair) {
  const int foreground = attr & 15;
  const int background = (attr >> 4) & 7;
  pair = 0;
  if (scheme == Scheme::Mono) {
    attrs = (attr & 0x80) ? A_UNDERLINE : A_NORMAL;
    if (brightness[background] > brightness[foreground]) attrs |= A_REVERSE;
    if (foreground >= 8) attrs |= A_BOLD;
    return;
  }
  attrs = (attr & 0x80) ? A_BLINK : A_NORMAL;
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

// The message, broken between words into lines that fit the terminal.
void show_too_small() {
  wclear(stdscr);
  wattrset(stdscr, A_NORMAL);
  const std::string text = term_size_message(COLS, LINES) + " Please make it larger.";
  int row = 0;
  std::string line;
  const auto put_line = [&] {
    if (row < LINES) mvwaddnstr(stdscr, row++, 0, line.c_str(), std::min(static_cast<int>(line.size()), COLS));
    line.clear();
  };
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t space = text.find(' ', at);
    const std::string word = text.substr(at, space == std::string::npos ? std::string::npos : space - at);
    at = space == std::string::npos ? text.size() : space + 1;
    if (!line.empty() && static_cast<int>(line.size() + 1 + word.size()) > COLS) put_line();
    line += (line.empty() ? "" : " ") + word;
  }
  put_line();
  wrefresh(stdscr);
}

}  // namespace

std::string term_size_message(int cols, int rows) {
  return "This program needs a terminal of at least 80 columns and 25 rows; this one has " + std::to_string(cols) +
         " columns and " + std::to_string(rows) + " rows.";
}

void term_display_start() {
  choose_scheme();
  scr_snapshot(latest);
  shown_valid = false;
  fits = true;
}

void term_display_keep(const ScreenState& state) { latest = state; }

void term_display_show(const ScreenState& state) {
  latest = state;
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

bool term_display_fits() { return fits; }

void term_display_resized() {
  fits = COLS >= SCREEN_COLS && LINES >= SCREEN_ROWS;
  shown_valid = false;
  if (!fits) {
    show_too_small();
    return;
  }
  wclear(stdscr);
  term_display_show(ScreenState(latest));
}
