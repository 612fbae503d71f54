// Opening an exam or one of its subtests: the test screen frame, the counts
// and subtest starts, the instructions page and the key that begins the test.
#include <algorithm>

#include "platform/rtscreen.h"
#include "tessaly/tessaly.h"

namespace {

constexpr char PARAGRAPH_MARK = 20;
constexpr int INSTRUCTION_LINES = 10;

}  // namespace

Go Tessaly::OpenExam() {
  at(2000);
  DrawTestFrame();
  if (CurrentSubtest != 0) return CountSubtestQuestions();
  SubtestCount = 0;
  return LoadExamTable();
}

void Tessaly::DrawTestFrame() {
  rt_color(ForegroundColor, BackgroundColor, BackgroundColor);
  rt_cls();
  TestMode = 1;
  put(2, 1, dos_repeat("═", 80));
  put(21, 1, dos_repeat("═", 80));
  ShowFrameTitle();
}

void Tessaly::ShowFrameTitle() {
  const std::string title = " TESSALY ";
  inverse();
  put(1, 40 - static_cast<int>(title.size() / 2), title);
  normal();
}

// An exam that cannot be opened now, or that holds no question, is not shown
// as an empty test: the student is sent back to pick again. Only the first
// 500 questions and the first 10 subtest starts fit the program's tables.
Go Tessaly::LoadExamTable() {
  at(2008);
  int flagged = 0;
  int n = ExamCounts(flagged);
  if (n < 1) {
    rt_beep();
    return Go::ShowTitleScreen;
  }
  n = std::min(n, TESSALY_MAX_QUESTIONS);
  ExamQuestionCount = MainQuestionCount = n;
  if (flagged > 1) {
    ExamTable();
    SubtestStart(0) = 1;
    for (int i = 2; i < n && SubtestCount < TESSALY_MAX_SUBTESTS; ++i) {
      if (QuestionTable(i).flags >= 0) continue;
      ++SubtestCount;
      SubtestStart(SubtestCount) = i;
    }
    if (SubtestCount > 0) n = MainQuestionCount = SubtestStart(1) - 1;
  }
  return ShowInstructions(n);
}

Go Tessaly::CountSubtestQuestions() {
  at(2008);
  const int k = CurrentSubtest;
  int n = SubtestStart(k + 1) - SubtestStart(k);
  if (n < 1) n = ExamQuestionCount - SubtestStart(k) + 1;
  return ShowInstructions(n);
}

Go Tessaly::ShowInstructions(int n) {
  at(2008);
  for (int i = 1; i <= TESSALY_MAX_QUESTIONS; ++i) {
    StudentAnswers(i).clear();
    AnswerKey(i).clear();
    QuestionTopics(i).clear();
    MatchPremises(i).clear();
    MatchTexts(i).clear();
    if (CurrentSubtest != 0) continue;
    TopicList(i).clear();
    TopicLinks(i).clear();
  }
  QuestionCount = n;
  AnsweredCount = 0;
  MatchFirst = MatchLast = 0;
  HighestShown = 1;
  TopicCount = 0;
  AbandonFlag = 1;
  LastReference.clear();
  SetQuestionType(0);
  MatchShown = 0;
  ClearFrom = 6;
  ClearTo = 15;
  ExamFileRecord();
  if (BlockLength(1) == 0) return StartTest();
  StripParagraphMarks();
  for (int i = 1; i <= INSTRUCTION_LINES; ++i) {
    blank(5 + i, 1, 80);
    put(5 + i, 7, line_text(CurrentSubtest + 1, i).substr(0, 74));
  }
  rt_locate(24, 12);
  rt_print_more("Press ");
  cap(" F2 ", " to begin this test, or ");
  cap(" Esc ", " to select another.");
  SetQuestionType(0);
  InstructionsShown = 1;
  return AwaitStartKey();
}

// A line that ends in the paragraph mark loses it, in the copy in memory only.
void Tessaly::StripParagraphMarks() {
  for (int block = 1; block <= 12; ++block) {
    for (int line = 1; line <= BlockLength(block); ++line) {
      std::string text = line_text(block, line);
      if (text.empty() || text.back() != PARAGRAPH_MARK) continue;
      std::string attrs = line_attr(block, line);
      attrs.resize(text.size(), '\0');
      text.pop_back();
      attrs.pop_back();
      ReplaceLine(block, line, text, attrs);
    }
  }
}

Go Tessaly::AwaitStartKey() {
  for (;;) {
    FlushKeyboard();
    at(2110);
    const std::string k = rt_inkey_wait();
    if (k == "\x1b") {
      if (AnsweredPromptShown == 1 && InstructionsShown == 0) return Go::AnsweredSoFarPrompt;
      if (CurrentSubtest == 0) return Go::ShowTitleScreen;
      BackToMainTest();
      return Go::ShowResults;
    }
    if (k == std::string{'\0', 60}) return StartTest();
    if (k == std::string{'\0', 63} && AnsweredCount > 0) {
      ResetQuestionScreen();
      return Go::GradeTest;
    }
  }
}

Go Tessaly::StartTest() {
  at(2114);
  blank(24, 1, 79);
  InstructionsShown = 0;
  if (AnsweredPromptShown == 1) {
    ClearQuestionArea();
    at(2114);
    AnsweredPromptShown = 0;
  }
  CurrentQuestion = 1;
  ClearFrom = 4;
  ShowAnsweredCounter();
  return Go::ShowCurrentQuestion;
}

void Tessaly::ShowAnsweredCounter() { ShowCounter("Answered:", AnsweredCount); }

// A counter of row 1: "<label> n of QuestionCount ", the numbers in highlight.
void Tessaly::ShowCounter(const char* label, int count) {
  rt_locate(1, 59);
  normal();
  rt_print_more(label);
  highlight();
  rt_print_more(rt_number(count));
  normal();
  rt_print_more("of");
  highlight();
  rt_print_more(rt_number(QuestionCount));
  normal();
}
