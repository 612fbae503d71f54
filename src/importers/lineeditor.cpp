/*
 * Draws the frame of an entry field and edits its text in place, one key at a time. The caller's
 * string changes with each accepted key, so Esc does not restore the old text.
 */
#include "importers/lineeditor.h"

#include "platform/dostext.h"
#include "platform/rtscreen.h"

namespace {

constexpr int SCAN_LEFT = 75;
constexpr int SCAN_F1 = 59;

void put(int row, int col, const std::string& text) {
  rt_locate(row, col);
  rt_print_more(text);
}

}  // namespace

// The inside is width + 1 cells, leaving room for the block cursor after a full text.
void DrawEntryBox(int row, int col, int width) {
  put(row - 1, col - 1, dos_text("┌") + dos_repeat("─", width + 1) + dos_text("╖"));
  put(row, col - 1, dos_text("│") + std::string(static_cast<std::size_t>(width + 1), ' ') + dos_text("║"));
  put(row + 1, col - 1, dos_text("╘") + dos_repeat("═", width + 1) + dos_text("╝"));
}

int LineEditor::EditLine(int row, int col, int width, std::string& text) {
  at(5900);
  f1_pressed_ = false;
  const auto end = [&] { return col + static_cast<int>(text.size()); };
  at(5904);
  put(row, col, text + dos_text("█"));
  for (;;) {
    at(5906);
    std::string key = rt_inkey_wait();
    if (key.size() == 2) {
      const int scan = static_cast<unsigned char>(key[1]);
      if (scan == SCAN_F1 && f1_allowed_) {
        f1_allowed_ = false;
        f1_pressed_ = true;
        return F1;
      }
      // Left arrow deletes like Backspace, since the cursor only stands at the end.
      if (scan != SCAN_LEFT || text.empty()) continue;
      key = "\b";
    }
    const int code = static_cast<unsigned char>(key[0]);
    if (code == ENTER || code == ESC) {
      at(5916);
      put(row, end(), " ");
      at(5932);
      return code;
    }
    if (code == 8) {
      at(5918);
      if (text.empty()) continue;
      // Blanks the old cursor cell before pop_back moves end() one column left.
      put(row, end(), " ");
      text.pop_back();
      put(row, end(), dos_text("█"));
      continue;
    }
    at(5924);
    if (static_cast<int>(text.size()) >= width || code < 32 || code > 123) continue;
    at(5930);
    // Drawn before push_back: with col 10 and two characters, the key lands at 12, the block at
    // 13.
    put(row, end(), key.substr(0, 1) + dos_text("█"));
    text.push_back(key[0]);
  }
}
