// The exam picker's screen: frame (13, 2)-(23, 32) with a window of 9 rows,
// help text at column 40, and the key loop.
#include "library/topencmd.h"

#include <cstring>

#include "library/console.h"
#include "library/listwin.h"
#include "library/picklist.h"
#include "platform/keys.h"

namespace {

constexpr int TOP_ROW = 14;  // the window's first row
constexpr int WINDOW_ROWS = 9;

constexpr int BAR_ATTR = 0x70;

// Writes text into out, cut to out's length and padded with blanks.
void fill(std::span<char> out, const char* text) {
  const std::size_t n = std::min(std::strlen(text), out.size());
  std::memcpy(out.data(), text, n);
  std::memset(out.data() + n, ' ', out.size() - n);
}

bool is_jump_key(int key) {
  return key < 256 && ((key >= 'a' && key <= 'z') || (key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9'));
}

int folded(int c) { return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c; }

class Picker {
 public:
  explicit Picker(PickList& list) : list_(list) {
    window_.height = WINDOW_ROWS;
    window_.count = static_cast<std::int16_t>(list.count);
  }

  // Returns the key that chose (Enter or Esc).
  int run() {
    con_scroll(1, 12, 0, 24, 79, 0);
    con_box(13, 2, 23, 32);
    list_init(window_, &cursor_);
    draw_help();
    bool redraw = true;
    for (;;) {
      if (redraw) draw_window();
      draw(cursor_, true);
      const int key = con_get_key();
      if (key == BIOS_ENTER || key == BIOS_ESC) return key;
      redraw = act(key);
    }
  }

  const IdxDesc& chosen() const { return list_.items[cursor_]; }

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

  void draw_window() const {
    con_scroll(1, TOP_ROW, 3, TOP_ROW + WINDOW_ROWS - 1, 31, 0);
    for (int i = window_.first; i <= window_.last; ++i) draw(i, false);
  }

  void draw(int index, bool highlighted) const { pick_draw_row(index - window_.first, highlighted, list_.items[index]); }

  // The next entry after the cursor, wrapping, whose shown text begins with
  // the key; the cursor itself when none does.
  void jump(int key) {
    for (int step = 1; step <= list_.count; ++step) {
      const int i = (cursor_ + step) % list_.count;
      if (folded(static_cast<unsigned char>(pick_shown_text(list_.items[i])[0])) == folded(key)) {
        cursor_ = static_cast<std::int16_t>(i);
        return;
      }
    }
  }

  // Acts on a key; true when the whole window is to be drawn again.
  bool act(int key) {
    if (is_jump_key(key)) {
      draw(cursor_, false);
      jump(key);
      return list_make_visible(window_, cursor_);
    }
    switch (key) {
      case BIOS_HOME: return move_to(window_.first);
      case BIOS_END: return move_to(window_.last);
      case BIOS_UP:
        draw(cursor_, false);
        if (list_line_up(window_, &cursor_)) con_scroll(0, TOP_ROW, 3, TOP_ROW + WINDOW_ROWS - 1, 31, 1);
        return false;
      case BIOS_DOWN:
        draw(cursor_, false);
        if (list_line_down(window_, &cursor_)) con_scroll(1, TOP_ROW, 3, TOP_ROW + WINDOW_ROWS - 1, 31, 1);
        return false;
      case BIOS_PGUP: return list_page_up(window_, &cursor_);
      case BIOS_PGDN: return list_page_down(window_, &cursor_);
      case BIOS_CTRL_HOME: draw(cursor_, false); return list_first(window_, &cursor_);
      case BIOS_CTRL_END: draw(cursor_, false); return list_last(window_, &cursor_);
      default: return false;
    }
  }

  bool move_to(int index) {
    if (cursor_ != index) {
      draw(cursor_, false);
      cursor_ = static_cast<std::int16_t>(index);
    }
    return false;
  }

  PickList& list_;
  ListWindow window_;
  std::int16_t cursor_ = 0;
};

}  // namespace

// A text longer than 26 characters is cut at 26, so the frame stays whole.
void pick_draw_row(int row, bool highlighted, const IdxDesc& entry) {
  if (highlighted) con_set_attr(BAR_ATTR);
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
  if (!pick_build_list(handle, hdr, list)) return PICK_OUT_OF_MEMORY;
  if (list.count == 0) {
    pick_free_list(list);
    return PICK_NO_FILES;
  }
  pick_sort_list(list);
  Picker picker(list);
  const int key = picker.run();
  const int result = key == BIOS_ENTER ? PICK_CHOSEN : PICK_ESCAPED;
  fill(name, result == PICK_CHOSEN ? picker.chosen().name : "");
  fill(description, result == PICK_CHOSEN ? pick_shown_text(picker.chosen()) : "");
  pick_free_list(list);
  con_set_attr(con_normal_attr());
  con_scroll(1, 12, 0, 24, 79, 0);
  return result;
}

int pick_exam(std::span<char> name, std::span<char> description, int background) {
  con_set_normal_attr(background * 16 + 7);
  con_set_attr(con_normal_attr());
  IdxHdr hdr;
  const int handle = idx_open(hdr, ".\\Exams.Ndx", IdxOpenMode::ReadOnly);
  return pick_list(handle, hdr, name, description);
}
