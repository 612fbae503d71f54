// The time of day, as the PC clock keeps it. Tests can stop the clock at a
// fixed time so that what depends on it (the random seed) repeats.
#pragma once

#include <cstdint>

struct TimeOfDay {
  int hour = 0;    // 0-23
  int minute = 0;  // 0-59
  int second = 0;  // 0-59
  int hundredths = 0;
};

// Seconds since midnight, local time (fractional).
double clk_seconds();
// Clock ticks (18.2 a second) since midnight.
std::int32_t clk_ticks();
TimeOfDay clk_time_of_day();

// Stops the clock at `seconds` since midnight (tests); a negative value lets
// it run again.
void clk_set_fixed(double seconds);
// Moves a stopped clock on by `seconds` (a running clock is left alone).
void clk_advance(double seconds);
