// Start-up and the program's run: every restart builds a new state.
#include <memory>

#include "gravelin/gravelin.h"
#include "library/dheap.h"
#include "library/question.h"
#include "library/settings.h"
#include "platform/doserror.h"
#include "platform/heap.h"
#include "platform/rtscreen.h"
#include "platform/rtval.h"
#include "platform/textfile.h"

std::function<void(int)> gravelin_step_probe;

namespace {

constexpr int SETTINGS_LINES = 40;
constexpr int COLOURS = 16;

}  // namespace

void Gravelin::at(int number) {
  step = number;
  if (gravelin_step_probe) gravelin_step_probe(number);
}

void Gravelin::run() {
  ImportMain();
  ImportMenu();
}

// The field editor draws its own cursor: the terminal's stays hidden.
void Gravelin::ImportMain() {
  heap_give_back();
  rt_reset();
  rt_cursor(false);
  foreground = 7;
  background = 0;
  format = "1";
  // A restart reads the settings afresh from their defaults.
  Settings = SettingsRecord{};
  def_init_corvale();
  ReadSettingsFile();
  at(62);
}

// Only line 1 (the background colour) is the program's own; the rest of the
// 40 lines reaches the library through the settings record. A colour
// outside 0-15 is taken as 0: it would fail every start.
void Gravelin::ReadSettingsFile() {
  try {
    at(50);
    DosTextFile file;
    if (!file.open_read("CORVALE4.DEF")) throw RunError(dos_last_error());
    std::string text;
    for (int n = 1; n <= SETTINGS_LINES; ++n) {
      const DosLineResult got = file.read_whole_line(text);
      if (got == DosLineResult::End) break;
      if (got == DosLineResult::Failed) throw RunError(dos_last_error());
      if (n == 1) {
        const double colour = rt_val(text);
        background = colour > -0.5 && colour < COLOURS - 0.5 ? static_cast<int>(colour + 0.5) : 0;
      }
    }
  } catch (const RunError& error) {
    ImportErrorHandler(error.number);
  }
}

int gravelin_run() {
  for (;;) {
    auto program = std::make_unique<Gravelin>();
    try {
      program->run();
    } catch (const GravelinRestart&) {
      continue;
    } catch (const GravelinExit& exit) {
      return exit.status;
    } catch (const QuestionTrapEnd&) {
      return 1;  // the question procedures' trap has shown its message
    } catch (const DheapEnd&) {
      return 1;  // the allocation check has shown its message
    }
  }
}
