// The headless screen for tests: the same screen model with no terminal, a
// scripted key queue and a record of tones and beeps.
//
//   TEST(Colour, EnterAccepts) {
//     HeadlessSession s;              // installed until s goes out of scope
//     s.keys({BIOS_DOWN, BIOS_ENTER});
//     run_colour_screen();
//     EXPECT_EQ(s.text(8), "...");    // row 8 (BIOS numbering) as UTF-8
//     EXPECT_EQ(s.attr(9, 14), 0x17);
//   }
//
// Scripted keys: keys() and type() add keys handed over one at a time, when
// the program asks for a key (waits, polls or asks whether one is waiting)
// and the buffer is empty. burst() and burst_text() add keys typed ahead:
// they all land in the buffer at the program's next keyboard call, so that
// kbd_flush then drops them. A program that asks for a key when the script
// is used up gets HeadlessKeysExhausted, and again on every later request,
// so it can never hang.
#pragma once

#include <cstdint>
#include <deque>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/screen_backend.h"

// Thrown when a program under test asks for a key the script does not hold.
// Not a RunError: no program's run-time error handler may catch it. A program
// must not catch std::exception broadly for the same reason.
struct HeadlessKeysExhausted : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// One sound: a beep, or a tone of hz for ticks.
struct SoundEvent {
  bool beep = false;
  int hz = 0;
  double ticks = 0;
  bool operator==(const SoundEvent&) const = default;
};

// The headless backend. Tests normally use it through HeadlessSession.
class HeadlessScreen : public ScreenBackend {
 public:
  void show(const ScreenState&) override {}
  void take_keys(std::deque<ArrivedKey>& buffer, KeyNeed need) override;
  void tone(int hz, double ticks) override { sounds.push_back(SoundEvent{false, hz, ticks}); }
  void beep() override { sounds.push_back(SoundEvent{true, 0, 0}); }
  // Moves the stopped clock on; never waits.
  void pause(double seconds) override;

  struct ScriptedKey {
    int code;
    bool typed_ahead;
    int paste;  // the keys of one paste share its number; 0 for a key alone
  };
  std::deque<ScriptedKey> script;
  unsigned long reads = 0;  // input reads so far
  int pastes = 0;
  std::vector<SoundEvent> sounds;
  int handed_over = 0;
  bool exhausted = false;
  bool polls_idle = false;
};

// The built-in headless screen with no keys, in force when no backend is
// installed.
HeadlessScreen& headless_default();

// Installs a fresh headless screen for the life of the object: blank screen
// (attribute 7), cursor home and visible, empty keyboard and function-key
// texts, the clock stopped at 12:00:00, the random generator seeded with 1,
// the run-time print state reset. The destructor puts the built-in headless
// screen back and lets the clock run.
class HeadlessSession {
 public:
  HeadlessSession();
  ~HeadlessSession();
  HeadlessSession(const HeadlessSession&) = delete;
  HeadlessSession& operator=(const HeadlessSession&) = delete;

  // Keys (BIOS codes) handed over one at a time.
  void keys(std::initializer_list<int> codes);
  // Text as keys, one byte (code page 437) each; "\r" is Enter.
  void type(std::string_view text);
  // Keys typed ahead, all in the buffer at the next keyboard call.
  void burst(std::initializer_list<int> codes);
  void burst_text(std::string_view text);
  // Text as keys that arrive together in one read (a paste).
  void paste(std::string_view text);
  // While on, a poll (the program asking whether a key is waiting) finds only
  // typed-ahead keys: it never takes a scripted key and never runs out, so a
  // program that polls for Esc during a long run keeps the script for its
  // waits. Off by default.
  void polls_idle(bool on) { screen_.polls_idle = on; }
  // Scripted keys not yet handed over.
  std::size_t keys_left() const { return screen_.script.size(); }

  // A row 0-24 (BIOS numbering) as its 80 code-page-437 bytes.
  std::string row(int row) const;
  // A row as UTF-8 glyphs, trailing blanks removed.
  std::string text(int row) const;
  // All 25 rows as text(), joined by line feeds.
  std::string screen() const;
  std::uint8_t ch(int row, int col) const;
  std::uint8_t attr(int row, int col) const;

  const std::vector<SoundEvent>& sounds() const { return screen_.sounds; }

 private:
  HeadlessScreen screen_;
};

// The screen as text rows (trailing blanks and empty last rows dropped), for
// failure messages.
std::string headless_screen_dump();
