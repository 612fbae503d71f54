// The exam picker's screen: frame (13, 2)-(23, 32) with a window of 9 rows,
// help text at column 40, and the key loop.
#include "library/topencmd.h"

#include <cstring>

#include "library/console.h"
#include "library/pickwin.h"
#include "library/picklist.h"
#include "platform/keys.h"

namespace {

constexpr int TOP_ROW = 14;  // the window's first row
constexpr int WINDOW_ROWS = 9;

constexpr int BAR_ATTR = 0x70;

// Writes text into out, cut to out's length and padded with blanks.
void fill(std::span<char> out, const char* text) {
  // No zero character is written: a 5-character text in a span of 26 is followed by 21 blanks, and
  // a caller that needs a terminator adds it.
  const std::size_t n = std::min(std::strlen(text), out.size());
  std::memcpy(out.data(), text, n);
  std::memset(out.data() + n, ' ', out.size() - n);
}

// Runs the key loop over a list it does not own. The list must outlive it, and since both
// callbacks capture this, the object has to stay where it was constructed.
class Picker {
 public:
  explicit Picker(PickList& list)
      : list_(list),
        cursor_({TOP_ROW, 3, 31, WINDOW_ROWS},
                [this](int row, int index, bool highlighted) { pick_draw_row(row, highlighted, list_.items[index]); },
                [this](int index) { return pick_shown_text(list_.items[index]); }) {}

  // Returns the key that chose (Enter or Esc).
  int run() {
    con_scroll(1, 12, 0, 24, 79, 0);
    con_box(13, 2, 23, 32);
    cursor_.reset(list_.count);
    draw_help();
    cursor_.draw_all();
    for (;;) {
      // act leaves the cursor's row plain, so the highlight is put back before each wait; after a
      // key that act does not know, the row is just drawn again.
      cursor_.draw_cursor();
      const int key = con_get_key();
      if (key == BIOS_ENTER || key == BIOS_ESC) return key;
      cursor_.act(key);
    }
  }

  const IdxDesc& chosen() const { return list_.items[cursor_.cursor()]; }

 private:
  static void draw_help() {
    con_scroll(1, 12, 40, 24, 79, 0);
    const struct {
      int row;
      const char* text;
    } lines[] = {{14, "Use the cursor keys to highlight the"},
                 {15, "file you want to use, then press the"},
                 {16, "<Enter> key."},
                 {18, "Press <Esc> to exit without selecting"},
                 {19, "a file."}};
    for (const auto& line : lines) {
      con_set_cursor(0, line.row, 40);
      con_puts(line.text);
    }
  }

  PickList& list_;
  PickCursor cursor_;
};

}  // namespace

// A text longer than 26 characters is cut at 26, so the frame stays whole.
void pick_draw_row(int row, bool highlighted, const IdxDesc& entry) {
  if (highlighted) con_set_attr(BAR_ATTR);
  // Room for one leading blank, PICK_DESC_CHARS characters and the terminator. The padded width is
  // constant, so a row fully overwrites a longer text drawn there before.
  char text[PICK_DESC_CHARS + 2];
  text[0] = ' ';
  fill(std::span<char>(text + 1, PICK_DESC_CHARS), pick_shown_text(entry));
  text[PICK_DESC_CHARS + 1] = '\0';
  con_set_cursor(0, TOP_ROW + row, 4);
  con_puts(text);
  if (highlighted) con_set_attr(con_normal_attr());
}

int pick_list(int handle, IdxHdr& hdr, std::span<char> name, std::span<char> description) {
  PickList list;
  // On failure pick_build_list has already released its memory, and it closes an open index
  // itself, so only the later exits free the list.
  if (!pick_build_list(handle, hdr, list)) return PICK_OUT_OF_MEMORY;
  if (list.count == 0) {
    pick_free_list(list);
    return PICK_NO_FILES;
  }
  pick_sort_list(list);
  Picker picker(list);
  const int key = picker.run();
  const int result = key == BIOS_ENTER ? PICK_CHOSEN : PICK_ESCAPED;
  // chosen() refers into list.items, so both results are copied out before the list is freed.
  // After Esc both spans are filled with blanks.
  fill(name, result == PICK_CHOSEN ? picker.chosen().name : "");
  fill(description, result == PICK_CHOSEN ? pick_shown_text(picker.chosen()) : "");
  pick_free_list(list);
  con_set_attr(con_normal_attr());
  con_scroll(1, 12, 0, 24, 79, 0);
  return result;
}

int pick_exam(std::span<char> name, std::span<char> description, int background) {
  // Background 1 gives attribute 23; it is stored first because the next call reads it back.
  con_set_normal_attr(background * 16 + 7);
  con_set_attr(con_normal_attr());
  IdxHdr hdr;
  const int handle = idx_open(hdr, ".\\Exams.Ndx", IdxOpenMode::ReadOnly);
  // A negative handle is passed on as it is: pick_build_list then lists the files of the directory
  // alone.
  return pick_list(handle, hdr, name, description);
}
