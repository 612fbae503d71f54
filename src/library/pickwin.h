// What every picker shares: the list area of a framed window, the cursor in
// it, the moves of the navigation keys and the search by first character.
// The picker draws its own rows; this draws them through its callback.
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>

#include "library/listwin.h"

// The list area in the BIOS numbering (rows 0-24, columns 0-79).
struct PickArea {
  int top;
  int left;
  int right;
  int height;
};

class PickCursor {
 public:
  // draw(row, index, highlighted) draws entry index on row 0.. of the
  // window; shown(index) is the text an entry is shown and searched by.
  PickCursor(PickArea area, std::function<void(int, int, bool)> draw, std::function<const char*(int)> shown);

  // Starts again on a list of count entries, the cursor on entry 0.
  void reset(int count);
  // Clears the list area and draws the visible entries unhighlighted.
  void draw_all() const;
  // Draws the cursor's entry highlighted (nothing on an empty list).
  void draw_cursor() const;
  // Acts on Home, End, Up, Down, PgUp, PgDn, Ctrl-Home, Ctrl-End and the
  // letters and digits (the next entry, wrapping, whose shown text begins
  // with it in either case); true when the key was one of them. The rows
  // are drawn again as the move needs, the cursor's unhighlighted.
  bool act(int key);

  int cursor() const { return cursor_; }
  int count() const { return window_.count; }

 private:
  void draw(int index, bool highlighted) const { draw_(index - window_.first, index, highlighted); }
  void jump(int key);
  void move_to(int index);

  PickArea area_;
  std::function<void(int, int, bool)> draw_;
  std::function<const char*(int)> shown_;
  ListWindow window_;
  std::int16_t cursor_ = 0;
};

// The three attributes of the disk builder and its pickers, program-wide:
// normal colour * 16 + 7, bright colour * 16 + 15, highlight 0x70.
struct PickColours {
  int normal = 7;
  int bright = 15;
  int highlight = 0x70;
};
extern PickColours pick_colours;
void pick_set_colour(int colour);

// Writes text at (row, col) in the current attribute.
void pick_text(int row, int col, const char* text);
struct PickLine {
  int row;
  const char* text;
};
// Writes each line at its row, all at the column.
void pick_lines(int col, std::initializer_list<PickLine> lines);

// Waits for Enter or Esc (other keys are ignored); true on Enter.
bool pick_wait_enter_or_esc();
// Waits for Y, N (either case) or Esc; returns 'Y', 'N' or 27.
int pick_wait_yes_no();
// The blinking block of a waiting question, in the normal attribute.
void pick_blink_block(int row, int col);

// True for the keys that search by first character: letters and digits.
// Extended keys (256 and above) never are, whatever their low byte.
bool pick_is_jump_key(int key);
