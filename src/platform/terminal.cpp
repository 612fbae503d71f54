// The terminal session: opening ncurses, the backend, and restoring the
// terminal on every way out.
#include "platform/terminal.h"

#include <curses.h>
#include <langinfo.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <clocale>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <thread>

#include "platform/cleanup.h"
#include "platform/dosexec.h"
#include "platform/screen_backend.h"
#include "platform/sound.h"
#include "platform/term_internal.h"

namespace {

// How long the terminal waits for a key when a program polls: short enough
// to feel instant, long enough that a polling loop does not spin.
constexpr int poll_wait_ms = 10;

class TerminalScreen : public ScreenBackend {
 public:
  void show(const ScreenState& state) override { term_display_show(state); }

  void take_keys(std::deque<int>& buffer, KeyNeed need) override {
    while (const int code = term_input_read(0)) buffer.push_back(code);
    if (need == KeyNeed::None || !buffer.empty()) return;
    if (need == KeyNeed::Poll) {
      if (const int code = term_input_read(poll_wait_ms)) buffer.push_back(code);
      return;
    }
    while (buffer.empty()) {
      if (const int code = term_input_read(-1)) buffer.push_back(code);
    }
  }

  void tone(int, double ticks) override {
    beep();
    const double seconds = std::min(ticks / CLOCK_TICKS_PER_SECOND, CLOCK_MAX_TONE_SECONDS);
    if (seconds > 0) std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
  }

  void beep() override { ::beep(); }

  void pause(double seconds) override { std::this_thread::sleep_for(std::chrono::duration<double>(seconds)); }
};

TerminalScreen terminal_screen;
SCREEN* session = nullptr;
volatile std::sig_atomic_t is_open = 0;
std::terminate_handler previous_terminate = nullptr;

// Puts the terminal back as it was; safe to call more than once, and from a
// signal handler (the program ends right after).
void restore() {
  if (!is_open) return;
  is_open = 0;
  curs_set(1);
  endwin();
}

// Around the hand-over to another program: the terminal is given back first,
// and taken again when that program could not be started.
void hand_over() { restore(); }

void take_back() {
  if (session == nullptr || is_open) return;
  is_open = 1;
  refresh();
}

void on_signal(int number) {
  cleanup_run_all();
  restore();
  std::signal(number, SIG_DFL);
  std::raise(number);
}

[[noreturn]] void on_terminate() {
  restore();
  if (previous_terminate) previous_terminate();
  std::abort();
}

void install_handlers() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  std::atexit(restore);
  previous_terminate = std::set_terminate(on_terminate);
  for (int number : {SIGINT, SIGQUIT, SIGTERM, SIGHUP}) std::signal(number, on_signal);
}

bool utf8_locale() {
  std::setlocale(LC_ALL, "");
  if (std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0) return true;
  return std::setlocale(LC_CTYPE, "C.UTF-8") != nullptr && std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
}

void close_session() {
  if (session == nullptr) return;
  delscreen(session);
  session = nullptr;
}

bool fail(std::string& message, std::string text) {
  message = std::move(text);
  return false;
}

}  // namespace

bool terminal_open(const TerminalOptions& options, std::string& message) {
  std::FILE* out = options.out ? options.out : stdout;
  std::FILE* in = options.in ? options.in : stdin;
  if (!isatty(fileno(out)) || !isatty(fileno(in))) return fail(message, "This program needs a terminal.");
  if (!utf8_locale()) return fail(message, "This program needs a UTF-8 locale (for example LANG=C.UTF-8).");
  session = newterm(options.term_type, out, in);
  if (session == nullptr) return fail(message, "This terminal type is not known (see TERM).");
  set_term(session);
  is_open = 1;
  install_handlers();
  dos_set_handover_hooks({hand_over, take_back});
  if (COLS < SCREEN_COLS || LINES < SCREEN_ROWS) {
    const std::string size = std::to_string(COLS) + " columns and " + std::to_string(LINES) + " rows";
    terminal_close();
    return fail(message,
                "This program needs a terminal of at least 80 columns and 25 rows; this one has " + size + ".");
  }
  cbreak();
  noecho();
  nonl();
  intrflush(stdscr, FALSE);
  set_escdelay(50);
  term_display_start();
  term_input_start();
  scr_install_backend(&terminal_screen);
  return true;
}

void terminal_close() {
  dos_set_handover_hooks({});
  restore();
  close_session();
  scr_install_backend(nullptr);
}

int terminal_main(const std::function<int()>& program) {
  std::string message;
  if (!terminal_open(TerminalOptions{}, message)) {
    std::fprintf(stderr, "%s\n", message.c_str());
    return 1;
  }
  int status = 1;
  try {
    status = program();
    message.clear();
  } catch (const std::exception& e) {
    message = e.what();
  } catch (...) {
    message = "The program ended with an unknown exception.";
  }
  terminal_close();
  if (!message.empty()) std::fprintf(stderr, "%s\n", message.c_str());
  return status;
}
