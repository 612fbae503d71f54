#include "platform/pause.h"

#include "platform/screen_backend.h"

void scr_pause(double seconds) {
  if (!(seconds > 0)) return;
  scr_refresh();
  scr_backend().pause(seconds);
}
