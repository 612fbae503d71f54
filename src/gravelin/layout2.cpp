// Layout 2: each question's key lines come after its answers.
#include "gravelin/gravelin.h"
#include "gravelin/textwords.h"
#include "newfile/qbfields.h"
#include "platform/rtval.h"

namespace {

constexpr const char* LAYOUT2_LIST =
    "A)A.B)B.C)C.D)D.E)E.F)F.G)G.H)H.I)I.J)J."
    "MULTIPLE-CHOICE:TRUE/FALSE:TRUE-FALSE:SHORT-ANSWER:"
    "ESSAY:FILL-IN-THE-BLANK:MATCHING:REFERENCES";

}  // namespace

void Gravelin::ReadFormat2Question() {
  search = LAYOUT2_LIST;
  stem_started = false;
  if (!held_line.empty()) {
    line = held_line;  // the word is still the held line's first word
    held_line.clear();
  } else {
    line.clear();
    word.clear();
  }
  for (;;) {
    at(4210);
    DropFirstWord();
    bool text_word = true;  // the rest of the line is text
    for (;;) {
      at(4212);
      const int type = qb_get_qtype();
      if (text_word || (!word.empty() && !word_in_search() && rt_val(word) == 0)) {
        text_word = false;
        if (type != 0) AppendTextLine();
        if (at_end()) return;
        ReadTextLine();
        if (!stem_started && stem_has_text()) {
          stem_started = true;
          search = type == 1 ? LABEL_LIST : "]";
        }
        GetFirstWord(true);
        if (type != 3) continue;
        if (!word.empty() && stem_has_text()) {
          ReadAnswerBlock();
          ReadRationaleBlock();
          ParseAttributeLine();
          if (key_found) {
            keys_seen = true;
            return Format2KeyPart(false);
          }
        } else if (word.empty() && block == 2) {
          return Format2KeyPart(true);
        }
        continue;
      }
      if (word.size() == 1 || (stem_started && rt_val(word) > 0)) {
        text_word = true;  // a number inside a question starts nothing
        continue;
      }
      if (!stem_started) {
        if (rt_val(word) > 0) break;  // the numbered stem
        text_word = heading_type(line) == 0;
        if (text_word) continue;
        ParseSectionHeading();
        line.clear();
        word.clear();
        break;
      }
      if (!Format2Break()) return;
      break;
    }
  }
}

// Step 4220: a blank line, an answer label or a word of negative value ends
// a block. True when the text goes on in the next block (step 4210).
bool Gravelin::Format2Break() {
  at(4220);
  const int stem_line = line_number;
  line_number = 1;
  ++block;
  const int type = qb_get_qtype();
  const bool blank = word.empty();
  if (type == 1 && blank && block == 2) {
    block = 1;
    line_number = stem_line;
    return true;
  }
  if (type == 1 && !blank && word_in_search() && block < 12) return true;
  if ((type == 3 || type == 4) && blank && block == 2) return true;
  if (type == 3) return false;
  keys_seen = false;
  Format2KeyPart(true);
  return false;
}

// Step 4242: key lines and a rationale up to the next blank line; other
// lines are ignored. A question entered with the word marked as text starts
// by reading the next line.
void Gravelin::Format2KeyPart(bool word_is_text) {
  for (;;) {
    at(4242);
    const int type = qb_get_qtype();
    if (!word_is_text && word.empty() && (keys_seen || type > 2)) return;
    if (!word_is_text && !word.empty() && type == 3 && rt_val(line) > 0) {
      held_line = line;
      GetFirstWord(false);
      return;
    }
    word_is_text = false;
    if (at_end()) return;
    ReadTextLine();
    GetFirstWord(true);
    if (word.empty()) continue;
    ParseAttributeLine();
    if (key_found) {
      keys_seen = true;
    } else {
      ReadRationaleBlock();
    }
  }
}
