// The routines of review, matching and the reference view that the
// test-taking flow calls. Until those parts of the program exist, each does
// what their absence allows: no review and no rejoinders.
#include "platform/rtscreen.h"
#include "tessaly/tessaly.h"

// Review is not part of the program yet: R on the results screen changes
// nothing.
Go Tessaly::ReviewTest() { return Go::ResultsKeys; }

void Tessaly::ShowCorrectAnswer() {
  at(8246);
  const std::string& given = StudentAnswers(CurrentQuestion);
  put(3, 1, std::string(1, '\x19'));
  if (given == CorrectAnswer) normal(); else highlight();
  put(4, 1, CorrectAnswer + " ");
  rt_color(0, 7);
  rt_print_more(" " + given + (given.empty() ? "  " : " "));
  normal();
}

// Without the rejoinder scan no question has rejoinders.
void Tessaly::FindRejoinders() {
  at(8246);
  HasRejoinders = 0;
}
void Tessaly::ShowRationale() { at(8246); }
// The reference view is not part of the program yet: F7 changes nothing.
void Tessaly::LookAtReference() { at(6200); }

// Without the matching section a matching item is a section of one: its
// premise is shown with the letter A as its only answer, which is also its
// correct answer.
Go Tessaly::AssembleMatching() {
  at(8200);
  MatchFirst = MatchLast = CurrentQuestion;
  AnswerKey(CurrentQuestion) = "A";
  RecordTopic();
  return ShowMatching();
}

// The item is loaded again, since on a return to it the question in memory is
// the one just left; its answer field is on the item's row.
Go Tessaly::ShowMatching() {
  at(8230);
  QuickLoadQuestion();
  at(8230);
  ClearEdgeRows();
  ClearQuestionArea();
  StartPrompt();
  ShowQuestionText();
  ShowTestCommandBar();
  MatchShown = 1;
  at(8246);
  AnswerRow = 4 + CurrentQuestion - MatchFirst;
  AnswerColumn = 4;
  ShowGivenAnswer();
  return Go::AwaitAnswerKey;
}
