// What every picker shares: the list area of a framed window, the cursor in
// it, the moves of the navigation keys and the search by first character.
// The picker draws its own rows; this draws them through its callback.
#pragma once

#include <cstdint>
#include <functional>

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

// True for the keys that search by first character: letters and digits.
// Extended keys (256 and above) never are, whatever their low byte.
bool pick_is_jump_key(int key);
