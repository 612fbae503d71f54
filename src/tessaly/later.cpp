// The routines of review that the test-taking flow calls. Until review is
// part of the program, R on the results screen changes nothing.
#include "platform/rtscreen.h"
#include "tessaly/tessaly.h"

Go Tessaly::ReviewTest() { return Go::ResultsKeys; }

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
