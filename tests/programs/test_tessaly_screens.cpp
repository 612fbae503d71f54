// The colour screen, the title screen and the end-of-session prompt, read
// back cell by cell: every text at its row and column, every cell's colour.
#include "platform/screen.h"
#include "programs/tessalyrun.h"

namespace {

class Screens : public TessalyRun {
 protected:
  // Each cell of row r from column c1 to c2 (1-based) has the attribute.
  void expect_attrs(int r, int c1, int c2, int attribute) {
    for (int c = c1; c <= c2; ++c) EXPECT_EQ(attr(r, c), attribute) << "row " << r << ", column " << c;
  }
  void expect_screen_attrs(int attribute) {
    for (int r = 1; r <= 25; ++r) expect_attrs(r, 1, 80, attribute);
  }
};

// Rows 1 to 25 of the colour screen; the bar changes colours only.
const char* const colour_screen[25] = {
    "", "", "", "", "",
    "             ┌────────────────────╖",
    "             │  Background Color  ║     To adjust the color, press",
    "             ├────────────────────╢     the up and down arrow keys.",
    "             │       Black        ║",
    "             │       Blue         ║     When the box is colored the",
    "             │       Green        ║     way you want the entire",
    "             │       Cyan         ║     screen to appear, press the",
    "             │       Red          ║     <Enter> key.",
    "             │       Magenta      ║",
    "             │       Brown        ║",
    "             ╘════════════════════╝",
    "", "", "", "", "", "", "", "", "",
};

TEST_F(Screens, ColourScreenInEachBackground) {
  for (int colour = 0; colour <= 6; ++colour) {
    HeadlessSession fresh;
    Tessaly run_program;
    for (int i = 0; i < colour; ++i) fresh.keys({BIOS_DOWN});
    EXPECT_THROW(run_program.run(), HeadlessKeysExhausted);
    for (int r = 1; r <= 25; ++r) EXPECT_EQ(fresh.text(r - 1), colour_screen[r - 1]) << "row " << r;
    const int normal = colour * 16 + 7;
    for (int r = 1; r <= 25; ++r) {
      for (int c = 1; c <= 80; ++c) {
        int expected = 0x07;  // the cleared screen and the instructions, never drawn again
        if (r >= 6 && r <= 16 && c >= 14 && c <= 35) expected = normal;
        if (r == 7 && c >= 17 && c <= 32) expected = colour * 16 + 15;
        if (r == 9 + colour && c >= 15 && c <= 34) expected = 0x70;
        ASSERT_EQ(fresh.attr(r - 1, c - 1), expected) << "colour " << colour << ", row " << r << ", column " << c;
      }
    }
    EXPECT_EQ(scr_border(), 0);
  }
}

std::string repeat(const std::string& glyph, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += glyph;
  return out;
}

TEST_F(Screens, TitleScreenInTheChosenColours) {
  s.keys({BIOS_DOWN, BIOS_DOWN, BIOS_ENTER});  // Green, and no exam files
  EXPECT_FALSE(run());
  EXPECT_EQ(row(1), "  ┌" + repeat("─", 72) + "┐");
  EXPECT_EQ(row(2), "  │" + std::string(72, ' ') + "│");
  EXPECT_EQ(row(11), "  │" + std::string(72, ' ') + "│");
  EXPECT_EQ(row(12), "  └" + repeat("─", 72) + "┘");
  for (int r = 3; r <= 10; ++r) {  // the artwork stays inside the box
    EXPECT_EQ(s.row(r - 1).substr(0, 3), "  \xb3") << "row " << r;
    EXPECT_EQ(s.row(r - 1).substr(75), "\xb3    ") << "row " << r;
  }
  for (int r = 13; r <= 24; ++r) EXPECT_EQ(row(r), "") << "row " << r;
  EXPECT_EQ(row(25), " Insert the disk with the exam files into the current drive and hit <Enter>");
  expect_screen_attrs(0x27);
  EXPECT_EQ(scr_border(), 2);
}

// The prompt stands on rows 22 to 24, cleared in the normal colours (79
// columns on row 24), with a blinking block between the angle brackets.
TEST_F(Screens, EndOfSessionPromptOnTheColourScreenIsBlue) {
  s.keys({BIOS_DOWN, BIOS_DOWN, BIOS_ESC});
  EXPECT_FALSE(run());
  EXPECT_EQ(row(22), "");
  EXPECT_EQ(row(23), std::string(20, ' ') + "End this session of Tessaly (Y/N)?  <█>");
  EXPECT_EQ(row(24), "");
  expect_attrs(22, 1, 80, 0x17);
  expect_attrs(23, 1, 57, 0x17);
  EXPECT_EQ(attr(23, 58), 0x97);
  expect_attrs(23, 59, 80, 0x17);
  expect_attrs(24, 1, 79, 0x17);
  EXPECT_EQ(attr(24, 80), 0x07);
  EXPECT_EQ(row(11), std::string(13, ' ') + "│       Green        ║     way you want the entire");
  EXPECT_EQ(attr(11, 20), 0x70);  // the box and its bar are left as they were
  EXPECT_EQ(attr(10, 20), 0x27);
}

TEST_F(Screens, EndOfSessionPromptAfterThePicker) {
  write_fixture_exam({"ALG", {{"Begin."}}, {true_false_question("Two is even.", "T")}, {}});
  s.keys({BIOS_DOWN, BIOS_DOWN, BIOS_ENTER, BIOS_ESC, 'n', BIOS_ESC});
  EXPECT_FALSE(run());
  EXPECT_EQ(row(23), std::string(20, ' ') + "End this session of Tessaly (Y/N)?  <█>");
  expect_attrs(22, 1, 80, 0x27);
  expect_attrs(23, 1, 57, 0x27);
  EXPECT_EQ(attr(23, 58), 0xA7);
  expect_attrs(23, 59, 80, 0x27);
  expect_attrs(24, 1, 79, 0x27);
  EXPECT_EQ(program.BackgroundColor, 2);
}

TEST_F(Screens, YesClearsTheScreen) {
  s.keys({BIOS_DOWN, BIOS_DOWN, BIOS_ENTER, BIOS_ESC, 'Y'});
  EXPECT_TRUE(run());
  EXPECT_EQ(s.screen(), std::string(24, '\n'));
  expect_screen_attrs(0x27);
}

}  // namespace
