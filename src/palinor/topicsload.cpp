// Loading the TOPICS file of the source drive into the topics table.
#include "importers/saveprompt.h"
#include "palinor/palinor.h"
#include "platform/doserror.h"
#include "platform/runerror.h"
#include "platform/dosfile.h"
#include "platform/rtscreen.h"

namespace {

// The file's length, or 0 when it cannot be opened (the error is the trap's).
long length_of(const std::string& path) {
  const int handle = dos_open(path, DosAccess::Read);
  if (handle < 0) throw RunError(dos_last_error());
  const long length = dos_length(handle);
  dos_close(handle);
  return length < 0 ? 0 : length;
}

bool on_floppy(const std::string& drive) { return drive == "A:" || drive == "B:"; }

}  // namespace

// Once a drive's file gave names, later drive choices keep them. Each load
// starts from an empty table.
void Palinor::LoadTopics() {
  if (Topics.loaded) return;
  Topics = TopicsTable{};
  const std::string path = SourceDrive + "TOPICS";
  for (;;) {
    long length = 0;
    try {
      at(STEP_OPEN_TOPICS);
      length = length_of(path);
    } catch (const RunError& e) {
      if (LegacyImportErrorHandler(e.number).action == PalinorAction::RetryTopics) {
        if (TopicsDriveNotReady()) break;
        continue;
      }
    }
    at(STEP_TOPICS_EMPTY);
    if (length == 0) {
      if (on_floppy(SourceDrive) && TopicsDiskPrompt()) continue;
      break;
    }
    at(STEP_READ_TOPICS);
    DosTextFile file;
    if (file.open_read(path)) topics_read(file, Topics);
    break;
  }
  at(STEP_TOPICS_DONE);
  ClearRows(3, 19);
}

// After the drive's message the user may leave with Esc, typed at any time:
// a drive that stays not ready must not hold the program for ever. True
// when the user left.
bool Palinor::TopicsDriveNotReady() { return rt_inkey() == "\x1b"; }

// Asks for the disk with the TOPICS file: true on Enter (try again), false
// on Esc (go on without topics).
bool Palinor::TopicsDiskPrompt() {
  ClearRows(3, 19);
  const char* const lines[] = {
      "      <Enter> key.  (The TOPICS file is probably located on the copy of the  ",
      "      Kestin 1.0 or Corvale program disk that you usually use.)                ",
      "",
      "      If the questions you're importing don't use topics or you can't locate ",
      "      the TOPICS file, press the <Esc> key.                                  ",
  };
  put(9, 1, "      Insert the disk containing the TOPICS file into drive " + SourceDrive.substr(0, 1) +
                " and press the  ");
  int row = 10;
  for (const char* line : lines) put(row++, 1, line);
  rt_flush_keys();
  return imp_enter_or_esc();
}
