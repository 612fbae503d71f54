// Reading the roster: a name line and an identification line per student.
#include <algorithm>
#include <utility>

#include "hesperan/hesperan.h"
#include "platform/doserror.h"
#include "platform/rtscreen.h"
#include "platform/runerror.h"

namespace {

// A roster line as a name or an identification: blanks stripped at both ends,
// then cut to its first characters. A carriage return that does not end the
// line counts as a blank: in the gradebook it would end a line.
std::string roster_field(std::string line) {
  for (char& c : line)
    if (c == '\r') c = ' ';
  const std::size_t first = line.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  const std::size_t last = line.find_last_not_of(' ');
  return line.substr(first, std::min(last + 1 - first, GB_TEXT_MAX));
}

}  // namespace

// False, with nothing kept, when the roster holds more students than the
// tables. A line longer than the reader keeps is read whole, so that the
// lines after it keep their pairs.
bool Hesperan::ReadRoster() {
  blank(16, 1, 80);
  std::string name;
  while (ReadRosterLine(name)) {
    if (static_cast<int>(Students.size()) == GB_MAX_STUDENTS) {
      Students.clear();
      TooManyStudents();
      return false;
    }
    Students.push_back({name, ""});
    put(16, 29, "Importing student: " + rt_number(static_cast<long>(Students.size())));
    if (!ReadRosterLine(Students.back().id)) break;
  }
  blank(16, 1, 80);
  if (!Students.empty()) RosterSummary();
  return true;
}

// False at the end of the roster.
bool Hesperan::ReadRosterLine(std::string& field) {
  at(HESPERAN_STEP_READ_LINE);
  std::string line;
  const DosLineResult result = Roster.read_whole_line(line);
  if (result == DosLineResult::Failed) throw RunError(dos_last_error());
  at(HESPERAN_STEP_READ_LINE_END);
  if (result == DosLineResult::End) return false;
  field = roster_field(std::move(line));
  return true;
}

void Hesperan::TooManyStudents() {
  tones(440, 880, 660);
  blank(16, 1, 80);
  centre(16, "Roster has more than " + std::to_string(GB_MAX_STUDENTS) + " students; nothing imported.  Press <Enter>.");
  enter_or_esc();
}

void Hesperan::RosterSummary() {
  put(16, 7, "Roster containing" + rt_number(static_cast<long>(Students.size())) +
                 "students imported.  Press <Enter> to continue.");
  enter_or_esc();
  blank(16, 1, 80);
}
