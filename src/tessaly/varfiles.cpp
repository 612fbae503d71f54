// The variable files: the values the formula engine gave to the variables of
// a question ("V7.TMP", by its number in the test being taken) or of a
// reference record ("V-3.TMP"), one list entry a line, so that the student
// sees the same numbers at every visit. A file that cannot be read or
// written is skipped without a message: the record keeps the values drawn
// in this load. A file is written under a name of its own and takes the
// old one's place only when whole, so that no later visit takes the first
// lines of a broken write for all of the record's values.
#include <algorithm>
#include <string>

#include "platform/dosfile.h"
#include "platform/dosfind.h"
#include "platform/tempfile.h"
#include "platform/textfile.h"
#include "tessaly/tessaly.h"
#include "tessaly/textlines.h"

namespace {

std::string variable_file_name(int number) { return "V" + std::to_string(number) + ".TMP"; }

// The file being written; its name is none of a record's, and the session's
// end deletes it with the others.
const char* const kNewVariableFile = "VNEW.TMP";

// The first entry of the record's part of the list: after the globals for a
// reference record, after the reference's entries for a question.
int part_first(const VariableList& list, bool reference) {
  return list.GlobalCount + (reference ? 0 : list.ReferenceCount) + 1;
}

}  // namespace

// Every variable file of the current directory; one that cannot be deleted
// is skipped.
void Tessaly::KillVariableFiles() {
  for (const DosFindEntry& entry : dos_find_all("V*.TMP")) dos_delete(entry.name);
}

// The file's lines become the record's part of the list, up to entry 50; a
// read that fails ends the reading.
void Tessaly::ReadVariableFile(int number) {
  at(11010);
  DosTextFile file;
  if (!file.open_read(variable_file_name(number))) return;
  VariableList& list = Formula.Variables;
  const bool reference = qtype() == QB_TYPE_REFERENCE;
  const int first = part_first(list, reference);
  int k = first;
  std::string line;
  for (; k <= VARIABLE_LIST_SIZE && file.read_whole_line(line) == DosLineResult::Line; ++k)
    list.Entries(k) = line.substr(0, TESSALY_STRING_MAX);
  file.close();
  (reference ? list.ReferenceCount : list.QuestionCount) = k - first;
}

// The new file is held from before it is made, so that neither a failure
// nor an ending signal leaves it.
bool Tessaly::WriteVariableFile(int number) {
  at(11010);
  DosTempFile temp;
  DosTextFile file;
  if (!temp.hold(kNewVariableFile) || !file.create(kNewVariableFile)) return false;
  const VariableList& list = Formula.Variables;
  const bool reference = qtype() == QB_TYPE_REFERENCE;
  const int first = part_first(list, reference);
  const int last = std::min(first + (reference ? list.ReferenceCount : list.QuestionCount) - 1, VARIABLE_LIST_SIZE);
  bool written = true;
  for (int k = first; k <= last && written; ++k) written = file.write_line(list.Entries(k));
  return file.close() && written && temp.replace(variable_file_name(number));
}
