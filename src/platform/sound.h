// The PC speaker. A tone is a frequency in hertz and a length in clock ticks
// (18.2 a second). The terminal rings its bell and waits the tone's length
// (at most CLOCK_MAX_TONE_SECONDS); the headless screen records both.
#pragma once

constexpr double CLOCK_TICKS_PER_SECOND = 18.2;
constexpr double CLOCK_MAX_TONE_SECONDS = 2.0;

void snd_tone(int hz, double ticks);
void snd_beep();
