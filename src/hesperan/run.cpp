// The program's flow: each step point hands over to the next, and every
// run-time error goes to the error trap, which says where to go on.
#include <memory>

#include "hesperan/hesperan.h"
#include "platform/rtscreen.h"
#include "platform/runerror.h"

void Hesperan::at(int number) { step = number; }

HesperanGo Hesperan::go(HesperanGo where) {
  switch (where) {
    case HesperanGo::ReadSettings: return ReadSettings();
    case HesperanGo::AssignKeys: return AssignKeys();
    case HesperanGo::Menu: return Menu();
    case HesperanGo::ImportForm: return ImportForm();
    case HesperanGo::Import: return Import();
    case HesperanGo::WriteGradebook: return WriteGradebook();
    case HesperanGo::EndImport: return EndImport();
    case HesperanGo::Quit: return Quit();
  }
  return HesperanGo::Menu;
}

// The field editor draws its own cursor: the terminal's stays hidden.
void Hesperan::run() {
  rt_reset();
  rt_cursor(false);
  HesperanGo where = HesperanGo::ReadSettings;
  for (;;) {
    try {
      where = go(where);
    } catch (const RunError& e) {
      where = ErrorTrap(e.number);
    }
  }
}

Hesperan::~Hesperan() { CloseAll(); }

int hesperan_run() {
  for (;;) {
    auto program = std::make_unique<Hesperan>();
    try {
      program->run();
    } catch (const HesperanRestart&) {
      continue;
    } catch (const HesperanExit& e) {
      return e.status;
    }
  }
}
