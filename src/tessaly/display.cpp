// The question's text in the window of rows 4 to RowLimit, with its number
// and choice-letter prefixes and the two scroll markers.
#include "platform/rtscreen.h"
#include "tessaly/tessaly.h"

namespace {

constexpr char PARAGRAPH_MARK = 20;
constexpr char DOWN_MARKER = 25;
constexpr char UP_MARKER = 24;
constexpr int LAST_TEXT_BLOCK = 11;

}  // namespace

// A matching question sets only RowLimit, and a type without a case changes nothing, so the answer
// position keeps its earlier value there. For a short answer the text stops at row 17, because the
// entry field's frame starts on row 18, one above AnswerRow.
void Tessaly::SetTypeLayout() {
  at(6100);
  switch (qtype()) {
    case QB_TYPE_CHOICE:
    case QB_TYPE_TRUE_FALSE:
      at(6110);
      RowLimit = 19;
      AnswerRow = 4;
      AnswerColumn = 4;
      break;
    case QB_TYPE_SHORT_ANSWER:
      at(6120);
      RowLimit = 17;
      AnswerRow = 19;
      AnswerColumn = 11;
      break;
    case QB_TYPE_MATCHING:
      at(6125);
      RowLimit = 19;
      break;
    default:
      break;
  }
}

void Tessaly::ShowQuestionText() {
  at(2600);
  int line = TopLine;
  for (int block = TopBlock; block <= LAST_TEXT_BLOCK; ++block) {
    if (qtype() != QB_TYPE_CHOICE && block > 1) {
      --DisplayRow;
      break;
    }
    const int lines = BlockLength(block);
    if (lines == 0) break;
    at(2616);
    for (; line <= lines && DisplayRow <= RowLimit; ++line) {
      at(2618);
      std::string text = line_text(block, line);
      if (!text.empty() && text.back() == PARAGRAPH_MARK) text.pop_back();
      rt_locate(DisplayRow, 1);
      // Padding to the full 80 columns wipes what the row held before, column 80 included, so the
      // scroll markers have to be drawn after the text.
      rt_print((LinePrefix(block, line) + text + std::string(80, ' ')).substr(0, 80));
      ++DisplayRow;
    }
    // TopLine applies only to the first block shown; later blocks start at their first line.
    line = 1;
  }
  at(2690);
  ClearFrom = 4;
  ClearTo = DisplayRow;
  ShowDownMarker();
}

std::string Tessaly::LinePrefix(int block, int line) {
  const int type = qtype();
  if (line != 1 || type >= QB_TYPE_REFERENCE) return std::string(type == QB_TYPE_REFERENCE ? 7 : 10, ' ');
  if (block == 1) {
    // Keeping the last 10 characters right-aligns the number: question 12 gives six blanks and
    // "12. ", in line with the 10 blanks of continuation lines.
    const std::string number = std::string(9, ' ') + rt_str(CurrentQuestion) + ". ";
    return number.substr(number.size() - 10);
  }
  // Block 2 gives 65, the letter A, and block 11 gives J.
  if (type == QB_TYPE_CHOICE) return std::string(7, ' ') + static_cast<char>(block + 63) + ") ";
  return std::string(10, ' ');
}

// Tries as many one-line moves as the window has rows beyond its first: when
// the last one succeeds, the text reaches past the window.
void Tessaly::ShowDownMarker() {
  at(2698);
  const int block = TopBlock, line = TopLine;
  // With RowLimit 19 this makes 16 moves, one for each row from 4 to 19. MoreBelow is cleared
  // before each move, so only the last one decides.
  for (int k = 0; k < RowLimit - 3; ++k) {
    MoreBelow = 0;
    ScrollDownOneLine();
  }
  // The trial moves shift the top of the window, so the saved position must be restored before the
  // up marker is chosen from it.
  TopBlock = block;
  TopLine = line;
  at(2698);
  if (MoreBelow == 1) {
    inverse();
    put(19, 80, std::string(1, DOWN_MARKER));
  } else {
    normal();
    put(19, 80, " ");
  }
  if (TopBlock != 1 || TopLine != 1) {
    inverse();
    put(4, 80, std::string(1, UP_MARKER));
  } else {
    normal();
    put(4, 80, " ");
  }
  normal();
}
