// Numbers as the engine writes and reads them: the run time's single- and
// double-precision number texts without their leading blank, the numeric
// value of a text, and the plain form of a number text in exponent form.
#pragma once

#include <string>

// The number at the start of a text: blanks skipped, an optional sign,
// digits with one optional ".", an optional exponent ("E" or "D", an optional
// sign, digits; either letter in either case). 0 when the text holds none;
// an infinite value when the exponent is too large for double precision.
double eq_value(const std::string& text);

// A double as single precision: infinite beyond the single range.
float eq_to_single(double value);

// The number texts, trimmed (" .5" gives ".5").
std::string eq_single_text(double value);
std::string eq_double_text(double value);

// A number text whose digits are all 0 without its "-" ("-.00" gives
// ".00"): a value rounded or drawn to zero has no sign.
std::string eq_unsigned_zero(std::string text);

// True when the text is a number in exponent form: an optional sign, digits
// with at most one ".", "E" or "D", a sign and one to three digits, nothing
// else, the exponent at most 308.
bool eq_exponent_form(const std::string& text);

// Rewrites a number in exponent form as a plain decimal text: a negative
// exponent keeps as many of the mantissa's characters as the plain text has
// digit positions for (so "3.333333E-04" becomes ".0003333" and "1.5E-07"
// becomes "0"), a positive one writes the digits out ("2E+07" becomes
// "20000000"). Any other text is left as it stands.
void RemoveScientificNotation(std::string& text);
