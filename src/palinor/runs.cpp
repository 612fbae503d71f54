// A single-file run and the record loop that every run uses: each record
// read into the current question, saved as the bank's next question, and a
// placeholder saved for a figure that the bank lacks.
#include <algorithm>
#include <iterator>
#include <string_view>
#include <vector>

#include "importers/saveprompt.h"
#include "library/question.h"
#include "newfile/qbaccess.h"
#include "newfile/qbfields.h"
#include "newfile/qbfind.h"
#include "newfile/qbname.h"
#include "palinor/halfeven.h"
#include "palinor/legacyread.h"
#include "palinor/palinor.h"
#include "platform/doserror.h"
#include "platform/runerror.h"
#include "platform/recfile.h"
#include "platform/rtscreen.h"

namespace {

constexpr int PLACEHOLDER_FILL_LINES = 7;
const std::string PLACEHOLDER_FILL(1, '\x14');

// The first of a reader's steps, by type: open, read, decode.
int reader_step(int type) {
  switch (type) {
    case 1: return 6000;
    case 2: return 6100;
    case 4: return 6200;
    default: return 6300;
  }
}

}  // namespace

PalinorGo Palinor::RunFileImport(bool fresh_bank) {
  at(1150);
  ClearRows(fresh_bank ? 17 : 12, fresh_bank ? 19 : 14);
  // The banner starts at column 1 at the earliest and is cut at column 80.
  std::string banner = SourceDrive + SourceName + Kind->extension + " --> " + BankDir + BankName + ".QB";
  const long column = std::max(1L, 41 - round_half_even(static_cast<long>(banner.size()), 2));
  banner.resize(std::min(banner.size(), static_cast<std::size_t>(81 - column)));
  put(10, static_cast<int>(column), banner);
  put(14, 26, "Press <ESC> to stop importing.");
  CurrentRecord = 1;
  if (!ImportRecords()) return PalinorGo::TitleTexts;
  ClearRows(10, 14);
  return PalinorGo::SourceFile;
}

// True when every record was imported; false when Esc or an abandoned save
// stopped the loop. The first record is read even when the count is 0.
bool Palinor::ImportRecords() {
  for (;;) {
    AbortAll = false;
    if (rt_inkey() == "\x1b") {
      if (!AllFilesRun) {
        ClearRows(10, 14);
        blank(24, 1, 79);
      }
      AbortAll = true;
      return false;
    }
    ShowProgress();
    qb_clear_question();
    ReadRecord();
    if (ReferStr() == "0") qb_set_refer("");
    if (!SaveImportedQuestion(NextQuestion - 1)) return false;
    if (!ReferStr().empty() && qb_find_reference(BankName, 0, ReferStr()) == 0 && !MakeFigurePlaceholder())
      return false;
    ++CurrentRecord;
    ++NextQuestion;
    if (CurrentRecord > RecordCount) return true;
  }
}

// The line ends at column 80; in the all-files run it starts at column 56,
// where its whole form holds totals of up to 999 records. A longer line
// drops, in this order, the blanks before "Importing:", the blank after the
// total and the word with its blank, never a digit. The form is chosen for
// the total, the widest the record number gets, so that the line never
// becomes shorter within a file and leaves no digits of a longer one behind.
void Palinor::ShowProgress() {
  struct Form {
    const char* label;
    bool blank_after_total;
  };
  static constexpr Form kForms[] = {{"   Importing:", true}, {"Importing:", true}, {"Importing:", false}, {"", false}};
  std::size_t room = static_cast<std::size_t>(81 - ProgressColumn);
  const std::string record = rt_number(CurrentRecord), total = rt_number(RecordCount);
  const std::size_t numbers = std::max(record.size(), total.size()) + std::string_view("of").size() + total.size();
  const Form* form = std::begin(kForms);
  while (form + 1 != std::end(kForms) &&
         std::string_view(form->label).size() + numbers - (form->blank_after_total ? 0 : 1) > room)
    ++form;
  const auto piece = [&](std::string_view text) {
    const std::string_view shown = text.substr(0, room);
    room -= shown.size();
    rt_print_more(shown);
  };
  normal();
  rt_locate(ProgressRow, ProgressColumn);
  piece(form->label);
  highlight();
  piece(record);
  normal();
  piece("of");
  highlight();
  piece(form->blank_after_total ? std::string_view(total) : std::string_view(total).substr(0, total.size() - 1));
  normal();
}

// The reader of the current type: record CurrentRecord of the source file
// into the current question. A record that does not hold the lines of its
// kind is error 50.
void Palinor::ReadRecord() {
  const int first = reader_step(qb_get_qtype());
  at(first);
  DosRecordFile file;
  if (!file.open(SourceDrive + SourceName + Kind->extension, Kind->record_length, true))
    throw RunError(dos_last_error());
  at(first + 1);
  std::vector<std::uint8_t> bytes(Kind->record_length);
  if (file.read(CurrentRecord, bytes.data()) < 0) throw RunError(dos_last_error());
  at(first + 2);
  LegacyRecord record;
  if (legacy_decode_record(*Kind, bytes, record) != LegacyRead::Ok) throw RunError(ERROR_RECORD_OVERFLOW);
  at(6010);
  legacy_fill_question(*Kind, record, Topics);
  at(6024);
  file.close();
}

// True when saved (or the user went on past a failure that cannot be
// retried); false when the user abandoned the run.
bool Palinor::SaveImportedQuestion(long number) {
  for (;;) {
    at(6400);
    const int kind = qb_get_qtype() == QB_TYPE_REFERENCE ? -1 : 0;
    // The question importers' answer to a save result.
    const int answer = SaveResultPrompt(qb_save_question(BankName, 0, static_cast<int>(number), kind));
    if (answer == IMP_SAVE_GO_ON) return true;
    if (answer == IMP_SAVE_END_RUN) return false;
  }
}

// A reference record that stands in for the figure the question names: its
// name, and in block 1 a line that asks for the figure between fill lines.
bool Palinor::MakeFigurePlaceholder() {
  at(6800);
  const std::int16_t type = qb_get_qtype();
  qb_set_qtype(QB_TYPE_REFERENCE);
  PrepareReferenceRecord();
  const std::string text = "(Place figure " + ReferStr() + " here.)";
  const std::string line =
      std::string(static_cast<std::size_t>(round_half_even(68 - static_cast<long>(text.size()), 2)), ' ') + text;
  for (int k = 0; k < PLACEHOLDER_FILL_LINES; ++k) qb_add_line(1, PLACEHOLDER_FILL, std::string(1, '\0'));
  qb_add_line(1, line, std::string(line.size(), '\0'));
  for (int k = 0; k < PLACEHOLDER_FILL_LINES; ++k) qb_add_line(1, PLACEHOLDER_FILL, std::string(1, '\0'));
  const bool saved = SaveImportedQuestion(NextReference - 1);
  qb_set_qtype(type);
  if (!saved) return false;
  ++NextReference;
  return true;
}

void Palinor::PrepareReferenceRecord() {
  at(6802);
  const std::string refer = ReferStr();
  qb_clear_question();
  qb_set_refer(refer);
}
