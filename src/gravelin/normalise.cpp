// The fields that the question bank expects in a set form: the difficulty,
// the scramble range and the correct-answer letter.
#include <cctype>
#include <cstdlib>

#include "gravelin/gravelin.h"
#include "gravelin/textwords.h"
#include "library/question.h"
#include "newfile/qbaccess.h"
#include "newfile/qbfields.h"
#include "platform/dostext.h"
#include "platform/rtscreen.h"

namespace {

constexpr const char* RANGE_PHRASES[] = {"NONE OF THE ABOVE", "EACH OF THE ABOVE", "ALL OF THE ABOVE", "ALL THE ABOVE"};

// Answer A is block 2, J block 11.
int answer_block(char letter) { return letter - 'A' + 2; }

bool has_range_phrase(char letter) {
  const std::string first = text_upper(GetLine(answer_block(letter), 1));
  for (const char* phrase : RANGE_PHRASES)
    if (first.find(phrase) != std::string::npos) return true;
  return false;
}

// The letter of the last answer; '@' (before A) when answer A is empty.
char last_answer() {
  char letter = 'A';
  while (letter <= 'J' && !GetLine(answer_block(letter), 1).empty()) ++letter;
  return static_cast<char>(letter - 1);
}

}  // namespace

void Gravelin::NormaliseAttributes() {
  const int difficulty = std::abs(static_cast<int>(Q.Difficulty));
  qb_set_difficulty(std::to_string(difficulty > 32767 ? 32767 : difficulty));
  if (qb_get_qtype() != 1) {
    qb_set_scramble_range("");
    return;
  }
  if (has_range_phrase('D')) computed_range = "A-C";
  if (has_range_phrase('E')) computed_range = "A-D";
  if (computed_range.empty()) return;
  const char last = last_answer();
  if (last < 'A') {
    qb_set_scramble_range("NONE");
  } else if (last < computed_range.back()) {
    qb_set_scramble_range(std::string("A-") + last);
  } else {
    qb_set_scramble_range(computed_range);
  }
}

void Gravelin::CheckCorrectAnswer() {
  const int type = qb_get_qtype();
  const std::string correct = Correct();
  bool invalid = false;
  char last = 'A';
  if (type == 1) {
    invalid = correct.empty() || correct[0] < 'A';
    last = std::max(last_answer(), 'A');
    if (last == 'A') {
      qb_set_correct("A");
    } else if (!invalid && correct[0] > last) {
      invalid = true;
    }
  } else if (type == 2) {
    invalid = correct != "T" && correct != "F";
  }
  if (!invalid) return;
  for (int hz : {440, 220, 880}) rt_sound(hz, 0.5);
  rt_flush_keys();
  AskCorrectAnswer(last);
}

void Gravelin::AskCorrectAnswer(char last) {
  const bool choice = qb_get_qtype() == 1;
  normal();
  put(25, 20, choice ? std::string("Type letter of correct answer (A-") + last + "):  < >"
                     : "Type letter of correct answer (T/F):  < >");
  rt_color(foreground + 16, background);
  put(25, 59, dos_text("█"));
  normal();
  for (;;) {
    const std::string key = rt_inkey_wait();
    const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(key[0])));
    const bool accepted = choice ? letter >= 'A' && letter <= last : letter == 'T' || letter == 'F';
    if (!accepted) continue;
    qb_set_correct(std::string(1, letter));
    put(25, 59, std::string(1, letter));
    return;
  }
}
