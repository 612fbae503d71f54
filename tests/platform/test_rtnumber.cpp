/*
 * Compares the texts that rt_str_single and rt_str_double make of numbers: a blank or a minus sign
 * first, no zero before the point, and an exponent marked E for single and D for double precision
 * once the plain digits no longer fit.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/rtnumber.h"

namespace {

TEST(RunTimeNumbers, SinglePrecisionTexts) {
  // Seven digits are the limit: 1234567 stays plain, while 1/3000 would need three zeros and seven
  // digits after the point and so gets an exponent.
  const struct {
    float value;
    const char* text;
  } cases[] = {
      {0.0f, " 0"},
      {5.0f, " 5"},
      {-5.0f, "-5"},
      {0.5f, " .5"},
      {-0.25f, "-.25"},
      {1.0f / 3.0f, " .3333333"},
      {2.0f / 3.0f, " .6666667"},
      {123.4567f, " 123.4567"},
      {std::sqrt(2.0f), " 1.414214"},
      {1234567.0f, " 1234567"},
      {12345678.0f, " 1.234568E+07"},  // eight integer digits
      {2e7f, " 2E+07"},
      {1e-7f, " .0000001"},              // six zeros and one digit still fit
      {1.5e-7f, " 1.5E-07"},             // six zeros and two digits do not
      {1.0f / 3000.0f, " 3.333333E-04"},
      {-3e38f, "-3E+38"},
  };
  for (const auto& c : cases) EXPECT_EQ(rt_str_single(c.value), c.text) << c.value;
}

TEST(RunTimeNumbers, DoublePrecisionTexts) {
  // Here 16 digits fit: 1e15 has exactly 16 and stays plain, 1e16 has 17 and becomes 1D+16.
  // Negative zero loses its sign.
  const struct {
    double value;
    const char* text;
  } cases[] = {
      {0.0, " 0"},
      {-0.0, " 0"},
      {42.0, " 42"},
      {1.0 / 3.0, " .3333333333333333"},
      {2.0 / 3.0, " .6666666666666666"},  // the double below 2/3
      {0.1 + 0.2, " .3"},  // 0.30000000000000004 to 16 digits
      {0.0003333, " .0003333"},
      {-2.5, "-2.5"},
      {1e15, " 1000000000000000"},
      {1e16, " 1D+16"},
      {1.0 / 3e4, " 3.333333333333333D-05"},
      {1e100, " 1D+100"},
      {-1.5e-300, "-1.5D-300"},
  };
  for (const auto& c : cases) EXPECT_EQ(rt_str_double(c.value), c.text) << c.value;
}

}  // namespace
