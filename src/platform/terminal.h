// The real terminal, through ncursesw. A program's main runs its screen
// logic inside terminal_main:
//
//   int main() { return terminal_main([] { return tessaly_run(); }); }
//
// Each cell is drawn as the Unicode glyph of its code-page-437 byte, in the
// 16 PC colours (bright as bold where the terminal has only 8; without
// colours, reversed where the background is brighter than the text), at the
// top left of the terminal; a larger terminal shows the border colour around
// it. Keys are decoded into BIOS key codes, Ctrl-S and Ctrl-Q included. Only
// changed cells are sent, and a change reaches the terminal within a few
// hundredths of a second even while the program works without a pause. The terminal is restored on every way out: a normal
// end (the last screen sent first), an exception, exit(), SIGINT (Ctrl-C),
// SIGQUIT (Ctrl-\), SIGTERM and SIGHUP; Ctrl-Z gives it back until the
// program goes on. A terminal smaller than 80x25 is told so instead of being
// drawn on, and keys pressed meanwhile are dropped.
#pragma once

#include <cstdio>
#include <functional>
#include <string>

// Opens the terminal, runs the program and closes the terminal again. When
// the terminal cannot be used, or the program ends with an exception, the
// reason goes to standard error and the result is 1; otherwise the result is
// the program's.
int terminal_main(const std::function<int()>& program);

struct TerminalOptions {
  std::FILE* out = nullptr;       // standard output when null
  std::FILE* in = nullptr;        // standard input when null
  const char* term_type = nullptr;  // TERM when null
};

// Opens the terminal and installs it as the screen backend. On failure the
// message says why (not a terminal, too small, no terminal description).
bool terminal_open(const TerminalOptions& options, std::string& message);
// Restores the terminal and installs the built-in headless screen again.
void terminal_close();
