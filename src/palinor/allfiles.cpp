// The all-files run: every older file of every kind on the source drive,
// each into a bank named after it, and the totals per kind.
#include "newfile/qbfields.h"
#include "importers/saveprompt.h"
#include "palinor/palinor.h"
#include "platform/doserror.h"
#include "platform/runerror.h"
#include "platform/recfile.h"
#include "platform/rtscreen.h"

namespace {

bool on_floppy(const std::string& drive) { return drive == "A:" || drive == "B:"; }

}  // namespace

// Each run counts from 0 for every kind, so that the totals of a run stopped
// early never show a count of an earlier disk.
void Palinor::ImportAllFiles() {
  AllFilesRun = true;
  for (bool again = true; again;) {
    FilesImported.fill(0);
    if (!AbortAll) {
      at(5200);
      if (!InsertDiskette()) break;
      for (int type = 1; type <= LEGACY_KINDS && !AbortAll; ++type) {
        Kind = legacy_kind(type);
        qb_set_qtype(static_cast<std::int16_t>(type));
        ImportKindFiles();
        at(STEP_NEXT_KIND);
        ClearRows(4, 20);
      }
    }
    again = ShowImportTotals();
  }
  AllFilesRun = false;
}

// On a diskette drive, waits for the user's diskette: true on Enter.
bool Palinor::InsertDiskette() {
  if (!on_floppy(SourceDrive)) return true;
  put(11, 1, "     Insert the diskette containing questions to be imported into drive " + SourceDrive.substr(0, 1) + ",");
  put(12, 1, "     then press the <Enter> key. ");
  const bool go_on = imp_enter_or_esc();
  ClearRows(11, 12);
  return go_on;
}

void Palinor::ImportKindFiles() {
  FilesImported[static_cast<std::size_t>(Kind->type)] = 0;
  highlight();
  put(4, 1, std::string("Available ") + Kind->display_name + "Files:");
  normal();
  try {
    at(STEP_KIND_FILES);
    const std::vector<std::string> names = ListFiles(SourceDrive + "*" + Kind->extension);
    ShowFileCells(names, LIST_RUN_CELLS);
    for (std::size_t i = 0; i < names.size() && !AbortAll; ++i) ImportListedFile(names, static_cast<int>(i));
  } catch (const RunError& e) {
    LegacyImportErrorHandler(e.number);  // returns only when the kind is done
  }
}

// An empty file, or one whose bank exists but cannot be counted, is skipped
// and not counted.
void Palinor::ImportListedFile(const std::vector<std::string>& names, int index) {
  const bool has_cell = index < LIST_RUN_CELLS;
  if (has_cell) ShowCell(names, index, true);
  SourceName = BankName = UpperCaseName(names[static_cast<std::size_t>(index)]);
  at(STEP_KIND_FILES);
  DosRecordFile file;
  if (!file.open(SourceDrive + SourceName + Kind->extension, Kind->record_length, true))
    throw RunError(dos_last_error());
  const long length = file.length();
  file.close();
  int questions = 0, references = 0;
  BankState state = BankState::Counted;
  if (length > 0) state = ReadBankCounts(questions, references);
  if (state == BankState::Unreadable) UnableToOpen();
  if (length > 0 && state != BankState::Unreadable) {
    RecordCount = legacy_record_count(length, Kind->record_length);
    NextQuestion = questions + 1L;
    NextReference = references + 1L;
    CurrentRecord = 1;
    ImportRecords();
    ++FilesImported[static_cast<std::size_t>(Kind->type)];
  }
  if (has_cell) ShowCell(names, index, false);
  blank(1, 56, 25);
}

// True when the user asks for another disk.
bool Palinor::ShowImportTotals() {
  normal();
  put(6, 19, "Number of Kestin 1.0/Corvale files imported:");
  for (int type = 1; type <= LEGACY_KINDS; ++type) {
    std::string label = std::string(legacy_kind(type)->display_name) + std::string(18, '.');
    label.resize(18);
    const std::string count = "......" + rt_str(FilesImported[static_cast<std::size_t>(type)]);
    put(6 + 2 * type, 28, label + count.substr(count.size() - 6));
  }
  if (on_floppy(SourceDrive))
    put(18, 6, "Press <Enter> to import files from another disk, or <Esc> to abandon.");
  else
    put(18, 27, "Press <Enter> to continue.");
  const bool enter = imp_enter_or_esc();
  if (!enter || !on_floppy(SourceDrive)) return false;
  ClearRows(6, 18);
  AbortAll = false;
  return true;
}
