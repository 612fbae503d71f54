// Start-up, the defaults file, the session's step points and the end of the
// session.
#include <cctype>

#include "library/settings.h"
#include "platform/dosfile.h"
#include "platform/dosfind.h"
#include "platform/doserror.h"
#include "platform/heap.h"
#include "platform/random.h"
#include "platform/rtscreen.h"
#include "platform/screen.h"
#include "platform/textfile.h"
#include "tessaly/tessaly.h"

namespace {

constexpr std::size_t LINE_MAX = 255;

// The leading integer of a line, as a number read from a text file.
int leading_integer(const std::string& line) {
  std::size_t i = line.find_first_not_of(" \t");
  if (i == std::string::npos) return 0;
  const bool minus = line[i] == '-';
  if (line[i] == '-' || line[i] == '+') ++i;
  long value = 0;
  for (; i < line.size() && line[i] >= '0' && line[i] <= '9' && value < 100000; ++i) value = value * 10 + (line[i] - '0');
  return static_cast<int>(minus ? -value : value);
}

std::string without_blanks(const std::string& line) {
  std::string out;
  for (char c : line)
    if (c != ' ') out.push_back(c);
  return out;
}

}  // namespace

Go Tessaly::ProgramStart() {
  at(0);
  def_init_tessaly();
  rnd_seed_from_clock();
  scr_set_video_mode(3);
  rt_cursor(false);
  rt_reset();
  rt_color(7, 0, 0);
  rt_cls();
  heap_give_back();
  ReadDefaults();
  at(0);
  ChooseBackgroundColor();
  SubtestStart(0) = 1;
  LoadRoster();
  RosterFirst = 1, RosterSelected = 1, RosterRow = 4, RosterColumn = 7;
  return Go::BeginSession;
}

// Reads TESSALY.DEF a second time, for the topic label, the angle mode and the
// global definitions. Its errors are the handler's cases for steps 8500 and
// 8501: a retry of the opening, or going on at the closing with what was read.
void Tessaly::ReadDefaults() {
  for (;;) {
    DosTextFile file;
    try {
      at(8500);
      if (!file.open_read("TESSALY.DEF")) throw RunError(dos_last_error());
      at(8501);
      ReadDefaultLines(file);
    } catch (const RunError& e) {
      if (MainErrorHandler(e.number).action == ErrorAction::InsertDisk) continue;
    }
    at(8510);
    return;
  }
}

// The error number is cleared once: a read that fails within a line gives
// that line and then no more, and the failure must still be the error then.
void Tessaly::ReadDefaultLines(DosTextFile& file) {
  std::string line;
  dos_set_last_error(DOS_OK);
  const auto next = [&] {
    if (file.read_line(line, LINE_MAX)) return line;
    throw RunError(dos_last_error() != DOS_OK ? dos_last_error() : DOS_PAST_END);
  };
  TopicLabel = next();
  for (int unused = 2; unused <= 8; ++unused) next();
  AngleMode = leading_integer(next());
  VariableList& list = Formula.Variables;
  list.GlobalCount = 0;
  for (int k = 1; k <= VARIABLE_LIST_SIZE; ++k) {
    next();
    if (line.empty()) continue;
    ++list.GlobalCount;
    list.Entries(list.GlobalCount) = without_blanks(line);
  }
}

Go Tessaly::BeginSession() {
  at(100);
  if (!RosterName.empty()) StudentRoster();
  return Go::ShowTitleScreen;
}

Go Tessaly::ShowTitleScreen() {
  at(102);
  rt_color(ForegroundColor, BackgroundColor, BackgroundColor);
  rt_cls();
  CurrentSubtest = 0;
  LinkedSubtestTaken = 0;
  for (int k = 1; k <= TESSALY_MAX_SUBTESTS; ++k) {
    SubtestStart(k) = 0;
    SubtestNames(k).clear();
  }
  put(1, 3, dos_text("┌") + dos_repeat("─", 72) + dos_text("┐"));
  for (int row = 2; row <= 11; ++row) {
    put(row, 3, dos_text("│"));
    put(row, 76, dos_text("│"));
  }
  put(12, 3, dos_text("└") + dos_repeat("─", 72) + dos_text("┘"));
  DrawTitleArtwork();
  return Go::ChooseExam;
}

Go Tessaly::ChooseExam() {
  for (;;) {
    at(120);
    std::string name;
    const int result = PickExam(name);
    if (result == 1) {
      ExamName = name;
      KillVariableFiles();
      return Go::OpenExam;
    }
    if (result == 0) {
      put(25, 13, "Not enough memory to run ... press <Enter> to contiue.");
      rt_beep();
      enter_only();
      EndSessionPrompt();
    } else if (result == -1) {
      EndSessionPrompt();
    } else if (result == -2) {
      put(25, 2, "Insert the disk with the exam files into the current drive and hit <Enter>");
      if (!enter_or_esc()) EndSessionPrompt();
    }
  }
}

void Tessaly::EndSessionPrompt() {
  at(8246);
  normal();
  ClearFrom = 22;
  ClearTo = 24;
  ClearQuestionArea();
  at(8246);
  put(23, 21, "End this session of Tessaly (Y/N)?  < >");
  rt_color(ForegroundColor + 16, BackgroundColor);
  put(23, 58, dos_text("█"));
  normal();
  for (;;) {
    const std::string k = rt_inkey_wait();
    const char c = k.size() == 1 ? static_cast<char>(std::toupper(static_cast<unsigned char>(k[0]))) : 0;
    if (c == 'Y') {
      put(23, 58, "Y");
      KillVariableFiles();
      rt_cls();
      throw TessalyExit{};
    }
    if (c == 'N') {
      blank(23, 1, 79);
      return;
    }
  }
}

// Every variable file of the current directory; one that cannot be deleted
// is skipped.
void Tessaly::KillVariableFiles() {
  for (const DosFindEntry& entry : dos_find_all("V*.TMP")) dos_delete(entry.name);
}
