// The summary screen of one imported question: its fields on rows 3 and 4
// and the text of its blocks from row 6.
#include "gravelin/gravelin.h"
#include "library/question.h"
#include "newfile/qbfields.h"
#include "platform/rtscreen.h"

namespace {

constexpr int SHOWN_LINES = 50;
constexpr std::size_t ROW_WIDTH = 79;

// The text padded with blanks or cut to the width.
std::string fit(std::string text, std::size_t width) {
  text.resize(width, ' ');
  return text;
}

std::string difficulty() { return "Difficulty: " + fit(Difficu(), 3); }
std::string page() { return "Page: " + fit(PageStr(), 8); }
std::string refer() { return "Refer to: " + fit(ReferStr(), 12); }
std::string topic() { return "Topic: " + fit(TopicStr(), 30); }

// The first matching case wins. Block 1 opens with the record number, padded on the left to at
// least six columns; a longer number is not cut but widens the prefix. Later lines get blanks:
// seven in the choices and rationale of a type 1 question, six elsewhere.
std::string line_prefix(int type, int block, int line, int record) {
  if (line == 1 && block == 1) {
    const std::string number = rt_str(record) + ". ";
    return std::string(number.size() < 6 ? 6 - number.size() : 0, ' ') + number;
  }
  const bool choice = type == 1;
  if (line == 1 && choice && block <= 11) return "    " + std::string(1, static_cast<char>('A' + block - 2)) + ") ";
  if (line == 1 && block == 12) return "  Rtn. ";
  return std::string(choice && block >= 2 ? 7 : 6, ' ');
}

}  // namespace

void Gravelin::ShowImportedQuestion() {
  normal();
  ShowHeaderRows();
  ShowBlockText();
}

void Gravelin::ShowHeaderRows() {
  const int type = qb_get_qtype();
  if (type == 5) {
    put(3, 1, "Reference Key: " + fit(ReferStr(), 12));
    return;
  }
  if (type <= 2) {
    const std::string letter = Correct();
    put(3, 2, "Correct: " + (letter.empty() ? std::string(" ") : letter.substr(0, 1)));
    put(3, 19, difficulty());
  } else {
    put(3, 2, difficulty());
  }
  put(3, 39, page());
  put(3, 56, refer());
  put(4, 2, topic());
  if (type == 1) put(4, 56, "Scramble Range: " + computed_range);
}

void Gravelin::ShowBlockText() {
  const int type = qb_get_qtype();
  rt_locate(6, 1);
  for (int b = 1; b <= 12; ++b) {
    for (int n = 1; n <= SHOWN_LINES; ++n) {
      std::string text = GetLine(b, n);
      // An empty line ends only this block; a line holding just the \x14 byte is not empty and
      // still takes a row.
      if (text.empty()) break;
      if (text.back() == '\x14') text.pop_back();
      rt_print(fit(line_prefix(type, b, n, record_number) + text, ROW_WIDTH));
    }
    // The blank row is printed even when the block had no lines, so the rationale is set off from
    // whatever stands above.
    if ((b == 1 && (type == 3 || type == 4)) || b == 11) rt_print();
  }
}
