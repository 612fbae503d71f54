// Shared by the pieces of the terminal backend: display (term_display.cpp),
// input (term_input.cpp) and the session (terminal.cpp). ncurses is set up.
#pragma once

#include <string>

#include "platform/screen.h"

// Chooses the colour scheme and forgets what the terminal shows.
void term_display_start();
// Sends the cells (and cursor, border) that differ from what is shown.
void term_display_show(const ScreenState& state);
// After a resize or a resume: redraws everything, or tells that the terminal
// is too small.
void term_display_resized();
// False while the terminal is too small to show the screen.
bool term_display_fits();
// "This program needs a terminal of at least 80 columns and 25 rows; this
// one has ..."
std::string term_size_message(int cols, int rows);

// Starts decoding the keys that arrive on the file descriptor.
void term_input_start(int fd);
// The next key as a BIOS code; 0 when none came within timeout_ms (-1 waits).
int term_input_read(int timeout_ms);

// Becomes readable when the session has something to act on (a resize, a
// resume after a suspend); -1 when there is no such descriptor.
int term_wake_fd();
// Acts on what happened to the session since the last call: takes the
// terminal's new size, takes the terminal back after a resume, and redraws.
void term_session_events();
