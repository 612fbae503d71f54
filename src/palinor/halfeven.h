// Rounding a quotient to the nearest whole number, halves to the even one:
// the rounding of the run time the older programs were written in.
#pragma once

// numerator / denominator rounded so, for numerator >= 0 and denominator > 0.
inline long round_half_even(long numerator, long denominator) {
  const long whole = numerator / denominator;
  const long twice_rest = 2 * (numerator % denominator);
  if (twice_rest > denominator || (twice_rest == denominator && whole % 2 != 0)) return whole + 1;
  return whole;
}
