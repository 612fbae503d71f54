// The keyboard as the PC BIOS keyboard service gives it.
//
// A key code is the ASCII code (1-255) of an ordinary key, or 256 + the scan
// code of an extended key. Keys wait in the keyboard buffer until read; keys
// typed before the program asks for them wait there too, and kbd_flush drops
// them, except those that arrived together with (in the same input read as)
// the last key the program took: a paste, or a short answer that a remote
// link delivers at once, is kept whole.
//
// Function-key texts: when F1-F10 has a text (kbd_set_fkey_text), reading the
// key types its text instead, one character per read, as if keyed; a byte 3
// (or 13) in it types Enter.
//
// On the headless screen a key request with no scripted key left throws
// HeadlessKeysExhausted (headless.h).
#pragma once

#include <string>
#include <string_view>

enum BiosKey : int {
  BIOS_BACKSPACE = 8,
  BIOS_TAB = 9,
  BIOS_ENTER = 13,
  BIOS_ESC = 27,
  BIOS_CTRL_D = 4,
  BIOS_SHIFT_TAB = 256 + 15,
  BIOS_F1 = 256 + 59,  // F1-F10 are 315-324
  BIOS_F2, BIOS_F3, BIOS_F4, BIOS_F5, BIOS_F6, BIOS_F7, BIOS_F8, BIOS_F9, BIOS_F10,
  BIOS_HOME = 256 + 71,
  BIOS_UP = 256 + 72,
  BIOS_PGUP = 256 + 73,
  BIOS_LEFT = 256 + 75,
  BIOS_RIGHT = 256 + 77,
  BIOS_END = 256 + 79,
  BIOS_DOWN = 256 + 80,
  BIOS_PGDN = 256 + 81,
  BIOS_INS = 256 + 82,
  BIOS_DEL = 256 + 83,
  BIOS_CTRL_LEFT = 256 + 115,
  BIOS_CTRL_RIGHT = 256 + 116,
  BIOS_CTRL_END = 256 + 117,
  BIOS_CTRL_PGDN = 256 + 118,
  BIOS_CTRL_HOME = 256 + 119,
  BIOS_CTRL_PGUP = 256 + 132,
  BIOS_F11 = 256 + 133,
  BIOS_F12 = 256 + 134,
};

// Waits for a key and returns its code.
int kbd_wait();
// True when a key is waiting (it stays in the buffer). Returns at once,
// unless the program has done nothing but poll since its previous poll
// (idle.h): then it may wait a little for a key.
bool kbd_hit();
// The waiting key's code, taken from the buffer, or 0 when none is waiting.
int kbd_poll();
// Drops every key typed so far but those that came with the last key taken,
// function-key text being typed included.
void kbd_flush();

// The screen programs' form of a key: one character for an ordinary key, the
// character 0 followed by the scan code for an extended one.
std::string kbd_key_form(int code);

// Gives function key n (1-10) a text; an empty text gives the key back its
// own code. Other numbers are ignored.
void kbd_set_fkey_text(int n, std::string_view text);
// Empties the buffer and the function-key texts. Done when a backend is
// installed.
void kbd_reset();
