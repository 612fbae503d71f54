// The import steps: the roster opened, the gradebook's existence checked and
// its replacement confirmed, the roster read and the gradebook written.
#include "hesperan/hesperan.h"
#include "platform/doserror.h"
#include "platform/dosfile.h"
#include "platform/keys.h"
#include "platform/runerror.h"

namespace {
constexpr char kSolidBlock = '\xDB';
}

std::string Hesperan::RosterPath() const { return RosterDrive + RosterName + RosterExt; }
std::string Hesperan::GradebookPath() const { return GradebookDir + GradebookName + ".GB"; }

HesperanGo Hesperan::Import() {
  at(HESPERAN_STEP_IMPORT);
  if (!Roster.open_read(RosterPath(), DosTextStart::SkipUtf8Mark)) throw RunError(dos_last_error());
  if (GradebookExists() && !OverwriteQuestion()) return HesperanGo::EndImport;
  Students.clear();
  if (!ReadRoster()) return HesperanGo::EndImport;
  return HesperanGo::WriteGradebook;
}

// A gradebook exists when a file of its name holds something; looking for it
// creates nothing.
bool Hesperan::GradebookExists() {
  const int handle = dos_open(GradebookPath(), DosAccess::Read);
  if (handle < 0) {
    if (dos_last_error() == DOS_FILE_NOT_FOUND) return false;
    throw RunError(dos_last_error());
  }
  const long length = dos_length(handle);
  const int error = dos_last_error();
  dos_close(handle);
  if (length < 0) throw RunError(error);
  return length != 0;
}

// True on Y. The old gradebook stays until the new one replaces it.
bool Hesperan::OverwriteQuestion() {
  tones(440, 880, 660);
  const std::string question =
      "GRADEBOOK file, " + GradebookName + ", already exists; delete " + "and proceed (Y/N)?  < >";
  put(16, 4, question);
  const int block = 4 + static_cast<int>(question.size()) - 2;
  blinking();
  put(16, block, std::string(1, kSolidBlock));
  normal();
  for (;;) {
    const char key = upper(kbd_wait());
    if (key == 'N') return false;
    if (key == 'Y') {
      put(16, block, "Y");
      return true;
    }
  }
}

HesperanGo Hesperan::EndImport() {
  at(HESPERAN_STEP_IMPORT_END);
  CloseAll();
  return HesperanGo::Menu;
}

// Closes the roster and the new gradebook; a new gradebook not yet in its
// place is deleted, so that only the old one remains.
void Hesperan::CloseAll() {
  Roster.close();
  if (GradebookHandle >= 0) dos_close(GradebookHandle);
  GradebookHandle = -1;
  PartialGradebook.remove();
}
