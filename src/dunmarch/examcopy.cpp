// Step 6: the exams, in passes over one or more exam diskettes.
#include <string>

#include "dunmarch/dunmarch.h"
#include "dunmarch/filecopy.h"
#include "library/console.h"
#include "library/dopencmd.h"

bool Dunmarch::copy_exams() {
  for (;;) {
    at(61);
    if (floppy(ExamDrive)) {
      clear_rows(3, 20);
      put_lines(12, 1,
                {"   Insert the disk containing your examination(s) into drive B, then press",
                 "   press <Enter> to continue."});
      if (!enter_or_esc()) return true;  // the exam passes end
    }
    at(62);
    clear_rows(3, 20);
    const int picked = OpenCommand(".XF", ExamDir, IndexDir, true);
    if (picked == DOPEN_NO_FILES) {
      if (floppy(ExamDrive)) continue;
      put(25, 14, "No examination files found.  Press <Enter> to continue.");
      enter_only();
      put(25, 14, std::string(55, ' '));
      return false;
    }
    if (picked == DOPEN_OUT_OF_MEMORY) return false;
    if (picked != DOPEN_MARKED && picked != DOPEN_ESCAPED) internal_error();
    if (!copy_marked_exams()) return false;
    if (!floppy(ExamDrive)) return true;
    put(12, 4, "Do you want to copy examination files from another diskette (Y/N) ?    < >");
    const int answer = yes_no(12, 76);
    if (answer == 27) return false;
    if (answer == 'N') return true;
  }
}

// An exam counts as copied only when its file is there whole; only then is
// its record transferred (an exam without a record is still offered by name,
// so that result is not checked). A failed copy is reported and ends the run.
bool Dunmarch::copy_marked_exams() {
  char name[IDX_NAME_SIZE];
  char shown[IDX_DESC_TEXT_SIZE];
  at(63);
  for (int more = dopencmd_first(name, shown); more != 0; more = dopencmd_next(name, shown)) {
    put_centred(12, std::string("Copying ") + shown + ".  One moment please...");
    const std::string file = std::string(name) + ".XF";
    const int result = copy_to_stage(ExamDir + file, file);
    clear_rows(12, 12);
    if (result != COPY_DONE) {
      report_failed_copy(result == COPY_NO_SOURCE ? 53 : result, file);
      while (dopencmd_next(name, nullptr) != 0) {
      }
      return false;
    }
    if (Stage) Stage->place("Exams.Ndx");
    copy_exam_entry(name, IndexDir, StagingPath);
    ExamCopied = true;
  }
  return true;
}
