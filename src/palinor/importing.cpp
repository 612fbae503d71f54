// The pieces of the question importers' screens: the frame of an entry
// field, its line editor and the answer to a save result.
#include "newfile/qbname.h"
#include "newfile/qbsave.h"
#include "palinor/palinor.h"
#include "platform/dostext.h"
#include "platform/rtscreen.h"

// The inside is one cell wider than the text, so the cursor block still fits after a full field:
// width 8 at column 18 puts the sides at columns 17 and 27.
void Palinor::DrawEntryBox(int row, int col, int width) {
  const auto w = static_cast<int>(width) + 1;
  put(row - 1, col - 1, dos_text("┌") + dos_repeat("─", w) + dos_text("╖"));
  put(row, col - 1, dos_text("│") + std::string(static_cast<std::size_t>(w), ' ') + dos_text("║"));
  put(row + 1, col - 1, dos_text("╘") + dos_repeat("═", w) + dos_text("╝"));
}

// Edits text in place, so its changes stay after Esc or F1 too; on F1 the cursor block is also
// left on the screen.
FieldEnd Palinor::EditLine(int row, int col, int width, std::string& text, bool allow_f1) {
  normal();
  put(row, col, text);
  for (;;) {
    const int at_col = col + static_cast<int>(text.size());
    put(row, at_col, dos_text("█"));
    const std::string k = rt_inkey_wait();
    int code = static_cast<unsigned char>(k[0]);
    if (k.size() == 2) {
      const int scan = static_cast<unsigned char>(k[1]);
      if (scan == 59 && allow_f1) return FieldEnd::F1;
      // Left arrow deletes like Backspace; other extended keys are ignored.
      if (scan != 75 || text.empty()) continue;
      code = 8;
    }
    if (code == 13 || code == 27) {
      put(row, at_col, " ");
      return code == 13 ? FieldEnd::Enter : FieldEnd::Esc;
    }
    if (code == 8) {
      if (!text.empty()) {
        // Clears the old cursor cell; the next pass draws the block over the removed character.
        put(row, at_col, " ");
        text.pop_back();
      }
      continue;
    }
    if (static_cast<int>(text.size()) >= width || code < 32 || code > 123) continue;
    text.push_back(static_cast<char>(code));
    put(row, at_col, std::string(1, static_cast<char>(code)));
  }
}

// Returns 0 when saved, 1 to retry and -1 to give up; running out of memory gives -1 on either
// key, since on_enter keeps its starting value.
int Palinor::CheckSaveResult(int result) {
  const char* message = nullptr;
  int on_enter = -1;
  switch (result) {
    case QB_SAVED: return 0;
    case QB_SAVE_NO_MEMORY: message = "Out of memory!  Unable to save question. Press <Enter> to continue."; break;
    case QB_SAVE_WRITE_ERROR: message = "Error writing question!  Press <Enter> to retry or <Esc> to abandon."; on_enter = 1; break;
    case QB_SAVE_NO_FILE: message = "Unable to find the file.  Press <Enter> to retry or <Esc> to abandon."; on_enter = 1; break;
    default: return -1;
  }
  normal();
  put(25, 6, message);
  const bool enter = enter_or_esc();
  blank(25, 6, static_cast<int>(std::string_view(message).size()));
  return enter ? on_enter : -1;
}
