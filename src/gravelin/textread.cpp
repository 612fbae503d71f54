// Reading lines of the text file, trimming them and taking their words, and
// the answer and rationale blocks that a word opens.
#include <algorithm>
#include <cctype>

#include "gravelin/gravelin.h"
#include "gravelin/textwords.h"
#include "newfile/qbaccess.h"
#include "platform/doserror.h"

// Step 5000. Only the end of the file leaves the line as it was; a failed
// read goes to the error trap. Zero bytes inside the line become blanks, so
// that the stored line does not end at them.
bool Gravelin::ReadTextLine() {
  at(5000);
  std::string text;
  const DosLineResult got = text_file.read(text);
  if (got == DosLineResult::Failed) throw RunError(dos_last_error() != DOS_OK ? dos_last_error() : DOS_DEVICE_IO);
  if (got == DosLineResult::Line) {
    TrimLine(text);
    std::replace(text.begin(), text.end(), '\0', ' ');
    line = text;
  }
  at(5090);
  return got == DosLineResult::Line;
}

bool Gravelin::at_end() { return text_file.at_end(); }

void Gravelin::TrimLine(std::string& text) { indent = static_cast<int>(trim_text(text)); }

void Gravelin::GetFirstWord(bool upper) {
  word = line.substr(0, line.find(' '));
  if (upper) word = text_upper(word);
}

void Gravelin::DropFirstWord() {
  line.erase(0, std::min(word.size(), line.size()));
  TrimLine(line);
}

bool Gravelin::word_in_search() const { return search.find(word) != std::string::npos; }

// Line 1 of block 1 holds more than blanks.
bool Gravelin::stem_has_text() { return stored_line(1, 1).find_first_not_of(' ') != std::string::npos; }

// The whole stored line (the getter of the question procedures keeps only
// 80 characters, and a line can be longer).
std::string Gravelin::stored_line(int block, int line) {
  const int length = qb_copy_line(Q, block - 1, line - 1, {});
  std::string text(static_cast<std::size_t>(length), '\0');
  qb_copy_line(Q, block - 1, line - 1, text);
  return text;
}

bool Gravelin::ReadAnswerBlock() {
  if (!opens_answer(word)) return false;
  ReadBlock(2);
  return true;
}

bool Gravelin::ReadRationaleBlock() {
  if (!opens_rationale(word)) return false;
  ReadBlock(12);
  return true;
}

// The opener's rest, then every line up to a blank one (not added) or the
// end of the file. The word is then the first word of the last line added.
void Gravelin::ReadBlock(int number) {
  block = number;
  line_number = 1;
  DropFirstWord();
  AppendTextLine();
  while (!at_end()) {
    ReadTextLine();
    if (line.empty()) return;
    GetFirstWord(false);
    AppendTextLine();
  }
}
