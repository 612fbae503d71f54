/*
 * Turns an error number and the step where it arose into an action paired with a step, 0 where
 * there is none to name. The step is judged first: some steps give one answer for every error,
 * while opening the source or the topics also depends on the number.
 */
#include "palinor/errorcase.h"

namespace {

bool is_drive_error(int error_number) { return error_number == 70 || error_number == 71 || error_number == 72; }

PalinorDecision opening_source(int error_number) {
  if (error_number == 67) return {PalinorAction::IllegalName, STEP_SOURCE_PROMPT};
  if (is_drive_error(error_number)) return {PalinorAction::CheckDrive, STEP_SOURCE_PROMPT};
  return {PalinorAction::NotRecognized, STEP_EMPTY_CHECK};
}

PalinorDecision opening_topics(int error_number) {
  if (is_drive_error(error_number)) return {PalinorAction::RetryTopics, STEP_OPEN_TOPICS};
  return {PalinorAction::TopicsEmpty, STEP_TOPICS_EMPTY};
}

}  // namespace

PalinorDecision palinor_error_decision(int error_number, int step) {
  switch (step) {
    case STEP_OPEN_SOURCE: return opening_source(error_number);
    case STEP_OPEN_TOPICS: return opening_topics(error_number);
    case STEP_READ_TOPICS: return {PalinorAction::TopicsReadEnd, STEP_TOPICS_DONE};
    case STEP_EMPTY_CHECK: return {PalinorAction::ScopeChoice, STEP_SCOPE};
    case STEP_LIST: return {PalinorAction::NoFiles, STEP_EDIT_SOURCE};
    // Any failure to start the authoring program ends this one: staying
    // would leave the user no way to quit.
    case STEP_HANDOVER: return {PalinorAction::EndProgram, 0};
    default: break;
  }
  // Error 53 has its own answer at just these two steps. Another number here, or 53 at a step not
  // listed above, ends as Generic.
  if (error_number == 53 && step == STEP_SETTINGS) return {PalinorAction::SkipSettings, STEP_SETTINGS_CLOSED};
  if (error_number == 53 && step == STEP_KIND_FILES) return {PalinorAction::KindDone, STEP_NEXT_KIND};
  return {PalinorAction::Generic, 0};
}
