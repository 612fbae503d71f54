#include "tessaly/equation/eqtrap.h"

#include "platform/rtscreen.h"

namespace {

// The message on row 25; one longer than the row begins on row 24 and goes
// on at a blank onto row 25, so that no part of it is written over another.
void show_bottom(const std::string& message) {
  if (message.size() <= 80) {
    rt_locate(25, 1);
    rt_print_more(message);
    return;
  }
  std::size_t cut = message.rfind(' ', 80);
  if (cut == std::string::npos || cut == 0) cut = 80;
  rt_locate(24, 1);
  rt_print_more(message.substr(0, cut));
  rt_locate(25, 1);
  rt_print_more(message.substr(message[cut] == ' ' ? cut + 1 : cut, 80));
}

}  // namespace

void EquationErrorHandler(const EquationState& state, int error_number) {
  rt_color(7, 1);
  show_bottom("Error" + rt_number(error_number) + "/ EQUATION(" + state.ProcName +
              ") - See Error Messages Appendix; press <Enter> to restart.");
  rt_flush_keys();
  while (rt_inkey_wait() != "\r") {
  }
  rt_cls();
  throw EquationTrapEnd();
}
