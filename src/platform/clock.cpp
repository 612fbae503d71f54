/*
 * Gives the time of day as seconds since local midnight, from the system clock or a fixed value,
 * with ticks and split time both derived from clk_seconds so that a stopped clock governs them
 * too.
 */
#include "platform/clock.h"

#include <chrono>
#include <ctime>

#include "platform/idle.h"
#include "platform/sound.h"

namespace {

// Negative while the clock runs.
double fixed_seconds = -1;

double local_seconds() {
  const auto now = std::chrono::system_clock::now();
  const std::time_t t = std::chrono::system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&t, &local);
  const auto micros =
      std::chrono::duration_cast<std::chrono::microseconds>(now.time_since_epoch()).count() % 1000000;
  return local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec + micros / 1e6;
}

}  // namespace

double clk_seconds() {
  idle_note_work();
  return fixed_seconds >= 0 ? fixed_seconds : local_seconds(); }

std::int32_t clk_ticks() { return static_cast<std::int32_t>(clk_seconds() * CLOCK_TICKS_PER_SECOND); }

TimeOfDay clk_time_of_day() {
  const double seconds = clk_seconds();
  const int whole = static_cast<int>(seconds);
  // 3661.5 seconds give 1 hour, 1 minute, 1 second and 50 hundredths.
  return TimeOfDay{whole / 3600, whole / 60 % 60, whole % 60,
                   static_cast<int>((seconds - whole) * 100)};
}

void clk_set_fixed(double seconds) { fixed_seconds = seconds; }

void clk_advance(double seconds) {
  if (fixed_seconds >= 0 && seconds > 0) fixed_seconds += seconds;
}
