// The program's flow, start-up with the settings, the title screen with its
// menu and the hand-over to the authoring program.
#include "palinor/palinor.h"

#include <memory>

#include "library/dheap.h"
#include "library/question.h"
#include "library/settings.h"
#include "newfile/qbfields.h"
#include "palinor/listinput.h"
#include "platform/dosexec.h"
#include "platform/doserror.h"
#include "platform/runerror.h"
#include "platform/dostext.h"
#include "platform/heap.h"
#include "platform/rtscreen.h"
#include "platform/textfile.h"

std::function<void(int)> palinor_step_probe;

namespace {

constexpr int SETTINGS_ITEMS = 3;  // the background colour, one unused item, the bank folder

const char* const TITLE_TEXTS[] = {
    "   This program imports questions from the old Kestin 1.0 or Corvale formats   ",
    "   into the format used by Corvale IV.  The older files can be distinguished ",
    "   by their file extentions: multiple choice files end with .MLT, true/false ",
    "   files end with .TF, short answer files with .SA, and matching with .MCH.  ",
    "",
    "   After importing questions, run the Create Index program.  This program can",
    "   can found on Corvale IV's Utility Screen.                                 ",
    "",
    "",
    "   Press <I> to import questions, or <Q> to quit.        ",
};

}  // namespace

void Palinor::at(int number) {
  step = number;
  if (palinor_step_probe) palinor_step_probe(number);
}

PalinorGo Palinor::go(PalinorGo where) {
  switch (where) {
    case PalinorGo::ProgramStart: return LegacyImportMain();
    case PalinorGo::TitleScreen: return TitleScreen();
    case PalinorGo::TitleTexts: return TitleTexts();
    case PalinorGo::ScopeChoice: return ChooseImportScope();
    case PalinorGo::FormatKeys: return FormatKeys();
    case PalinorGo::FormatChosen: return FormatChosen();
    case PalinorGo::SourceFile: return ImportNamedFile();
    case PalinorGo::TargetBank: return ChooseTargetBank();
  }
  return PalinorGo::TitleScreen;
}

// Every error that no step catches for a case of its own gets the generic
// report and the restart.
void Palinor::run() {
  PalinorGo where = PalinorGo::ProgramStart;
  for (;;) {
    try {
      where = go(where);
    } catch (const RunError& e) {
      ShowGenericError(e.number, step);
    }
  }
}

int palinor_run() {
  for (;;) {
    auto program = std::make_unique<Palinor>();
    try {
      program->run();
    } catch (const PalinorRestart&) {
      continue;
    } catch (const PalinorExit&) {
      return 0;
    } catch (const QuestionTrapEnd&) {
      return 1;  // the question procedures' trap has shown its message
    } catch (const DheapEnd&) {
      return 1;  // the allocation check has shown its message
    }
  }
}

// A restart reads the settings from their defaults again, so that nothing of
// an earlier reading survives it.
PalinorGo Palinor::LegacyImportMain() {
  at(0);
  heap_give_back();
  Settings = SettingsRecord{};
  def_init_corvale();
  rt_reset();
  ReadSettings();
  return PalinorGo::TitleScreen;
}

// The first three list items of the settings file. A file that ends before
// them keeps the defaults of what it lacks; a colour outside 0-15 is 0.
void Palinor::ReadSettings() {
  try {
    at(STEP_SETTINGS);
    DosTextFile file;
    if (!file.open_read("CORVALE4.DEF")) throw RunError(dos_last_error());
    std::vector<std::string> items;
    std::string line;
    while (items.size() < SETTINGS_ITEMS) {
      const DosLineResult got = file.read_whole_line(line);
      if (got == DosLineResult::Failed) throw RunError(dos_last_error());
      if (got == DosLineResult::End) break;
      for (std::string& item : list_items(line)) items.push_back(std::move(item));
    }
    if (!items.empty()) {
      const int colour = qb_parse_int16(items[0]);
      BackgroundColor = colour >= 0 && colour <= 15 ? colour : 0;
    }
    if (items.size() >= SETTINGS_ITEMS) BankDir = items[2];
  } catch (const RunError& e) {
    LegacyImportErrorHandler(e.number);
  }
  at(STEP_SETTINGS_CLOSED);
}

PalinorGo Palinor::TitleScreen() {
  at(1000);
  normal();
  rt_cls();
  inverse();
  put(1, 26, "  IMPORT CORVALE QUESTIONS  ");
  normal();
  put(2, 1, dos_repeat("═", 80));
  put(21, 1, dos_repeat("═", 80));
  return PalinorGo::TitleTexts;
}

PalinorGo Palinor::TitleTexts() {
  at(1010);
  normal();
  ClearRows(3, 20);
  int row = 7;
  for (const char* text : TITLE_TEXTS) put(row++, 1, text);
  put(22, 1, " Import     Quit ");
  put(22, 77, "< >");
  blinking_block(22, 78);
  rt_flush_keys();
  for (;;) {
    const char c = wait_letter();
    if (c == 'I') {
      put(22, 78, "I");
      inverse();
      put(22, 1, " Import ");
      normal();
      return PalinorGo::ScopeChoice;
    }
    if (c == 'Q') {
      inverse();
      put(22, 12, " Quit ");
      normal();
      put(22, 78, "Q");
      HandOver();
    }
  }
}

// Starting the authoring program ends this one; it returns only when the
// program could not be started, and then this one ends too.
void Palinor::HandOver() {
  at(STEP_HANDOVER);
  const int error_number = dos_exec_replace("CORVALE.EXE");
  LegacyImportErrorHandler(error_number);
  throw PalinorExit{};
}
