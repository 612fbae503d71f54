// Console routines on the headless screen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "library/console.h"
#include "platform/headless.h"
#include "platform/keys.h"
#include "platform/screen.h"

namespace {

// Key lists end with a 0 entry.
const std::int16_t kEnter[] = {BIOS_ENTER, 0};

class ConsoleTest : public ::testing::Test {
 protected:
  HeadlessSession s;
  void SetUp() override { con_set_attr(7); }
  // Takes n bytes of a screen row from column col, both counted from 0.
  std::string cells(int row, int col, int n) const { return s.row(row).substr(static_cast<std::size_t>(col), static_cast<std::size_t>(n)); }
};

// A hit returns the character or key itself, not 1. The zero that ends a set or list is never a
// match, and a null set or list finds nothing. 256 + 'a' must not be cut down to 'a', and 0xE9
// must be found even where plain char is signed and the set's byte reads as negative.
TEST(ConsoleSets, CharactersAndKeysAreFoundInTheirSets) {
  const std::int16_t keys[] = {BIOS_HOME, 'a', 0};
  struct Case {
    int ch;
    const char* set;
    int in_set;
    int in_list;
  } cases[] = {
      {'b', "abc", 'b', 0},          {'a', "abc", 'a', 'a'},     {0, "abc", 0, 0},
      {'z', "abc", 0, 0},            {'a', nullptr, 0, 'a'},     {BIOS_HOME, "abc", 0, BIOS_HOME},
      {256, "abc", 0, 0},            {256 + 'a', "abc", 0, 0},   {0xE9, "\xE9", 0xE9, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(con_in_set(c.ch, c.set), c.in_set) << c.ch;
    EXPECT_EQ(con_key_in_list(c.ch, keys), c.in_list) << c.ch;
  }
  EXPECT_EQ(con_key_in_list('a', nullptr), 0);
}

// A carriage return changes only the column and a line feed only the row. Code 7 moves the cursor
// on like a printed character. From column 79 output goes on at column 0 of the next row, and on
// row 24 the screen scrolls instead of the cursor moving down.
TEST_F(ConsoleTest, TeletypeOutputMovesWrapsAndScrolls) {
  struct Case {
    int row, col;
    int ch;
    int to_row, to_col;
    bool scrolled;
  } cases[] = {
      {5, 7, '\r', 5, 0, false}, {5, 7, '\n', 6, 7, false},  {24, 7, '\n', 24, 7, true},
      {5, 7, 'x', 5, 8, false},  {5, 79, 'x', 6, 0, false},  {24, 79, 'x', 24, 0, true},
      {5, 7, 7, 5, 8, false},
  };
  for (const Case& c : cases) {
    scr_clear(7);
    // The M tells whether the screen scrolled: it stands in row 23 after one scroll and stays in
    // row 24 otherwise.
    scr_put(24, 0, 'M', 7);
    con_set_cursor(0, c.row, c.col);
    con_putc(c.ch);
    SCOPED_TRACE(c.ch);
    EXPECT_EQ(con_get_row(0), c.to_row);
    EXPECT_EQ(con_get_col(0), c.to_col);
    EXPECT_EQ(s.ch(c.scrolled ? 23 : 24, 0), 'M');
    EXPECT_FALSE(scr_cursor_visible());
  }
}

TEST_F(ConsoleTest, TheFrameIsSingleTopLeftAndDoubleBottomRight) {
  con_set_attr(0x17);
  // The arguments are top, left, bottom and right, all inclusive: columns 2 to 32 make 31 cells,
  // two corners and 29 between them.
  con_box(13, 2, 23, 32);
  EXPECT_EQ(cells(13, 2, 31), "\xDA" + std::string(29, '\xC4') + "\xB7");
  EXPECT_EQ(cells(23, 2, 31), "\xD4" + std::string(29, '\xCD') + "\xBC");
  for (int row = 14; row <= 22; ++row) {
    EXPECT_EQ(s.ch(row, 2), 0xB3);
    EXPECT_EQ(s.ch(row, 32), 0xBA);
    EXPECT_EQ(s.ch(row, 3), ' ');
  }
  EXPECT_EQ(s.ch(12, 2), ' ');
  EXPECT_EQ(s.attr(23, 32), 0x17);
}

// width is the visible part of the field and max_len the room for text, so either may be the
// larger.
struct EditCase {
  const char* what;
  std::string text;
  int width, max_len;
  std::vector<int> keys;  // Enter is added
  std::string result;
  std::string row;  // the field's row from column x - 1 to x + width
};

TEST_F(ConsoleTest, TheLineEditorFollowsItsKeys) {
  const std::string a20(20, 'a');
  // The marks are drawn only where max_len exceeds width: [ and ] when the window touches the
  // start or end of the room, < and > when more lies beyond. After twenty typed letters in a field
  // of 20 the cursor stands at index 20, so the window shows indexes 1 to 20: 19 letters and a
  // blank. Typing overwrites until Ins is pressed. Trailing blanks are dropped from the result,
  // which is why cutting "abc def" at index 4 gives "abc".
  const EditCase cases[] = {
      {"marks at entry", "", 20, 40, {}, "", "[" + std::string(20, ' ') + ">"},
      {"window follows the cursor", "", 20, 40, std::vector<int>(20, 'a'), a20, "<" + std::string(19, 'a') + " >"},
      {"right mark at the end of room", std::string(39, 'b'), 20, 40, {BIOS_END}, std::string(39, 'b'),
       "<" + std::string(19, 'b') + " ]"},
      {"overwrite replaces", "abc", 20, 20, {'X', BIOS_RIGHT, 'Y'}, "XbY", " XbY" + std::string(18, ' ')},
      {"overwrite when full", "abcd", 6, 4, {'X', BIOS_END, 'Z'}, "Xbcd", " Xbcd   "},
      {"the window moves on past the end", "abcd", 4, 4, {BIOS_END}, "abcd", " bcd  "},
      {"insert moves the rest", "abc", 10, 10, {BIOS_INS, BIOS_RIGHT, 'X', 'Y'}, "aXYbc", " aXYbc      "},
      {"insert when full", "abcd", 10, 4, {BIOS_INS, 'X'}, "abcd", " abcd       "},
      {"blanks only", "    ", 10, 10, {}, "", " " + std::string(10, ' ') + " "},
      {"backspace and del", "abcdef", 10, 10, {BIOS_END, BIOS_BACKSPACE, BIOS_HOME, BIOS_DEL}, "bcde", " bcde       "},
      {"backspace at the start", "abc", 10, 10, {BIOS_BACKSPACE}, "abc", " abc        "},
      {"ctrl-d cuts at the cursor", "abc def", 10, 10, {BIOS_CTRL_RIGHT, 4}, "abc", " abc        "},
      {"word moves", "one two three", 20, 20, {BIOS_END, BIOS_CTRL_LEFT, BIOS_CTRL_LEFT, '#'}, "one #wo three",
       " one #wo three" + std::string(8, ' ')},
      {"ctrl-right stops on the last character", "one two", 20, 20, {BIOS_CTRL_RIGHT, BIOS_CTRL_RIGHT, '#'},
       "one tw#", " one tw#" + std::string(14, ' ')},
      {"allowed set", "", 10, 10, {'1', 'x', '2'}, "12", " 12         "},
      {"control characters refused", "", 10, 10, {9, 1, 'k'}, "k", " k          "},
      {"left scrolls back", std::string(30, 'c'), 10, 30, {BIOS_END, BIOS_HOME}, std::string(30, 'c'),
       "[" + std::string(10, 'c') + ">"},
  };
  for (const EditCase& c : cases) {
    SCOPED_TRACE(c.what);
    scr_clear(7);
    HeadlessSession session;
    con_set_attr(0x17);
    // One byte more than max_len, all zero, so that the copied text is terminated and a full field
    // still has its end.
    std::vector<char> buffer(static_cast<std::size_t>(c.max_len) + 1, '\0');
    std::copy(c.text.begin(), c.text.end(), buffer.begin());
    for (int key : c.keys) session.keys({key});
    session.keys({BIOS_ENTER});
    // The set is picked by the case's name, so the two strings must stay the same.
    const char* allowed = std::string(c.what) == "allowed set" ? "0123456789" : nullptr;
    EXPECT_EQ(con_edit_line(5, 10, buffer.data(), c.width, c.max_len, false, kEnter, nullptr, nullptr, allowed), BIOS_ENTER);
    EXPECT_EQ(std::string(buffer.data()), c.result);
    // The field starts at column 10; column 9 and the column after the field hold the marks.
    EXPECT_EQ(session.row(5).substr(9, static_cast<std::size_t>(c.width) + 2), c.row);
    EXPECT_EQ(session.attr(5, 10), 0x17);
    EXPECT_EQ(con_attr(), 0x17);
  }
}

// Home would move the cursor, but as a listed terminator it ends the edit and is returned. The d
// typed before it is kept.
TEST_F(ConsoleTest, ATerminatorTakesOverAnEditingKey) {
  char buffer[11] = "abc";
  const std::int16_t home[] = {BIOS_HOME, 0};
  s.keys({BIOS_END, 'd', BIOS_HOME});
  EXPECT_EQ(con_edit_line(5, 10, buffer, 10, 10, false, nullptr, home, nullptr, nullptr), BIOS_HOME);
  EXPECT_STREQ(buffer, "abcd");
}

// The attribute under the cursor is 0x17 turned into 0x71, and 0x70 into 0x07. From 128 up the
// background becomes 0xF instead: 0x9E gives 0xF9.
TEST_F(ConsoleTest, TheHighlightSwapsTheNibbles) {
  for (int normal : {0x17, 0x70, 0x9E}) {
    HeadlessSession session;
    con_set_attr(normal);
    char buffer[11] = "abc";
    session.keys({BIOS_RIGHT});
    // No Enter is queued: the exception stops the editor with the cursor on column 11, while the
    // highlight is still on the screen.
    EXPECT_THROW(con_edit_line(5, 10, buffer, 10, 10, false, kEnter, nullptr, nullptr, nullptr), HeadlessKeysExhausted);
    const int expected = normal >= 128 ? 0xF0 | (normal >> 4) : ((normal & 15) << 4) | (normal >> 4);
    EXPECT_EQ(session.attr(5, 11), expected) << normal;
    EXPECT_EQ(session.attr(5, 10), normal);
  }
}

// The row above the field has a tens digit at every tenth index and a dot at the fives between.
// The row above that holds the hundreds, so it stays blank below index 100.
TEST_F(ConsoleTest, TheRulerNumbersTheColumns) {
  char buffer[121] = {};
  s.keys({BIOS_ENTER});
  con_edit_line(5, 10, buffer, 30, 30, true, kEnter, nullptr, nullptr, nullptr);
  EXPECT_EQ(cells(4, 10, 30), "0    \xF9    1    \xF9    2    \xF9    ");
  EXPECT_EQ(cells(3, 10, 30), std::string(30, ' '));

  std::string text(110, 'r');
  std::copy(text.begin(), text.end(), buffer);
  s.keys({BIOS_END, BIOS_ENTER});
  con_edit_line(5, 10, buffer, 20, 120, true, kEnter, nullptr, nullptr, nullptr);
  // The window shows indexes 91 to 110: 100 stands at column 19.
  EXPECT_EQ(s.ch(4, 19), '0');
  EXPECT_EQ(s.ch(3, 19), '1');
  // Index 95 stands at column 10 + (95 - 91) = 14.
  EXPECT_EQ(s.ch(4, 14), 0xF9);
  EXPECT_EQ(s.ch(4, 9), ' ') << "the ruler row was cleared from x - 1";
  EXPECT_EQ(s.ch(5, 9), '<');
}

// Letters are refused, but 256 + '4' counts as the digit 4. Twenty-two nines in a field of 25
// leave 20 on the screen and the value held at the largest 32-bit number. Enter alone keeps both
// the old value and the old cells, while Backspace first empties the field and gives 0.
TEST_F(ConsoleTest, TheNumericFieldIsRightAligned) {
  struct Case {
    int width;
    std::vector<int> keys;
    int value;
    std::string field;
  } cases[] = {
      {5, {'-', '1', '2'}, -12, "  -12"},
      {5, {'1', '2', '3', BIOS_BACKSPACE, 'x', 256 + '4'}, 124, "  124"},
      {25, std::vector<int>(22, '9'), 2147483647, std::string(20, '9')},
      {5, {BIOS_BACKSPACE}, 0, "     "},
      {5, {}, 77, "....."},
  };
  for (const Case& c : cases) {
    scr_clear(7);
    // The dots show which cells the field has written, including one too many on the right.
    for (int col = 10; col < 40; ++col) scr_put(5, col, '.', 7);
    for (int key : c.keys) s.keys({key});
    s.keys({BIOS_ENTER});
    // The number field has no position arguments and starts at the cursor, so this comes before
    // each call.
    con_set_cursor(0, 5, 10);
    int value = 77;
    EXPECT_EQ(con_edit_number(value, c.width, nullptr, nullptr, kEnter), BIOS_ENTER);
    EXPECT_EQ(value, c.value) << c.field;
    EXPECT_EQ(cells(5, 10, static_cast<int>(c.field.size()) + 1), c.field + ".");
  }
}

}  // namespace
