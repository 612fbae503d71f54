// The colour pairs of every screen and the printing and key helpers built on
// them.
#include <cctype>

#include "palinor/palinor.h"
#include "platform/dostext.h"
#include "platform/rtscreen.h"

void Palinor::normal() { rt_color(ForegroundColor, BackgroundColor); }
void Palinor::highlight() { rt_color(HighlightColor, BackgroundColor); }
void Palinor::inverse() { rt_color(0, 7); }

// The blinking cursor block of the menus and prompts.
void Palinor::blinking_block(int row, int col) {
  rt_color(ForegroundColor + 16, BackgroundColor);
  put(row, col, dos_text("█"));
  normal();
}

// Prints at a position and leaves the cursor after the text.
void Palinor::put(int row, int col, const std::string& text) {
  rt_locate(row, col);
  rt_print_more(text);
}

void Palinor::blank(int row, int col, int count) { put(row, col, std::string(static_cast<std::size_t>(count), ' ')); }

void Palinor::ClearRows(int first, int last) {
  at(5100);
  for (int row = first; row <= last; ++row) blank(row, 1, 80);
  at(5110);
}

// Waits for a key: an ordinary key in upper case, 0 for an extended key.
char Palinor::wait_letter() {
  const std::string k = rt_inkey_wait();
  return k.size() == 1 ? static_cast<char>(std::toupper(static_cast<unsigned char>(k[0]))) : '\0';
}

std::string Palinor::UpperCaseName(const std::string& name) {
  at(3000);
  std::string upper = name;
  for (char& c : upper)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  at(3010);
  return upper;
}

std::string Palinor::without_trailing_blanks(std::string text) {
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}
