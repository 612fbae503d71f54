// The one-line text editor: overwrite and insert, word moves, sideways
// scrolling with edge marks, and a ruler of column numbers above the field.
#include <algorithm>
#include <cstring>

#include "library/console.h"
#include "platform/keys.h"
#include "platform/screen.h"

namespace {

bool white(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

// Background and foreground swapped; a blinking normal attribute gives a
// highlight with the upper nibble 15.
int highlight_of(int normal) {
  // Attribute 0x07 becomes 0x70. The blinking 0x87 swaps to 0x78, and the next line turns that
  // into 0xF8.
  const int swapped = ((normal & 0x0F) << 4) | ((normal >> 4) & 0x0F);
  return normal >= 128 ? (swapped & 0x0F) | 0xF0 : swapped;
}

// Cells off the screen (a ruler above row 0, a mark left of column 0) are
// not drawn, rather than drawn at the clamped cursor.
void put_cell(int row, int col, int ch, int attr) {
  if (row < 0 || row >= SCREEN_ROWS || col < 0 || col >= SCREEN_COLS) return;
  con_set_cursor(0, row, col);
  con_put_attr_char(0, ch, attr);
}

// The field starts at row y, column x and shows w cells of a text of at most m characters. n is
// the current length, p the cursor's index in the text and s the index shown in the first cell;
// every key action keeps 0 <= s <= p <= n <= m. The two marks ask for a redraw, and the draw
// methods clear them.
struct LineEditor {
  int y, x, w, m;
  char* text;
  int n, p = 0, s = 0;
  bool insert = false;
  bool text_mark = true, ruler_mark = true;
  int normal, highlight;

  bool scrolling() const { return m > w; }
  int cell(int i) const { return i < n ? static_cast<unsigned char>(text[i]) : ' '; }
  void mark_both() { text_mark = ruler_mark = true; }

  void draw_ruler() {
    // A scrolling field has its edge marks one column outside the text on both sides, so the
    // cleared area is wider by those two columns.
    const int left = scrolling() ? x - 1 : x;
    const int right = scrolling() ? x + w : x + w - 1;
    if (y >= 1) con_scroll(1, std::max(0, y - 2), std::max(0, left), y - 1, right, 0);
    for (int i = s; i < s + w; ++i) {
      const int col = x + i - s;
      if (i % 10 == 0) {
        // Two rows: the last digit of i / 10 below, the one before above.
        const int tens = i / 10;
        // Index 30 gives a single 3; index 120 gives 2 on this row and 1 on the row above.
        put_cell(y - 1, col, '0' + tens % 10, normal);
        if (tens >= 10) put_cell(y - 2, col, '0' + tens / 10 % 10, normal);
      } else if (i % 10 == 5) {
        put_cell(y - 1, col, 249, normal);
      }
    }
    ruler_mark = false;
  }

  void draw_text() {
    for (int i = s; i < s + w; ++i) put_cell(y, x + i - s, cell(i), i == p ? highlight : normal);
    if (scrolling()) {
      put_cell(y, x - 1, s == 0 ? '[' : '<', normal);
      // The right mark depends on the maximum length, not on the text present: with m = 30 and w =
      // 10 it is '>' until s reaches 20.
      put_cell(y, x + w, m - s > w ? '>' : ']', normal);
    }
    text_mark = false;
  }

  int read_key() {
    // The cursor is a highlighted cell only while a key is awaited. Restoring it afterwards lets
    // the cursor move within the window without redrawing the text.
    put_cell(y, x + p - s, cell(p), highlight);
    const int key = con_get_key();
    put_cell(y, x + p - s, cell(p), normal);
    return key;
  }

  void finish() {
    while (n > 0 && white(text[n - 1])) --n;
    // n never exceeds m, so the terminator fits a buffer of m + 1 bytes. During editing the text
    // is not kept terminated; n alone marks its end.
    text[n] = '\0';
  }

  // After the cursor moved right: the window follows when it fell off.
  bool follow_right() {
    // One step is enough because the callers advance p by exactly one.
    if (p - s + 1 <= w) return false;
    ++s;
    return true;
  }

  void word_left() {
    if (p > 0) --p;
    while (p > 0 && white(text[p])) --p;
    while (p > 0 && !white(text[p])) --p;
    // The scan stops on the blank before the word, or at index 0 when there is none. In "one two"
    // the cursor goes from 6 back to 3 and then forward to 4.
    if (p < n && white(text[p])) ++p;
    if (p < s) {
      s = p;
      mark_both();
    }
  }

  // Both loops stop at n - 1, so this move ends at the last character at the furthest, while End
  // goes to n, the place for appending.
  void word_right() {
    while (p < n - 1 && !white(text[p])) ++p;
    while (p < n - 1 && white(text[p])) ++p;
    if (p >= s + w) {
      s = std::max(0, p - w + 1);
      mark_both();
    }
  }

  void remove_at_cursor() {
    if (p >= n) return;
    std::memmove(text + p, text + p + 1, static_cast<std::size_t>(n - p - 1));
    --n;
    text_mark = true;
  }

  void type(int key, const char* allowed) {
    const bool accepted = allowed == nullptr ? key >= 32 : con_in_set(key, allowed) != 0;
    if (!accepted) return;
    // Overwriting needs a character under the cursor. At the end of the text, overwrite mode also
    // appends, and once the text holds m characters the key is dropped.
    if (!insert && p < n) {
      text[p] = static_cast<char>(key);
    } else if (n < m) {
      std::memmove(text + p + 1, text + p, static_cast<std::size_t>(n - p));
      text[p] = static_cast<char>(key);
      ++n;
    } else {
      return;
    }
    ++p;
    if (follow_right()) ruler_mark = true;
    text_mark = true;
  }

  void act(int key, const char* allowed) {
    switch (key) {
      case BIOS_RIGHT:
        // The comma moves p before follow_right tests it; a move inside the window needs no
        // redraw.
        if (p < n && (++p, follow_right())) mark_both();
        break;
      case BIOS_LEFT:
        if (p > s) {
          --p;
        } else if (s > 0) {
          p = --s;
          mark_both();
        }
        break;
      case BIOS_HOME:
        p = s = 0;
        mark_both();
        break;
      case BIOS_END:
        p = n;
        if (n > s + w - 1) {
          // This puts the cursor in the last cell: n = 25 and w = 10 give s = 16, so p - s is 9.
          s = std::max(0, n - w + 1);
          ruler_mark = true;
        }
        text_mark = true;
        break;
      case BIOS_CTRL_LEFT: word_left(); break;
      case BIOS_CTRL_RIGHT: word_right(); break;
      case BIOS_BACKSPACE:
        if (p > 0) {
          if (--p < s) {
            s = p;
            ruler_mark = true;
          }
          // After the step back p is below n, so a character is always removed here and the text
          // is marked for redrawing.
          remove_at_cursor();
        }
        break;
      case BIOS_DEL: remove_at_cursor(); break;
      case BIOS_CTRL_D:
        n = p;
        // Everything from the cursor on is cut. With the cursor in the first cell the window would
        // show no text, so it moves back by one character.
        if (p == s && p != 0) {
          --s;
          ruler_mark = true;
        }
        text_mark = true;
        break;
      case BIOS_INS: insert = !insert; break;
      default:
        if (key > 0 && key < 256) type(key, allowed);
        break;
    }
  }
};

}  // namespace

int con_edit_line(int row, int col, char* buffer, int width, int max_len, bool ruler, const std::int16_t* l1,
                  const std::int16_t* l2, const std::int16_t* l3, const char* allowed) {
  const int normal = con_attr();
  LineEditor ed{row, col, std::max(1, width), std::max(0, max_len), buffer,
                static_cast<int>(strnlen(buffer, static_cast<std::size_t>(std::max(0, max_len)))),
                0, 0, false, true, true, normal, highlight_of(normal)};
  for (;;) {
    if (ruler && ed.ruler_mark) ed.draw_ruler();
    if (ed.text_mark) ed.draw_text();
    const int key = ed.read_key();
    // The terminator lists are consulted before the key is acted on, so a key listed there never
    // edits the text, even if it is printable.
    if (con_key_in_lists(key, l1, l2, l3)) {
      ed.finish();
      return key;
    }
    ed.act(key, allowed);
  }
}
