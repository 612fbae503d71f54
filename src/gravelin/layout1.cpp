// Layout 1: each question's key lines come before its numbered stem.
#include "gravelin/gravelin.h"
#include "gravelin/textwords.h"
#include "newfile/qbfields.h"
#include "platform/rtval.h"

namespace {

constexpr const char* HEADING_LIST =
    "MULTIPLE-CHOICE:TRUE/FALSE:TRUE-FALSE:SHORT-ANSWER:"
    "ESSAY:FILL-IN-THE-BLANK:MATCHING:REFERENCES:";

}  // namespace

// Before the stem: headings and key lines up to the first numbered line.
void Gravelin::ReadFormat1Question() {
  for (;;) {
    search = HEADING_LIST;
    word.clear();
    while (word.empty() || (!word_in_search() && rt_val(word) == 0)) {
      if (at_end()) return Format1Tail();
      ReadTextLine();
      GetFirstWord(true);
      if (word.empty() || rt_val(word) != 0) continue;
      ParseAttributeLine();
      if (key_found) word.clear();
    }
    if (rt_val(word) > 0) break;
    ParseSectionHeading();
  }
  Format1Text();
}

// The text of the question from its numbered stem, block by block.
void Gravelin::Format1Text() {
  const int type = qb_get_qtype();
  for (;;) {
    at(4140);
    DropFirstWord();
    search = type == 1 ? LABEL_LIST : " ";
    bool first = true;
    do {
      if (!first && type == 3 && block > 1) ReadRationaleBlock();
      first = false;
      AppendTextLine();
      if (at_end()) return Format1Tail();
      ReadTextLine();
      GetFirstWord(true);
    } while (!word_in_search() || word.size() == 1);
    // A break: a blank line, or an answer label of a multiple-choice question.
    at(4142);
    const int stem_line = line_number;
    line_number = 1;
    ++block;
    const bool label = !word.empty();
    if (type == 1 && label && block < 12) continue;
    if (type == 1 && !label && block == 2) {
      block = 1;
      line_number = stem_line;
      continue;
    }
    if ((type == 3 || type == 4) && !label && block == 2) continue;
    return Format1Tail();
  }
}

// One line more: a rationale, or a line that is dropped.
void Gravelin::Format1Tail() {
  at(4190);
  ReadTextLine();
  if (line.empty()) return;
  GetFirstWord(true);
  ReadRationaleBlock();
}
