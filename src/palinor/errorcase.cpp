#include "palinor/errorcase.h"

namespace {

bool is_drive_error(int error_number) { return error_number == 70 || error_number == 71 || error_number == 72; }

ErrorDecision opening_source(int error_number) {
  if (error_number == 67) return {ErrorAction::IllegalName, STEP_SOURCE_PROMPT};
  if (is_drive_error(error_number)) return {ErrorAction::CheckDrive, STEP_SOURCE_PROMPT};
  return {ErrorAction::NotRecognized, STEP_EMPTY_CHECK};
}

ErrorDecision opening_topics(int error_number) {
  if (is_drive_error(error_number)) return {ErrorAction::RetryTopics, STEP_OPEN_TOPICS};
  return {ErrorAction::TopicsEmpty, STEP_TOPICS_EMPTY};
}

}  // namespace

ErrorDecision palinor_error_decision(int error_number, int step) {
  switch (step) {
    case STEP_OPEN_SOURCE: return opening_source(error_number);
    case STEP_OPEN_TOPICS: return opening_topics(error_number);
    case STEP_READ_TOPICS: return {ErrorAction::TopicsReadEnd, STEP_TOPICS_DONE};
    case STEP_EMPTY_CHECK: return {ErrorAction::ScopeChoice, STEP_SCOPE};
    case STEP_LIST: return {ErrorAction::NoFiles, STEP_EDIT_SOURCE};
    // Any failure to start the authoring program ends this one: staying
    // would leave the user no way to quit.
    case STEP_HANDOVER: return {ErrorAction::EndProgram, 0};
    default: break;
  }
  if (error_number == 53 && step == STEP_SETTINGS) return {ErrorAction::SkipSettings, STEP_SETTINGS_CLOSED};
  if (error_number == 53 && step == STEP_KIND_FILES) return {ErrorAction::KindDone, STEP_NEXT_KIND};
  return {ErrorAction::Generic, 0};
}
