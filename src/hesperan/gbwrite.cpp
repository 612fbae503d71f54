// Writing the gradebook. The new one is written beside the old under a name
// no file of the folder has, with an extension other than ".GB" (a file left
// by a run that was killed is never taken for a gradebook), and takes the
// old one's place only once it is written and closed.
#include <cstdio>

#include "hesperan/hesperan.h"
#include "platform/doserror.h"
#include "platform/dosfile.h"
#include "platform/runerror.h"

namespace {
constexpr int kPartialNames = 100;  // NAME.$00 to NAME.$99
}

std::string Hesperan::PartialGradebookPath() {
  for (int n = 0; n < kPartialNames; ++n) {
    char extension[8];
    std::snprintf(extension, sizeof extension, ".$%02d", n);
    const std::string path = GradebookDir + GradebookName + extension;
    if (!dos_exists(path)) return path;
  }
  throw RunError(DOS_TOO_MANY_FILES);
}

// Every failure leaves the old gradebook as it was: the error trap closes
// and deletes the new one, and a retry writes it again from its start. The
// new one is held from before it is made, so that an ending signal too
// removes it.
HesperanGo Hesperan::WriteGradebook() {
  at(HESPERAN_STEP_WRITE);
  put(16, 35, "(Saving file.)");
  const std::string path = PartialGradebookPath();
  if (!PartialGradebook.hold(path)) throw RunError(dos_last_error());
  GradebookHandle = dos_create(path);
  if (GradebookHandle < 0) throw RunError(dos_last_error());
  Gradebook book;
  book.students = Students;
  book.cutoffs = CutOffs;
  const std::string bytes = gb_encode(book);
  if (!dos_write(GradebookHandle, bytes.data(), bytes.size())) throw RunError(dos_last_error());
  at(HESPERAN_STEP_CLOSE);
  const int handle = GradebookHandle;
  GradebookHandle = -1;
  if (!dos_close(handle) || !PartialGradebook.replace(GradebookPath())) throw RunError(dos_last_error());
  blank(16, 1, 80);
  return HesperanGo::EndImport;
}
