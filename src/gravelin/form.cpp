// The five-field import form.
#include <cctype>

#include "gravelin/gravelin.h"
#include "platform/dosname.h"
#include "platform/rtscreen.h"
#include "platform/rtval.h"

namespace {

constexpr int FIELD_COL = 67;
constexpr int PROMPT_COL = 6;
constexpr int ROW_DRIVE = 6, ROW_FILE = 8, ROW_EXTENSION = 10, ROW_FORMAT = 12, ROW_BANK = 14;

std::string upper(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

// A base name is refused when it holds "." or when the platform's DOS-name
// check refuses it with the extension (a separator, a colon, a wildcard, a
// blank or one of " < > |).
bool name_accepted(const std::string& name, const std::string& extension) {
  return name.find('.') == std::string::npos && dos_valid_name(name + extension);
}

}  // namespace

// Edits one field at the form's column; false on Esc. The text is upper-cased.
bool Gravelin::EditField(int row, int width, std::string& text) {
  normal();
  DrawEntryBox(row, FIELD_COL, width);
  const int key = editor.EditLine(row, FIELD_COL, width, text);
  text = upper(text);
  return key != LineEditor::ESC;
}

void Gravelin::ImportForm() {
  put(22, 78, "I");
  inverse();
  put(22, 1, " Import ");
  normal();
  for (int row = 6; row <= 14; ++row) blank(row, 1, 79);
  const std::string bare_extension = extension.empty() ? "" : extension.substr(1);
  put(ROW_DRIVE, PROMPT_COL, "In which disk drive is the word-processed file (A-Z)? ...... " + drive.substr(0, 1));
  put(ROW_FILE, PROMPT_COL, "What is the name of the word-processed file? ...............         ");
  put(ROW_EXTENSION, PROMPT_COL, "What is that file's extension (eg DOC, TXT, etc.)? ......... " + bare_extension);
  put(ROW_FORMAT, PROMPT_COL, "What is the format of the word processed file (1 - 2)? ..... " + format.substr(0, 1));
  put(ROW_BANK, PROMPT_COL, "Into what KESTIN IV file should questions be imported? .......         ");
  put(17, 19, "(Press <Esc> to return to the Command Line.)");

  // Each accepted field: its frame erased and the accepted text shown.
  const auto accept = [&](int row, int width, const std::string& shown) {
    rt_color(background, background);
    DrawEntryBox(row, FIELD_COL, width);
    normal();
    put(row, FIELD_COL, shown);
  };

  std::string text = drive.substr(0, 1);
  for (;;) {
    if (!EditField(ROW_DRIVE, 1, text)) return;
    if (text.empty() || (text[0] >= 'A' && text[0] <= 'Z')) break;
    text.clear();
  }
  drive = text.empty() ? "" : text + ":";
  accept(ROW_DRIVE, 1, text);

  // The extension comes after the name on the form, so the name is checked
  // with the extension it will have once both are stored.
  text.clear();
  for (;;) {
    if (!EditField(ROW_FILE, 8, text)) return;
    if (text.empty() || name_accepted(text, "")) break;
    text.clear();
  }
  file_name = text;
  if (file_name.empty()) return;
  accept(ROW_FILE, 8, text);

  text = bare_extension;
  for (;;) {
    if (!EditField(ROW_EXTENSION, 3, text)) return;
    if (text.empty() || dos_valid_name(file_name + "." + text)) break;
    text.clear();
  }
  extension = text.empty() ? "" : "." + text;
  accept(ROW_EXTENSION, 3, text);

  text = format.substr(0, 1);
  for (;;) {
    if (!EditField(ROW_FORMAT, 1, text)) return;
    const double value = rt_val(text);
    if (value > 0 && value < 3) break;
    text.clear();
  }
  format = text;
  accept(ROW_FORMAT, 1, text);

  text = file_name;
  for (;;) {
    if (!EditField(ROW_BANK, 8, text)) return;
    if (text.empty() || name_accepted(text, ".QB")) break;
    text = file_name;
  }
  bank_name = text;
  if (bank_name.empty()) return;
  accept(ROW_BANK, 8, text);
  ImportQuestions();
}
