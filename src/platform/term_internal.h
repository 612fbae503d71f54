// Shared by the pieces of the terminal backend: display (term_display.cpp),
// input (term_input.cpp), the session (terminal.cpp) and the sending thread
// (term_sender.cpp). ncurses is set up. Every ncurses call is made holding
// term_lock(): the program's flow and the sending thread both draw.
#pragma once

#include <mutex>
#include <string>

#include "platform/screen.h"
#include "platform/screen_backend.h"

// Chooses the colour scheme and forgets what the terminal shows.
void term_display_start();
// The lock held around every use of ncurses.
std::recursive_mutex& term_lock();

// Sends the cells (and cursor, border) that differ from what is shown.
void term_display_show(const ScreenState& state);
// Keeps the newest screen without drawing it (the terminal is not the
// program's just now).
void term_display_keep(const ScreenState& state);
// After a resize or a resume: redraws the newest screen whole, or tells that
// the terminal is too small.
void term_display_resized();
// False while the terminal is too small to show the screen.
bool term_display_fits();
// "This program needs a terminal of at least 80 columns and 25 rows; this
// one has ..."
std::string term_size_message(int cols, int rows);

// Starts decoding the keys that arrive on the file descriptor.
void term_input_start(int fd);
// The next key as a BIOS code with the number of the input read that brought
// it; code 0 when none came within timeout_ms (-1 waits).
ArrivedKey term_input_read(int timeout_ms);

// Becomes readable when the session has something to act on (a resize, a
// resume after a suspend); -1 when there is no such descriptor.
int term_wake_fd();
// Acts on what happened to the session since the last call: takes the
// terminal's new size, takes the terminal back after a resume, and redraws.
void term_session_events();

// The thread that sends the screen while the program works, so that what
// the program writes shows within a few hundredths of a second whatever it
// does next. It runs while the terminal is the program's; signals are never
// delivered to it.
void term_sender_start();
void term_sender_stop();
// Waits (at most a tenth of a second) until the thread is not sending; safe
// in a signal handler, which then gives the terminal back.
void term_sender_wait_idle();
