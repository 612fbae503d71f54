// The keys of a question: answer letters, moves, searches and scrolling, and
// the typed answer of a short-answer question.
#include <cctype>

#include "platform/rtscreen.h"
#include "tessaly/tessaly.h"

namespace {

constexpr int SCAN_F1 = 59, SCAN_F2 = 60, SCAN_F4 = 62, SCAN_F5 = 63, SCAN_F7 = 65, SCAN_F9 = 67, SCAN_F10 = 68;

bool extended(const std::string& k) { return k.size() == 2 && k[0] == '\0'; }
int scan_of(const std::string& k) { return extended(k) ? static_cast<unsigned char>(k[1]) : -1; }

}  // namespace

// Enter and F2 move on when something is answered or a later question exists.
bool Tessaly::MoveCondition() { return AnsweredCount > 0 || CurrentQuestion < QuestionCount; }

Go Tessaly::AwaitAnswerKey(bool flush) {
  for (;;) {
    if (flush) {
      at(2120);
      FlushKeyboard();
    }
    at(2121);
    key = rt_inkey_wait();
    at(2122);
    const Go next = DispatchAnswerKey();
    if (next == Go::WaitAnswerKey) {
      flush = false;
      continue;
    }
    if (next != Go::AwaitAnswerKey) return next;
    flush = true;
  }
}

// The rules of the question's keys, in order; Go::AwaitAnswerKey when no rule
// takes the key.
Go Tessaly::DispatchAnswerKey() {
  const int scan = scan_of(key);
  if (key == "\x1b") return Go::EscapeFromTest;
  if (key == "\r" && MoveCondition()) {
    Step = 1;
    return Go::EchoAnswer;
  }
  if (const Go move = MoveKey(scan); move != Go::AwaitAnswerKey) return move;
  if (scan == SCAN_F4) {
    JumpToQuestion();
    at(2122);
    if (MoveFound == 1) return Go::AfterJump;
    ShowTestCommandBar();
    at(2122);
  }
  if (scan == SCAN_F7 && !refer().empty()) {
    LookAtReference();
    return Go::WaitAnswerKey;
  }
  if (extended(key)) {
    if (qtype() != QB_TYPE_MATCHING) HandleScrollKey(key);
    return Go::AwaitAnswerKey;
  }
  if (key.size() == 1) {
    const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(key[0])));
    if (letter >= 'A' && letter <= 'Z' && LetterAllowed(letter)) return StoreAnswer(letter);
  }
  return Go::AwaitAnswerKey;
}

bool Tessaly::LetterAllowed(char letter) {
  switch (qtype()) {
    case QB_TYPE_CHOICE: return letter <= LastLetter;
    case QB_TYPE_TRUE_FALSE: return letter == 'T' || letter == 'F';
    case QB_TYPE_MATCHING: return letter <= 'A' + (MatchLast - MatchFirst);
    default: return true;
  }
}

Go Tessaly::StoreAnswer(char letter) {
  at(2132);
  key = std::string(1, letter);
  Step = 1;
  if (StudentAnswers(CurrentQuestion).empty()) ++AnsweredCount;
  StudentAnswers(CurrentQuestion) = key;
  return Go::EchoAnswer;
}

Go Tessaly::EditTypedAnswer() {
  for (;;) {
    at(2160);
    EditText = StudentAnswers(CurrentQuestion);
    FieldWidth = 30;
    EditLineContinue();
    at(2160);
    const bool was_empty = StudentAnswers(CurrentQuestion).empty();
    if (was_empty && !EditText.empty()) ++AnsweredCount;
    if (!was_empty && EditText.empty()) --AnsweredCount;
    StudentAnswers(CurrentQuestion) = EditText;
    if (AnsweredCount == 0 && CurrentQuestion == QuestionCount && key == "\r") continue;
    const Go next = DispatchEditorKey();
    if (next != Go::EditTypedAnswer) return next;
  }
}

// The key that ended the editor; Go::EditTypedAnswer to edit again.
Go Tessaly::DispatchEditorKey() {
  const int scan = scan_of(key);
  if (key == "\r" || key == "\x1b") {
    const Go next = DispatchAnswerKey();
    return next == Go::AwaitAnswerKey ? Go::EditTypedAnswer : next;
  }
  if (const Go move = MoveKey(scan); move != Go::AwaitAnswerKey) return move;
  // F4 ends the editor as the bar offers it: the jump, or editing again.
  if (scan == SCAN_F4) {
    JumpToQuestion();
    at(2160);
    if (MoveFound == 1) return Go::AfterJump;
    ShowTestCommandBar();
    return Go::EditTypedAnswer;
  }
  if (scan == SCAN_F7 && !refer().empty()) LookAtReference();
  return Go::EditTypedAnswer;
}

// The moves that the question's keys and the editor's share: F2 and F1 to
// the next and previous question, F10 and F9 to the next and previous
// unanswered one, F5 to grading or the answered-so-far prompt;
// Go::AwaitAnswerKey when the key makes none of them.
Go Tessaly::MoveKey(int scan) {
  if (scan == SCAN_F2 && MoveCondition()) {
    Step = 1;
    return Go::EchoAnswer;
  }
  if (scan == SCAN_F1 && CurrentQuestion > 1) {
    Step = -1;
    return Go::EchoAnswer;
  }
  if (scan == SCAN_F10 && (NextUnanswered(), MoveFound == 1)) return Go::EchoAnswer;
  if (scan == SCAN_F9 && (PrevUnanswered(), MoveFound == 1)) return Go::EchoAnswer;
  if (scan == SCAN_F5 && AnsweredCount == QuestionCount) {
    ResetQuestionScreen();
    return Go::GradeTest;
  }
  if (scan == SCAN_F5 && AnsweredCount > 0) return Go::AnsweredSoFarPrompt;
  return Go::AwaitAnswerKey;
}
