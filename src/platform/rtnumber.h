// The language run time's number texts (its STR$): a blank before a
// non-negative value, "-" before a negative one, then the digits.
//
// The real-number forms round to 7 (single precision) or 16 (double)
// significant digits, drop trailing zeros after the point and the "0" before
// it (".5"). They stay in fixed form while the digit positions fit in those
// digits: the integer digits of a value of 1 or more, or the zeros after the
// point plus the significant digits of a smaller one. Otherwise the text is
// in exponent form: the mantissa, "E" (single) or "D" (double), a sign and
// two exponent digits, three from 100 up ("1.5E-07", "2E+07", "1D+100").
#pragma once

#include <string>

std::string rt_str_single(float value);
std::string rt_str_double(double value);
