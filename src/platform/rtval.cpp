/*
 * Reads the number at the front of a text and ignores whatever follows it. Leading blanks and tabs
 * are skipped, then an "&" selects a hexadecimal or octal constant; other text is copied as far as
 * it forms a decimal number and given to strtod. Text without a number gives 0, and decimal
 * results are held within the single-precision limits.
 */
#include "platform/rtval.h"

#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

int digit_value(char c) {
  if (is_digit(c)) return c - '0';
  const char u = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  // 99 is above both bases, so a character that is no digit ends the constant.
  return u >= 'A' && u <= 'F' ? u - 'A' + 10 : 99;
}

// A constant after "&H" or "&O": its low 32 bits, signed.
double based_value(std::string_view digits, int base) {
  std::uint32_t value = 0;
  for (char c : digits) {
    const int d = digit_value(c);
    if (d >= base) break;
    // Unsigned arithmetic wraps, so extra high digits drop out; the signed cast then makes
    // &HFFFFFFFF -1, while &HFFFF stays 65535.
    value = value * static_cast<std::uint32_t>(base) + static_cast<std::uint32_t>(d);
  }
  return static_cast<double>(static_cast<std::int32_t>(value));
}

// The decimal number at the front of the text, copied in the form strtod
// reads (D as E), or "" when there is none.
std::string decimal_part(std::string_view t) {
  std::string out;
  std::size_t i = 0;
  if (i < t.size() && (t[i] == '+' || t[i] == '-')) out += t[i++];
  bool digits = false;
  for (; i < t.size() && is_digit(t[i]); ++i, digits = true) out += t[i];
  if (i < t.size() && t[i] == '.') {
    out += t[i++];
    for (; i < t.size() && is_digit(t[i]); ++i, digits = true) out += t[i];
  }
  // A sign or point alone is no number: "-." gives "".
  if (!digits) return "";
  if (i < t.size() && (std::toupper(static_cast<unsigned char>(t[i])) == 'E' || std::toupper(static_cast<unsigned char>(t[i])) == 'D')) {
    std::string exponent = "e";
    std::size_t j = i + 1;
    if (j < t.size() && (t[j] == '+' || t[j] == '-')) exponent += t[j++];
    const std::size_t first = j;
    for (; j < t.size() && is_digit(t[j]); ++j) exponent += t[j];
    // The exponent counts only with at least one digit, so "1E+" reads as 1.
    if (j > first) out += exponent;
  }
  return out;
}

}  // namespace

double rt_val(std::string_view text) {
  const std::size_t start = text.find_first_not_of(" \t");
  if (start == std::string_view::npos) return 0;
  text.remove_prefix(start);
  if (text.size() >= 2 && text[0] == '&') {
    const char kind = static_cast<char>(std::toupper(static_cast<unsigned char>(text[1])));
    if (kind == 'H') return based_value(text.substr(2), 16);
    if (kind == 'O') return based_value(text.substr(2), 8);
    // With no letter the digits start right after the "&": "&17" is octal and gives 15.
    return based_value(text.substr(1), 8);
  }
  const std::string number = decimal_part(text);
  if (number.empty()) return 0;
  const double value = std::strtod(number.c_str(), nullptr);
  // An overflow such as "1E999" comes back from strtod as infinity and is clamped here too.
  if (value > RT_SINGLE_MAX) return RT_SINGLE_MAX;
  if (value < -RT_SINGLE_MAX) return -RT_SINGLE_MAX;
  return value;
}
