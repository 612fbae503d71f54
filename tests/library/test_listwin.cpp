// The list window's arithmetic as one table of operation sequences.
#include <gtest/gtest.h>

#include <vector>

#include "library/listwin.h"

namespace {

// SetCursor is no library operation: it places the cursor for the next step.
enum Op { Init, Visible, PageDown, PageUp, LineDown, LineUp, First, Last, SetCursor };

// moved tells whether the window scrolled, not the cursor: LineUp from 9 to 8 inside the window 1
// to 9 expects false.
struct Step {
  Op op;
  int arg;  // the index of Visible and SetCursor
  bool moved;
  int first, last, cursor;
};

struct Case {
  const char* what;
  int height, count;
  std::vector<Step> steps;
};

// list_make_visible is given the index itself, so the cursor is set first and stays where it was
// put.
bool run(Op op, int arg, ListWindow& w, std::int16_t& cursor) {
  switch (op) {
    case Init: list_init(w, &cursor); return false;
    case Visible: cursor = static_cast<std::int16_t>(arg); return list_make_visible(w, cursor);
    case PageDown: return list_page_down(w, &cursor);
    case PageUp: return list_page_up(w, &cursor);
    case LineDown: return list_line_down(w, &cursor);
    case LineUp: return list_line_up(w, &cursor);
    case First: return list_first(w, &cursor);
    case Last: return list_last(w, &cursor);
    case SetCursor: cursor = static_cast<std::int16_t>(arg); return false;
  }
  return false;
}

TEST(ListWindow, OperationsKeepTheCursorInTheWindow) {
  // With height 9 and 20 entries a page moves first by 8: 0, 8, then 11, since 20 - 9 is the last
  // possible start. The cursor keeps its distance of 3: 3, 11, 14. Making 12 visible starts the
  // window at 12 - 4 = 8, and an index already inside moves nothing. An empty list has last = -1
  // and the cursor at 0.
  const Case cases[] = {
      {"short list", 9, 5,
       {{Init, 0, false, 0, 4, 0}, {PageDown, 0, false, 0, 4, 0}, {PageUp, 0, false, 0, 4, 0}, {Last, 0, false, 0, 4, 4},
        {LineDown, 0, false, 0, 4, 4}, {First, 0, false, 0, 4, 0}}},
      {"pages overlap by one", 9, 20,
       {{Init, 0, false, 0, 8, 0}, {SetCursor, 3, false, 0, 8, 3}, {PageDown, 0, true, 8, 16, 11},
        {PageDown, 0, true, 11, 19, 14}, {PageDown, 0, false, 11, 19, 14}, {PageUp, 0, true, 3, 11, 6},
        {PageUp, 0, true, 0, 8, 3}}},
      {"made visible near the middle", 9, 20,
       {{Init, 0, false, 0, 8, 0}, {Visible, 12, true, 8, 16, 12}, {Visible, 13, false, 8, 16, 13},
        {Visible, 18, true, 11, 19, 18}, {Visible, 2, true, 0, 8, 2}, {Visible, 20 - 9 + 2, true, 9, 17, 13}}},
      {"lines scroll at the edges", 9, 20,
       {{Init, 0, false, 0, 8, 0}, {LineUp, 0, false, 0, 8, 0}, {SetCursor, 8, false, 0, 8, 8},
        {LineDown, 0, true, 1, 9, 9}, {LineUp, 0, false, 1, 9, 8}, {SetCursor, 1, false, 1, 9, 1},
        {LineUp, 0, true, 0, 8, 0}, {Last, 0, true, 11, 19, 19}, {LineDown, 0, false, 11, 19, 19},
        {First, 0, true, 0, 8, 0}}},
      {"empty list", 9, 0,
       {{Init, 0, false, 0, -1, 0}, {PageDown, 0, false, 0, -1, 0}, {LineDown, 0, false, 0, -1, 0},
        {Last, 0, false, 0, -1, 0}, {First, 0, false, 0, -1, 0}}},
  };
  for (const Case& c : cases) {
    ListWindow w;
    w.height = static_cast<std::int16_t>(c.height);
    w.count = static_cast<std::int16_t>(c.count);
    // Init has to replace this -5, because the first step of each case expects 0.
    std::int16_t cursor = -5;
    int n = 0;
    for (const Step& s : c.steps) {
      const bool moved = run(s.op, s.arg, w, cursor);
      SCOPED_TRACE(std::string(c.what) + ", step " + std::to_string(n++));
      EXPECT_EQ(moved, s.moved);
      EXPECT_EQ((std::vector<int>{w.first, w.last, cursor}), (std::vector<int>{s.first, s.last, s.cursor}));
    }
  }
}

TEST(ListWindow, WithoutACursorOnlyTheWindowMoves) {
  ListWindow w;
  w.height = 9;
  w.count = 20;
  list_init(w, nullptr);
  // Without a cursor there is nothing to move inside the window, so a single line down scrolls at
  // once, from 0 to 1.
  EXPECT_TRUE(list_line_down(w, nullptr));
  EXPECT_EQ(w.first, 1);
  EXPECT_TRUE(list_line_up(w, nullptr));
  EXPECT_FALSE(list_line_up(w, nullptr));
  EXPECT_TRUE(list_page_down(w, nullptr));
  EXPECT_EQ(w.last, 16);
  EXPECT_TRUE(list_last(w, nullptr));
  EXPECT_TRUE(list_first(w, nullptr));
  EXPECT_EQ(w.first, 0);
}

}  // namespace
