/*
 * Checks the run-time screen statements: colours, cursor, printing, scrolling, keys, sounds,
 * number texts and random values. The statements act on one shared screen that each
 * HeadlessSession sets up afresh, and the session then reads it back as text and attributes.
 * Statements count rows and columns from 1, the session's text and attr from 0, so rt_locate(25,
 * 13) is s.attr(24, 12). Rows 1-24 scroll as a window of their own, and row 25 stays put.
 */
#include <gtest/gtest.h>

#include "platform/headless.h"
#include "platform/keys.h"
#include "platform/random.h"
#include "platform/rtscreen.h"
#include "platform/runerror.h"

namespace {

// Takes a plain function pointer, so the statements cannot capture anything. It returns 0 when no
// RunError came; other exceptions pass through to the test.
int error_of(void (*statement)()) {
  try {
    statement();
  } catch (const RunError& e) {
    return e.number;
  }
  return 0;
}

// Rows 1-25 each start with their letter A-Y.
void letter_rows() {
  for (int row = 1; row <= 25; ++row) {
    rt_locate(row, 1);
    // The form without a line end is needed here: ending the line on row 24 would scroll the
    // letters already written.
    rt_print_more(std::string(1, static_cast<char>('A' + row - 1)));
  }
}

TEST(RunTimeScreen, ColourMakesTheAttributeByte) {
  HeadlessSession s;
  EXPECT_EQ(rt_attr(), 0x07);
  rt_color(15, 1);
  EXPECT_EQ(rt_attr(), 0x1F);
  rt_color(23, 6);
  // 23 is 16 + 7: the blink bit 0x80, background 6 as 0x60 and foreground 7 add up to 0xE7.
  EXPECT_EQ(rt_attr(), 0xE7) << "foreground 16-31 blinks";
  rt_color(0, 7, 4);
  EXPECT_EQ(rt_attr(), 0x70);
  EXPECT_EQ(scr_border(), 4);
  rt_locate(25, 13);
  rt_print_more("ok");
  EXPECT_EQ(s.attr(24, 12), 0x70);
  EXPECT_EQ(s.text(24), "            ok");
}

TEST(RunTimeScreen, ValuesOutOfRangeAreError5) {
  HeadlessSession s;
  // The plus sign turns each lambda into a function pointer; without it the list would hold
  // different types and not compile.
  for (auto statement : {+[] { rt_color(32, 0); }, +[] { rt_color(7, 16); }, +[] { rt_color(7, 0, 16); },
                         +[] { rt_locate(0, 1); }, +[] { rt_locate(26, 1); }, +[] { rt_locate(1, 81); },
                         +[] { (void)rt_screen(1, 0); }, +[] { rt_sound(36, 1); }, +[] { rt_sound(440, -1); }}) {
    EXPECT_EQ(error_of(statement), 5);
  }
  // The largest pitch and length used here must still pass, so the limits cannot be drawn tighter.
  EXPECT_EQ(error_of(+[] { rt_sound(32767, 65535); }), 0);
}

TEST(RunTimeScreen, PrintEndsTheLineAndTheSemicolonFormDoesNot) {
  HeadlessSession s;
  rt_locate(3, 5);
  rt_print("ab");
  EXPECT_EQ(rt_csrlin(), 4);
  EXPECT_EQ(rt_pos(), 1);
  rt_print_more("cd");
  // Bytes 1, 13 and 7 take one column each, which moves the cursor from column 3 to column 6.
  rt_print_more("\x01\x0d\x07");
  EXPECT_EQ(s.text(2), "    ab");
  EXPECT_EQ(s.text(3), "cd☺♪•") << "control bytes are shown, not obeyed";
  EXPECT_EQ(rt_pos(), 6);
  EXPECT_TRUE(s.sounds().empty());
}

TEST(RunTimeScreen, PrintingPastColumn80WrapsOnlyWhenMoreFollows) {
  HeadlessSession s;
  rt_locate(5, 79);
  rt_print_more("xy");
  EXPECT_EQ(rt_csrlin(), 5) << "the cursor waits in column 80";
  EXPECT_EQ(rt_pos(), 80);
  rt_print_more("z");
  EXPECT_EQ(s.text(5), "z");
  rt_locate(10, 71);
  // Ten characters from column 71 fill the row exactly to column 80. The wrap is still pending
  // when the line ends, so the two together move down one row, not two.
  rt_print("0123456789");
  EXPECT_EQ(rt_csrlin(), 11) << "a full line and its end make one new line";
  EXPECT_EQ(s.text(10), "");
}

TEST(RunTimeScreen, PrintingPastRow24ScrollsRows1To24Only) {
  HeadlessSession s;
  letter_rows();
  rt_color(7, 1);
  rt_locate(24, 3);
  // The text joins the X of row 24, then the line end scrolls it to row 23, which is index 22.
  rt_print("end");
  EXPECT_EQ(s.text(0), "B");
  EXPECT_EQ(s.text(22), "X end");
  EXPECT_EQ(s.text(23), "");
  EXPECT_EQ(s.attr(23, 0), 0x17) << "the new line has the current colour";
  EXPECT_EQ(s.text(24), "Y") << "row 25 does not scroll";
  EXPECT_EQ(rt_csrlin(), 24);
}

TEST(RunTimeScreen, Row25TakesAFullLineWithoutScrolling) {
  HeadlessSession s;
  letter_rows();
  rt_locate(25, 1);
  rt_print_more(std::string(80, '='));
  rt_locate(25, 2);
  rt_print("Insert the disk");
  EXPECT_EQ(s.text(0), "A");
  EXPECT_EQ(s.text(23), "X");
  // One equals sign, 15 characters of message and 64 more signs make up the 80 columns; the line
  // end neither cleared the rest nor scrolled.
  EXPECT_EQ(s.text(24), "=Insert the disk" + std::string(64, '='));
  EXPECT_EQ(rt_csrlin(), 25);
}

TEST(RunTimeScreen, ClsAndScreenReadBack) {
  HeadlessSession s;
  letter_rows();
  rt_color(14, 2);
  rt_cls();
  // 25 empty rows joined by line ends give 24 of them.
  EXPECT_EQ(s.screen(), std::string(24, '\n'));
  EXPECT_EQ(s.attr(24, 79), 0x2E);
  EXPECT_EQ(rt_csrlin(), 1);
  rt_locate(9, 15);
  rt_print_more("\xb3 Black");
  EXPECT_EQ(rt_screen(9, 15), 179);
  EXPECT_EQ(rt_screen(9, 17), 'B');
  EXPECT_EQ(rt_screen_attr(9, 17), 0x2E);
  rt_cursor(false);
  EXPECT_FALSE(scr_cursor_visible());
}

TEST(RunTimeScreen, KeysComeAsOneCharacterOrZeroAndScanCode) {
  HeadlessSession s;
  s.keys({BIOS_UP, 'P', BIOS_ENTER});
  const std::string up = rt_inkey();
  const std::string p = rt_inkey_wait();
  EXPECT_EQ(up, std::string("\0H", 2));
  EXPECT_EQ(p, "P");
  EXPECT_EQ(up.back(), 72) << "the last character of Up is the scan code, as the letter H";
  s.burst({'x'});
  // Drops the x that was typed ahead; Enter is still in the script and comes next.
  rt_flush_keys();
  EXPECT_EQ(rt_inkey(), "\r");
}

TEST(RunTimeScreen, SoundsAreRecorded) {
  HeadlessSession s;
  rt_sound(440, 0.5);
  rt_beep();
  EXPECT_EQ(s.sounds(), (std::vector<SoundEvent>{{false, 440, 0.5}, {true, 0, 0}}));
}

TEST(RunTimeScreen, NumberTexts) {
  const struct {
    long value;
    const char* joined;
    const char* printed;
  } cases[] = {{5, " 5", " 5 "}, {-5, "-5", "-5 "}, {0, " 0", " 0 "}, {2146, " 2146", " 2146 "}};
  // rt_str puts a blank where a minus sign would stand, and rt_number adds one more blank after
  // the digits.
  for (const auto& c : cases) {
    EXPECT_EQ(rt_str(c.value), c.joined);
    EXPECT_EQ(rt_number(c.value), c.printed);
  }
}

TEST(RunTimeScreen, RandomValuesAreUniformAndRepeatAfterSeeding) {
  HeadlessSession s;
  rnd_seed_from_clock();  // the session's clock stands still
  const double first = rnd_next();
  rnd_seed_from_clock();
  EXPECT_EQ(rnd_next(), first);
  int buckets[10] = {};
  for (int i = 0; i < 10000; ++i) {
    const double v = rnd_next();
    ASSERT_GE(v, 0.0);
    ASSERT_LT(v, 1.0);
    ++buckets[static_cast<int>(v * 10)];
  }
  // 10000 values over 10 buckets average 1000 each. The spread of an even distribution is about
  // 30, so 150 leaves five times that.
  for (int count : buckets) EXPECT_NEAR(count, 1000, 150);
}

}  // namespace
