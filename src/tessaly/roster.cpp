// The student roster: read once from the first gradebook of the current
// directory, shown before every test, where the student picks a name and
// confirms it with the identification number.
#include <algorithm>

#include "platform/dosfind.h"
#include "platform/doserror.h"
#include "platform/rtscreen.h"
#include "platform/screen.h"
#include "platform/textfile.h"
#include "tessaly/tessaly.h"
#include "tessaly/textcase.h"
#include "tessaly/textlines.h"

namespace {

constexpr int SCAN_UP = 72, SCAN_PGUP = 73, SCAN_LEFT = 75, SCAN_RIGHT = 77, SCAN_DOWN = 80, SCAN_PGDN = 81;
// A page shows 51 students; a page turn moves by 50, so that the last of a
// page is the first of the next.
constexpr int PAGE_TURN = 50;
constexpr int COLUMN_STEP = 17;
// The lines of a student after the identification number: an empty line,
// the six numbers and one more item.
constexpr int STUDENT_LINES_AFTER_ID = 3;

}  // namespace

// The screen goes blank in the background colour while the gradebook is
// read. A disk error asks for the drive and reads it again from the start;
// with no gradebook at all, or an error that sends the student back to the
// session start, no roster is loaded.
void Tessaly::LoadRoster() {
  at(10600);
  scr_set_video_mode(3);
  rt_cursor(false);
  rt_color(BackgroundColor, BackgroundColor, BackgroundColor);
  rt_cls();
  for (;;) {
    try {
      at(10602);
      ReadRoster();
    } catch (const RunError& e) {
      if (MainErrorHandler(e.number).action == ErrorAction::CheckDiskRetry) continue;
    }
    break;
  }
  at(10620);
  rt_color(ForegroundColor, BackgroundColor, BackgroundColor);
}

// The gradebook, line by line: its title, the line of ten numbers led by the
// student count, then six lines a student, of which the second is the name
// and the third the identification number. The roster is in use only once
// the whole of it was read, and only with at least one student.
void Tessaly::ReadRoster() {
  DosFind find;
  DosFindEntry entry;
  if (!dos_find_first("*.GB", find, entry)) throw RunError(dos_last_error());
  const std::string name = entry.name.substr(0, entry.name.find('.'));
  DosTextFile file;
  if (!file.open_read(name + ".GB")) throw RunError(dos_last_error());
  next_text_line(file);
  const int count = std::clamp(leading_integer(next_text_line(file)), 0, TESSALY_MAX_STUDENTS);
  for (int i = 1; i <= count; ++i) {
    next_text_line(file);
    StudentNames(i) = next_text_line(file);
    StudentIds(i) = next_text_line(file);
    for (int unused = 0; unused < STUDENT_LINES_AFTER_ID; ++unused) next_text_line(file);
  }
  file.close();
  if (count < 1) return;
  StudentCount = count;
  RosterName = name;
}

void Tessaly::StudentRoster() {
  at(10000);
  rt_color(ForegroundColor, BackgroundColor, BackgroundColor);
  rt_cls();
  inverse();
  put(1, 32, " Student Roster ");
  normal();
  put(2, 1, dos_repeat("═", 80));
  put(21, 1, dos_repeat("═", 80));
  at(10020);
  ShowRosterHelp();
  ShowRosterPage();
  HighlightStudent();
  for (;;) {
    at(10021);
    FlushKeyboard();
    at(10028);
    const std::string k = rt_inkey_wait();
    if (k == "\r") {
      at(10030);
      std::string accepted;
      if (!StudentIds(RosterSelected).empty()) {
        accepted = CheckStudentId();
        at(10030);
        if (accepted.empty()) continue;
      }
      RecordedName = StudentNames(RosterSelected);
      RecordedId = accepted;
      at(10090);
      return;
    }
    if (k == "\x1b") {
      at(10040);
      EndSessionPrompt();
      at(10040);
      ShowRosterHelp();
      continue;
    }
    if (k.size() == 2 && RosterKey(static_cast<unsigned char>(k[1]))) HighlightStudent();
  }
}

// The moves of the arrows and the page keys; true when the highlight moves.
// Right and Left move by a column of 17 and stay on the page.
bool Tessaly::RosterKey(int scan) {
  at(10050);
  int to = RosterSelected;
  switch (scan) {
    case SCAN_RIGHT: to += COLUMN_STEP; break;
    case SCAN_LEFT: to -= COLUMN_STEP; break;
    case SCAN_UP: to -= 1; break;
    case SCAN_DOWN: to += 1; break;
    case SCAN_PGDN:
      at(10070);
      if (RosterFirst + PAGE_TURN <= StudentCount) TurnRosterPage(RosterFirst + PAGE_TURN);
      return false;
    case SCAN_PGUP:
      at(10080);
      if (RosterFirst != 1) TurnRosterPage(RosterFirst - PAGE_TURN);
      return false;
    default: return false;
  }
  at(10060);
  if (to < RosterFirst || to > StudentCount || to > RosterFirst + PAGE_TURN) return false;
  RosterSelected = to;
  return true;
}

// The page from its first student, who is selected. The page is drawn anew,
// so no highlight is left to undo.
void Tessaly::TurnRosterPage(int first) {
  RosterFirst = first;
  RosterSelected = first;
  RosterHighlight.clear();
  RosterRow = 4;
  RosterColumn = 7;
  ShowRosterPage();
  HighlightStudent();
}

// The typed number is compared upper-cased and trimmed; a wrong one beeps
// and empties the field. Enter on an empty field gives up: the box is
// wiped in the background colour and the help comes back.
std::string Tessaly::CheckStudentId() {
  at(10300);
  ClearFrom = 23;
  ClearTo = 24;
  ClearQuestionArea();
  at(10300);
  put(24, 18, "Enter your ID number: ");
  AnswerRow = 24;
  AnswerColumn = rt_pos();
  for (;;) {
    at(10304);
    FieldWidth = 20;
    FieldHeight = 1;
    DrawEntryBox();
    FieldWidth = 19;
    EditLine();
    at(10304);
    if (EditText.empty()) {
      rt_color(BackgroundColor, BackgroundColor);
      blank(25, 18, 22);
      FieldWidth = 20;
      DrawEntryBox();
      normal();
      ShowRosterHelp();
      at(10320);
      return {};
    }
    const std::string& stored = StudentIds(RosterSelected);
    if (upper_trimmed(EditText) == upper_trimmed(stored)) {
      at(10320);
      return stored;
    }
    rt_beep();
  }
}
