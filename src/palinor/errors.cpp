// The error trap: the errors that a step catches come here with the step of
// the failing operation; the decision says where the program goes on.
#include "palinor/palinor.h"
#include "platform/pause.h"
#include "platform/rtscreen.h"

namespace {

constexpr double BRIEF_PAUSE = 0.5;

}  // namespace

// Carries out the decision's message and returns the decision, so that the
// step that caught the error goes on where it says. The generic report and
// the end of the program do not return.
PalinorDecision Palinor::LegacyImportErrorHandler(int error_number) {
  const int failed_step = step;
  const PalinorDecision d = palinor_error_decision(error_number, failed_step);
  normal();
  switch (d.action) {
    case PalinorAction::IllegalName:
      ShowBriefly(12, 18, SourceName + " is not a legal KESTIN 1.0(+) filename.");
      break;
    case PalinorAction::CheckDrive:
    case PalinorAction::RetryTopics:
      ShowBriefly(12, 23, "Check your disk drive and diskette.");
      break;
    case PalinorAction::NoFiles:
      NoFilesFound();
      break;
    case PalinorAction::EndProgram:
      rt_cls();
      throw PalinorExit{};
    case PalinorAction::Generic:
      ShowGenericError(error_number, failed_step);
      break;
    default:
      break;
  }
  return d;
}

// A message left in view for the brief pause, then its row blanked.
void Palinor::ShowBriefly(int row, int col, const std::string& message) {
  put(row, col, message);
  BriefPause();
  blank(row, 1, 79);
}

// The brief pause of the messages that wait for no key. The current step is
// passed again first, with the message in view.
void Palinor::BriefPause() {
  at(step);
  scr_pause(BRIEF_PAUSE);
}

// The report on row 25, then Enter (no other key) restarts the program.
void Palinor::ShowGenericError(int error_number, int failed_step) {
  normal();
  put(25, 1, "Error" + rt_number(error_number) + "/ PALINOR" + rt_number(failed_step) +
                 "- See Error Messages Appendix; <Enter> to restart.");
  rt_flush_keys();
  while (rt_inkey_wait() != "\r") {
  }
  throw PalinorRestart{};
}
