// The answer prompt of each question type.
#include "platform/rtscreen.h"
#include "tessaly/tessaly.h"
#include "tessaly/textcase.h"

namespace {

constexpr int LAST_CHOICE_BLOCK = 11;
constexpr std::size_t SHORT_ANSWER_MAX = 30;

}  // namespace

// Step 1 of every prompt: the question is shown from its top.
void Tessaly::StartPrompt() {
  TopBlock = TopLine = 1;
  ReferenceTopBlock = ReferenceTopLine = 1;
  DisplayRow = 4;
}

void Tessaly::MultipleChoicePrompt(bool from_first_step) {
  at(6400);
  if (from_first_step) StartPrompt();
  at(6401);
  ShowQuestionText();
  at(6446);
  int empty = 2;
  while (empty <= LAST_CHOICE_BLOCK && BlockLength(empty) > 0) ++empty;
  LastLetter = static_cast<char>(empty + 62);
  ClearTo = DisplayRow;
  LetterPromptEnd(std::string("Press letter of best answer: (A-") + LastLetter + ")");
}

// A letter prompt ends with the correct answer in review, else with the
// prompt on row 1 and the answer given so far.
void Tessaly::LetterPromptEnd(const std::string& prompt) {
  if (TestMode == 0) {
    ShowCorrectAnswer();
    return;
  }
  put(1, 2, prompt);
  ShowGivenAnswer();
}

void Tessaly::TrueFalsePrompt(bool from_first_step) {
  at(6500);
  if (from_first_step) StartPrompt();
  at(6501);
  ShowQuestionText();
  at(6516);
  LetterPromptEnd("Press letter of best answer: (T/F)");
}

void Tessaly::ShowGivenAnswer() {
  at(6447);
  const std::string& answer = StudentAnswers(CurrentQuestion);
  inverse();
  put(AnswerRow, AnswerColumn - 1, " " + answer + (answer.empty() ? "  " : " "));
  normal();
  ClearTo = DisplayRow;
  if (qtype() == QB_TYPE_MATCHING) return;
  AnswerKey(CurrentQuestion) = CorrectAnswer;
  RecordTopic();
}

// The topic of a question of the main test, and the main test's topic list.
void Tessaly::RecordTopic() {
  if (CurrentSubtest == 0) QuestionTopics(CurrentQuestion) = topic();
  AddTopicToList();
}

void Tessaly::ShortAnswerPrompt(bool from_first_step) {
  at(6700);
  if (from_first_step) StartPrompt();
  at(6701);
  ShowQuestionText();
  at(6701);
  if (ShortPromptRows == 3) return;
  ShortPromptRows = 3;
  AnswerKey(CurrentQuestion) = CorrectAnswer.substr(0, SHORT_ANSWER_MAX);
  AnswerRow = DisplayRow + 2;
  AnswerColumn = 31;
  put(AnswerRow, 17, "Your answer:  ");
  FieldWidth = 31;
  FieldHeight = 1;
  const std::string& answer = StudentAnswers(CurrentQuestion);
  if (TestMode == 1) {
    DrawEntryBox();
    at(6701);
    put(AnswerRow, 31, answer);
    put(1, 2, "Type answer, then press <Enter>");
    RecordTopic();
    return;
  }
  put(AnswerRow, 31, answer);
  put(AnswerRow + 1, 12, "Suggested answer:  ");
  const bool same = upper_trimmed(answer) == upper_trimmed(CorrectAnswer.substr(0, SHORT_ANSWER_MAX));
  if (!same) highlight();
  rt_print_more(CorrectAnswer.substr(0, SHORT_ANSWER_MAX));
  normal();
}
