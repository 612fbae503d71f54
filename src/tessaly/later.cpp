// The routines of the roster and the variable files that the test-taking
// flow calls. Until those parts of the program exist, each does what their
// absence allows: no roster and no formula variables.
#include "platform/rtscreen.h"
#include "tessaly/tessaly.h"

// No gradebook is read: the roster name stays empty and no roster is shown.
void Tessaly::LoadRoster() { at(10600); }
void Tessaly::StudentRoster() { at(10000); }

// No result file yet.
void Tessaly::RecordResult() { at(11000); }

void Tessaly::ShowCorrectAnswer() {
  at(8246);
  const std::string& given = StudentAnswers(CurrentQuestion);
  put(3, 1, std::string(1, '\x19'));
  if (given == CorrectAnswer) normal(); else highlight();
  // A typed answer's correct text is cut to the answer field's width.
  put(4, 1, (qtype() == QB_TYPE_SHORT_ANSWER ? CorrectAnswer.substr(0, 30) : CorrectAnswer) + " ");
  rt_color(0, 7);
  rt_print_more(" " + given + (given.empty() ? "  " : " "));
  normal();
}

// Without formula variables there is nothing to drop, read, evaluate or
// write; a question without a reference forgets the last one.
void Tessaly::ClearQuestionVariables() {}
void Tessaly::ClearLocalVariables() { LastReference.clear(); }
void Tessaly::ReadVariableFile(int) {}
void Tessaly::EvaluateVariables() {}
void Tessaly::WriteVariableFile(int) {}
