// The numeric value of a text, as the screen programs' language reads a
// number that a text begins with.
#pragma once

#include <string_view>

// Leading blanks and tabs are skipped. A decimal number may have a sign,
// digits, a decimal point and an exponent after E or D; "&H" and "&O" (or
// "&" alone) begin a hexadecimal or octal constant. The value is 0 when the
// text begins with no number. It never overflows: a decimal value beyond
// single precision saturates at +-3.4E38 with its sign, and a hexadecimal
// or octal constant keeps its low 32 bits, signed ("&HFFFFFFFF" is -1).
double rt_val(std::string_view text);

constexpr double RT_SINGLE_MAX = 3.4e38;
