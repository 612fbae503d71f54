// A test-only program for the real terminal: draws a known screen (a frame,
// the colours, every glyph) and shows the BIOS code of each key it gets,
// until Q. Started with the argument "throw", the key T makes it fail with an
// exception. The tmux test reads it back.
#include <unistd.h>

#include <cstdio>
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
  }
}

}  // namespace

int main(int argc, char** argv) {
  throw_on_t = argc > 1 && std::string(argv[1]) == "throw";
  return terminal_main(run);
}
