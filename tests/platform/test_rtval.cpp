// The numeric value of a text: the number it begins with, never an overflow.
#include <gtest/gtest.h>

#include "platform/rtval.h"

namespace {

TEST(NumericValue, IsTheNumberATextBeginsWith) {
  // A bare & means octal, so &17 is 8 + 7 = 15. Hexadecimal keeps the low 32 bits as a signed
  // number, which makes both &HFFFFFFFF and &H1FFFFFFFF -1. Values too large for single precision
  // stop at RT_SINGLE_MAX.
  const struct {
    const char* text;
    double value;
  } cases[] = {
      {"1.", 1},          {"12)", 12},       {"3", 3},          {"  -4x", -4},      {"+2.5E1z", 25},
      {"1D2", 100},       {".5", 0.5},       {"A)", 0},         {"", 0},            {"-", 0},
      {"E5", 0},          {"&H1F", 31},      {"&h10", 16},      {"&O17", 15},       {"&17", 15},
      {"&HFFFFFFFF", -1}, {"&H1FFFFFFFF", -1}, {"&HZ", 0},       {"\t7", 7},         {"1.5.3", 1.5},
      {"1E999", RT_SINGLE_MAX}, {"-1E999", -RT_SINGLE_MAX}, {"4E38", RT_SINGLE_MAX}, {"2e", 2},
  };
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(rt_val(c.text), c.value) << c.text;
}

}  // namespace
