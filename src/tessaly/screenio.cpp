// The colour pairs of every screen and the printing helpers built on them.
#include "platform/rtscreen.h"
#include "tessaly/tessaly.h"

void Tessaly::normal() { rt_color(ForegroundColor, BackgroundColor); }
void Tessaly::highlight() { rt_color(HighlightColor, BackgroundColor); }
void Tessaly::inverse() { rt_color(0, ForegroundColor); }

// Prints at a position and leaves the cursor after the text (no line end, so
// that rows 24 and 25 never scroll the screen).
void Tessaly::put(int row, int col, const std::string& text) {
  rt_locate(row, col);
  rt_print_more(text);
}

void Tessaly::blank(int row, int col, int count) { put(row, col, std::string(static_cast<std::size_t>(count), ' ')); }

// A key cap in inverse followed by its label in the normal colours.
void Tessaly::cap(const std::string& key_cap, const std::string& label) {
  inverse();
  rt_print_more(key_cap);
  normal();
  rt_print_more(label);
}

// Waits until Enter or Esc, without emptying the keyboard first; true on Enter.
bool Tessaly::enter_or_esc() {
  for (;;) {
    const std::string k = rt_inkey_wait();
    if (k == "\r") return true;
    if (k == "\x1b") return false;
  }
}

// Waits until Enter, without emptying the keyboard first.
void Tessaly::enter_only() {
  while (rt_inkey_wait() != "\r") {
  }
}
