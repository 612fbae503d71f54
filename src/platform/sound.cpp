#include "platform/sound.h"

#include "platform/screen_backend.h"

void snd_tone(int hz, double ticks) {
  scr_refresh();
  scr_backend().tone(hz, ticks);
}

void snd_beep() {
  scr_refresh();
  scr_backend().beep();
}
