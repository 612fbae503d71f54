/*
 * Checks, matches and folds DOS names by character rules alone, without looking at the disk. A
 * name is cut at its first dot into a base and an extension, and each half is checked or matched
 * by itself. Case folding covers a to z, whatever the locale.
 */
#include "platform/dosname.h"

#include <cstring>

namespace {

constexpr const char* kReserved = "\\/:*?\"<>|";

bool valid_char(unsigned char c, bool wildcards) {
  // Refuses control characters, the blank (32) and 127. Bytes from 128 up pass because c is
  // unsigned; as negative values they would fail here.
  if (c < 33 || c == 127) return false;
  if (wildcards && (c == '*' || c == '?')) return true;
  return std::strchr(kReserved, c) == nullptr;
}

bool valid_part(std::string_view part, std::size_t max, bool wildcards) {
  if (part.empty() || part.size() > max) return false;
  for (unsigned char c : part) {
    if (!valid_char(c, wildcards)) return false;
  }
  return true;
}

bool valid(std::string_view name, bool wildcards) {
  std::size_t dot = name.find('.');
  if (dot == std::string_view::npos) return valid_part(name, 8, wildcards);
  std::string_view ext = name.substr(dot + 1);
  // A dot requires an extension, so "README." fails on the empty part. "A.B.C" has the
  // three-character extension "B.C" and fails on its second dot.
  return valid_part(name.substr(0, dot), 8, wildcards) && valid_part(ext, 3, wildcards) &&
         ext.find('.') == std::string_view::npos;
}

char upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

// One part (name or extension) against its pattern: * takes the rest, ?
// takes one character or the missing end.
bool match_part(std::string_view pattern, std::string_view text) {
  std::size_t i = 0;
  for (char p : pattern) {
    if (p == '*') return true;
    if (p == '?') {
      if (i < text.size()) ++i;
      continue;
    }
    if (i >= text.size() || upper(p) != upper(text[i])) return false;
    ++i;
  }
  return i == text.size();
}

void split(std::string_view name, std::string_view& base, std::string_view& ext) {
  std::size_t dot = name.find('.');
  base = name.substr(0, dot);
  ext = dot == std::string_view::npos ? std::string_view() : name.substr(dot + 1);
}

}  // namespace

bool dos_valid_name(std::string_view name) { return valid(name, false); }

bool dos_valid_pattern(std::string_view pattern) { return valid(pattern, true); }

bool dos_match(std::string_view pattern, std::string_view name) {
  std::string_view pbase, pext, nbase, next;
  split(pattern, pbase, pext);
  split(name, nbase, next);
  return match_part(pbase, nbase) && match_part(pext, next);
}

std::string dos_upper(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = upper(c);
  return out;
}

bool dos_same_name(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (upper(a[i]) != upper(b[i])) return false;
  }
  return true;
}
