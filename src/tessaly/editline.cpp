// The one-line editor of typed answers and of the jump's question number, and
// the frame of an entry field.
#include "platform/rtscreen.h"
#include "tessaly/tessaly.h"

namespace {

constexpr int SCAN_LEFT = 75, SCAN_RIGHT = 77;

// The function keys that end the editor: F1, F2, F4, F5, F7, F9 and F10.
bool ends_editor(int scan) {
  return scan == 59 || scan == 60 || scan == 62 || scan == 63 || scan == 65 || scan == 67 || scan == 68;
}

}  // namespace

void Tessaly::EditLine() {
  at(5900);
  EditText.clear();
  EditLineContinue();
}

// Edits EditText on row AnswerRow from column AnswerColumn; the key that
// ended the editor is left in `key`.
void Tessaly::EditLineContinue() {
  at(5902);
  normal();
  bool show_cursor = true;
  for (;;) {
    if (show_cursor) {
      at(5903);
      put(AnswerRow, AnswerColumn + static_cast<int>(EditText.size()), dos_text("█"));
    }
    at(5904);
    FlushKeyboard();
    at(5904);
    key = rt_inkey_wait();
    if (key.size() == 1) {
      at(5909);
      const char c = key[0];
      if (c == '\r' || c == '\x1b') {
        put(AnswerRow, AnswerColumn + static_cast<int>(EditText.size()), " ");
        return;
      }
      show_cursor = EditCharacter(c);
      continue;
    }
    at(5916);
    const int scan = static_cast<unsigned char>(key[1]);
    if (ends_editor(scan)) return;
    if (scan == SCAN_RIGHT) {
      show_cursor = EditCharacter(' ');
    } else if (scan == SCAN_LEFT) {
      show_cursor = EditCharacter('\b');
    } else {
      ScrollQuestionText(scan);
      show_cursor = false;
    }
  }
}

// One character typed into the editor; true when the cursor is to be drawn
// again, false when the key was ignored.
bool Tessaly::EditCharacter(char c) {
  const int length = static_cast<int>(EditText.size());
  if (c == '\b') {
    if (length > 0) {
      put(AnswerRow, AnswerColumn + length, " ");
      EditText.pop_back();
    }
    return true;
  }
  if (static_cast<unsigned char>(c) < 32 || length >= FieldWidth) return false;
  EditText.push_back(c);
  put(AnswerRow, AnswerColumn + length, std::string(1, c));
  return true;
}

void Tessaly::DrawEntryBox() {
  at(932);
  const int col = AnswerColumn - 1;
  put(AnswerRow - 1, col, dos_text("┌") + dos_repeat("─", FieldWidth) + dos_text("┐"));
  for (int row = AnswerRow; row < AnswerRow + FieldHeight; ++row)
    put(row, col, dos_text("│") + std::string(static_cast<std::size_t>(FieldWidth), ' ') + dos_text("│"));
  put(AnswerRow + FieldHeight, col, dos_text("└") + dos_repeat("─", FieldWidth) + dos_text("┘"));
}
