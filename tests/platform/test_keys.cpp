/*
 * Checks the keyboard calls against a HeadlessSession, whose script takes the place of a person
 * typing. Keys queued with keys, type or paste are handed over one by one as the program asks,
 * while burst keys land in the type-ahead buffer at the next keyboard call, where kbd_flush can
 * drop them. The buffer and the function key texts lie outside the session object, so installing
 * the next session has to empty them. Asking for more than the script holds throws
 * HeadlessKeysExhausted.
 */
#include <gtest/gtest.h>

#include <type_traits>

#include "platform/headless.h"
#include "platform/keys.h"
#include "platform/runerror.h"

namespace {

TEST(Keys, ScriptedKeysComeOneAtATimeAsBiosCodes) {
  HeadlessSession s;
  s.keys({BIOS_F1, BIOS_CTRL_HOME});
  s.type("a\r");
  EXPECT_TRUE(kbd_hit());
  EXPECT_TRUE(kbd_hit()) << "asking does not take the key";
  // A key without a character has the code 256 plus its scan code: F1 is 256 + 59 = 315, Ctrl-Home
  // 256 + 119 = 375.
  EXPECT_EQ(kbd_wait(), 315);
  EXPECT_EQ(kbd_poll(), 375);
  EXPECT_EQ(s.keys_left(), 2u);
  EXPECT_EQ(kbd_wait(), 'a');
  EXPECT_EQ(kbd_wait(), BIOS_ENTER);
}

TEST(Keys, ScreenProgramFormIsOneCharacterOrZeroAndTheScanCode) {
  EXPECT_EQ(kbd_key_form('A'), "A");
  EXPECT_EQ(kbd_key_form(BIOS_ENTER), "\r");
  EXPECT_EQ(kbd_key_form(254), "\xfe");
  // The length 2 is needed because the leading zero byte would end a C string. Up is 328, and 328
  // - 256 = 72 is the letter H.
  EXPECT_EQ(kbd_key_form(BIOS_UP), std::string("\0H", 2));
  EXPECT_EQ(kbd_key_form(BIOS_DOWN), std::string("\0P", 2));
  EXPECT_EQ(kbd_key_form(BIOS_F10), std::string("\0D", 2));
}

TEST(Keys, EmptyingTheBufferDropsKeysTypedAheadOnly) {
  HeadlessSession s;
  s.burst({'x', 'y'});
  s.keys({BIOS_ENTER});
  s.burst_text("zz");
  // This flush is itself a keyboard call, so x and y land and are dropped, while Enter still waits
  // in the script.
  kbd_flush();
  EXPECT_EQ(kbd_wait(), BIOS_ENTER) << "the burst before it was dropped";
  EXPECT_EQ(kbd_poll(), 'z') << "a burst lands at the next keyboard call";
  kbd_flush();
  EXPECT_EQ(s.keys_left(), 0u);
  EXPECT_THROW(kbd_poll(), HeadlessKeysExhausted);
}

// Keys that came in one read with the last key taken were sent together
// (a paste): emptying the buffer keeps them, and drops a key that arrived
// on its own meanwhile.
TEST(Keys, EmptyingTheBufferKeepsTheRestOfAPaste) {
  HeadlessSession s;
  s.paste("a17");
  s.burst({'z'});
  s.keys({BIOS_ENTER});
  kbd_flush();
  EXPECT_EQ(kbd_wait(), 'a');
  kbd_flush();
  EXPECT_EQ(kbd_wait(), '1');
  kbd_flush();
  EXPECT_EQ(kbd_wait(), '7');
  kbd_flush();
  EXPECT_EQ(kbd_wait(), BIOS_ENTER) << "the key typed while busy is dropped";
}

TEST(Keys, FunctionKeyTextIsTypedInsteadOfTheKey) {
  HeadlessSession s;
  kbd_set_fkey_text(2, "RUN\x03");
  kbd_set_fkey_text(11, "ignored");
  s.keys({BIOS_F2, BIOS_F3, BIOS_F2});
  std::string typed;
  // Five waits give six characters: R, U, N and Enter (byte 3 in the text comes out as code 13),
  // then F3 as a zero and scan code 61, the equals sign.
  for (int i = 0; i < 5; ++i) typed += kbd_key_form(kbd_wait());
  EXPECT_EQ(typed, std::string("RUN\r\0=", 6)) << "F3 has no text and stays F3";
  EXPECT_EQ(kbd_wait(), 'R');
  kbd_flush();
  EXPECT_FALSE(s.keys_left());
  EXPECT_THROW(kbd_wait(), HeadlessKeysExhausted) << "emptying drops the rest of the text";
  kbd_set_fkey_text(2, "");
}

TEST(Keys, RunningOutOfKeysIsAClearFailureThatNoErrorHandlerCatches) {
  // A handler that catches RunError would otherwise swallow the end of the script and let the
  // program run on.
  static_assert(!std::is_base_of_v<RunError, HeadlessKeysExhausted>);
  HeadlessSession s;
  s.type("q");
  scr_put(3, 0, 'H', 7);
  scr_put(3, 1, 'i', 7);
  EXPECT_EQ(kbd_wait(), 'q');
  try {
    kbd_wait();
    FAIL() << "no exception";
  } catch (const HeadlessKeysExhausted& e) {
    EXPECT_EQ(std::string(e.what()),
              "headless screen: the program asked for a key after the last scripted key (1 handed over); "
              "the screen reads:\n\n\n\nHi");
  }
  s.type("x");
  EXPECT_THROW(kbd_hit(), HeadlessKeysExhausted) << "a program that swallowed the failure fails again";
}

TEST(Keys, InstallingAScreenEmptiesBufferAndTexts) {
  {
    HeadlessSession s;
    s.burst({'a'});
    kbd_set_fkey_text(1, "abc");
    EXPECT_TRUE(kbd_hit());
  }
  HeadlessSession s;
  s.keys({BIOS_F1});
  EXPECT_EQ(kbd_wait(), BIOS_F1);
}

}  // namespace
