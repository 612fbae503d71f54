/*
 * Passes key and sound requests on to the keyboard and sound services, turning key codes into
 * strings and checking a tone's range first.
 */
#include "platform/keys.h"
#include "platform/rtscreen.h"
#include "platform/runerror.h"
#include "platform/sound.h"

std::string rt_inkey() {
  const int code = kbd_poll();
  return code == 0 ? std::string() : kbd_key_form(code);
}

std::string rt_inkey_wait() { return kbd_key_form(kbd_wait()); }

void rt_flush_keys() { kbd_flush(); }

void rt_beep() { snd_beep(); }

void rt_sound(int hz, double ticks) {
  // The negated test also refuses a NaN duration.
  if (hz < 37 || hz > 32767 || !(ticks >= 0 && ticks <= 65535)) throw RunError(RT_ERROR_ILLEGAL_FUNCTION);
  snd_tone(hz, ticks);
}
