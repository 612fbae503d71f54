/*
 * Splits a settings file into lines and converts single lines into fields of fixed size.
 * def_read_lines fills a vector counted from 1, and the callers pass its entries to the converters
 * by line number. def_put_labels does this for six consecutive lines shared by both settings
 * files.
 */
#include "library/deffield.h"

#include <algorithm>
#include <cstring>

#include "library/settings.h"
#include "platform/textfile.h"

void def_put_field(char* field, std::size_t width, std::string_view text) {
  // width must be at least 1, or the subtraction wraps. With width 5, "abcdefg" is stored as
  // "abcd" and a zero.
  std::size_t n = std::min(text.size(), width - 1);
  std::memcpy(field, text.data(), n);
  std::memset(field + n, 0, width - n);
}

char def_first_char(std::string_view line) { return line.empty() ? '\0' : line.front(); }

std::uint32_t def_leading_number(std::string_view line) {
  std::size_t i = 0;
  while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
  bool negative = false;
  // Only one sign is taken, so "+-5" has no digits after it and gives 0.
  if (i < line.size() && (line[i] == '+' || line[i] == '-')) negative = line[i++] == '-';
  // Unsigned arithmetic wraps, so an overlong number keeps its low bits.
  std::uint32_t value = 0;
  for (; i < line.size() && line[i] >= '0' && line[i] <= '9'; ++i)
    value = value * 10u + static_cast<std::uint32_t>(line[i] - '0');
  // "-5" gives 4294967291, which becomes -5 again when the callers narrow it to a signed 16 or 32
  // bits.
  return negative ? 0u - value : value;
}

std::string_view def_text_part(std::string_view line) { return line.substr(0, line.find('\0')); }

bool def_read_lines(std::string_view path, int count, std::vector<std::string>& lines) {
  constexpr std::size_t kReadMax = 254;
  DosTextFile file;
  if (!file.open_read(path)) return false;
  // All entries exist before reading starts, so a short file leaves the remaining ones empty and
  // callers can index up to count.
  lines.assign(static_cast<std::size_t>(count) + 1, std::string());
  for (int n = 1; n <= count; ++n) {
    std::string& line = lines[static_cast<std::size_t>(n)];
    if (!file.gets(line, kReadMax)) break;
    line.resize(def_text_part(line).size());
  }
  return true;
}

void def_put_labels(SettingsRecord& s, const std::vector<std::string>& lines, int first) {
  auto line = [&](int offset) -> const std::string& { return lines[static_cast<std::size_t>(first + offset)]; };
  def_put_text(s.topicLabel, line(0));
  def_put_text(s.topicShort, line(1));
  s.topicKey = def_first_char(line(2));
  def_put_text(s.diffLabel, line(3));
  def_put_text(s.diffShort, line(4));
  s.diffKey = def_first_char(line(5));
}
