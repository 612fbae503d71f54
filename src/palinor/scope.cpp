// The scope choice (all files or one), the format choice and the source
// drive.
#include <cctype>

#include "newfile/qbfields.h"
#include "palinor/palinor.h"
#include "platform/rtscreen.h"

namespace {

// The format choice's row-12 label of each kind, by type.
struct FormatLabel {
  const char* text;
  int column;
};
// Indexed by type, with entry 0 for no format. Each text starts one column left of its menu word,
// so that it covers the word and a blank on either side: " True/false " at column 25 puts the T at
// 26, where the menu of row 12 has it.
const FormatLabel LABELS[LEGACY_KINDS + 1] = {
    {"", 0}, {" Multiple Choice ", 7}, {" True/false ", 25}, {" Short answer ", 38}, {" matcHing ", 53},
};

// The type a format key chooses; 0 for none.
int format_type(char key) {
  switch (key) {
    case 'M': case 'C': return 1;
    case 'T': return 2;
    case 'S': return 3;
    case 'H': return 4;
    default: return 0;
  }
}

}  // namespace

// Enter, Esc and a cancelled drive prompt lead back to the title screen; other keys, extended ones
// included, are ignored. All files are imported from here, while a single file goes on to
// FormatKeys.
PalinorGo Palinor::ChooseImportScope() {
  at(1100);
  normal();
  for (int row = 4; row <= 18; ++row) blank(row, 1, 79);
  put(24, 25, " All files    Individual files ");
  put(24, 77, "< >");
  blinking_block(24, 78);
  for (;;) {
    const std::string k = rt_inkey_wait();
    if (k == "\r" || k == "\x1b") return PalinorGo::TitleScreen;
    const char c = k.size() == 1 ? static_cast<char>(std::toupper(static_cast<unsigned char>(k[0]))) : '\0';
    if (c == 'A') {
      put(24, 78, "A");
      inverse();
      put(24, 25, " All Files ");
      normal();
      if (!PromptSourceDrive()) return PalinorGo::TitleScreen;
      blank(6, 1, 80);
      ProgressRow = 1, ProgressColumn = 56;
      put(1, 2, "Press <Esc> to abort.");
      AbortAll = false;
      ImportAllFiles();
      return PalinorGo::TitleScreen;
    }
    if (c == 'I') {
      put(24, 78, "I");
      inverse();
      put(24, 38, " Individual Files ");
      normal();
      if (!PromptSourceDrive()) return PalinorGo::TitleScreen;
      // Drawn only after the drive prompt, because LoadTopics clears rows 3 to 19 after looking
      // for TOPICS and would wipe this menu.
      put(10, 6, "Which format:");
      put(12, 6, "  Multiple choice   True/false   Short answer   matcHing          < >");
      ProgressRow = 12, ProgressColumn = 30;
      NextQuestion = 1;
      blinking_block(12, 73);
      return PalinorGo::FormatKeys;
    }
  }
}

PalinorGo Palinor::FormatKeys() {
  for (;;) {
    at(1101);
    // Keys typed ahead are dropped before each wait, also after a key that chose no format.
    rt_flush_keys();
    at(1102);
    const std::string k = rt_inkey_wait();
    if (k == "\r" || k == "\x1b") return PalinorGo::TitleScreen;
    at(1110);
    const char c = k.size() == 1 ? static_cast<char>(std::toupper(static_cast<unsigned char>(k[0]))) : '\0';
    const int type = format_type(c);
    if (type == 0) continue;
    Kind = legacy_kind(type);
    // C is a second key for multiple choice but is shown as M.
    FormatKey = c == 'C' ? 'M' : c;
    return PalinorGo::FormatChosen;
  }
}

// Also entered again after a file was not recognized, so it redraws row 12 from Kind and FormatKey
// without reading a key; FormatKeys must have set both.
PalinorGo Palinor::FormatChosen() {
  at(1110);
  qb_set_qtype(static_cast<std::int16_t>(Kind->type));
  normal();
  put(12, 73, std::string(1, FormatKey));
  inverse();
  put(12, LABELS[Kind->type].column, LABELS[Kind->type].text);
  normal();
  return PalinorGo::SourceFile;
}

// The drive letter, upper case with ":", or false when the user backed out.
bool Palinor::PromptSourceDrive() {
  SourceDrive.clear();
  put(11, 6, "In which disk drive are the KESTIN 1.0/CORVALE I files? ........... < >");
  for (;;) {
    blinking_block(11, 75);
    const std::string k = rt_inkey_wait();
    if (k == "\r" || k == "\x1b") return false;
    const char c = static_cast<char>(std::toupper(static_cast<unsigned char>(k[0])));
    if (c < 'A' || c > 'Z') continue;
    SourceDrive = std::string(1, c) + ":";
    put(11, 75, std::string(1, c));
    // Must follow the setting of SourceDrive, from which the path of TOPICS is built.
    LoadTopics();
    return true;
  }
}
