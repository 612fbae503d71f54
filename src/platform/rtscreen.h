// The screen programs' run-time services: the colour, cursor, print, clear,
// screen read-back, keyboard and speaker statements of the language the
// screen programs are written in, on top of screen.h, keys.h and sound.h.
//
// Positions here are rows 1-25 and columns 1-80 (row r is BIOS row r - 1).
// Rows 1-24 are the text window: printing past its end scrolls rows 1-24 up
// by one line. Row 25 lies below the window and never scrolls: a message can
// be printed there, up to column 80 and with or without a line end, without
// moving the screen.
//
// A value out of range (a colour, a position, a tone) is run-time error 5,
// thrown as RunError(5).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

constexpr int RT_ERROR_ILLEGAL_FUNCTION = 5;

// Sets the colour of later printing: foreground 0-31 (16-31 blink, as
// foreground - 16), background 0-15 (8-15 are shown as 0-7).
void rt_color(int foreground, int background);
// The same, and the border colour 0-15.
void rt_color(int foreground, int background, int border);
// The attribute byte printing uses now.
std::uint8_t rt_attr();

// Moves the cursor to row 1-25, column 1-80.
void rt_locate(int row, int col);
// Shows or hides the cursor (lines 6-7 when shown).
void rt_cursor(bool visible);
// The cursor's row (1-25) and column (1-80).
int rt_csrlin();
int rt_pos();

// Prints the text at the cursor in the current colour and ends the line.
// Every byte is shown as its glyph: control bytes are not obeyed.
void rt_print(std::string_view text = {});
// Prints the text and leaves the cursor after it (the form with ";").
// A character in column 80 leaves the cursor there; the next character or
// line end goes to column 1 of the next row. Past row 24, rows 1-24 scroll
// up one line, filled in the current colour, and printing goes on at row 24.
// On row 25 the next line is row 25 itself, from column 1.
void rt_print_more(std::string_view text);

// Clears the whole screen in the current colour; the cursor goes to 1, 1.
void rt_cls();

// The character code (0-255) or the attribute at row 1-25, column 1-80.
int rt_screen(int row, int col);
int rt_screen_attr(int row, int col);

// Polls the keyboard: "" when no key is waiting, else the key as one
// character, or as the character 0 followed by the scan code.
std::string rt_inkey();
// Waits for a key and returns it in the form of rt_inkey.
std::string rt_inkey_wait();
// Empties the keyboard buffer: keys typed ahead are lost.
void rt_flush_keys();

// A beep, and a tone of 37-32767 hertz for 0-65535 clock ticks.
void rt_beep();
void rt_sound(int hz, double ticks);

// A number joined into a text: " 5" for 5, "-5" for -5.
std::string rt_str(long value);
// A number printed on its own: " 5 " for 5, "-5 " for -5.
std::string rt_number(long value);

// Sets colour 7 on 0 and forgets a pending line wrap (program start).
void rt_reset();
