// The program's colours and the printing helpers built on them.
#include <algorithm>

#include "hesperan/hesperan.h"
#include "platform/dosname.h"
#include "platform/keys.h"
#include "platform/rtscreen.h"

namespace {
constexpr double kToneTicks = 0.5;
}

void Hesperan::normal() { rt_color(ForegroundColor, BackgroundColor); }
void Hesperan::inverse() { rt_color(0, ForegroundColor); }
void Hesperan::blinking() { rt_color(ForegroundColor + 16, BackgroundColor); }

// Prints at a position and leaves the cursor after the text (no line end, so
// that row 25 never scrolls the screen).
void Hesperan::put(int row, int col, const std::string& text) {
  rt_locate(row, col);
  rt_print_more(text);
}

void Hesperan::blank(int row, int col, int count) { put(row, col, std::string(static_cast<std::size_t>(count), ' ')); }

// Starts the text at column (80 - its length) / 2, rounded down.
void Hesperan::centre(int row, const std::string& text) {
  const int length = static_cast<int>(text.size());
  put(row, std::max(1, (80 - length) / 2), text);
}

void Hesperan::tones(int first, int second, int third) {
  for (int hz : {first, second, third}) rt_sound(hz, kToneTicks);
}

// Waits until Enter or Esc; true on Enter.
bool Hesperan::enter_or_esc() {
  for (;;) {
    const int key = kbd_wait();
    if (key == BIOS_ENTER) return true;
    if (key == BIOS_ESC) return false;
  }
}

// An ordinary key in upper case (A-Z only, as DOS folds); 0 for an extended one.
char Hesperan::upper(int key) { return key < 256 ? dos_upper(std::string(1, static_cast<char>(key)))[0] : '\0'; }
