// The main error handler: every run-time error of the screen logic comes here
// with the step of the failing operation.
#include "platform/rtscreen.h"
#include "tessaly/tessaly.h"

// Carries out the decision for the error and returns it, so that the place
// that caught the error goes on where the decision says: retry the opening of
// the defaults file, go on at a step, or resume at step 100.
ErrorDecision Tessaly::MainErrorHandler(int error_number) {
  const int failed_step = step;
  const ErrorDecision d = tessaly_error_decision(error_number, failed_step);
  at(9000);
  normal();
  switch (d.action) {
    case ErrorAction::DefaultsDialog:
      DefaultsDialog();
      break;
    case ErrorAction::InsertDisk:
      put(25, 8, "Insert the TESSALY disk into the current drive and press <Enter>.");
      enter_only();
      break;
    case ErrorAction::SkipDefaults:
    case ErrorAction::SkipRoster:
      break;
    case ErrorAction::CheckDiskRetry:
    case ErrorAction::CheckDiskGeneric:
      highlight();
      put(25, 10, "(Check disk drive, then press <Enter>, or <Esc> to restart)");
      normal();
      if (d.action == ErrorAction::CheckDiskRetry) {
        WaitForEnter();
        break;
      }
      ShowGenericError(error_number, failed_step);
      RestartAfterError();
      break;
    case ErrorAction::BadDiskette:
      highlight();
      put(25, 2, "Bad diskette, see Error 72 in Appendix.  Press <Enter> to restart program");
      normal();
      RestartAfterError();
      break;
    case ErrorAction::Generic:
      ShowGenericError(error_number, failed_step);
      RestartAfterError();
      break;
  }
  return d;
}

void Tessaly::DefaultsDialog() {
  at(9010);
  put(25, 2, "Unable to read defaults file!  Press <Enter> to continue or <Esc> to abandon.");
  const bool go_on = enter_or_esc();
  blank(25, 1, 80);
  if (go_on) return;
  rt_cls();
  rt_locate(1, 1);
  throw TessalyExit{};
}

void Tessaly::ShowGenericError(int error_number, int failed_step) {
  at(9090);
  for (int row = 3; row <= 20; ++row) blank(row, 1, 79);
  normal();
  put(12, 1, "Error" + rt_number(error_number) + "/ TESSALY" + rt_number(failed_step) +
                 "- See Error Messages Appendix; <Enter> to restart.");
}

// Files are closed where they are used, so nothing is open here any more.
void Tessaly::RestartAfterError() {
  at(9096);
  WaitForEnter();
}

void Tessaly::WaitForEnter() {
  at(9080);
  rt_flush_keys();
  at(9081);
  if (!enter_or_esc()) throw TessalyRestart{};
  blank(25, 1, 79);
}
