/*
 * Checks the screen's cell store below the run-time statements: writing and reading cells, the
 * cursor, scrolling a window, clearing and the border. Positions count from 0 here, rows to 24 and
 * columns to 79. The scr_ calls work on one screen for the process, and each HeadlessSession
 * starts it blank.
 */
#include <gtest/gtest.h>

#include "platform/headless.h"
#include "platform/screen.h"

namespace {

// Rows 0-24 hold the letters A-Y, in attribute 0x1E.
void fill_letters() {
  for (int row = 0; row < SCREEN_ROWS; ++row) {
    for (int col = 0; col < SCREEN_COLS; ++col) scr_put(row, col, static_cast<std::uint8_t>('A' + row), 0x1E);
  }
}

TEST(Screen, StartsBlankWithVisibleCursorInMode3) {
  HeadlessSession s;
  EXPECT_EQ(s.screen(), std::string(24, '\n'));
  EXPECT_EQ(s.attr(24, 79), ATTR_NORMAL);
  EXPECT_EQ(scr_cursor_shape(), CURSOR_COLOUR);
  EXPECT_EQ(scr_video_mode(), 3);
}

TEST(Screen, WritesAndReadsBackCellsAndIgnoresPositionsOffTheScreen) {
  HeadlessSession s;
  scr_put(3, 79, 219, 0x8F);
  scr_set_cursor(24, 0);
  scr_put_at_cursor(1, 0x70);
  scr_put(25, 0, 'X', 7);
  scr_put(0, -1, 'X', 7);
  EXPECT_EQ(scr_get(3, 79), (ScreenCell{219, 0x8F}));
  EXPECT_EQ(s.text(3), std::string(79, ' ') + "█");
  EXPECT_EQ(s.text(24), "☺");
  EXPECT_EQ(scr_cursor_col(), 0) << "writing at the cursor does not move it";
  // Reading off the screen gives a default cell instead of failing, just as the writes to row 25
  // and column -1 were dropped.
  EXPECT_EQ(scr_get(30, 2), ScreenCell{});
  EXPECT_EQ(s.screen().find('X'), std::string::npos);
}

TEST(Screen, CursorIsClampedAndItsShapeHidesIt) {
  HeadlessSession s;
  scr_set_cursor(40, -3);
  EXPECT_EQ(scr_cursor_row(), 24);
  EXPECT_EQ(scr_cursor_col(), 0);
  scr_set_cursor_shape(CURSOR_HIDDEN);
  EXPECT_FALSE(scr_cursor_visible());
  // Setting the mode also resets the cursor: its shape changes from hidden to the one for mode 7,
  // and its row from 24 to 0.
  scr_set_video_mode(7);
  EXPECT_EQ(scr_cursor_shape(), CURSOR_MONO);
  EXPECT_EQ(scr_cursor_row(), 0);
}

struct ScrollCase {
  bool up;
  int lines;
  const char* column_10;  // rows 4-9 of column 10 afterwards; '.' a fill blank
};

TEST(Screen, ScrollsAWindowAndFillsTheNewLines) {
  // The window's rows 4-9 start as EFGHIJ. Up by 2 leaves GHIJ and two blanks; 0 lines, or as many
  // as the window has or more, blank it whole.
  const ScrollCase cases[] = {
      {true, 1, "FGHIJ."},  {true, 2, "GHIJ.."}, {false, 1, ".EFGHI"}, {false, 4, "....EF"},
      {true, 0, "......"},  {false, 6, "......"}, {true, 9, "......"},
  };
  for (const ScrollCase& c : cases) {
    HeadlessSession s;
    fill_letters();
    scr_scroll(c.up, 4, 10, 9, 20, c.lines, 0x40);
    std::string column;
    for (int row = 4; row <= 9; ++row) {
      const ScreenCell cell = scr_get(row, 10);
      // The attribute is checked too, so that only a blank in the fill colour counts as a new
      // line.
      column += cell.ch == ' ' && cell.attr == 0x40 ? '.' : static_cast<char>(cell.ch);
    }
    EXPECT_EQ(column, c.column_10) << "up " << c.up << " lines " << c.lines;
    EXPECT_EQ(scr_get(3, 10).ch, 'D') << "above the window";
    EXPECT_EQ(scr_get(10, 10).ch, 'K') << "below the window";
    EXPECT_EQ(scr_get(6, 9).ch, 'G') << "left of the window";
    EXPECT_EQ(scr_get(6, 21).ch, 'G') << "right of the window";
  }
}

TEST(Screen, ClearsTheWholeScreenAndKeepsTheBorder) {
  HeadlessSession s;
  fill_letters();
  scr_set_border(17);
  scr_clear(0x17);
  EXPECT_EQ(s.screen(), std::string(24, '\n'));
  EXPECT_EQ(s.attr(12, 40), 0x17);
  // The border has 16 colours: 17 comes back as 17 - 16 = 1.
  EXPECT_EQ(scr_border(), 1);
}

}  // namespace
