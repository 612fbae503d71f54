/*
 * Runs a program against a script instead of a keyboard and reads the result back from the screen
 * cells. A HeadlessSession installs its own screen as the backend and fixes the clock and random
 * seed; its key methods append to one script, which take_keys moves into the program's buffer on
 * request. The row and dump functions read the shared screen model, so they show whatever was
 * drawn last.
 */
#include "platform/headless.h"

#include "platform/clock.h"
#include "platform/cp437.h"
#include "platform/random.h"
#include "platform/rtscreen.h"

namespace {

constexpr double noon = 12 * 3600;

std::string row_bytes(int row) {
  std::string bytes(SCREEN_COLS, ' ');
  for (int col = 0; col < SCREEN_COLS; ++col) bytes[col] = static_cast<char>(scr_get(row, col).ch);
  return bytes;
}

std::string row_text(int row) {
  std::string bytes = row_bytes(row);
  // The length 2 keeps the NUL in the set. On a blank row the search gives npos, and adding 1
  // wraps to 0, so the whole row is erased.
  bytes.erase(bytes.find_last_not_of(std::string_view(" \0", 2)) + 1);
  return cp437_to_utf8(bytes);
}

void add_keys(HeadlessScreen& screen, std::string_view text, bool typed_ahead, int paste = 0) {
  // The cast keeps bytes from 0x80 up as codes 128 to 255 rather than negative numbers.
  for (char c : text) screen.script.push_back({static_cast<unsigned char>(c), typed_ahead, paste});
}

void add_keys(HeadlessScreen& screen, std::initializer_list<int> codes, bool typed_ahead) {
  for (int code : codes) screen.script.push_back({code, typed_ahead, 0});
}

}  // namespace

// Each typed-ahead key arrives in a read of its own, as a person's keys do;
// a pasted text arrives in one read; every other scripted key in a read of
// its own when the program asks for it.
void HeadlessScreen::take_keys(std::deque<ArrivedKey>& buffer, KeyNeed need) {
  // Stops at the first key that is not typed ahead, so a burst scripted behind such a key waits
  // until that key is taken.
  while (!script.empty() && script.front().typed_ahead) {
    buffer.push_back({script.front().code, ++reads});
    script.pop_front();
  }
  if (need == KeyNeed::None || !buffer.empty()) return;
  if (need != KeyNeed::Wait && polls_idle) return;
  // Once set, exhausted stays set, so ordinary keys scripted afterwards do not revive the session.
  if (script.empty() || exhausted) {
    exhausted = true;
    throw HeadlessKeysExhausted("headless screen: the program asked for a key after the last scripted key (" +
                                std::to_string(handed_over) + " handed over); the screen reads:\n" +
                                headless_screen_dump());
  }
  // One key, or a whole paste, in one read.
  const int paste = script.front().paste;
  ++reads;
  // A key with paste 0 ends the loop after one pass. Two pastes in a row carry different numbers,
  // so they arrive in separate reads.
  do {
    buffer.push_back({script.front().code, reads});
    script.pop_front();
    ++handed_over;
  } while (paste != 0 && !script.empty() && script.front().paste == paste);
}

void HeadlessScreen::pause(double seconds) { clk_advance(seconds); }

HeadlessScreen& headless_default() {
  static HeadlessScreen screen;
  return screen;
}

std::string headless_screen_dump() {
  std::string dump;
  std::size_t used = 0;
  for (int row = 0; row < SCREEN_ROWS; ++row) {
    const std::string text = row_text(row);
    dump += text;
    // Remembers the end of the last row with text, before its line feed: rows "AB", "" and "C"
    // give 5.
    if (!text.empty()) used = dump.size();
    dump += '\n';
  }
  return dump.substr(0, used);
}

HeadlessSession::HeadlessSession() {
  scr_install_backend(&screen_);
  clk_set_fixed(noon);
  rnd_seed(1);
  rt_reset();
}

HeadlessSession::~HeadlessSession() {
  // Uninstalls screen_ before it is destroyed, so the backend pointer never dangles.
  scr_install_backend(nullptr);
  clk_set_fixed(-1);
}

void HeadlessSession::keys(std::initializer_list<int> codes) { add_keys(screen_, codes, false); }
void HeadlessSession::type(std::string_view text) { add_keys(screen_, text, false); }
void HeadlessSession::burst(std::initializer_list<int> codes) { add_keys(screen_, codes, true); }
void HeadlessSession::burst_text(std::string_view text) { add_keys(screen_, text, true); }
// Counting up first makes the first paste 1, as 0 marks single keys.
void HeadlessSession::paste(std::string_view text) { add_keys(screen_, text, false, ++screen_.pastes); }

std::string HeadlessSession::row(int row) const { return row_bytes(row); }
std::string HeadlessSession::text(int row) const { return row_text(row); }

std::string HeadlessSession::screen() const {
  std::string all;
  for (int row = 0; row < SCREEN_ROWS; ++row) all += row_text(row) + (row + 1 < SCREEN_ROWS ? "\n" : "");
  return all;
}

std::uint8_t HeadlessSession::ch(int row, int col) const { return scr_get(row, col).ch; }
std::uint8_t HeadlessSession::attr(int row, int col) const { return scr_get(row, col).attr; }
