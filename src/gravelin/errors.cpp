// The error trap: every run-time error of the program's own statements
// comes here with the step of the failing operation.
#include "gravelin/gravelin.h"
#include "importers/saveprompt.h"
#include "platform/rtscreen.h"

// True when the failed step is to be tried again (the check-drive case at
// the opening of the text file); otherwise the caller goes on as the case
// says: after the settings file, or at the menu.
bool Gravelin::ImportErrorHandler(int error_number) {
  const int failed_step = step;
  const GravelinDecision decision = gravelin_error_decision(error_number, failed_step);
  normal();
  switch (decision.outcome) {
    case GravelinOutcome::SkipSettings:
      break;
    case GravelinOutcome::EndProgram:
      rt_cls();
      throw GravelinExit{0};
    case GravelinOutcome::TextFileMissing: {
      for (int hz : {440, 880, 660}) rt_sound(hz, 0.5);
      const std::string message =
          "The Ascii file, " + file_name + extension + ", wasn't found.  Press <Enter>.";
      put(17, (80 - static_cast<int>(message.size())) / 2, message);
      WaitEnterOrEsc();
      break;
    }
    case GravelinOutcome::CheckDrive:
    case GravelinOutcome::CheckDriveOn:
      at(9040);
      put(25, 9, "Check disk drive then press <Enter>, or press <Esc> to restart.");
      if (!WaitEnterOrEsc()) return false;
      if (decision.outcome == GravelinOutcome::CheckDrive) return true;
      GenericError(error_number, failed_step);
    case GravelinOutcome::WriteProtect:
      at(9060);
      put(25, 14, "Remove disk's write-protect tab then press <Enter>.");
      if (!WaitEnterOrEsc()) return false;
      GenericError(error_number, failed_step);
    case GravelinOutcome::DiskFull:
      at(9070);
      put(25, 16, "Disk Full.  Replace and press <Enter> to continue.");
      text_file.close();
      WaitEnterOrEsc();
      break;
    case GravelinOutcome::Generic:
      GenericError(error_number, failed_step);
  }
  return false;
}

bool Gravelin::WaitEnterOrEsc() {
  at(9090);
  const bool enter = imp_enter_or_esc();
  if (enter) blank(25, 1, 79);
  return enter;
}

void Gravelin::GenericError(int error_number, int failed_step) {
  at(9080);
  put(25, 1, "Error" + rt_number(error_number) + "/ GRAVELIN" + rt_number(failed_step) +
                 "- See Error Messages Appendix; <Enter> to restart.");
  at(9081);
  rt_flush_keys();
  at(9082);
  while (rt_inkey_wait() != "\r") {
  }
  throw GravelinRestart{};
}
