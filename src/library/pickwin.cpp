/*
 * Turns keys into cursor moves over a list and keeps the screen in step, next to small helpers for
 * text, colours and waiting for an answer. PickCursor leaves the window arithmetic to the list
 * functions and uses their result to choose between a one-line scroll, a redraw of the area and no
 * more than the row left behind. act does not highlight the new row, so a caller follows it with
 * draw_cursor before reading the next key.
 */
#include "library/pickwin.h"

#include "library/console.h"
#include "platform/keys.h"

namespace {

int folded(int c) { return c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c; }

}  // namespace

PickColours pick_colours;

void pick_set_colour(int colour) {
  // Colour 1 gives normal 23 and bright 31; the highlight does not depend on the colour.
  pick_colours.normal = colour * 16 + 7;
  pick_colours.bright = colour * 16 + 15;
  pick_colours.highlight = 0x70;
}

void pick_text(int row, int col, const char* text) {
  con_set_cursor(0, row, col);
  con_puts(text);
}

void pick_lines(int col, std::initializer_list<PickLine> lines) {
  for (const PickLine& line : lines) pick_text(line.row, col, line.text);
}

bool pick_wait_enter_or_esc() {
  for (;;) {
    const int key = con_get_key();
    if (key == BIOS_ENTER || key == BIOS_ESC) return key == BIOS_ENTER;
  }
}

// Only codes below 256 are letters: the low byte of an extended key is not.
int pick_wait_yes_no() {
  for (;;) {
    const int key = con_get_key();
    if (key == BIOS_ESC) return key;
    const int letter = key < 256 ? folded(key) : 0;
    if (letter == 'Y' || letter == 'N') return letter;
  }
}

void pick_blink_block(int row, int col) {
  con_set_cursor(0, row, col);
  con_put_attr_char(0, 219, pick_colours.normal | 0x80);
}

bool pick_is_jump_key(int key) {
  return key < 256 && ((key >= 'a' && key <= 'z') || (key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9'));
}

PickCursor::PickCursor(PickArea area, std::function<void(int, int, bool)> draw, std::function<const char*(int)> shown)
    : area_(area), draw_(std::move(draw)), shown_(std::move(shown)) {
  // The height must be in the window before reset, since list_init needs both height and count.
  window_.height = static_cast<std::int16_t>(area.height);
}

void PickCursor::reset(int count) {
  window_.count = static_cast<std::int16_t>(count);
  list_init(window_, &cursor_);
}

void PickCursor::draw_all() const {
  con_scroll(1, area_.top, area_.left, area_.top + area_.height - 1, area_.right, 0);
  if (window_.count == 0) return;
  for (int i = window_.first; i <= window_.last; ++i) draw(i, false);
}

void PickCursor::draw_cursor() const {
  if (window_.count > 0) draw(cursor_, true);
}

bool PickCursor::act(int key) {
  if (window_.count == 0) return pick_is_jump_key(key);
  const int bottom = area_.top + area_.height - 1;
  bool moved = false;
  if (pick_is_jump_key(key)) {
    // The old row is drawn plain before the move, because draw derives the row from window_.first:
    // with first 5 and cursor 7 it is row 2, which no longer holds once the window has shifted.
    draw(cursor_, false);
    jump(key);
    moved = list_make_visible(window_, cursor_);
  } else {
    switch (key) {
      case BIOS_HOME: move_to(window_.first); return true;
      case BIOS_END: move_to(window_.last); return true;
      case BIOS_UP:
        draw(cursor_, false);
        // The scroll shifts the rows on screen by one and leaves a blank line at the top, which
        // the next draw_cursor fills with the cursor's entry.
        if (list_line_up(window_, &cursor_)) con_scroll(0, area_.top, area_.left, bottom, area_.right, 1);
        return true;
      case BIOS_DOWN:
        draw(cursor_, false);
        if (list_line_down(window_, &cursor_)) con_scroll(1, area_.top, area_.left, bottom, area_.right, 1);
        return true;
      case BIOS_PGUP: moved = list_page_up(window_, &cursor_); break;
      case BIOS_PGDN: moved = list_page_down(window_, &cursor_); break;
      case BIOS_CTRL_HOME: draw(cursor_, false); moved = list_first(window_, &cursor_); break;
      case BIOS_CTRL_END: draw(cursor_, false); moved = list_last(window_, &cursor_); break;
      default: return false;
    }
  }
  if (moved) draw_all();
  return true;
}

// From the entry after the cursor, wrapping; the cursor stays when none
// begins with the key.
void PickCursor::jump(int key) {
  // step stops short of count, so the current entry is not tested: with 5 entries and the cursor
  // on 3 the order is 4, 0, 1, 2.
  for (int step = 1; step < window_.count; ++step) {
    const int i = (cursor_ + step) % window_.count;
    if (folded(static_cast<unsigned char>(shown_(i)[0])) == folded(key)) {
      cursor_ = static_cast<std::int16_t>(i);
      return;
    }
  }
}

void PickCursor::move_to(int index) {
  if (cursor_ == index) return;
  draw(cursor_, false);
  cursor_ = static_cast<std::int16_t>(index);
}
