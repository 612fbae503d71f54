// The results screen: the score as the "Total" bar and, for the main test,
// one bar per topic, four topics a page; its keys lead to review, to a
// linked subtest or to the next student.
#include <string_view>

#include "platform/rtscreen.h"
#include "tessaly/tessaly.h"

namespace {

constexpr int SCAN_F1 = 59, SCAN_F10 = 68, SCAN_LEFT = 75, SCAN_RIGHT = 77;
constexpr int TOPICS_A_PAGE = 4;
// A longer label would run into the "More" marks of row 4.
constexpr std::size_t HEADING_LABEL_MAX = 22;
const std::string_view MORE_RIGHT = "More <\x1a>";
const std::string_view MORE_LEFT = "<\x1b> More";

float fraction(int correct, int total) {
  return total > 0 ? static_cast<float>(correct) / static_cast<float>(total) : 0.0f;
}

}  // namespace

// Row 1 holds the frame's title and the correct counter only: the counter
// replaces whatever counter stood there, digits of a longer one included,
// and no prompt of a question or of review left before a subtest was left
// stays beside them.
Go Tessaly::ShowResults() {
  at(2215);
  blank(1, 1, 58);
  ShowFrameTitle();
  ShowCounter(" Correct:", CorrectCount);
  if (rt_pos() < 80) blank(1, rt_pos(), 80 - rt_pos());
  ClearQuestionArea();
  at(2215);
  blank(24, 1, 79);
  return ShowGraphs();
}

Go Tessaly::ShowGraphs() {
  at(2220);
  ClearPromptRows();
  at(2220);
  const bool main_test = CurrentSubtest == 0;
  if (main_test) MainTopicCount = TopicCount;
  MatchShown = 0;
  ReviewFirstEntry = 1;
  highlight();
  put(3, 8, main_test ? "Main Test" : " Subtest ");
  put(4, 10, "Score:");
  normal();
  DrawGraphFrame(5, 6, 13);
  at(2220);
  const char* const axis[] = {"100%", " 75%", " 50%", " 25%", "  0%"};
  for (int i = 0; i < 5; ++i) put(5 + 3 * i, 1, axis[i]);
  put(18, 11, "Total");
  DrawGraphBar(fraction(CorrectCount, QuestionCount), 11);
  at(2220);
  if (main_test) {
    const std::string heading = "Performance by " + TopicLabel.substr(0, HEADING_LABEL_MAX) + ":";
    highlight();
    put(4, (38 - static_cast<int>(heading.size())) / 2 + 32, heading);
    normal();
    if (TopicCount > TOPICS_A_PAGE) put(4, 70, std::string(MORE_RIGHT));
    DrawGraphFrame(5, 24, 52);
    TopicPageFirst = 1;
    TopicLabelsAndBars();
  } else {
    const std::string& name = SubtestNames(CurrentSubtest);
    put(11, 50 - (static_cast<int>(name.size()) + 22) / 2, "This subtest covered: ");
    highlight();
    rt_print_more(name);
    normal();
  }
  at(2220);
  if (main_test && LinkedSubtestTaken == 1) {
    put(24, 24, "Press ");
    cap(" Esc ", " to select another test.");
  } else {
    put(24, 12, "Press ");
    cap(" R ", " to review this test, or ");
    cap(" Esc ", " to select another.");
  }
  ClearFrom = 3;
  ClearTo = 20;
  return Go::ResultsKeys;
}

Go Tessaly::ResultsKeys() {
  for (;;) {
    at(2260);
    FlushKeyboard();
    at(2260);
    const std::string k = rt_inkey_wait();
    if (k == "\x1b") {
      if (CurrentSubtest == 0) return Go::BeginSession;
      BackToMainTest();
      return Go::ShowResults;
    }
    if (k == "R" || k == "r") {
      if (CurrentSubtest == 0 && LinkedSubtestTaken == 1) continue;
      return Go::Review;
    }
    if (k.size() != 2) continue;
    const int scan = static_cast<unsigned char>(k[1]);
    if (scan >= SCAN_F1 && scan <= SCAN_F10 && scan - SCAN_F1 + 1 <= SubtestCount) {
      LinkedSubtestTaken = 1;
      CurrentSubtest = FKeyLink(scan - SCAN_F1 + 1);
      return Go::OpenExam;
    }
    if (CurrentSubtest == 0) PageTopics(scan);
  }
}

// The main test is current again with its counts, for its results screen.
void Tessaly::BackToMainTest() {
  CurrentSubtest = 0;
  CorrectCount = MainCorrectCount;
  QuestionCount = MainQuestionCount;
  TopicCount = MainTopicCount;
}

void Tessaly::PageTopics(int scan) {
  at(3000);
  if (scan == SCAN_RIGHT) {
    at(3020);
    if (TopicPageFirst + TOPICS_A_PAGE > TopicCount) return;
    ClearTopicGraph();
    TopicPageFirst += TOPICS_A_PAGE;
    ShowTopicPage();
  } else if (scan == SCAN_LEFT) {
    at(3030);
    if (TopicPageFirst == 1) return;
    ClearTopicGraph();
    TopicPageFirst -= TOPICS_A_PAGE;
    ShowTopicPage();
  }
}

void Tessaly::ShowTopicPage() {
  at(3040);
  TopicLabelsAndBars();
  at(3052);
  put(4, 70, TopicPageFirst + 3 < TopicCount ? std::string(MORE_RIGHT) : std::string(8, ' '));
  put(4, 24, TopicPageFirst > 1 ? std::string(MORE_LEFT) : std::string(8, ' '));
}

// The page's four topics: each label (with its subtest keys) under its
// place, and a bar for each topic that counted a question.
void Tessaly::TopicLabelsAndBars() {
  for (int i = 0; i < TOPICS_A_PAGE; ++i) {
    const int t = TopicPageFirst + i;
    WrapTopicLabel(t <= TopicCount ? TopicList(t) + TopicLinks(t) : std::string(), 18, 13 * i + 26);
  }
  for (int i = 0; i < TOPICS_A_PAGE; ++i) {
    const int t = TopicPageFirst + i;
    if (t <= TopicCount && TopicTotal(t) != 0) DrawGraphBar(fraction(TopicCorrect(t), TopicTotal(t)), 13 * i + 29);
  }
}

void Tessaly::ClearTopicGraph() {
  at(3090);
  const std::string grid = dos_repeat("─", 52);
  for (int row = 5; row <= 14; row += 3) {
    put(row, 25, grid);
    blank(row + 1, 29, 44);
    blank(row + 2, 29, 44);
  }
  put(17, 25, grid);
  for (int row = 18; row <= 20; ++row) blank(row, 24, 56);
}
