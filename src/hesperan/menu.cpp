// The menu, and the hand-over to the authoring program on Quit.
#include "hesperan/hesperan.h"
#include "platform/dosexec.h"
#include "platform/keys.h"
#include "platform/rtscreen.h"
#include "platform/runerror.h"

namespace {

constexpr const char* kAbout[] = {
    "    This program transfers the names and identification numbers of students",
    "    from roster files created by other programs into files that can be used",
    "    by Corvale IV.  To work successfully, the roster files must adhere to",
    "    the format described in the Corvale IV reference manual; see `The Import",
    "    Gradebook Rosters Program' in the reference manual's Utilities Section",
    "    for more information about this format.",
};

constexpr char kDoubleLine = '\xCD';
constexpr char kSolidBlock = '\xDB';

}  // namespace

HesperanGo Hesperan::Menu() {
  normal();
  rt_cls();
  inverse();
  put(1, 27, "  IMPORT GRADEBOOK ROSTER  ");
  normal();
  put(2, 1, std::string(80, kDoubleLine));
  put(21, 1, std::string(80, kDoubleLine));
  int row = 6;
  for (const char* line : kAbout) put(row++, 1, line);
  put(14, 1, "    Press <I> to import gradebook rosters, or <Q> to quit.");
  put(22, 1, " Import     Quit ");
  put(22, 77, "< >");
  blinking();
  put(22, 78, std::string(1, kSolidBlock));
  normal();
  for (;;) {
    const char key = upper(kbd_wait());
    if (key == 'I') return HesperanGo::ImportForm;
    if (key == 'Q') return HesperanGo::Quit;
  }
}

// The authoring program takes this program's place. When it cannot be
// started, the error trap clears the screen and the program ends.
HesperanGo Hesperan::Quit() {
  put(22, 78, "Q");
  inverse();
  put(22, 12, " Quit ");
  normal();
  at(HESPERAN_STEP_HANDOVER);
  if (int error = dos_exec_replace("CORVALE.EXE")) throw RunError(error);
  at(HESPERAN_STEP_HANDOVER_RETURNED);
  throw HesperanExit{0};
}
