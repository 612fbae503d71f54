// The reference view (F7): the question's reference passage shown in the
// question window, and the question given back whole afterwards.
#include <utility>

#include "platform/rtscreen.h"
#include "tessaly/tessaly.h"

namespace {

constexpr std::size_t SAVED_LINES = 199;
constexpr int SCAN_F7 = 65;

}  // namespace

void Tessaly::LookAtReference() {
  at(6200);
  std::vector<std::pair<std::string, std::string>> question;
  FetchBlock(1, question, SAVED_LINES);
  LoadBlockFromArrays(1, ReferenceLines);
  const int own_type = qtype();
  SetQuestionType(ReferenceType);
  ReferenceType = own_type;
  at(6220);
  ClearQuestionArea();
  ExchangeDisplayValues();
  DisplayRow = 4;
  ShowQuestionText();
  at(6221);
  ClearEdgeRows();
  ClearPromptRows();
  ShowReferenceViewBar();
  put(1, 2, LastReference);
  ReferenceViewKeys();
  at(6300);
  LoadBlockFromArrays(1, question);
  const int shown_type = qtype();
  SetQuestionType(ReferenceType);
  ReferenceType = shown_type;
  ClearQuestionArea();
  ExchangeDisplayValues();
  ClearEdgeRows();
  ClearPromptRows();
  if (TestMode == 1) {
    ShowTestCommandBar();
  } else {
    ShowReviewCommandBar();
  }
  DisplayRow = 4;
  switch (qtype()) {
    case QB_TYPE_CHOICE: MultipleChoicePrompt(false); break;
    case QB_TYPE_TRUE_FALSE: TrueFalsePrompt(false); break;
    case QB_TYPE_SHORT_ANSWER: ShortAnswerPrompt(false); break;
    default: break;
  }
}

// Esc or F7 ends the view; the other extended keys scroll the passage.
void Tessaly::ReferenceViewKeys() {
  at(6250);
  FlushKeyboard();
  for (;;) {
    at(6250);
    key = rt_inkey_wait();
    if (key == "\x1b" || key == std::string{'\0', static_cast<char>(SCAN_F7)}) return;
    if (key.size() != 2 || key[0] != '\0') continue;
    HandleScrollKey(key);
    FlushKeyboard();
  }
}

// The question and the passage each keep their own place in the window.
void Tessaly::ExchangeDisplayValues() {
  std::swap(TopBlock, ReferenceTopBlock);
  std::swap(TopLine, ReferenceTopLine);
  std::swap(ShortPromptRows, ReferenceShortPromptRows);
  std::swap(RowLimit, ReferenceRowLimit);
}
