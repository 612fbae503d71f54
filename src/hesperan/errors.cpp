// The error trap: every run-time error of the program comes here with the
// step of the failing operation, and leaves where the decision says.
#include "hesperan/hesperan.h"
#include "platform/keys.h"
#include "platform/rtscreen.h"

namespace {

HesperanGo resume_at(int step) {
  switch (step) {
    case HESPERAN_STEP_SETTINGS: return HesperanGo::ReadSettings;
    case HESPERAN_STEP_KEYS: return HesperanGo::AssignKeys;
    case HESPERAN_STEP_IMPORT: return HesperanGo::Import;
    case HESPERAN_STEP_WRITE: return HesperanGo::WriteGradebook;
    default: return HesperanGo::Menu;
  }
}

}  // namespace

// Files are closed first: a retry opens them again, and a gradebook being
// written is deleted, the old one staying as it was.
HesperanGo Hesperan::ErrorTrap(int error_number) {
  const int failed_step = step;
  const HesperanDecision d = hesperan_error_decision(error_number, failed_step);
  normal();
  CloseAll();
  ShowNotice(d.notice);
  switch (d.then) {
    case HesperanThen::Resume: return resume_at(d.resume_step);
    case HesperanThen::Menu: return HesperanGo::Menu;
    case HesperanThen::Generic: GenericError(error_number, failed_step); break;
    case HesperanThen::End:
      rt_cls();
      throw HesperanExit{0};
  }
  throw HesperanRestart{};
}

void Hesperan::ShowNotice(HesperanNotice notice) {
  switch (notice) {
    case HesperanNotice::None:
      return;
    case HesperanNotice::RosterNotFound:
      tones(440, 880, 660);
      centre(16, "The roster file, " + RosterName + RosterExt + ", wasn't found.  Press <Enter>.");
      break;
    case HesperanNotice::CheckDisk:
      put(25, 9, "Check disk drive then press <Enter>, or press <Esc> to restart.");
      break;
    case HesperanNotice::WriteProtectRetry:
      put(25, 1, "Remove disk's write-protect tab then press <Enter>, or press <Esc> to restart.");
      break;
    case HesperanNotice::WriteProtect:
      put(25, 14, "Remove disk's write-protect tab then press <Enter>.");
      break;
    case HesperanNotice::CheckPrinter:
      put(25, 10, "Check printer then press <Enter>, or press <Esc> to restart.");
      break;
    case HesperanNotice::DiskFull:
      put(25, 16, "Disk Full.  Replace and press <Enter> to continue.");
      break;
  }
  WaitEnterOrEsc();
}

void Hesperan::GenericError(int error_number, int failed_step) {
  rt_locate(25, 1);
  tones(440, 220, 880);
  rt_print_more("Error" + rt_number(error_number) + "/ HESPERAN" + rt_number(failed_step) +
                "- See Error Messages Appendix; <Enter> to restart.");
  rt_flush_keys();
  while (kbd_wait() != BIOS_ENTER) {
  }
}

// Enter clears row 25 and goes on; Esc starts the program again.
void Hesperan::WaitEnterOrEsc() {
  if (!enter_or_esc()) throw HesperanRestart{};
  blank(25, 1, 79);
}
