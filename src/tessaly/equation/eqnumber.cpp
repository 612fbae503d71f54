/*
 * Converts between number texts and floating-point values, and turns exponent notation into plain
 * digits. Reading is lenient: eq_value first rebuilds the text in a form that from_chars accepts.
 * Recognising exponent notation is strict, and that one test decides whether
 * RemoveScientificNotation changes a text at all. The rewriting of negative exponents goes through
 * both directions, reading a shortened mantissa and formatting the quotient, then tests the result
 * again. The functions share no state.
 */
#include "tessaly/equation/eqnumber.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "platform/rtnumber.h"
#include "tessaly/equation/eqtext.h"

namespace {

// The largest power of ten that a double holds, so pow(10, exponent) stays finite in the
// rewriting.
constexpr int kMaxExponent = 308;

// The parts of a number in exponent form.
struct ExponentForm {
  std::string mantissa;  // the text before the letter, without a leading "+"
  // The sign of the exponent; a minus of the number itself stays in the mantissa.
  bool negative = false;
  int exponent = 0;
};

// Fills the form as it goes, so its fields are valid only after true. "1.5E-07" gives mantissa
// "1.5", negative and 7, while "2E7" fails for want of a sign.
bool exponent_form(const std::string& text, ExponentForm& form) {
  if (text.empty()) return false;
  std::size_t at = 0;
  if (text[at] == '-' || text[at] == '+') ++at;
  const std::size_t mantissa_from = text[0] == '+' ? 1 : 0;
  int digits = 0, points = 0;
  for (; at < text.size() && (eq_digit(text[at]) || text[at] == '.'); ++at) (text[at] == '.' ? points : digits)++;
  if (digits == 0 || points > 1 || at >= text.size() || (text[at] != 'E' && text[at] != 'D')) return false;
  form.mantissa = text.substr(mantissa_from, at - mantissa_from);
  if (++at >= text.size() || (text[at] != '-' && text[at] != '+')) return false;
  form.negative = text[at++] == '-';
  const std::size_t exponent_digits = text.size() - at;
  if (exponent_digits < 1 || exponent_digits > 3) return false;
  form.exponent = 0;
  for (; at < text.size(); ++at) {
    if (!eq_digit(text[at])) return false;
    form.exponent = form.exponent * 10 + (text[at] - '0');
  }
  return form.exponent <= kMaxExponent;
}

}  // namespace

// Blanks are skipped between characters too, and from_chars takes neither them, a leading "+" nor
// a "D": " - 1 2.5D+3" is rebuilt as "-012.5e+3" and gives -12500.
double eq_value(const std::string& text) {
  std::string number;  // the clean form that from_chars reads
  std::size_t at = 0;
  const auto skip_blanks = [&] {
    while (at < text.size() && text[at] == ' ') ++at;
  };
  const auto next_is = [&](auto test) {
    skip_blanks();
    return at < text.size() && test(text[at]);
  };
  if (next_is([](char c) { return c == '-' || c == '+'; })) {
    if (text[at] == '-') number += '-';
    ++at;
  }
  int digits = 0;
  bool point = false;
  number += '0';  // so that ".5" reads
  // A second point ends the number, so "1.2.3" reads as 1.2.
  while (next_is([&](char c) { return eq_digit(c) || (c == '.' && !point); })) {
    if (text[at] == '.') point = true; else ++digits;
    number += text[at++];
  }
  if (digits == 0) return 0;
  bool huge = false;
  if (next_is([](char c) { return c == 'E' || c == 'e' || c == 'D' || c == 'd'; })) {
    const std::size_t letter = at++;
    std::string exponent = "e";
    if (next_is([](char c) { return c == '-' || c == '+'; })) exponent += text[at++];
    int exponent_digits = 0;
    while (next_is(eq_digit)) {
      if (exponent_digits < 6) exponent += text[at];
      ++exponent_digits;
      ++at;
    }
    // A letter without digits after it is no exponent: "12E" reads as 12.
    if (exponent_digits > 0) number += exponent; else at = letter;
    huge = exponent_digits > 0 && exponent[1] != '-';
  }
  double value = 0;
  const auto result = std::from_chars(number.data(), number.data() + number.size(), value);
  // from_chars leaves value untouched here, so the exponent's sign tells the two cases apart:
  // "1E+400" becomes infinity and "1E-400" zero. An infinite bound is what makes draw in
  // definitions.cpp refuse a range.
  if (result.ec == std::errc::result_out_of_range) {
    const double magnitude = huge ? std::numeric_limits<double>::infinity() : 0.0;
    return number[0] == '-' ? -magnitude : magnitude;
  }
  return result.ec == std::errc() ? value : 0;
}

float eq_to_single(double value) {
  if (std::isnan(value)) return std::numeric_limits<float>::quiet_NaN();
  // Tested before the cast, because converting a double beyond the float range is undefined in
  // C++.
  if (std::fabs(value) > std::numeric_limits<float>::max())
    return value < 0 ? -std::numeric_limits<float>::infinity() : std::numeric_limits<float>::infinity();
  return static_cast<float>(value);
}

std::string eq_single_text(double value) { return eq_trim(rt_str_single(eq_to_single(value))); }

std::string eq_double_text(double value) { return eq_trim(rt_str_double(value)); }

std::string eq_unsigned_zero(std::string text) {
  // A single nonzero digit keeps the sign: "-0.05" stays as it is, and so does a lone "-".
  if (text.size() > 1 && text[0] == '-' && text.find_first_not_of("0.", 1) == std::string::npos) text.erase(0, 1);
  return text;
}

bool eq_exponent_form(const std::string& text) {
  ExponentForm form;
  return exponent_form(text, form);
}

void RemoveScientificNotation(std::string& text) {
  ExponentForm form;
  // Each pass keeps fewer characters, so a few passes always end it.
  for (int pass = 0; pass < 32 && exponent_form(text, form) && form.negative; ++pass) {
    const std::string mantissa = form.mantissa + "0";
    // For "3.333333E-04" the padded mantissa has 9 characters and 9 - 4 = 5 are kept: "3.333",
    // divided by 10000. For "1.5E-07" the count is negative, so nothing is kept and the value is
    // 0.
    const std::string kept = eq_left(mantissa, eq_len(mantissa) - form.exponent - pass);
    text = eq_double_text(eq_value(kept) / std::pow(10.0, form.exponent));
  }
  if (!exponent_form(text, form) || form.negative) return;
  const std::size_t point = form.mantissa.find('.');
  const std::string whole = form.mantissa.substr(0, point);
  const std::string fraction = point == std::string::npos ? "" : form.mantissa.substr(point + 1);
  // "1.25E+03" builds "125000" and keeps 3 + 1 characters, "1250". A minus counts in the length of
  // whole, so negative numbers keep the same digits.
  text = eq_left(whole + fraction + std::string(static_cast<std::size_t>(form.exponent), '0'),
                 form.exponent + eq_len(whole));
}
