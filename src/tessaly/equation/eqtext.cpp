/*
 * Slices, searches, trims and replaces text with positions that count from 1. A position found by
 * eq_instr can go straight into eq_mid or eq_left, which clamp it before substr is reached, so
 * substr never throws for a start past the end. The functions build new strings and leave the
 * caller's text unchanged.
 */
#include "tessaly/equation/eqtext.h"

#include <algorithm>

// Capped at the largest int, so the cast cannot turn negative.
int eq_len(const std::string& text) { return static_cast<int>(std::min<std::size_t>(text.size(), 0x7fffffff)); }

std::string eq_mid(const std::string& text, int start, int length) {
  const int size = eq_len(text);
  if (start < 1) start = 1;
  if (start > size || length == 0 || length < -1) return {};
  const int available = size - start + 1;
  // eq_mid("ABCDE", 4, 10) has 2 characters available and gives "DE".
  const int count = length < 0 ? available : std::min(length, available);
  return text.substr(static_cast<std::size_t>(start - 1), static_cast<std::size_t>(count));
}

// The guard matters for n = -1, which eq_mid would take as all the rest.
std::string eq_left(const std::string& text, int n) { return n <= 0 ? std::string() : eq_mid(text, 1, n); }

int eq_instr(const std::string& text, const std::string& what, int from) {
  if (from < 1) from = 1;
  // One past the end is still allowed, the furthest start that find can use.
  if (from > eq_len(text) + 1) return 0;
  const std::size_t found = text.find(what, static_cast<std::size_t>(from - 1));
  return found == std::string::npos ? 0 : static_cast<int>(found) + 1;
}

char eq_char(const std::string& text, int position) {
  return position >= 1 && position <= eq_len(text) ? text[static_cast<std::size_t>(position - 1)] : '\0';
}

std::string eq_lower(std::string text) {
  for (char& c : text)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return text;
}

std::string eq_rtrim(const std::string& text) {
  const std::size_t last = text.find_last_not_of(' ');
  return last == std::string::npos ? std::string() : text.substr(0, last + 1);
}

std::string eq_trim(const std::string& text) {
  const std::size_t first = text.find_first_not_of(' ');
  return first == std::string::npos ? std::string() : eq_rtrim(text.substr(first));
}

std::string eq_without_blanks(const std::string& text) { return eq_replace_all(text, " ", ""); }

std::string eq_replace_all(const std::string& text, const std::string& what, const std::string& with) {
  // An empty pattern would match at the same place for ever.
  if (what.empty()) return text;
  std::string out;
  std::size_t from = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, from)) {
    out.append(text, from, at - from).append(with);
    // The search resumes behind the match, so inserted text is not searched: "AA" to "A" turns
    // "AAA" into "AA".
    from = at + what.size();
  }
  return out.append(text, from, std::string::npos);
}

bool eq_digit(char c) { return c >= '0' && c <= '9'; }

bool eq_letter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
