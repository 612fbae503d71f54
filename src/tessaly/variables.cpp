// The reference record's and the question's parts of the formula variables:
// dropped, evaluated and counted around every full load of a question.
#include <algorithm>

#include "platform/rtscreen.h"
#include "tessaly/tessaly.h"

namespace {

// Empties the entries from `first` up to the first empty one.
void empty_from(VariableList& list, int first) {
  for (int k = std::max(first, 1); k <= VARIABLE_LIST_SIZE && !list.Entries(k).empty(); ++k) list.Entries(k).clear();
}

}  // namespace

void Tessaly::ClearLocalVariables() {
  VariableList& list = Formula.Variables;
  empty_from(list, list.GlobalCount + 1);
  list.ReferenceCount = 0;
  list.QuestionCount = 0;
  LastReference.clear();
}

void Tessaly::ClearQuestionVariables() {
  VariableList& list = Formula.Variables;
  empty_from(list, list.GlobalCount + list.ReferenceCount + 1);
  list.QuestionCount = 0;
}

// A formula record (block 12 beginning with "[") gets its values. After a
// failed equation the student goes on (Enter) or drops what this run added
// (Esc). The record's part is counted from the end of the globals, which may
// hold empty entries of their own.
void Tessaly::EvaluateVariables() {
  VariableList& list = Formula.Variables;
  if (line_text(12, 1).rfind('[', 0) != 0) return;
  const int before = list.GlobalCount + list.ReferenceCount + list.QuestionCount;
  if (ReplaceAllVariables(Formula, before, AngleMode) == 0) {
    put(24, 18, "Press <Enter> to continue, or <Esc> to quit.");
    const bool go_on = enter_or_esc();
    blank(24, 1, 79);
    if (!go_on) {
      empty_from(list, before + 1);
      return;
    }
  }
  int n = list.GlobalCount;
  while (n < VARIABLE_LIST_SIZE && !list.Entries(n + 1).empty()) ++n;
  if (qtype() == 5) {
    list.ReferenceCount = n - list.GlobalCount;
    list.QuestionCount = 0;
  } else {
    list.QuestionCount = n - list.ReferenceCount - list.GlobalCount;
  }
}
