// Reading the authoring program's settings file "CORVALE4.DEF": 195 lines, one
// value each, by fixed line positions.
#include <string>
#include <vector>

#include "library/deffield.h"
#include "library/settings.h"

namespace {

constexpr int kLines = 195;
constexpr char kKeyReturn = 3;

// Lines 1 to 195 (entry 0 unused), trimmed; lines past the end are empty.
using Lines = std::vector<std::string>;

// The array's own size decides how many lines are taken, so enlarging a field in SettingsRecord
// shifts what is read. The index is not checked: first + N - 1 must not exceed kLines.
template <std::size_t N>
void put_numbers(std::int16_t (&field)[N], const Lines& lines, int first) {
  for (std::size_t i = 0; i < N; ++i) field[i] = def_number16(lines[first + i]);
}

template <std::size_t N, std::size_t W>
void put_texts(char (&field)[N][W], const Lines& lines, int first) {
  for (std::size_t i = 0; i < N; ++i) def_put_text(field[i], lines[first + i]);
}

void put_directories(SettingsRecord& s, const Lines& lines) {
  // Only the low 8 bits are kept: 263 is stored as 7.
  s.color = static_cast<std::uint8_t>(def_leading_number(lines[1]));
  def_put_text(s.examDir, lines[2]);
  def_put_text(s.bankDir, lines[3]);
  def_put_text(s.gradeDir, lines[4]);
  def_put_text(s.spareDir, lines[5]);
  def_put_text(s.indexDir, lines[6]);
}

void put_numbers_and_short_texts(SettingsRecord& s, const Lines& lines) {
  put_numbers(s.numsA, lines, 17);
  put_numbers(s.numsB, lines, 26);
  def_put_text(s.textA, lines[40]);
  s.numC = def_number16(lines[41]);
  s.numF = def_number16(lines[42]);
  s.angleMode = def_number16(lines[43]);
  put_numbers(s.numsG, lines, 44);
  for (int i = 1; i <= 12; ++i) s.cutOff[i] = def_number32(lines[51 + i]);
  put_numbers(s.numsD, lines, 64);
  def_put_text(s.textB, lines[66]);
  def_put_text(s.textC, lines[67]);
  put_numbers(s.numsE, lines, 68);
}

// A function-key text: the byte 3 in the file stands for a carriage return.
void put_key_texts(SettingsRecord& s, const Lines& lines) {
  for (int i = 0; i < 10; ++i) {
    char* key = s.keyText[i];
    def_put_text(s.keyText[i], lines[86 + i]);
    // The loop relies on the zero that def_put_text always leaves at the end of the field.
    for (; *key; ++key)
      if (*key == kKeyReturn) *key = '\r';
  }
}

}  // namespace

void def_read_corvale(SettingsRecord& settings) {
  Lines lines;
  // If the file cannot be opened, the settings keep the values they had.
  if (!def_read_lines("CORVALE4.DEF", kLines, lines)) return;
  for (auto& line : lines) def_trim(line);
  put_directories(settings, lines);
  def_put_labels(settings, lines, 20);
  put_numbers_and_short_texts(settings, lines);
  put_key_texts(settings, lines);
  put_texts(settings.linesA, lines, 96);
  put_texts(settings.linesB, lines, 136);
  put_texts(settings.linesC, lines, 141);
  put_texts(settings.globalDefs, lines, 146);
}
