// The routines of grading, review, the roster and the variable files that
// the test-taking flow calls. Until those parts of the program exist, each
// does what their absence allows: no roster, no variable files, and a test
// that ends at step 2200 goes back to step 100 without a results screen.
#include <cctype>

#include "platform/rtscreen.h"
#include "tessaly/tessaly.h"

namespace {

std::string upper(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

}  // namespace

// No gradebook is read: the roster name stays empty and no roster is shown.
void Tessaly::LoadRoster() { at(10600); }
void Tessaly::StudentRoster() { at(10000); }

// Grading and its results screen are not part of the program yet: both the
// abandoned and the finished test go back to step 100.
Go Tessaly::GradeTest() {
  at(2200);
  return Go::BeginSession;
}

Go Tessaly::ShowResults() {
  at(2215);
  return Go::BeginSession;
}

void Tessaly::ResumeTestPrompt() {
  at(5500);
  ClearEdgeRows();
  ClearPromptRows();
  rt_locate(24, 7);
  rt_print_more("Press ");
  cap(" F2 ", " to continue taking this test, or ");
  cap(" Esc ", " to select another.");
  for (;;) {
    at(5512);
    FlushKeyboard();
    at(5513);
    const std::string k = rt_inkey_wait();
    if (k == std::string{'\0', 60}) {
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

// Without variable files nothing is read or written.
void Tessaly::ReadVariableFile(int) {}
void Tessaly::WriteVariableFile(int) {}
