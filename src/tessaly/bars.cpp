// The command bars of rows 22 and 24, and the blanking of screen areas
// between questions.
#include <algorithm>

#include "platform/rtscreen.h"
#include "tessaly/tessaly.h"

void Tessaly::ClearQuestionArea() {
  at(5100);
  normal();
  // The rows run from ClearFrom to ClearTo plus ShortPromptRows, never past 25: with 5, 10 and 2,
  // rows 5 to 12. Rows 24 and 25 leave column 80 alone.
  for (int row = ClearFrom; row <= ClearTo + ShortPromptRows && row < 26; ++row) blank(row, 1, row <= 23 ? 80 : 79);
  put(3, 1, " ");
  put(4, 80, " ");
  put(19, 80, " ");
  // With the extent back at 1, a second call blanks no rows here as long as ClearFrom is greater
  // than 1.
  ClearTo = 1;
  ShortPromptRows = 0;
}

void Tessaly::EraseCommandHint() {
  at(7150);
  blank(1, 56, 24);
}

void Tessaly::ClearPromptRows() {
  at(7200);
  blank(22, 1, 80);
  blank(24, 1, 79);
}

void Tessaly::ClearEdgeRows() {
  at(7400);
  blank(25, 1, 79);
  blank(1, 1, 35);
}

// The question's reference text is held when its name is the last one loaded.
bool Tessaly::ReferenceHeld() {
  const std::string name = refer();
  // Without the first test, a question with no reference would match an empty LastReference.
  return !name.empty() && name == LastReference;
}

void Tessaly::ShowTestCommandBar() {
  at(7450);
  rt_locate(22, 2);
  cap(" F1 ", " Prev.  ");
  cap(" F2 ", " Next  ");
  cap(" F4 ", " Jump  ");
  cap(" F9 ", " Prev. Unanswered  ");
  cap(" F10 ", " Next Unanswered");
  at(7455);
  rt_locate(24, 1);
  if (ReferenceHeld()) {
    if (AnsweredCount > 0) cap(" F5 ", " Grade Test & Graph Results ");
    cap(" F7 ", " Look At Reference ");
    cap(" Esc ", " Take New Test ");
    return;
  }
  rt_print_more("    ");
  if (AnsweredCount > 0) cap(" F5 ", " Grade Test & Graph Results ");
  cap(" Esc ", " Abandon Test & Take Another      ");
  // The F5 entry takes 4 + 28 = 32 characters. Without it the Esc entry starts that much further
  // left, and these spaces cover what a bar with F5 left at its end.
  if (rt_pos() < 50) rt_print_more(std::string(32, ' '));
}

void Tessaly::ShowReviewCommandBar() {
  at(7460);
  rt_locate(22, 3);
  cap(" F1 ", " Prev.  ");
  cap(" F2 ", " Next  ");
  cap(" F4 ", " Jump  ");
  cap(" F9 ", " Prev. Incorrect  ");
  cap(" F10 ", " Next Incorrect  ");
  at(7465);
  blank(24, 1, 79);
  // Column 6 when HasRejoinders is 1, as the F6 entry then needs room, and column 14 when it is 0.
  rt_locate(24, 14 - 8 * HasRejoinders);
  const bool held = ReferenceHeld();
  if (!held) rt_print_more("        ");
  cap(" F5 ", " Graphs ");
  if (HasRejoinders == 1) cap(" F6 ", RationaleShown ? " Rationale Off " : " Rationale On ");
  if (held) cap(" F7 ", " Reference ");
  cap(" Esc ", " Take Another Test ");
  // Pads up to column 78: from 60, 18 spaces. The floor of 0 keeps a negative count from turning
  // into a huge size.
  if (!held) rt_print_more(std::string(static_cast<std::size_t>(std::max(0, 78 - rt_pos())), ' '));
}

void Tessaly::ShowReferenceViewBar() {
  at(7470);
  rt_locate(24, 1);
  rt_print_more(std::string(28, ' '));
  cap(" F7 ", " Return to Question                           ");
}

void Tessaly::ShowRejoinderBar() {
  at(7475);
  blank(24, 1, 79);
  rt_locate(24, 11);
  cap(" F2 ", " Proceed to Next Question  ");
  cap(" F6 ", " Return to This Question ");
}

void Tessaly::ResetQuestionScreen() {
  at(7500);
  ClearEdgeRows();
  ClearPromptRows();
  ClearQuestionArea();
  MatchShown = 0;
  SetQuestionType(0);
}

void Tessaly::FlushKeyboard() {
  at(7600);
  rt_flush_keys();
}
