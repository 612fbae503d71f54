// The import form: the roster's drive, name and extension and the
// gradebook's name, each edited in turn in its frame at column 67.
#include "hesperan/hesperan.h"
#include "platform/dosname.h"
#include "platform/keys.h"
#include "platform/rtscreen.h"

namespace {

constexpr int kFieldColumn = 67;
constexpr int kDriveRow = 6, kNameRow = 8, kExtRow = 10, kGradebookRow = 12;

bool has_dot(const std::string& text) { return text.find('.') != std::string::npos; }

}  // namespace

HesperanGo Hesperan::ImportForm() {
  put(22, 78, "I");
  inverse();
  put(22, 1, " Import ");
  normal();
  for (int row = 6; row <= 14; ++row) blank(row, 1, 79);
  put(kDriveRow, 6, "In which disk drive is the Roster file (A-H)? .............. " + RosterDrive.substr(0, 1));
  put(kNameRow, 6, "What is the name of the Roster file? .......................         ");
  put(kExtRow, 6, "What is the Roster file's extension (eg DOC, TXT, etc.)? ... " + RosterExt.substr(RosterExt.empty() ? 0 : 1));
  put(kGradebookRow, 6, "Into what GRADEBOOK file should questions be imported? .....         ");
  put(16, 19, "(Press <Esc> to return to the Command Line.)");
  if (!AskDrive()) return HesperanGo::Menu;
  // A name that the DOS rules refuse with its extension is asked for again.
  for (;;) {
    if (!AskRosterName() || !AskExtension()) return HesperanGo::Menu;
    if (dos_valid_name(RosterName + RosterExt)) break;
  }
  if (!AskGradebookName()) return HesperanGo::Menu;
  return HesperanGo::Import;
}

// Empty for the current drive, or a letter from A to H.
bool Hesperan::AskDrive() {
  std::string text = RosterDrive.substr(0, 1);
  for (;;) {
    if (!AskField(kDriveRow, 1, text)) return false;
    if (text.empty() || (text[0] >= 'A' && text[0] <= 'H')) break;
    text.clear();
  }
  RosterDrive = text.empty() ? "" : text + ":";
  return true;
}

bool Hesperan::AskRosterName() {
  std::string text;
  for (;;) {
    if (!AskField(kNameRow, 8, text) || text.empty()) return false;
    if (!has_dot(text) && dos_valid_name(text)) break;
    text.clear();
  }
  RosterName = text;
  return true;
}

bool Hesperan::AskExtension() {
  std::string text = RosterExt.substr(RosterExt.empty() ? 0 : 1);
  if (!AskField(kExtRow, 3, text)) return false;
  RosterExt = text.empty() ? "" : "." + text;
  return true;
}

bool Hesperan::AskGradebookName() {
  std::string text = RosterName;
  for (;;) {
    if (!AskField(kGradebookRow, 8, text) || text.empty()) return false;
    if (!has_dot(text) && dos_valid_name(text + ".GB")) break;
    text = RosterName;
  }
  GradebookName = text;
  return true;
}

// Edits one field in its frame; false on Esc. The answer is upper-cased and,
// with the frame hidden in the background colour, shown in its place.
bool Hesperan::AskField(int row, int width, std::string& text) {
  normal();
  DrawFieldFrame(row, kFieldColumn, width);
  if (EditField(row, kFieldColumn, width, text) == BIOS_ESC) return false;
  text = dos_upper(text);
  rt_color(BackgroundColor, BackgroundColor);
  DrawFieldFrame(row, kFieldColumn, width);
  normal();
  put(row, kFieldColumn, text);
  return true;
}
