// Step 7: a gradebook as the roster, when the teacher wants one.
#include <string>

#include "dunmarch/dunmarch.h"
#include "dunmarch/filecopy.h"
#include "library/gopencmd.h"
#include "library/pickwin.h"
#include "library/settings.h"

// False when the run goes to the clean-up.
bool Dunmarch::choose_roster() {
  // Without a copied exam the run ends here, before the settings are written. N goes on without a
  // roster, while Esc gives up the whole disk.
  at(70);
  clear_rows(3, 20);
  if (!ExamCopied) return false;
  put_lines(12, 1,
            {"     Do you wish to put a student roster on the Tessaly diskette so that",
             "     students' grades may be recorded (Y/N) ?    < >"});
  const int answer = yes_no(13, 51);
  if (answer == 27) return false;
  return answer == 'N' || pick_roster();
}

// False only when the chosen gradebook could not be copied.
bool Dunmarch::pick_roster() {
  for (;;) {
    at(71);
    if (floppy(GradeDrive)) {
      put_lines(12, 1,
                {"   Insert the disk containing the appropriate Gradebook file into drive B,   ",
                 "   then press <Enter> to continue.                                           "});
      // Esc here gives up only the roster: true lets the run go on to the settings.
      if (!enter_or_esc()) return true;
    }
    at(72);
    char padded[PICK_ENTRY_NAME];
    const int picked = gopencmd_select(GradeDir, ".GB", padded, false, false, Settings.color);
    if (picked == GOPEN_CHOSEN) {
      const std::string_view field(padded, sizeof padded);
      // The name ends at the first space of the fixed-width field; with no space, find gives npos
      // and the whole field is taken. "MATH1   " becomes MATH1.GB.
      const std::string name(field.substr(0, field.find(' ')));
      const std::string file = name + ".GB";
      at(73);
      const int result = copy_to_stage(GradeDir + file, file);
      if (result == COPY_DONE) return true;
      // COPY_NO_SOURCE is -1, not an error number to show, so 53 stands in for it.
      report_failed_copy(result == COPY_NO_SOURCE ? 53 : result, file);
      return false;
    }
    if (picked == GOPEN_ESCAPED || picked == GOPEN_OUT_OF_MEMORY) return true;
    // With a floppy gradebook drive, finding no files falls through to the loop, which asks for a
    // diskette again.
    if (picked == GOPEN_NO_FILES && !floppy(GradeDrive)) {
      put(12, 15, "No gradebook files found!  Press <Enter> to continue.");
      enter_only();
      clear_rows(12, 12);
      return true;
    }
  }
}
