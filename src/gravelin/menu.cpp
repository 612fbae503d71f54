// The menu screen and the hand-over to the authoring program on Quit.
#include <cctype>

#include "gravelin/gravelin.h"
#include "platform/dosexec.h"
#include "platform/dostext.h"
#include "platform/rtscreen.h"

namespace {

constexpr const char* AUTHORING_PROGRAM = "CORVALE.EXE";

constexpr const char* INTRODUCTION[] = {
    "    This program transfers questions from word-processed files into files",
    "    that can be used by Corvale IV.  To work successfully, word-processed",
    "    files must adhere to one of the formats described in the Corvale IV",
    "    reference manual.  See `Import Questions from Word Processors' in that",
    "    manual's Utilities Section for information about these formats.",
};

}  // namespace

void Gravelin::ImportMenu() {
  for (;;) {
    normal();
    rt_cls();
    inverse();
    put(1, 22, "  IMPORT WORD-PROCESSED QUESTIONS  ");
    normal();
    put(2, 1, dos_repeat("═", 80));
    put(21, 1, dos_repeat("═", 80));
    int row = 6;
    for (const char* text : INTRODUCTION) put(row++, 1, text);
    put(13, 1, "    Press <I> to import word-processed questions, or <Q> to quit.");
    put(22, 1, " Import     Quit ");
    put(22, 77, "< >");
    rt_color(foreground + 16, background);
    put(22, 78, dos_text("█"));
    normal();
    rt_flush_keys();
    for (;;) {
      const std::string key = rt_inkey_wait();
      const char k = key.size() == 1 ? static_cast<char>(std::toupper(static_cast<unsigned char>(key[0]))) : 0;
      if (k == 'Q') Quit();
      if (k == 'I') break;
    }
    ImportForm();
  }
}

// The authoring program takes the program's place; when it cannot be
// started, whatever the reason, the program ends as without it.
void Gravelin::Quit() {
  put(22, 78, "Q");
  inverse();
  put(22, 12, " Quit ");
  normal();
  try {
    at(100);
    const int error = dos_exec_replace(AUTHORING_PROGRAM);
    throw RunError(error);
  } catch (const RunError& error) {
    ImportErrorHandler(error.number);
  }
}
