#include "platform/idle.h"

namespace {

// Set by every piece of work, cleared by each poll. Only the program's own
// flow touches it.
bool worked = true;

}  // namespace

void idle_note_work() { worked = true; }

bool idle_poll() {
  const bool idle = !worked;
  worked = false;
  return idle;
}
