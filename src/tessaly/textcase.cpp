/*
 * Text is upper-cased through dos_upper, while numbers are parsed by hand, ending quietly at the
 * first character that is no digit.
 */
#include "tessaly/textcase.h"

#include "platform/dosname.h"

std::string upper(std::string_view text) { return dos_upper(text); }

std::string upper_trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return dos_upper(text.substr(first, text.find_last_not_of(' ') - first + 1));
}

int leading_integer(std::string_view line) {
  std::size_t i = line.find_first_not_of(" \t");
  if (i == std::string_view::npos) return 0;
  const bool minus = line[i] == '-';
  if (line[i] == '-' || line[i] == '+') ++i;
  long value = 0;
  // The cap stops the loop once value has six digits: 1234567 gives 123456.
  for (; i < line.size() && line[i] >= '0' && line[i] <= '9' && value < 100000; ++i) value = value * 10 + (line[i] - '0');
  return static_cast<int>(minus ? -value : value);
}
