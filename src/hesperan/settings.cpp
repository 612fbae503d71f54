// Start-up: the few lines of CORVALE4.DEF this program takes, read whole line
// by line, and the function-key texts.
#include <charconv>

#include "hesperan/hesperan.h"
#include "platform/doserror.h"
#include "platform/keys.h"
#include "platform/runerror.h"

namespace {

constexpr int kBackgroundLine = 1;
constexpr int kGradebookDirLine = 4;
constexpr int kFirstCutOffLine = 52;
constexpr int kFirstKeyLine = 86;
constexpr int kLastLine = 95;  // later lines are not read

// The line's leading whole number after its blanks and tabs; 0 when there is
// none or it does not fit.
std::int32_t number_of(const std::string& line) {
  std::size_t i = line.find_first_not_of(" \t");
  if (i == std::string::npos) return 0;
  if (line[i] == '+') ++i;
  std::int32_t value = 0;
  const auto read = std::from_chars(line.data() + i, line.data() + line.size(), value);
  return read.ec == std::errc() ? value : 0;
}

}  // namespace

// A file shorter than the lines read keeps the defaults of the lines it
// lacks. A retry after a drive error reads again from the first line.
HesperanGo Hesperan::ReadSettings() {
  at(HESPERAN_STEP_SETTINGS);
  DosTextFile file;
  if (!file.open_read("CORVALE4.DEF")) throw RunError(dos_last_error());
  std::string line;
  for (int number = 1; number <= kLastLine; ++number) {
    const DosLineResult result = file.read_whole_line(line);
    if (result == DosLineResult::Failed) throw RunError(dos_last_error());
    if (result == DosLineResult::End) break;
    TakeSettingsLine(number, line);
  }
  return HesperanGo::AssignKeys;
}

void Hesperan::TakeSettingsLine(int number, const std::string& line) {
  if (number == kBackgroundLine) {
    const std::int32_t colour = number_of(line);
    BackgroundColor = colour >= 0 && colour <= 15 ? colour : 0;
  } else if (number == kGradebookDirLine) {
    GradebookDir = line;
  } else if (number >= kFirstCutOffLine && number < kFirstCutOffLine + GB_CUTOFFS) {
    CutOffs[static_cast<std::size_t>(number - kFirstCutOffLine)] = number_of(line);
  } else if (number >= kFirstKeyLine && number <= kLastLine) {
    KeyStrings[static_cast<std::size_t>(number - kFirstKeyLine)] = line;
  }
}

// Each byte 3 of a key text stands for the carriage return it types.
HesperanGo Hesperan::AssignKeys() {
  at(HESPERAN_STEP_KEYS);
  for (int n = 1; n <= 10; ++n) {
    std::string text = KeyStrings[static_cast<std::size_t>(n - 1)];
    for (char& c : text)
      if (c == 3) c = '\r';
    kbd_set_fkey_text(n, text);
  }
  return HesperanGo::Menu;
}
