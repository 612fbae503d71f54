// Scrolling the question's text by line, page, Home and End. The markers on
// the screen say whether a key may act.
#include "platform/rtscreen.h"
#include "tessaly/tessaly.h"

namespace {

// Moves the top of the text window, kept in TopBlock and TopLine, then redraws by question type.
// ScrollMove turns a scan code into single-line steps, except that Home sets the top directly. The
// step methods leave the top alone at either end of the text and set MoreBelow to 1 only when they
// move.
constexpr int SCAN_HOME = 71, SCAN_UP = 72, SCAN_PGUP = 73, SCAN_END = 79, SCAN_DOWN = 80, SCAN_PGDN = 81;
constexpr int LAST_TEXT_BLOCK = 11;

bool down_marker_shown() { return rt_screen(19, 80) == 25; }
bool up_marker_shown() { return rt_screen(4, 80) == 24; }

}  // namespace

void Tessaly::HandleScrollKey(const std::string& scroll_key) {
  at(2700);
  ScrollQuestionText(static_cast<unsigned char>(scroll_key.back()));
}

void Tessaly::ScrollQuestionText(int scan) {
  at(2702);
  if (!ScrollMove(scan)) return;
  at(2712);
  DisplayRow = 4;
  RedrawAfterScroll();
}

// Moves the window for the key; false when the key does not act.
bool Tessaly::ScrollMove(int scan) {
  const int r = RowLimit;
  const auto up = [this](int times) {
    for (int k = 0; k < times; ++k) ScrollUpOneLine();
  };
  switch (scan) {
    case SCAN_DOWN:
      if (!down_marker_shown()) return false;
      ScrollDownOneLine();
      return true;
    case SCAN_UP:
      if (!up_marker_shown()) return false;
      ScrollUpOneLine();
      return true;
    case SCAN_PGDN:
      if (!down_marker_shown()) return false;
      // With r = 19 this tries 30 steps down, clearing MoreBelow before each so that it tells
      // whether the last one moved. If it did, 16 steps back leave a net 14, the same as PgUp; if
      // the end was reached, only 15 are taken back.
      for (int k = 0; k < 2 * r - 8; ++k) {
        MoreBelow = 0;
        ScrollDownOneLine();
      }
      up(MoreBelow + r - 4);
      return true;
    case SCAN_PGUP:
      if (!up_marker_shown()) return false;
      up(r - 5);
      return true;
    case SCAN_END:
      if (!down_marker_shown()) return false;
      do {
        MoreBelow = 0;
        ScrollDownOneLine();
      } while (MoreBelow == 1);
      // The top is now on the last line; backing up stops by itself at the first line of a short
      // text.
      up(r - 4);
      return true;
    case SCAN_HOME:
      if (!up_marker_shown()) return false;
      TopBlock = TopLine = 1;
      return true;
    default:
      return false;
  }
}

void Tessaly::RedrawAfterScroll() {
  switch (qtype()) {
    case QB_TYPE_CHOICE: MultipleChoicePrompt(false); break;
    case QB_TYPE_TRUE_FALSE: TrueFalsePrompt(false); break;
    case QB_TYPE_SHORT_ANSWER: ShortAnswerPrompt(false); break;
    case QB_TYPE_REFERENCE: ShowQuestionText(); break;
    default: break;
  }
}

void Tessaly::ScrollDownOneLine() {
  at(2720);
  int block = TopBlock, line = TopLine + 1;
  if (qtype() == QB_TYPE_CHOICE && BlockLength(block) < line) {
    ++block;
    line = 1;
  }
  // The block limit is tested first, so no length is asked for block 12. An empty next block also
  // stops the move, with the top unchanged.
  if (block > LAST_TEXT_BLOCK || BlockLength(block) < line) return;
  TopBlock = block;
  TopLine = line;
  MoreBelow = 1;
}

void Tessaly::ScrollUpOneLine() {
  at(2730);
  if (TopBlock == 1 && TopLine == 1) return;
  if (--TopLine == 0) {
    --TopBlock;
    TopLine = BlockLength(TopBlock);
  }
  MoreBelow = 1;
}
