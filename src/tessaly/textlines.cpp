/*
 * Turns each outcome of a DOS line read into a returned line or a thrown RunError, so callers have
 * no status to check.
 */
#include "tessaly/textlines.h"

#include "platform/doserror.h"
#include "platform/runerror.h"
#include "platform/textfile.h"

std::string next_text_line(DosTextFile& file, std::size_t max) {
  std::string line;
  switch (file.read_whole_line(line)) {
    case DosLineResult::Line: break;
    case DosLineResult::End: throw RunError(DOS_PAST_END);
    case DosLineResult::Failed: throw RunError(dos_last_error());
  }
  if (line.size() > max) line.resize(max);
  return line;
}
