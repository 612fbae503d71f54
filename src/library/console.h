// Text-screen and keyboard routines in the BIOS numbering (rows 0-24,
// columns 0-79, page 0) with one piece of state, the current attribute
// (initially 7). Every cursor placement hides the cursor; programs show the
// position by highlighting instead.
//
// Key codes: the ASCII code of an ordinary key, or 256 + the scan code of an
// extended key (keys.h). A key list is an array of key codes ended by 0; a
// character set a NUL-terminated string. Either may be null (empty).
#pragma once

#include <cstdint>

// --- keys and sets (conkeys) ---------------------------------------------------
int con_in_set(int ch, const char* set);
int con_key_in_list(int key, const std::int16_t* list);
int con_get_key();
// True when the key is in one of the three lists (an editor's terminators).
bool con_key_in_lists(int key, const std::int16_t* l1, const std::int16_t* l2, const std::int16_t* l3);

// --- cursor and output (conout) --------------------------------------------------
void con_set_cursor(int page, int row, int col);
void con_show_cursor();
int con_get_col(int page);
int con_get_row(int page);
void con_put_attr_char(int page, int ch, int attr);
// Scrolls the window up (up non-zero) or down by lines, filling with blanks
// in the current attribute; 0 lines clears it.
void con_scroll(int up, int top, int left, int bottom, int right, int lines);
void con_set_attr(int attr);
int con_attr();
// The library's normal-text attribute (background * 16 + 7): the pickers
// draw in it and the checking allocation build writes its messages in it.
// 7 until a program sets it from its screen colour.
int con_normal_attr();
void con_set_normal_attr(int attr);
// Teletype output: CR, LF, wrapping past column 79, scrolling past row 24.
void con_putc(int ch);
void con_puts(const char* text);
// A frame with single top and left edges and double right and bottom ones.
void con_box(int top, int left, int bottom, int right);
void con_beep();

// --- editors (connum, conedit) ---------------------------------------------------
// A right-aligned numeric field of at most 20 columns at the cursor; value is
// set only when the field was edited. Returns the terminating key.
int con_edit_number(int& value, int width, const std::int16_t* l1, const std::int16_t* l2,
                    const std::int16_t* l3);
// A one-line editor of a text of at most max_len characters in a field of
// width columns at (row, col), scrolling sideways when max_len > width, with
// an optional ruler on the two rows above. buffer holds max_len + 1 bytes.
// Returns the terminating key; the buffer holds the text without trailing
// white space.
int con_edit_line(int row, int col, char* buffer, int width, int max_len, bool ruler, const std::int16_t* l1,
                  const std::int16_t* l2, const std::int16_t* l3, const char* allowed);
