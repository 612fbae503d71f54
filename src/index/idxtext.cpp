/*
 * Compares texts without regard to ASCII letter case, measures fixed-size fields that may lack a
 * terminator, and strips trailing blanks in place.
 */
#include <cstring>

#include "index/idx.h"

namespace {
unsigned char folded(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return byte >= 'A' && byte <= 'Z' ? static_cast<unsigned char>(byte - 'A' + 'a') : byte;
}
}  // namespace

int idx_compare_folded(std::string_view a, std::string_view b) {
  const std::size_t n = a.size() < b.size() ? a.size() : b.size();
  for (std::size_t i = 0; i < n; ++i) {
    if (folded(a[i]) != folded(b[i])) return folded(a[i]) < folded(b[i]) ? -1 : 1;
  }
  // After an equal common part the shorter text sorts first: "ab" comes before "ABC".
  if (a.size() == b.size()) return 0;
  return a.size() < b.size() ? -1 : 1;
}

std::string_view idx_field_text(const char* field, std::size_t size) {
  const void* nul = std::memchr(field, '\0', size);
  // A field filled to its last byte holds no zero and counts as size characters.
  return {field, nul == nullptr ? size : static_cast<std::size_t>(static_cast<const char*>(nul) - field)};
}

void idx_trim_blanks(char* text) {
  std::size_t n = std::strlen(text);
  while (n > 0 && text[n - 1] == ' ') --n;
  text[n] = '\0';
}
