// Review of a graded test: each question with its correct answer beside the
// given one, moving as in the test and between incorrect answers, with the
// rationale (F6) and the reference (F7); it never changes an answer.
#include "platform/rtscreen.h"
#include "tessaly/tessaly.h"

namespace {

constexpr int SCAN_F1 = 59, SCAN_F2 = 60, SCAN_F4 = 62, SCAN_F5 = 63, SCAN_F6 = 64, SCAN_F7 = 65, SCAN_F9 = 67,
              SCAN_F10 = 68;

bool extended(const std::string& k) { return k.size() == 2 && k[0] == '\0'; }

}  // namespace

Go Tessaly::ReviewTest() {
  at(2265);
  CurrentQuestion = 1;
  Step = 0;
  ClearEdgeRows();
  put(1, 2, "Correct answer is under arrow.");
  return Go::ReviewMove;
}

// A matching section is one stop, whichever of its items it was entered at:
// a step of one from a section on the screen starts at the section's edge in
// its direction, so that one F2 or F1 leaves it, and a move that lands on any
// item of the section assembled last shows that section.
Go Tessaly::ReviewMove() {
  at(2280);
  if (MatchShown == 1 && (Step == 1 || Step == -1)) CurrentQuestion = Step == 1 ? MatchLast : MatchFirst;
  CurrentQuestion += Step;
  if (CurrentQuestion < 1 || CurrentQuestion > QuestionCount) {
    ClearEdgeRows();
    ClearQuestionArea();
    return Go::ShowGraphs;
  }
  if (MatchFirst != 0 && MatchFirst <= CurrentQuestion && CurrentQuestion <= MatchLast) {
    DrawMatching();
    return Go::ReviewKeys;
  }
  at(2282);
  if (ReviewFirstEntry == 0) {
    const int shown = qtype();
    if (shown == QB_TYPE_CHOICE || shown == QB_TYPE_TRUE_FALSE || shown == QB_TYPE_MATCHING) {
      put(3, 4, " ");
      for (int row = 5; row <= 20; ++row) put(row, 4, " ");
    } else {
      blank(DisplayRow + 2, 1, 79);
    }
  }
  ReviewFirstEntry = 0;
  LoadQuestion();
  at(2284);
  if (qtype() == QB_TYPE_MATCHING) return AssembleMatching();
  ClearQuestionArea();
  ShowReviewPrompt();
  MatchShown = 0;
  return Go::ReviewKeys;
}

// The correct answer under the arrow of row 3, beside the given one.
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

// The prompt of the question's type, which in review shows the question with
// its correct answer.
void Tessaly::ShowReviewPrompt() {
  switch (qtype()) {
    case QB_TYPE_CHOICE: MultipleChoicePrompt(); break;
    case QB_TYPE_TRUE_FALSE: TrueFalsePrompt(); break;
    case QB_TYPE_SHORT_ANSWER: ShortAnswerPrompt(); break;
    default: break;
  }
}

Go Tessaly::ReviewKeys(bool flush) {
  for (;;) {
    if (flush) {
      at(2268);
      FlushKeyboard();
      ShowReviewCommandBar();
    }
    at(2270);
    key = rt_inkey_wait();
    const Go next = DispatchReviewKey();
    if (next == Go::ReviewKeys || next == Go::ReviewWait) {
      flush = next == Go::ReviewKeys;
      continue;
    }
    return next;
  }
}

Go Tessaly::DispatchReviewKey() {
  if (key == "\r") {
    Step = 1;
    return Go::ReviewMove;
  }
  if (key == "\x1b") {
    if (CurrentSubtest == 0) return Go::BeginSession;
    BackToMainTest();
    return Go::ShowResults;
  }
  if (!extended(key)) return Go::ReviewKeys;
  if (static_cast<unsigned char>(key[1]) == SCAN_F6 && qtype() < QB_TYPE_MATCHING && HasRejoinders == 1 &&
      ReviewRationale())
    return Go::ReviewWait;
  const int scan = static_cast<unsigned char>(key[1]);
  switch (scan) {
    case SCAN_F5:
      ClearQuestionArea();
      ClearEdgeRows();
      return Go::ShowGraphs;
    case SCAN_F2: Step = 1; return Go::ReviewMove;
    case SCAN_F1: Step = -1; return Go::ReviewMove;
    case SCAN_F4:
      JumpToQuestion();
      at(2270);
      if (MoveFound == 1) return Go::ReviewMove;
      ShowReviewCommandBar();
      break;
    case SCAN_F10:
      FindNextIncorrect();
      if (MoveFound == 1) return Go::ReviewMove;
      break;
    case SCAN_F9:
      FindPrevIncorrect();
      if (MoveFound == 1) return Go::ReviewMove;
      break;
    case SCAN_F7:
      if (refer().empty()) break;
      LookAtReference();
      return Go::ReviewWait;
    default: break;
  }
  if (qtype() != QB_TYPE_MATCHING) HandleScrollKey(key);
  return Go::ReviewWait;
}

// F6: the question's whole rationale. Closed with Esc, the question is shown
// again (true); closed with another key, that key acts as if pressed now.
bool Tessaly::ReviewRationale() {
  RationaleShown = true;
  ShowRationale();
  RationaleShown = false;
  ShowReviewCommandBar();
  if (key != "\x1b") return false;
  ShowReviewPrompt();
  MatchShown = 0;
  return true;
}
