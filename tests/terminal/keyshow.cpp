// A test-only program for the real terminal: draws a known screen (a frame,
// the colours, every glyph) and shows the BIOS code of each key it gets,
// until Q. Started with the argument "throw", the key T makes it fail with an
// exception. Three keys run a loop of a second or more and show on row 20
// what it cost: I polls the keyboard and does nothing else, W writes a cell
// between its polls, B writes a line and then computes without any call of
// the platform. The tmux test reads it back.
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <stdexcept>
#include <string>

#include "platform/keys.h"
#include "platform/rtscreen.h"
#include "platform/screen.h"
#include "platform/terminal.h"

namespace {

bool throw_on_t = false;

void draw_frame() {
  rt_color(15, 1);
  rt_locate(3, 3);
  rt_print_more("\xda" + std::string(20, '\xc4') + "\xb7");
  rt_locate(4, 3);
  rt_print_more("\xb3  Background Color  \xba");
  rt_locate(5, 3);
  rt_print_more("\xd4" + std::string(20, '\xcd') + "\xbc");
}

// Row 9: "colours" and a block in each of the 16 colours; row 10 each
// background behind a blank, blinking text and inverse text.
void draw_colours() {
  rt_color(7, 0);
  rt_locate(9, 1);
  rt_print_more("colours ");
  for (int colour = 0; colour < 16; ++colour) {
    rt_color(colour, 0);
    rt_print_more("\xdb");
  }
  rt_locate(10, 9);
  for (int colour = 0; colour < 8; ++colour) {
    rt_color(7, colour);
    rt_print_more(" ");
  }
  rt_color(23, 0);
  rt_print_more(" blink");
  rt_color(0, 7);
  rt_print_more(" inverse ");
}

// Rows 12-15: the bytes 0-255, 64 a row.
void draw_glyphs() {
  rt_color(7, 0);
  for (int byte = 0; byte < 256; ++byte) scr_put(11 + byte / 64, byte % 64, static_cast<std::uint8_t>(byte), 7);
}

// Row 18 shows the codes of the keys so far, the last 79 characters of them.
std::string keyshow_tail(const std::string& codes) { return codes.size() > 79 ? codes.substr(codes.size() - 79) : codes; }

void show_codes(const std::string& codes, int count, int last) {
  rt_color(7, 0);
  rt_locate(17, 1);
  rt_print_more("count " + std::to_string(count) + " last " + std::to_string(last) + "    ");
  rt_locate(18, 1);
  rt_print_more(keyshow_tail(codes) + std::string(79 - keyshow_tail(codes).size(), ' '));
}

using Clock = std::chrono::steady_clock;

// The process's processor time, in milliseconds.
long cpu_ms() { return static_cast<long>(std::clock() * 1000.0 / CLOCKS_PER_SEC); }

// Milliseconds of the system's monotonic clock, which the test reads too.
long monotonic_ms() {
  return static_cast<long>(
      std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now().time_since_epoch()).count());
}

void show_loop(const std::string& text) {
  rt_color(7, 0);
  rt_locate(20, 1);
  rt_print_more(text + std::string(79 - text.size(), ' '));
}

// Polls for a second, writing a cell between the polls or not; shows how
// many polls it made and the processor time they took.
void poll_loop(bool working) {
  const long cpu = cpu_ms();
  long polls = 0;
  for (const auto end = Clock::now() + std::chrono::seconds(1); Clock::now() < end; ++polls) {
    if (working) scr_put(21, 0, static_cast<std::uint8_t>('0' + polls % 10), 7);
    kbd_hit();
  }
  show_loop(std::string(working ? "working" : "idle") + " polls " + std::to_string(polls) + " cpu " +
            std::to_string(cpu_ms() - cpu) + " ms");
}

// A line, then a second and a half of work that calls nothing of the
// platform: the line must show meanwhile.
void busy_loop() {
  show_loop("busy since " + std::to_string(monotonic_ms()));
  volatile long spins = 0;
  for (const auto end = Clock::now() + std::chrono::milliseconds(1500); Clock::now() < end;) spins = spins + 1;
  show_loop("busy done");
}

int run() {
  rt_cursor(false);
  rt_locate(1, 1);
  rt_print_more("KEYSHOW pid " + std::to_string(getpid()));
  draw_frame();
  draw_colours();
  draw_glyphs();
  std::string codes;
  int count = 0;
  show_codes(codes, count, 0);
  for (;;) {
    const int code = kbd_wait();
    codes += std::to_string(code) + " ";
    show_codes(codes, ++count, code);
    if (code == 'Q') return 0;
    if (code == 'T' && throw_on_t) throw std::runtime_error("keyshow was told to fail");
    if (code == 'I' || code == 'W') poll_loop(code == 'W');
    if (code == 'B') busy_loop();
  }
}

}  // namespace

int main(int argc, char** argv) {
  throw_on_t = argc > 1 && std::string(argv[1]) == "throw";
  return terminal_main(run);
}
