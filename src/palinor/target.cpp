// The target bank: its name, its counts, and the question whether to append
// to a bank that holds records.
#include "importers/lineeditor.h"
#include "importers/saveprompt.h"
#include "newfile/qbname.h"
#include "palinor/palinor.h"
#include "platform/dosname.h"
#include "platform/dostext.h"
#include "platform/rtscreen.h"

namespace {

constexpr int TARGET_FIELD_COLUMN = 52;
const char* const UNABLE_TO_OPEN = "Unable to open the file.  Press <Enter> to continue.";

}  // namespace

// A bank is new only when it does not exist; one whose counts cannot be read
// (or that is damaged) is never taken for an empty one, so it is neither
// removed nor appended to.
PalinorGo Palinor::ChooseTargetBank() {
  for (;;) {
    at(1140);
    const std::string name = PromptTargetBank();
    if (name.empty()) return PalinorGo::SourceFile;
    BankName = UpperCaseName(name);
    NextQuestion = 1, NextReference = 1;
    if (!dos_valid_name(BankName + ".QB")) {
      ShowBriefly(12, 18, BankName + " is not a legal KESTIN 1.0(+) filename.");
      continue;
    }
    int questions = 0, references = 0;
    const BankState state = ReadBankCounts(questions, references);
    if (state == BankState::Unreadable) {
      UnableToOpen();
      continue;
    }
    if (state == BankState::Missing) return RunFileImport(true);
    if (questions == 0 && references == 0) {
      qb_delete_file(BankName, 0);
      return RunFileImport(true);
    }
    if (AppendConfirmed(questions, references)) return RunFileImport(false);
  }
}

// The counts of the bank BankName; a damaged bank is unreadable.
Palinor::BankState Palinor::ReadBankCounts(int& questions, int& references) {
  const int counted = qb_load_bank_counts(BankName, questions, references);
  if (counted == QB_BANK_COUNTED) return BankState::Counted;
  return counted == QB_BANK_NEW ? BankState::Missing : BankState::Unreadable;
}

// The message of a bank that exists but cannot be counted; Enter or Esc.
// The current step is passed again with the message in view.
void Palinor::UnableToOpen() {
  put(25, 15, UNABLE_TO_OPEN);
  at(step);
  imp_enter_or_esc();
  blank(25, 15, static_cast<int>(std::string_view(UNABLE_TO_OPEN).size()));
}

std::string Palinor::PromptTargetBank() {
  at(2000);
  normal();
  ClearRows(17, 19);
  // The line is cut at column 80, so that it never runs on to the next row.
  put(18, 1, dos_text("  Enter name of KESTIN IV file to import work to: │         ║                   "));
  DrawEntryBox(18, TARGET_FIELD_COLUMN, 8);
  std::string text = SourceName;
  at(2010);
  LineEditor(nullptr).EditLine(18, TARGET_FIELD_COLUMN, 8, text);
  at(2090);
  ClearRows(17, 19);
  return without_trailing_blanks(text);
}

bool Palinor::AppendConfirmed(int questions, int references) {
  ClearRows(17, 19);
  put(12, 5, "Importing will append questions to the existing CORVALE IV file, " + BankName + ".");
  put(14, 29, "Is this okay? (Y/N) < >");
  blinking_block(14, 50);
  for (;;) {
    at(1146);
    rt_flush_keys();
    at(1147);
    const char c = wait_letter();
    if (c == 'Y') {
      NextQuestion = questions + 1L;
      NextReference = references + 1L;
      return true;
    }
    if (c == 'N') {
      ClearRows(12, 14);
      return false;
    }
  }
}
