// Counts the bytes the terminal backend sends: a full first draw of an 80x25
// screen, and one picker highlight bar (26 text cells whose attribute
// changes). ncurses writes to a pseudo-terminal of 80x25 (xterm-256color);
// a thread counts what comes out on the other side.
#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "platform/rtscreen.h"
#include "platform/screen.h"
#include "platform/terminal.h"

namespace {

std::atomic<long> received{0};
std::atomic<bool> done{false};

void count_output(int master) {
  char buffer[4096];
  while (!done) {
    pollfd p{master, POLLIN, 0};
    if (poll(&p, 1, 20) <= 0) continue;
    const ssize_t n = read(master, buffer, sizeof buffer);
    if (n > 0) received += n;
  }
}

// What arrives after the screen was sent, once nothing more comes.
long bytes_of(void (*draw)()) {
  const long before = received;
  draw();
  scr_refresh();
  long seen = -1;
  while (seen != received) {
    seen = received;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  return received - before;
}

// A picker's screen: a frame, a title, 16 entries of 26 cells, a key bar.
void draw_full() {
  rt_color(7, 1);
  rt_cls();
  for (int row = 1; row <= 25; ++row) {
    rt_locate(row, 1);
    rt_print_more(std::string(80, static_cast<char>(row % 2 ? '\xb0' : '\xc4')));
  }
  rt_color(15, 1);
  for (int entry = 0; entry < 16; ++entry) {
    rt_locate(5 + entry, 20);
    rt_print_more("EXAM" + std::to_string(entry) + std::string(entry < 10 ? 21 : 20, ' '));
  }
  rt_color(0, 7);
  rt_locate(25, 1);
  rt_print_more(" F1 Help  Enter Choose  Esc Leave");
}

void draw_bar() {
  for (int col = 19; col < 45; ++col) scr_put(8, col, scr_get(8, col).ch, 0x70);
}

}  // namespace

int main() {
  const int master = posix_openpt(O_RDWR | O_NOCTTY);
  if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0) {
    std::perror("pseudo-terminal");
    return 1;
  }
  const int slave = open(ptsname(master), O_RDWR | O_NOCTTY);
  winsize size{};
  size.ws_row = SCREEN_ROWS;
  size.ws_col = SCREEN_COLS;
  ioctl(slave, TIOCSWINSZ, &size);
  unsetenv("LINES");
  unsetenv("COLUMNS");
  std::FILE* tty = fdopen(slave, "r+");
  std::thread counter(count_output, master);
  std::string message;
  if (!terminal_open(TerminalOptions{tty, tty, "xterm-256color"}, message)) {
    std::fprintf(stderr, "%s\n", message.c_str());
    done = true;
    counter.join();
    return 1;
  }
  const long opening = bytes_of([] {});
  const long full = bytes_of(draw_full);
  const long bar = bytes_of(draw_bar);
  terminal_close();
  done = true;
  counter.join();
  std::printf("terminal start: %ld bytes\n", opening);
  std::printf("full first draw of 80x25: %ld bytes\n", full);
  std::printf("highlight bar of 26 cells: %ld bytes (at most 64)\n", bar);
  return bar <= 64 ? 0 : 1;
}
