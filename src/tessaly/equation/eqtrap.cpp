#include "tessaly/equation/eqtrap.h"

#include "platform/rtscreen.h"

void EquationErrorHandler(const EquationState& state, int error_number) {
  rt_color(7, 1);
  rt_locate(25, 1);
  rt_print_more("Error" + rt_number(error_number) + "/ EQUATION(" + state.ProcName +
                ") - See Error Messages Appendix; press <Enter> to restart.");
  rt_flush_keys();
  while (rt_inkey_wait() != "\r") {
  }
  rt_cls();
  throw EquationTrapEnd();
}
