#include "hesperan/errorcase.h"

namespace {

// The steps that a drive error sends back to their start: reading the
// settings from the first line, opening the roster, writing the gradebook.
bool retried(int step) {
  return step == HESPERAN_STEP_SETTINGS || step == HESPERAN_STEP_IMPORT || step == HESPERAN_STEP_WRITE;
}

HesperanDecision drive_error(HesperanNotice retry_notice, HesperanNotice other_notice, int step) {
  if (retried(step)) return {retry_notice, HesperanThen::Resume, step};
  return {other_notice, HesperanThen::Generic, 0};
}

}  // namespace

HesperanDecision hesperan_error_decision(int error_number, int step) {
  // Whatever keeps the authoring program from starting, the user has quit.
  if (step == HESPERAN_STEP_HANDOVER) return {HesperanNotice::None, HesperanThen::End, 0};
  switch (error_number) {
    case 53:
      if (step == HESPERAN_STEP_SETTINGS) return {HesperanNotice::None, HesperanThen::Resume, HESPERAN_STEP_KEYS};
      if (step == HESPERAN_STEP_IMPORT) return {HesperanNotice::RosterNotFound, HesperanThen::Menu, 0};
      break;
    case 68:
    case 71:
      return drive_error(HesperanNotice::CheckDisk, HesperanNotice::CheckDisk, step);
    case 70:
      return drive_error(HesperanNotice::WriteProtectRetry, HesperanNotice::WriteProtect, step);
    case 24:
    case 25:
    case 27:
      return {HesperanNotice::CheckPrinter, HesperanThen::Generic, 0};
    case 61:
      return {HesperanNotice::DiskFull, HesperanThen::Menu, 0};
    default:
      break;
  }
  return {HesperanNotice::None, HesperanThen::Generic, 0};
}
