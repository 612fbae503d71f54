#include "platform/random.h"

#include "platform/clock.h"

namespace {

// A 64-bit generator of the splitmix family: small, fast and well spread.
std::uint64_t state = 0x2545F4914F6CDD1DULL;

std::uint64_t next_bits() {
  state += 0x9E3779B97F4A7C15ULL;
  std::uint64_t z = state;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
  return z ^ (z >> 31);
}

}  // namespace

void rnd_seed(std::uint32_t seed) { state = seed; }

void rnd_reseed(std::uint32_t seed) { state = next_bits() ^ seed; }

void rnd_seed_from_clock() { rnd_seed(static_cast<std::uint32_t>(clk_ticks())); }

// The top 53 bits make a double in [0, 1) exactly.
double rnd_next() { return static_cast<double>(next_bits() >> 11) * 0x1.0p-53; }
