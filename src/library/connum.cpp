// The numeric entry field.
#include <climits>
#include <cstring>

#include "library/console.h"

namespace {

constexpr int MAX_WIDTH = 20;

// Leading blanks, an optional sign, the digits up to the first other
// character; saturates at the ends of int instead of overflowing.
int decimal_value(const char* text) {
  while (*text == ' ') ++text;
  const bool negative = *text == '-';
  if (*text == '-' || *text == '+') ++text;
  long long value = 0;
  for (; *text >= '0' && *text <= '9'; ++text) {
    value = value * 10 + (*text - '0');
    if (value > INT_MAX) {
      // One more than INT_MAX serves both signs: negated it is exactly INT_MIN, and the last line
      // brings a positive value back to INT_MAX. Stopping here also keeps the long long from
      // overflowing.
      value = static_cast<long long>(INT_MAX) + 1;
      break;
    }
  }
  if (negative) return static_cast<int>(-value);
  return value > INT_MAX ? INT_MAX : static_cast<int>(value);
}

void draw_field(int row, int col, int width, const char* text, int length) {
  for (int i = 0; i < width; ++i) {
    con_set_cursor(0, row, col + i);
    // Right alignment: with width 5 and length 2, cells 0 to 2 are blank and cell 3 shows text[0].
    const int at = i - (width - length);
    con_put_attr_char(0, at < 0 ? ' ' : text[at], con_attr());
  }
}

}  // namespace

int con_edit_number(int& value, int width, const std::int16_t* l1, const std::int16_t* l2, const std::int16_t* l3) {
  if (width > MAX_WIDTH) width = MAX_WIDTH;
  if (width < 1) width = 1;
  // The position is saved once because drawing the field moves the cursor.
  const int row = con_get_row(0);
  const int col = con_get_col(0);
  char text[MAX_WIDTH + 1] = {};
  int length = 0;
  bool edited = false;
  for (;;) {
    con_set_cursor(0, row, col + width - 1);
    const int key = con_get_key();
    if (con_key_in_lists(key, l1, l2, l3)) {
      if (edited) value = decimal_value(text);
      return key;
    }
    const char ch = static_cast<char>(key & 0xFF);
    // strchr also finds the terminator of the set, so a zero byte has to be excluded first.
    if (ch != '\0' && std::strchr("-0123456789", ch) != nullptr) {
      if (length >= width) continue;
      text[length++] = ch;
      edited = true;
    } else if (key == 8) {
      if (length > 0) text[--length] = '\0';
      // Backspace counts as an edit even in an empty field; ending the entry then sets value to 0.
      edited = true;
    } else {
      continue;
    }
    draw_field(row, col, width, text, length);
  }
}
