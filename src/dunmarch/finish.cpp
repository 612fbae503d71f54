// Steps 8 and 9: the settings file, and in staging mode the final copy of
// every staged file to drive A.
#include <string>

#include "dunmarch/dunmarch.h"
#include "dunmarch/filecopy.h"
#include "library/settings.h"
#include "platform/doserror.h"
#include "platform/dosfind.h"

bool Dunmarch::write_settings() {
  at(80);
  const std::string target = Stage ? Stage->place("TESSALY.DEF") : StagingPath + "TESSALY.DEF";
  if (!target.empty() && def_write_tessaly(Settings, target)) return true;
  // The writer leaves no partial file: an older TESSALY.DEF stays as it was.
  const int number = target.empty() ? Stage->error() : dos_last_error();
  report_failed_copy(number != 0 ? number : DOS_DEVICE_IO, "TESSALY.DEF");
  return false;
}

// In staging mode the final copy to drive A:; the clean-up follows.
void Dunmarch::finish_disk() {
  at(90);
  clear_rows(3, 20);
  if (!Stage) return;
  for (;;) {
    at(91);
    clear_rows(3, 20);
    put_lines(12, 1,
              {"    Insert the target diskette into drive A, then press <Enter> to create a ",
               "    Tessaly disk, or press <Esc> to cancel."});
    if (!enter_or_esc()) return;
    if (!target_apart()) continue;
    at(92);
    const std::vector<DosFindEntry> files = dos_find_all(StagingPath + "*.*");
    if (files.empty()) {
      put(7, 2, "Internal Error : Cannot find temporary files!");
      put(8, 2, "Press <Enter> to exit.");
      enter_only();
      return;
    }
    if (copy_to_target(files)) break;
  }
  at(94);
  Stage->remove_all();
  clear_rows(3, 20);
}

// Every staged file to drive A; false (after the message) when one failed.
// The staged files stay until all of them are on the disk.
bool Dunmarch::copy_to_target(const std::vector<DosFindEntry>& files) {
  at(93);
  clear_rows(3, 20);
  put(12, 21, "Building Tessaly disk.  Copying files...");
  for (const DosFindEntry& file : files) {
    const int result = copy_file(StagingPath + file.name, target_dir() + file.name);
    if (result != COPY_DONE) {
      report_failed_copy(result == COPY_NO_SOURCE ? 53 : result, file.name);
      return false;
    }
  }
  return true;
}
