// The question loop: showing and loading the current question, and the moves
// after an answer.
#include <algorithm>

#include "platform/rtscreen.h"
#include "tessaly/tessaly.h"

namespace {

// Reference lines past this count are dropped from the kept copy.
constexpr std::size_t REFERENCE_LINES_MAX = 200;

}  // namespace

Go Tessaly::ShowCurrentQuestion() {
  at(2146);
  // A question inside the section already assembled is shown from memory; returning here keeps
  // LoadQuestion from replacing what is loaded.
  if (MatchFirst <= CurrentQuestion && CurrentQuestion <= MatchLast) return ShowMatching();
  LoadQuestion();
  at(2146);
  if (qtype() == QB_TYPE_MATCHING) return AssembleMatching();
  ClearEdgeRows();
  ClearQuestionArea();
  return Go::PromptForAnswer;
}

Go Tessaly::PromptForAnswer() {
  at(2150);
  switch (qtype()) {
    case QB_TYPE_CHOICE: MultipleChoicePrompt(); break;
    case QB_TYPE_TRUE_FALSE: TrueFalsePrompt(); break;
    case QB_TYPE_SHORT_ANSWER: ShortAnswerPrompt(); break;
    default: break;
  }
  ShowTestCommandBar();
  // AfterAnswer clears the edge rows only while this is 0, and ReviewMove uses it to leave a
  // matching section in one step.
  MatchShown = 0;
  return qtype() == QB_TYPE_SHORT_ANSWER ? Go::EditTypedAnswer : Go::AwaitAnswerKey;
}

void Tessaly::LoadQuestion() {
  at(6000);
  ClearQuestionVariables();
  // A start of 11 and question 1 give record 10, question 3 gives record 12; QuickLoadQuestion
  // must use the same sum.
  const int record = SubtestStart(CurrentSubtest) + CurrentQuestion - 2;
  ExamQuestion(record);
  const std::string name = refer();
  if (name.empty()) {
    ClearLocalVariables();
  } else if (name != LastReference) {
    LoadReference(name);
  }
  // LoadReference reads the reference into the same blocks that hold the question, so the question
  // is loaded again before its variables, answer and rejoinders are worked out.
  ExamQuestion(record);
  ReadVariableFile(CurrentQuestion);
  EvaluateVariables();
  WriteVariableFile(CurrentQuestion);
  GetCorrectAnswer();
  FindRejoinders();
  SetTypeLayout();
}

// The reference record of that name, with its variables; its block 1 is kept
// for the reference view. A name that no record carries changes nothing.
void Tessaly::LoadReference(const std::string& name) {
  const int n = ExamFindReference(name);
  if (n <= 0) return;
  ExamReference(n - 1);
  ClearLocalVariables();
  // The negated number keeps the variables of reference n apart from those of question n, which
  // LoadQuestion files under the positive number.
  ReadVariableFile(-n);
  EvaluateVariables();
  WriteVariableFile(-n);
  LastReference = name;
  ReferenceLines.clear();
  const int lines = BlockLength(1);
  for (int i = 1; i <= lines && ReferenceLines.size() < REFERENCE_LINES_MAX; ++i)
    ReferenceLines.emplace_back(line_text(1, i), line_attr(1, i));
}

// Loads the record, its answer and its layout only. The variables are not evaluated and
// FindRejoinders does not run, so HasRejoinders still describes the question last loaded in full.
void Tessaly::QuickLoadQuestion() {
  at(6002);
  ExamQuestion(SubtestStart(CurrentSubtest) + CurrentQuestion - 2);
  GetCorrectAnswer();
  SetTypeLayout();
}

Go Tessaly::EchoAnswer() {
  at(2140);
  if (qtype() == QB_TYPE_SHORT_ANSWER) return Go::AfterAnswer;
  const std::string& answer = StudentAnswers(CurrentQuestion);
  inverse();
  // Starting one column early puts the letter itself on AnswerColumn; an empty answer is drawn as
  // a blank, so the field stays three wide.
  put(AnswerRow, AnswerColumn - 1, " " + (answer.empty() ? std::string(" ") : answer) + " ");
  normal();
  rt_print(" ");
  return Go::AfterAnswer;
}

// After a jump the question number already names the target, while the
// question in memory is still the one left: a jump shows no rejoinder, so that
// neither the answer nor the feedback of one question is taken for another's.
Go Tessaly::AfterAnswer(bool jumped) {
  at(2142);
  if (MatchShown == 0) ClearEdgeRows();
  at(2142);
  // Only a capital letter counts as an answer just given; a move key on a choice question brings
  // no feedback.
  const bool letter_key = key.size() == 1 && key[0] >= 'A' && key[0] <= 'Z';
  const int type = qtype();
  const bool feedback = !jumped && HasRejoinders == 1 &&
                        (((type == QB_TYPE_CHOICE || type == QB_TYPE_TRUE_FALSE) && letter_key) ||
                         (type == QB_TYPE_SHORT_ANSWER && !StudentAnswers(CurrentQuestion).empty()));
  if (feedback) {
    // ShowRationale can return without opening its window, and the Esc test below must then not
    // see an old key.
    key.clear();
    put(1, 2, "Correct answer is under arrow.");
    ShowCorrectAnswer();
    ShowRationale();
    blank(1, 2, 30);
    put(3, 1, " ");
    rt_print();
    // Esc, Enter and F6 in the window all arrive here as Esc and ask the same question again,
    // before the counter and the move; F2 goes on.
    if (key == "\x1b") return Go::PromptForAnswer;
    at(2142);
  }
  ShowAnsweredCounter();
  rt_print_more(" ");
  CurrentQuestion += Step;
  if (CurrentQuestion < 1 || CurrentQuestion > QuestionCount) {
    ClearEdgeRows();
    ClearQuestionArea();
    return Go::AnsweredSoFarPrompt;
  }
  HighestShown = std::max(HighestShown, CurrentQuestion);
  return Go::ShowCurrentQuestion;
}

Go Tessaly::AnsweredSoFarPrompt() {
  at(2180);
  ResetQuestionScreen();
  at(2180);
  put(10, 11, "  You have answered" + rt_number(AnsweredCount) + "of" + rt_number(QuestionCount) +
                  "questions.  To grade your work,");
  put(11, 11, "press the ");
  cap(" F5 ", " key.  Press ");
  cap(" F2 ", " to continue testing or to");
  put(12, 11, "look over your work.");
  ClearFrom = 10;
  ClearTo = 12;
  AnsweredPromptShown = 1;
  return Go::AwaitStartKey;
}

Go Tessaly::EscapeFromTest() {
  at(2190);
  if (CurrentSubtest != 0) {
    BackToMainTest();
    return Go::ShowResults;
  }
  // With nothing answered in a test that has questions, there is nothing to confirm and grading
  // follows at once. Otherwise AbandonFlag decides, and 0 returns to the kind of input the
  // question's type needs.
  if (AnsweredCount > 0 || QuestionCount == 0) {
    ResumeTestPrompt();
    at(2190);
    if (AbandonFlag == 0) return qtype() == QB_TYPE_SHORT_ANSWER ? Go::EditTypedAnswer : Go::AwaitAnswerKey;
  }
  return Go::GradeTest;
}
