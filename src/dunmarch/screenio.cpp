// Printing at the Part's rows and columns (1-25, 1-80) through the console
// routines (0-24, 0-79), and the waits for keys.
#include <string>

#include "dunmarch/dunmarch.h"
#include "library/console.h"
#include "library/pickwin.h"

void Dunmarch::put(int row, int col, std::string_view text) {
  con_set_cursor(0, row - 1, col - 1);
  for (char c : text) con_putc(static_cast<unsigned char>(c));
}

// Centred as the program always did: from column 40 - length / 2.
void Dunmarch::put_centred(int row, std::string_view text) {
  put(row, 40 - static_cast<int>(text.size()) / 2, text);
}

void Dunmarch::put_lines(int row, int col, std::initializer_list<const char*> lines) {
  for (const char* line : lines) put(row++, col, line);
}

void Dunmarch::clear_rows(int from, int to) { con_scroll(1, from - 1, 0, to - 1, 79, 0); }

// Cell by cell, so that the last column does not move the cursor on.
void Dunmarch::fill_row(int row, int ch) {
  for (int col = 0; col < 80; ++col) {
    con_set_cursor(0, row - 1, col);
    con_put_attr_char(0, ch, con_attr());
  }
}

bool Dunmarch::enter_or_esc() { return pick_wait_enter_or_esc(); }

void Dunmarch::enter_only() {
  while (con_get_key() != '\r') {
  }
}

// The blinking block between the brackets while waiting; the letter echoed
// there. Returns 'Y', 'N' or Esc (27).
int Dunmarch::yes_no(int row, int col) {
  pick_blink_block(row - 1, col - 1);
  const int answer = pick_wait_yes_no();
  con_set_attr(pick_colours.normal);
  put(row, col, answer == 27 ? " " : std::string(1, static_cast<char>(answer)));
  return answer;
}

void Dunmarch::notice(std::string_view text) {
  put(25, 1, text);
  enter_or_esc();
  clear_rows(25, 25);  // the scroll routine: 80 characters on row 25 would scroll the screen
}

void Dunmarch::report_failed_copy(int number, std::string_view file) {
  notice("Error " + std::to_string(number) + " while copying " + std::string(file) + ".  Press <Enter> to continue.");
}
