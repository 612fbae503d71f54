// The program's run: start-up, the menu until Quit, and the exit code.
#include "dunmarch/dunmarch.h"
#include "library/console.h"
#include "library/dheap.h"

std::function<void(int)> dunmarch_step_probe;

void Dunmarch::at(int number) {
  step = number;
  if (dunmarch_step_probe) dunmarch_step_probe(number);
}

void Dunmarch::run() {
  start_up();
  menu_loop();
}

int dunmarch_run() {
  // The cursor shape is given back on every way out.
  struct CursorBack {
    ~CursorBack() { con_show_cursor(); }
  } cursor_back;
  try {
    Dunmarch program;
    program.run();
  } catch (const DunmarchExit& e) {
    return e.code;
  } catch (const DheapEnd&) {
    return 1;  // the allocation check has shown its message
  }
  return 0;
}
