// The results file: one record appended for each graded main test while a
// roster is in use.
#include <cmath>

#include "platform/doserror.h"
#include "platform/recfile.h"
#include "tessaly/resultrecord.h"
#include "tessaly/tessaly.h"

// False when an error sent the session back to its start: the handler has
// shown its message, and no results screen follows.
bool Tessaly::RecordResult() {
  at(11000);
  if (RosterName.empty() || CurrentSubtest != 0) return true;
  return WriteResultRecord();
}

// The record goes after the last whole record. A write that fails leaves no
// part of the record in the file (the record file cuts it off) before the
// error is handled. A disk error asks for the drive and writes again, to the
// record number the first attempt chose, so that a retry never leaves two
// records.
bool Tessaly::WriteResultRecord() {
  long number = 0;
  for (;;) {
    try {
      at(11010);
      DosRecordFile file;
      if (!file.open(ExamName + ".MRG", RESULT_RECORD_SIZE)) throw RunError(dos_last_error());
      if (number == 0) {
        const long length = file.length();
        if (length < 0) throw RunError(dos_last_error());
        number = static_cast<long>(std::nearbyint(static_cast<double>(length) / RESULT_RECORD_SIZE + 1));
      }
      const std::string record =
          result_record_encode(RecordedName, RecordedId, result_score_text(CorrectCount, QuestionCount));
      if (!file.write(number, record.data()) || !file.close()) throw RunError(dos_last_error());
      return true;
    } catch (const RunError& e) {
      if (MainErrorHandler(e.number).action != ErrorAction::CheckDiskRetry) return false;
    }
  }
}
