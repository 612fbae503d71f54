// Step 5: the test-taking program onto the disk (or into the staging folder).
#include "dunmarch/dunmarch.h"
#include "dunmarch/filecopy.h"

// True only after a whole copy; false sends the run straight to its clean-up.
bool Dunmarch::copy_program() {
  for (;;) {
    at(51);
    clear_rows(3, 20);
    if (floppy(CurrentDrive)) {
      put_lines(12, 1, {"    Insert the Utilities diskette into drive B, then press <Enter>", "    to continue."});
      if (!enter_or_esc()) return false;
    }
    at(52);
    clear_rows(3, 20);
    put_centred(12, "Copying Tessaly.Exe.  One moment please...");
    at(53);
    const int result = copy_to_stage(ProgramDir + "Tessaly.Exe", "Tessaly.Exe");
    if (result == COPY_DONE) return true;
    // A floppy without the program may be the wrong diskette, so the prompt comes again and Esc
    // there is the way out. On a hard disk no other diskette can be put in, so the missing file is
    // reported instead.
    if (result == COPY_NO_SOURCE && floppy(CurrentDrive)) continue;
    clear_rows(3, 20);
    if (result == COPY_NO_SOURCE) {
      put_lines(12, 1,
                {"     The Tessaly program, TESSALY.EXE, was not found.  Copy TESSALY.EXE to",
                 "     this subdirectory and retry.  Press <Enter> or <Esc> to continue."});
    } else {
      put_lines(12, 1,
                {"     An error occurred while copying the Tessaly program, TESSALY.EXE.  Check",
                 "     the disk and the Tessaly program.  Press <Enter> or <Esc> to continue."});
    }
    // Either key ends the step, so the answer is not used.
    enter_or_esc();
    return false;
  }
}
