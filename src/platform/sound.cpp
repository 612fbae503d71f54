/*
 * Sends any pending screen change before each sound, so the display is current.
 */
#include "platform/sound.h"

#include "platform/idle.h"
#include "platform/screen_backend.h"

void snd_tone(int hz, double ticks) {
  idle_note_work();
  scr_refresh();
  scr_backend().tone(hz, ticks);
}

void snd_beep() {
  idle_note_work();
  scr_refresh();
  scr_backend().beep();
}
