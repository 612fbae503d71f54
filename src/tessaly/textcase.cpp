#include "tessaly/textcase.h"

#include "platform/dosname.h"

std::string upper(std::string_view text) { return dos_upper(text); }

std::string upper_trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return dos_upper(text.substr(first, text.find_last_not_of(' ') - first + 1));
}
