// One creation run: the drives, the mode, the diskettes asked for, and the
// clean-up that every way out of the run passes.
#include <cctype>

#include "dunmarch/dunmarch.h"
#include "dunmarch/filecopy.h"
#include "library/console.h"
#include "library/settings.h"
#include "platform/dosdir.h"
#include "platform/drives.h"

namespace {

// The first character of a directory text, upper-cased; below "C" means a
// floppy drive, also for a text without a drive letter.
char drive_of(const char* dir) { return static_cast<char>(std::toupper(static_cast<unsigned char>(dir[0]))); }

std::string source_dir(char letter, const char* dir) { return letter >= 'C' ? std::string(dir) : "B:"; }

}  // namespace

void Dunmarch::create_test_disk() {
  at(10);
  choose_drives();
  at(20);
  if (!choose_mode()) return;
  if (needed_diskettes() && insert_target() && target_apart() && copy_program() && copy_exams() &&
      choose_roster() && write_settings()) {
    finish_disk();
  }
  clean_up();
}

void Dunmarch::choose_drives() {
  CurrentDrive = dos_current_drive();
  ExamDrive = drive_of(Settings.examDir);
  GradeDrive = drive_of(Settings.gradeDir);
  IndexDrive = drive_of(Settings.indexDir);
  ProgramDir = CurrentDrive >= 'C' ? "" : "B:";
  ExamDir = source_dir(ExamDrive, Settings.examDir);
  GradeDir = source_dir(GradeDrive, Settings.gradeDir);
  IndexDir = source_dir(IndexDrive, Settings.indexDir);
  Stage.reset();
  ExamCopied = false;
}

// False when a single floppy drive cannot build a disk.
bool Dunmarch::choose_mode() {
  if (floppy(ExamDrive) && floppy(GradeDrive) && floppy(CurrentDrive)) {
    if (ExamDrive == GradeDrive && GradeDrive == CurrentDrive) {
      put(25, 1, "Can't Run on a single floppy system!  Press <Enter> to exit.");
      con_beep();
      enter_or_esc();
      put(25, 1, std::string(60, ' '));
      return false;
    }
    StagingPath = "A:";
    return true;
  }
  Stage = std::make_unique<Staging>();
  StagingPath = Stage->path();
  return true;
}

bool Dunmarch::needed_diskettes() {
  at(30);
  int row = 5;
  const auto lines = [&](std::initializer_list<const char*> texts) {
    put_lines(row, 1, texts);
    row += static_cast<int>(texts.size()) + 1;
  };
  lines({"   To create a Tessaly disk, you will need the following diskette(s):"});
  lines({"      \xFE  A blank, formatted disk (the 'Target disk' which will become the", "         Tessaly disk)"});
  if (floppy(CurrentDrive)) lines({"      \xFE  Your Utilities diskette"});
  if (floppy(ExamDrive))
    lines({"      \xFE  A diskette containing the examination(s) you want students to take", "         with Tessaly"});
  if (floppy(GradeDrive))
    lines({"      \xFE  If grades are to be recorded, a diskette containing the Gradebook ",
           "         file with the names of the students who will take the examination(s)."});
  put_lines(row, 1,
            {"   Locate these diskettes, then press <Enter> to continue.  Or press <Esc> ",
             "   to cancel this operation."});
  return enter_or_esc();
}

bool Dunmarch::insert_target() {
  at(40);
  clear_rows(3, 20);
  if (Stage) return true;
  put(13, 1, "    Insert the target diskette into drive A, then press <Enter> to continue.");
  return enter_or_esc();
}

// Drive A: must not be a folder that the disk's files come from: the
// copies, the disk's index and its settings would go over the teacher's own
// files. Checked once the target disk is in, before anything is copied, and
// in staging mode again when the target disk is asked for at the end.
bool Dunmarch::target_apart() {
  for (const std::string* source : {&ProgramDir, &ExamDir, &GradeDir, &IndexDir}) {
    if (dos_same_folder(target_dir(), *source)) {
      notice("Drive A: holds the source files.  Press <Enter> to continue.");
      return false;
    }
  }
  return true;
}

int Dunmarch::copy_to_stage(const std::string& source, std::string_view name) {
  if (!Stage) return copy_file(source, StagingPath + std::string(name));
  const std::string target = Stage->place(name);
  return target.empty() ? Stage->error() : copy_file(source, target);
}

// Staged files and the staging folder go; in direct mode what is on drive A
// stays.
void Dunmarch::clean_up() {
  if (Stage) Stage->remove_all();
  Stage.reset();
  clear_rows(3, 20);
}

void Dunmarch::internal_error() {
  put(25, 2, "INTERNAL ERROR - unrecognized return value from DunMarch OpenCommand");
  Stage.reset();
  throw DunmarchExit{1};
}
