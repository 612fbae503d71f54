// How the settings readers take a file apart into lines and turn one line into
// a field: texts cut to their field, first characters, and leading decimal
// numbers kept to a width.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Copies at most N - 1 characters of the text into the field and zero-fills
// the rest, so the field always ends with a zero character.
void def_put_field(char* field, std::size_t width, std::string_view text);

template <std::size_t N>
void def_put_text(char (&field)[N], std::string_view text) {
  def_put_field(field, N, text);
}

// The text of a field, up to its zero character (never past the field).
template <std::size_t N>
std::string_view def_field_text(const char (&field)[N]) {
  std::size_t n = 0;
  while (n < N && field[n] != '\0') ++n;
  return std::string_view(field, n);
}

// The line's first character, 0 for an empty line.
char def_first_char(std::string_view line);

// The line's leading decimal integer: blanks and tabs skipped, one optional
// sign, digits up to the first other character; 0 when there is none. An
// overlong number keeps its low 32 bits.
std::uint32_t def_leading_number(std::string_view line);

inline std::int16_t def_number16(std::string_view line) {
  return static_cast<std::int16_t>(def_leading_number(line));
}
inline std::int32_t def_number32(std::string_view line) {
  return static_cast<std::int32_t>(def_leading_number(line));
}

// A line as the readers see it: a line holding a zero byte ends there.
std::string_view def_text_part(std::string_view line);

// Reads lines 1 to count of the text file at the DOS path (entry 0 unused).
// Each read takes at most 254 characters, the line feed included, so the rest
// of a longer line is the next line; each line ends at a zero byte it holds;
// lines past the end of the file are empty. False, with nothing read, when
// the file cannot be opened.
bool def_read_lines(std::string_view path, int count, std::vector<std::string>& lines);

struct SettingsRecord;

// The six classification lines, in the same order in both files: topicLabel,
// topicShort, topicKey, diffLabel, diffShort, diffKey from line first on.
void def_put_labels(SettingsRecord& settings, const std::vector<std::string>& lines, int first);
