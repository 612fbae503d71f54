/*
 * Notes work and shows the screen before the wait; zero, negative or NaN seconds do nothing.
 */
#include "platform/pause.h"

#include "platform/idle.h"
#include "platform/screen_backend.h"

void scr_pause(double seconds) {
  if (!(seconds > 0)) return;
  idle_note_work();
  scr_refresh();
  scr_backend().pause(seconds);
}
