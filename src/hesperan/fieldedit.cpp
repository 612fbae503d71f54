// The field editor and the frame drawn around a field.
#include "hesperan/hesperan.h"
#include "platform/keys.h"

namespace {
constexpr char kSolidBlock = '\xDB';
}

// Edits the text in place at the field's position; the cursor is a solid
// block after the text. Returns the key that ended the editing: Enter or Esc.
int Hesperan::EditField(int row, int col, int width, std::string& text) {
  at(5900);
  normal();
  put(row, col, text);
  for (;;) {
    const int end = col + static_cast<int>(text.size());
    at(5904);
    put(row, end, std::string(1, kSolidBlock));
    at(5906);
    const int key = kbd_wait();
    if (key == BIOS_ENTER || key == BIOS_ESC) {
      at(5916);
      put(row, end, " ");
      at(5932);
      return key;
    }
    if ((key == BIOS_BACKSPACE || key == BIOS_LEFT) && !text.empty()) {
      at(5918);
      put(row, end, " ");
      text.pop_back();
      continue;
    }
    if (key >= 256) continue;
    at(5924);
    if (static_cast<int>(text.size()) >= width) continue;
    at(5930);
    if (key < 32 || key > 123) continue;
    text.push_back(static_cast<char>(key));
    put(row, end, text.substr(text.size() - 1));
  }
}

// The row above: a corner, width + 1 lines and a corner; the field's row:
// the two sides around width + 1 blanks; the row below likewise, double.
void Hesperan::DrawFieldFrame(int row, int col, int width) {
  const auto inside = static_cast<std::size_t>(width + 1);
  put(row - 1, col - 1, '\xDA' + std::string(inside, '\xC4') + '\xB7');
  put(row, col - 1, '\xB3' + std::string(inside, ' ') + '\xBA');
  put(row + 1, col - 1, '\xD4' + std::string(inside, '\xCD') + '\xBC');
}
