// The import run: the text file read question by question, each question
// shown, normalised, checked and saved after the bank's existing records.
#include "gravelin/gravelin.h"
#include "importers/saveprompt.h"
#include "library/question.h"
#include "newfile/qbaccess.h"
#include "newfile/qbfields.h"
#include "newfile/qbname.h"
#include "platform/doserror.h"
#include "platform/rtscreen.h"

namespace {

const char* const TYPE_NAMES[] = {
    "", "Multiple Choice", "True/False", "Short Answer/Essay/Fill-in-the-Blank", "Matching", "Reference",
};

}  // namespace

void Gravelin::ImportQuestions() {
  try {
    OpenTextFile();
    held_line.clear();
    if (LoadBankCounts()) {
      qb_set_qtype(0);
      for (;;) {
        ResetImportQuestion();
        if (format == "2") {
          ReadFormat2Question();
        } else {
          ReadFormat1Question();
        }
        if (!stem_has_text()) break;
        ImportOneQuestion();
      }
    }
  } catch (const GravelinEndRun&) {
  } catch (const RunError& error) {
    ImportErrorHandler(error.number);
  }
  at(4090);
  text_file.close();
}

// Step 4000; the trap's check-drive case tries the opening again.
void Gravelin::OpenTextFile() {
  for (;;) {
    try {
      at(4000);
      text_file.close();
      if (text_file.open(drive + file_name + extension)) return;
      throw RunError(dos_last_error());
    } catch (const RunError& error) {
      if (!ImportErrorHandler(error.number)) throw GravelinEndRun{};
    }
  }
}

// A bank is new only when it does not exist. One whose counts cannot be read
// (a drive not ready, a damaged header) is not imported into: saving from
// record 0 would overwrite its questions once it opens again. Nor is a
// damaged one, whose old records the new ones would spoil.
bool Gravelin::LoadBankCounts() {
  if (qb_load_bank_counts(bank_name, question_count, reference_count) != QB_BANK_UNUSABLE) return true;
  normal();
  const std::string message = "Unable to open the file.  Press <Enter> to continue.";
  put(25, 15, message);
  imp_enter_or_esc();
  blank(25, 15, static_cast<int>(message.size()));
  return false;
}

// A question read before any section heading has no type: it is skipped,
// neither shown, counted nor saved.
void Gravelin::ImportOneQuestion() {
  const int type = qb_get_qtype();
  if (type < 1 || type > 5) return;
  record_number = type == 5 ? ++reference_count : ++question_count;
  normal();
  rt_cls();
  put(1, 1, bank_name + " - " + TYPE_NAMES[type]);
  NormaliseAttributes();
  ShowImportedQuestion();
  CheckCorrectAnswer();
  for (;;) {
    const int saved = qb_save_question(bank_name, 0, record_number - 1, type == 5 ? -1 : 0);
    normal();
    const int choice = SaveResultPrompt(saved);
    if (choice == IMP_SAVE_GO_ON) return;
    if (choice == IMP_SAVE_END_RUN) throw GravelinEndRun{};
  }
}

void Gravelin::ResetImportQuestion() {
  qb_clear_question();
  computed_range.clear();
  block = 1;
  line_number = 1;
}
