// Shared by the pieces of the terminal backend: display (term_display.cpp),
// input (term_input.cpp) and the session (terminal.cpp). ncurses is set up.
#pragma once

#include "platform/screen.h"

// Chooses the colour scheme and forgets what the terminal shows.
void term_display_start();
// Sends the cells (and cursor, border) that differ from what is shown.
bool term_display_fits();
void term_display_show(const ScreenState& state);
// After a resize: redraws everything, or tells that the terminal is too small.
void term_display_resized();

// Sets up key decoding.
void term_input_start();
// The next key as a BIOS code; 0 when none came within timeout_ms (-1 waits).
int term_input_read(int timeout_ms);
