/*
 * Turns numbers into text with a leading blank or minus sign. Whole numbers go straight through
 * to_string; reals share one routine that rounds to a digit count, then picks fixed or exponent
 * form from the decimal exponent and the digits left.
 */
#include "platform/rtnumber.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "platform/rtscreen.h"

std::string rt_str(long value) { return (value < 0 ? "" : " ") + std::to_string(value); }

std::string rt_number(long value) { return rt_str(value) + " "; }

namespace {

// The text of a value rounded to `digits` significant digits; `letter` is the
// exponent letter of the precision.
std::string real_text(double value, int digits, char letter) {
  const std::string sign = std::signbit(value) && value != 0 ? "-" : " ";
  if (!std::isfinite(value)) return sign + (std::isnan(value) ? "NaN" : "Inf");
  if (value == 0) return " 0";
  // "d.ddddddde+XX": the rounded significant digits and the decimal exponent.
  char buffer[48];
  // Rounding happens here, so a carry such as 9.99... to 10 is already in the exponent read below.
  std::snprintf(buffer, sizeof buffer, "%.*e", digits - 1, std::fabs(value));
  const std::string printed(buffer);
  const std::size_t e_at = printed.find('e');
  std::string significant = printed.substr(0, 1) + printed.substr(2, e_at - 2);
  while (significant.size() > 1 && significant.back() == '0') significant.pop_back();
  const int exponent = std::atoi(printed.c_str() + e_at + 1);
  const int count = static_cast<int>(significant.size());

  if (exponent >= 0 && exponent < digits) {
    // The digits end at or before the point, so zeros fill up: 1200 has digits "12" and exponent
    // 3, and two zeros are added.
    if (count <= exponent + 1) return sign + significant + std::string(exponent + 1 - count, '0');
    return sign + significant.substr(0, exponent + 1) + "." + significant.substr(exponent + 1);
  }
  // Zeros after the point count too: .05 needs 1 + 1 places and stays fixed, while 1.5E-07 needs 6
  // + 2, too many for 7 digits.
  if (exponent < 0 && -exponent - 1 + count <= digits)
    return sign + "." + std::string(-exponent - 1, '0') + significant;

  std::string mantissa = significant.substr(0, 1);
  if (count > 1) mantissa += "." + significant.substr(1);
  std::string power = std::to_string(std::abs(exponent));
  if (power.size() < 2) power = "0" + power;
  return sign + mantissa + letter + (exponent < 0 ? "-" : "+") + power;
}

}  // namespace

std::string rt_str_single(float value) { return real_text(value, 7, 'E'); }

std::string rt_str_double(double value) { return real_text(value, 16, 'D'); }
