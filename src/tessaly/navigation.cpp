// Jumping to a question and searching for unanswered or incorrect ones.
#include <cctype>
#include <cmath>

#include "platform/rtscreen.h"
#include "tessaly/tessaly.h"
#include "tessaly/textcase.h"

namespace {

// The numeric value of a typed text: blanks skipped, a sign, digits and a
// decimal part; 0 when it holds no number.
double numeric_value(const std::string& text) {
  std::size_t i = text.find_first_not_of(' ');
  if (i == std::string::npos) return 0;
  double sign = 1;
  if (text[i] == '-' || text[i] == '+') sign = text[i++] == '-' ? -1 : 1;
  double value = 0, scale = 0;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '.' && scale == 0) {
      scale = 1;
    } else if (std::isdigit(static_cast<unsigned char>(c))) {
      value = value * 10 + (c - '0');
      if (scale != 0) scale *= 10;
    } else {
      break;
    }
  }
  return sign * (scale > 1 ? value / scale : value);
}

}  // namespace

// The jump's number is typed in a field of its own on row 23; the question's
// answer field is put back afterwards, so that an answer given after a jump
// that found nothing is shown in its place and not on the prompt row.
void Tessaly::JumpToQuestion() {
  at(4040);
  const int row = AnswerRow, column = AnswerColumn, width = FieldWidth;
  MoveFound = 0;
  blank(22, 1, 80);
  blank(24, 1, 79);
  put(23, 22, "Jump to which question (1 -" + rt_str(QuestionCount) + dos_text(")?  │     │"));
  AnswerRow = 23;
  AnswerColumn = rt_pos() - 6;
  FieldWidth = 4;
  put(22, AnswerColumn - 1, dos_text("┌─────┐"));
  put(24, AnswerColumn - 1, dos_text("└─────┘"));
  EditLine();
  at(4040);
  const double n = std::nearbyint(numeric_value(EditText));
  if (n >= 1 && n <= QuestionCount) {
    CurrentQuestion = static_cast<int>(n);
    Step = 0;
    MoveFound = 1;
  }
  blank(22, 1, 80);
  blank(23, 1, 80);
  blank(24, 1, 79);
  AnswerRow = row;
  AnswerColumn = column;
  FieldWidth = width;
}

void Tessaly::NextUnanswered() {
  at(4050);
  SeekUnanswered(+1);
}

void Tessaly::PrevUnanswered() {
  at(4060);
  SeekUnanswered(-1);
}

// The nearest unanswered question after (+1) or before (-1) the current one,
// without wrapping around: MoveFound and Step tell the move.
void Tessaly::SeekUnanswered(int direction) {
  MoveFound = 0;
  for (int i = CurrentQuestion + direction; i >= 1 && i <= QuestionCount; i += direction) {
    if (!StudentAnswers(i).empty()) continue;
    MoveFound = 1;
    Step = i - CurrentQuestion;
    return;
  }
}

void Tessaly::FindNextIncorrect() {
  at(4070);
  SeekIncorrect(+1);
}

void Tessaly::FindPrevIncorrect() {
  at(4080);
  SeekIncorrect(-1);
}

// The nearest question in the direction that is unanswered or answered
// otherwise than its correct answer; a target inside a matching section on
// the screen moves to the section's last (forward) or first item (backward).
void Tessaly::SeekIncorrect(int direction) {
  MoveFound = 0;
  if (CorrectCount == QuestionCount) return;
  const int edge = direction > 0 ? MatchLast : MatchFirst;
  const int from = (MatchShown == 1 ? edge : CurrentQuestion) + direction;
  for (int q = from; q >= 1 && q <= QuestionCount; q += direction) {
    if (!StudentAnswers(q).empty() && upper(StudentAnswers(q)) == upper(AnswerKey(q))) continue;
    MoveFound = 1;
    Step = q - CurrentQuestion;
    if (direction > 0) at(4075);
    if (q > MatchFirst && q < MatchLast) Step = edge - CurrentQuestion;
    return;
  }
}
