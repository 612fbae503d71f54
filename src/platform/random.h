// The programs' random-number generator: uniform values in [0, 1). Programs
// seed it from the clock at start-up; tests seed it with a number (or stop
// the clock, clock.h) so that a run repeats.
#pragma once

#include <cstdint>

void rnd_seed(std::uint32_t seed);
// Folds a seed into the generator's current state: seeding again with the
// same value (the same second of the clock) still moves to a new sequence.
void rnd_reseed(std::uint32_t seed);
// Seeds from the clock's ticks since midnight.
void rnd_seed_from_clock();
// The next value, 0 <= value < 1.
double rnd_next();
