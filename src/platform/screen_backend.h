// The one interface behind which the real terminal and the headless test
// screen sit. The screen model (screen.h), the keyboard buffer (keys.h) and
// the speaker (sound.h) talk to the installed backend only through it; the
// rest of the program never knows which backend runs.
#pragma once

#include <deque>

#include "platform/screen.h"

// How much the keyboard needs from the backend when it asks for keys.
enum class KeyNeed {
  None,  // move the keys that have arrived into the buffer, nothing more
  Poll,  // the same, and the buffer should not stay empty if a key is due;
         // the call returns at once
  Idle,  // a poll of a program that does nothing but poll (idle.h): the same,
         // and the backend may wait a little for a key
  Wait,  // the buffer must hold a key when the call returns
};

// A key in the keyboard buffer, with the number of the input read it came
// in: keys of one read (a paste, a burst of a remote link) arrived together.
struct ArrivedKey {
  int code;
  unsigned long read;
};

struct ScreenBackend {
  virtual ~ScreenBackend() = default;
  // Shows the screen model (a terminal sends only the cells that changed).
  virtual void show(const ScreenState& state) = 0;
  // Moves arrived keys, as BIOS key codes, to the back of the buffer. Read
  // numbers grow from 1 and are never 0.
  virtual void take_keys(std::deque<ArrivedKey>& buffer, KeyNeed need) = 0;
  // Sounds a tone of hz hertz for `ticks` clock ticks (18.2 a second).
  virtual void tone(int hz, double ticks) = 0;
  virtual void beep() = 0;
  // A pause of the program of `seconds`, after the screen has been shown.
  virtual void pause(double seconds) = 0;
};

// Installs a backend (not owned) and resets the screen, the keyboard and the
// function-key texts. nullptr installs the built-in headless screen that has
// no scripted keys.
void scr_install_backend(ScreenBackend* backend);
// The installed backend.
ScreenBackend& scr_backend();
