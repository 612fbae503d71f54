// Rejoinders: the feedback paragraphs of block 12 after its "REJOINDER"
// header, one per answer label, shown in a framed window of at most six lines
// above the command bar.
#include <algorithm>
#include <cctype>

#include "platform/rtscreen.h"
#include "platform/dostext.h"
#include "tessaly/tessaly.h"

namespace {

constexpr int FEEDBACK_BLOCK = 12;
// Can end a line's text or stand alone on a line.
constexpr char PARAGRAPH_MARK = 20;
constexpr int WINDOW_ROWS = 6;
constexpr std::size_t WINDOW_TEXT = 70;
constexpr int SCAN_F1 = 59, SCAN_F2 = 60, SCAN_F5 = 63, SCAN_F6 = 64, SCAN_F7 = 65, SCAN_F9 = 67, SCAN_F10 = 68;
constexpr int SCAN_UP = 72, SCAN_DOWN = 80;

std::string upper(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

std::string trim(const std::string& text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

std::string without_mark(std::string text) {
  if (!text.empty() && text.back() == PARAGRAPH_MARK) text.pop_back();
  return text;
}

// The mark goes first, then outer blanks, one colon and the blanks before it, so " Rejoinder(s) :"
// followed by a mark still matches.
bool is_header(const std::string& line) {
  std::string text = trim(without_mark(line));
  if (!text.empty() && text.back() == ':') text.pop_back();
  text = upper(trim(text));
  return text == "REJOINDER" || text == "REJOINDERS" || text == "REJOINDER(S)";
}

// Only the line is raised to capitals, so the label must be passed as a capital. "b) text" matches
// B, while "B)" without the blank does not.
bool starts_with_label(const std::string& line, char label) {
  return upper(line.substr(0, 3)) == std::string(1, label) + ") ";
}

std::string scan_key(int scan) { return std::string{'\0', static_cast<char>(scan)}; }

}  // namespace

void Tessaly::FindRejoinders() {
  at(8246);
  HasRejoinders = 0;
  RejoinderFirst = 0;
  const int count = BlockLength(FEEDBACK_BLOCK);
  int header = 0;
  for (int i = 1; i <= count && header == 0; ++i)
    if (is_header(line_text(FEEDBACK_BLOCK, i))) header = i;
  if (header == 0 || header == count) return;
  HasRejoinders = 1;
  // If only blank lines follow the header, the last line stays the start, so the range is never
  // empty.
  RejoinderFirst = count;
  for (int i = header + 1; i <= count; ++i) {
    std::string text = line_text(FEEDBACK_BLOCK, i);
    // For a line of blanks the search gives npos, and npos + 1 wraps to 0, which erases the whole
    // line.
    text.erase(text.find_last_not_of(' ') + 1);
    if (text.empty()) continue;
    RejoinderFirst = i;
    return;
  }
}

// Sets the line range, then draws the box, which derives the window's height and base from that
// range, and only then runs the key loop. The closing key is left in key for AfterAnswer or
// ReviewRationale to act on.
void Tessaly::ShowRationale() {
  at(8246);
  if (qtype() == QB_TYPE_MATCHING || HasRejoinders == 0) return;
  // During a test with a roster name set, no rationale is shown and key stays as it was.
  if (TestMode == 1 && !RosterName.empty()) return;
  RangeFirst = RejoinderFirst;
  RangeLast = BlockLength(FEEDBACK_BLOCK);
  if (TestMode == 1 && (qtype() == QB_TYPE_CHOICE || qtype() == QB_TYPE_TRUE_FALSE)) FindRejoinderForAnswer();
  DrawRationaleBox();
  WindowTop = RangeFirst;
  RationaleWindowLoop();
}

// The given answer's paragraph: from its label to the line before the next
// label (the next letter; T and F for each other), less the paragraph marks
// standing alone before it. Without its label the whole range stays.
void Tessaly::FindRejoinderForAnswer() {
  const std::string& given = StudentAnswers(CurrentQuestion);
  if (given.size() != 1) return;
  const char answer = static_cast<char>(std::toupper(static_cast<unsigned char>(given[0])));
  int found = 0;
  for (int i = RangeFirst; i <= RangeLast && found == 0; ++i)
    if (starts_with_label(line_text(FEEDBACK_BLOCK, i), answer)) found = i;
  if (found == 0) return;
  const char next = qtype() == QB_TYPE_TRUE_FALSE ? (answer == 'T' ? 'F' : 'T') : static_cast<char>(answer + 1);
  RangeFirst = found;
  for (int i = found; i <= RangeLast; ++i) {
    if (!starts_with_label(line_text(FEEDBACK_BLOCK, i), next)) continue;
    int end = i - 1;
    while (end > found && line_text(FEEDBACK_BLOCK, end) == std::string(1, PARAGRAPH_MARK)) --end;
    RangeLast = std::max(end, found);
    return;
  }
}

void Tessaly::DrawRationaleBox() {
  if (TestMode == 1) ClearPromptRows();
  WindowHeight = std::min(RangeLast - RangeFirst + 1, WINDOW_ROWS);
  // WindowBase is the last text row. Six lines on base 21 put the upper edge on row 15, the text
  // on rows 16 to 21 and the lower edge on row 22.
  WindowBase = TestMode == 1 ? 21 : 20;
  const int top = WindowBase - WindowHeight;
  normal();
  put(top, 1, dos_text("┌") + dos_repeat("─", 78) + dos_text("╖"));
  for (int row = top + 1; row <= WindowBase; ++row) put(row, 1, dos_text("│") + std::string(78, ' ') + dos_text("║"));
  put(WindowBase + 1, 1, dos_text("╘") + dos_repeat("═", 78) + dos_text("╝"));
  if (TestMode == 1) {
    ShowRejoinderBar();
  } else {
    ShowReviewCommandBar();
  }
}

void Tessaly::ShowRationaleLines() {
  const int top = WindowBase - WindowHeight;
  const int type = qtype();
  for (int k = 1; k <= WindowHeight; ++k) {
    std::string text = without_mark(line_text(FEEDBACK_BLOCK, WindowTop + k - 1));
    // The label is cut only from the paragraph's first line, and only while that line is scrolled
    // into view; in review the labels stay, as they tell the paragraphs apart.
    const bool label_row = k == 1 && WindowTop == RangeFirst;
    if (TestMode == 1 && (type == QB_TYPE_CHOICE || type == QB_TYPE_TRUE_FALSE) && label_row &&
        text.size() >= 3 && text.compare(1, 2, ") ") == 0)
      text.erase(0, 3);
    // Padding to the full width wipes what a longer line left on this row before scrolling.
    put(top + k, 3, (text + std::string(WINDOW_TEXT, ' ')).substr(0, WINDOW_TEXT));
  }
  // Draws an arrow while lines remain beyond that edge, else puts back the three frame characters
  // it covered.
  const auto mark = [this](int row, bool more, char arrow, std::string_view rule) {
    if (more) {
      inverse();
      put(row, 39, std::string(" ") + arrow + " ");
      normal();
    } else {
      put(row, 39, dos_repeat(rule, 3));
    }
  };
  mark(top, WindowTop > RangeFirst, '\x18', "─");
  mark(WindowBase + 1, WindowTop + WindowHeight - 1 < RangeLast, '\x19', "═");
}

// Enter and F6 are turned into Esc, while F2 stays in key as itself. With TestMode 0 the other
// command keys also close the window and stay in key, so that DispatchReviewKey can carry them
// out.
void Tessaly::RationaleWindowLoop() {
  bool changed = true;
  for (;;) {
    if (changed) ShowRationaleLines();
    changed = false;
    key = rt_inkey_wait();
    if (key == "\x1b" || key == "\r") {
      key = "\x1b";
      break;
    }
    if (key.size() != 2 || key[0] != '\0') continue;
    const int scan = static_cast<unsigned char>(key[1]);
    if (scan == SCAN_F2) break;
    if (scan == SCAN_F6) {
      key = "\x1b";
      break;
    }
    if (scan == SCAN_UP && WindowTop > RangeFirst) {
      --WindowTop;
      changed = true;
    } else if (scan == SCAN_DOWN && WindowTop + WindowHeight - 1 < RangeLast) {
      ++WindowTop;
      changed = true;
    } else if (TestMode == 0 && (scan == SCAN_F1 || scan == SCAN_F5 || scan == SCAN_F7 || scan == SCAN_F9 ||
                                 scan == SCAN_F10)) {
      key = scan_key(scan);
      break;
    }
  }
  CloseRationaleWindow();
}

void Tessaly::CloseRationaleWindow() {
  const int top = WindowBase - WindowHeight;
  normal();
  // In a test the lower edge is on row 22, so the blanking goes that far and takes row 21 with it.
  // In review the edge is on row 21 itself, where the rule drawn next replaces it.
  for (int row = top; row <= (TestMode == 1 ? 22 : 20); ++row) blank(row, 1, 80);
  put(21, 1, dos_repeat("═", 80));
  if (TestMode == 1) {
    ClearPromptRows();
    ShowTestCommandBar();
  }
}
