// Grading a test: the correct answers counted, the main test's topics
// tallied, its subtests linked to the function keys, and the score recorded;
// and the prompt of a test left before it was finished.
#include <vector>

#include "library/question.h"
#include "platform/rtscreen.h"
#include "tessaly/tessaly.h"
#include "tessaly/textcase.h"

namespace {

constexpr int SCAN_F2 = 60;

// An answer or a key as grading compares them: without its trailing zero
// characters, upper-cased and without blanks around it.
std::string reduced(std::string text) { return upper_trimmed(StripNulls(text)); }

}  // namespace

Go Tessaly::GradeTest() {
  at(2200);
  if (AnsweredCount == 0 || AbandonFlag == 2) return Go::BeginSession;
  TestMode = 0;
  normal();
  const int type = qtype();
  if (type == QB_TYPE_SHORT_ANSWER) {
    put(AnswerRow, AnswerColumn + static_cast<int>(StudentAnswers(CurrentQuestion).size()), " ");
  } else if (type != 0) {
    put(AnswerRow, AnswerColumn - 1, " " + StudentAnswers(CurrentQuestion) + "  ");
  }
  rt_sound(247, 2);
  rt_sound(123, 2);
  rt_sound(494, 3);
  CorrectCount = 0;
  ClearEdgeRows();
  EraseCommandHint();
  ClearPromptRows();
  at(2200);
  put(24, 21, "Calculating score ... one moment please.");
  if (CurrentSubtest == 0) {
    TopicCorrect.fill(0);
    TopicTotal.fill(0);
  }
  // The questions never shown still bring their topics into the list.
  for (CurrentQuestion = HighestShown + 1; CurrentQuestion <= QuestionCount; ++CurrentQuestion) {
    QuickLoadQuestion();
    AddTopicToList();
    at(2200);
  }
  if (CurrentSubtest == 0) {
    for (int k = 1; k <= SubtestCount; ++k) {
      CurrentQuestion = SubtestStart(k);
      QuickLoadQuestion();
      at(2200);
      SubtestNames(k) = topic();
    }
  }
  at(2211);
  CountCorrectAnswers();
  if (CurrentSubtest == 0) {
    MainCorrectCount = CorrectCount;
    TallyTopics();
    if (SubtestCount > 0) LinkSubtests();
  }
  if (!RecordResult()) return Go::BeginSession;
  return ShowResults();
}

void Tessaly::CountCorrectAnswers() {
  for (int q = 1; q <= QuestionCount; ++q) {
    const std::string answer = reduced(StudentAnswers(q));
    if (!answer.empty() && answer == reduced(AnswerKey(q))) ++CorrectCount;
  }
}

// Each question counts in its own topic; one whose topic is empty in none.
void Tessaly::TallyTopics() {
  for (int q = 1; q <= QuestionCount; ++q) {
    const std::string answer = reduced(StudentAnswers(q));
    const bool correct = !answer.empty() && answer == reduced(AnswerKey(q));
    const std::string name = upper(QuestionTopics(q));
    if (name.empty()) continue;
    for (int t = 1; t <= TESSALY_MAX_QUESTIONS && !TopicList(t).empty(); ++t) {
      if (upper(TopicList(t)) != name) continue;
      ++TopicTotal(t);
      if (correct) ++TopicCorrect(t);
      break;
    }
  }
}

// Each subtest goes to the first topic of its name, in the order of the
// topics; a topic may take several. From here on F1 to F-n start the linked
// subtests in the order they were linked.
void Tessaly::LinkSubtests() {
  std::vector<bool> linked(static_cast<std::size_t>(SubtestCount) + 1, false);
  int links = 0;
  for (int t = 1; t <= TopicCount; ++t) {
    TopicLinks(t).clear();
    for (int k = 1; k <= SubtestCount; ++k) {
      if (linked[static_cast<std::size_t>(k)] || upper(TopicList(t)) != upper(SubtestNames(k))) continue;
      ++links;
      FKeyLink(links) = k;
      TopicLinks(t) += " <F" + std::to_string(links) + ">";
      linked[static_cast<std::size_t>(k)] = true;
    }
  }
  SubtestCount = links;
}

// The main test's topics, each once, compared without regard to case.
void Tessaly::AddTopicToList() {
  at(2550);
  if (CurrentSubtest != 0) return;
  const std::string t = topic();
  for (int i = 1; i <= TESSALY_MAX_QUESTIONS; ++i) {
    if (upper(TopicList(i)) == upper(t)) return;
    if (!TopicList(i).empty()) continue;
    TopicList(i) = t;
    ++TopicCount;
    return;
  }
  at(2558);
}

void Tessaly::ResumeTestPrompt() {
  at(5500);
  ClearEdgeRows();
  ClearPromptRows();
  at(5500);
  rt_locate(24, 7);
  rt_print_more("Press ");
  cap(" F2 ", " to continue taking this test, or ");
  cap(" Esc ", " to select another.");
  for (;;) {
    at(5512);
    FlushKeyboard();
    at(5513);
    const std::string k = rt_inkey_wait();
    if (k == std::string{'\0', SCAN_F2}) {
      AbandonFlag = 0;
      blank(24, 1, 79);
      ShowTestCommandBar();
      return;
    }
    if (k == "\x1b") {
      AbandonFlag = 2;
      return;
    }
  }
}
