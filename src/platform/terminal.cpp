// The terminal session: opening ncurses, the backend, the terminal's modes,
// and giving the terminal back on every way out: a normal end, an exception,
// exit(), a signal, and a suspend (Ctrl-Z) with its resume.
//
// A signal handler touches the terminal only with what is safe there: the
// saved modes set back with tcsetattr, and escape strings (taken from the
// terminal description when the terminal is opened) written with write. What
// needs ncurses (redrawing after a resume or a resize) is left to the main
// flow or the sending thread, which a handler wakes through a pipe. Both of
// them use ncurses only holding term_lock().
#include "platform/terminal.h"

#include <curses.h>
#include <fcntl.h>
#include <langinfo.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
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

// How long the terminal waits for a key when a program does nothing but
// poll: short enough to feel instant, long enough that the loop does not
// spin.
constexpr int idle_poll_wait_ms = 10;

// A key read while the terminal is too small to show the screen is dropped:
// it must not act on a screen the user cannot see.
ArrivedKey visible_key(int timeout_ms) {
  const ArrivedKey key = term_input_read(timeout_ms);
  return term_display_fits() ? key : ArrivedKey{0, 0};
}

std::recursive_mutex lock;
std::atomic<bool> is_open{false};  // the terminal is in the program's modes

class TerminalScreen : public ScreenBackend {
 public:
  void show(const ScreenState& state) override {
    const std::lock_guard hold(lock);
    if (!is_open) {
      term_display_keep(state);  // drawn when the terminal is the program's again
      return;
    }
    term_session_events();
    term_display_show(state);
  }

  void take_keys(std::deque<ArrivedKey>& buffer, KeyNeed need) override {
    for (ArrivedKey key = visible_key(0); key.code != 0; key = visible_key(0)) buffer.push_back(key);
    if (need == KeyNeed::None || need == KeyNeed::Poll || !buffer.empty()) return;
    if (need == KeyNeed::Idle) {
      if (const ArrivedKey key = visible_key(idle_poll_wait_ms); key.code != 0) buffer.push_back(key);
      return;
    }
    while (buffer.empty()) {
      if (const ArrivedKey key = visible_key(-1); key.code != 0) buffer.push_back(key);
    }
  }

  void tone(int, double ticks) override {
    beep();
    const double seconds = std::min(ticks / CLOCK_TICKS_PER_SECOND, CLOCK_MAX_TONE_SECONDS);
    if (seconds > 0) std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
  }

  void beep() override {
    const std::lock_guard hold(lock);
    ::beep();
  }

  void pause(double seconds) override { std::this_thread::sleep_for(std::chrono::duration<double>(seconds)); }
};

// Escape bytes made when the terminal is opened, written from a handler.
struct EscapeText {
  char bytes[256];
  std::size_t length;
};

TerminalScreen terminal_screen;
SCREEN* session = nullptr;
int out_fd = -1;
termios shell_modes{};    // the terminal as the program found it
termios program_modes{};  // the terminal as the program runs in it
// Leaving: plain attributes, the cursor shown on the last line, the normal
// screen. Two copies, as the last line moves with a resize: the handler
// reads the one `leave_current` names.
EscapeText leave_text[2];
volatile std::sig_atomic_t leave_current = 0;
EscapeText enter_text;  // the program's own screen again
int wake_pipe[2] = {-1, -1};

std::atomic<bool> resumed{false};
std::atomic<bool> resized{false};
std::terminate_handler previous_terminate = nullptr;

// Appends a capability string without its padding ("$<5>"): the delays it
// asks for are for terminals long gone.
void add_string(EscapeText& text, const char* string) {
  if (string == nullptr || string == reinterpret_cast<const char*>(-1)) return;
  for (const char* at = string; *at != '\0'; ++at) {
    if (at[0] == '$' && at[1] == '<' && std::strchr(at, '>') != nullptr) {
      at = std::strchr(at, '>');
      continue;
    }
    if (text.length < sizeof text.bytes) text.bytes[text.length++] = *at;
  }
}

void add_capability(EscapeText& text, const char* name) { add_string(text, tigetstr(name)); }

void make_leave_text() {
  const int next = 1 - leave_current;
  EscapeText& text = leave_text[next];
  text.length = 0;
  add_capability(text, "sgr0");
  const char* move = tigetstr("cup");
  if (move != nullptr && move != reinterpret_cast<const char*>(-1)) add_string(text, tparm(move, LINES - 1, 0));
  add_capability(text, "cnorm");
  add_capability(text, "rmcup");
  leave_current = next;
}

void make_enter_text() {
  enter_text.length = 0;
  add_capability(enter_text, "smcup");
}

void write_all(const char* bytes, std::size_t length) {
  while (length > 0) {
    const ssize_t n = write(out_fd, bytes, length);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    bytes += n;
    length -= static_cast<std::size_t>(n);
  }
}

// Gives the terminal back as it was; safe in a signal handler. A sending
// of the screen in progress ends first, so that nothing of it follows.
void leave_terminal() {
  if (!is_open.exchange(false)) return;
  term_sender_wait_idle();
  const EscapeText& text = leave_text[leave_current];
  write_all(text.bytes, text.length);
  tcsetattr(out_fd, TCSADRAIN, &shell_modes);
}

// Takes the terminal again after a suspend; safe in a signal handler.
void enter_terminal() {
  tcsetattr(out_fd, TCSADRAIN, &program_modes);
  write_all(enter_text.bytes, enter_text.length);
  is_open = true;
}

void wake() {
  const char byte = 0;
  if (wake_pipe[1] >= 0 && write(wake_pipe[1], &byte, 1) < 0) return;  // a full pipe has woken already
}

void set_handler(int number, void (*handler)(int)) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  sigaction(number, &action, nullptr);
}

// INT, QUIT, TERM and HUP end the program, its clean-ups run and the
// terminal given back first.
void on_end_signal(int number) {
  const int saved_errno = errno;
  cleanup_run_all();
  leave_terminal();
  set_handler(number, SIG_DFL);
  raise(number);
  errno = saved_errno;
}

// Ctrl-Z: the terminal is given back, the program stops; when it goes on it
// takes the terminal again and the main flow redraws the screen.
void on_stop(int) {
  const int saved_errno = errno;
  const bool was_open = is_open;
  leave_terminal();
  set_handler(SIGTSTP, SIG_DFL);
  sigset_t stop;
  sigemptyset(&stop);
  sigaddset(&stop, SIGTSTP);
  sigprocmask(SIG_UNBLOCK, &stop, nullptr);
  raise(SIGTSTP);
  set_handler(SIGTSTP, on_stop);
  if (was_open) enter_terminal();
  resumed = true;
  wake();
  errno = saved_errno;
}

void on_continue(int) {
  const int saved_errno = errno;
  resumed = true;
  wake();
  errno = saved_errno;
}

void on_resize(int) {
  const int saved_errno = errno;
  resized = true;
  wake();
  errno = saved_errno;
}

// Puts the terminal back as it was, through ncurses; safe to call more than
// once. The sending thread ends first.
void restore() {
  term_sender_stop();
  const std::lock_guard hold(lock);
  if (!is_open.exchange(false)) return;
  curs_set(1);
  endwin();
}

// Around the hand-over to another program: the terminal is given back first,
// and taken again when that program could not be started.
void hand_over() { restore(); }

void take_back() {
  {
    const std::lock_guard hold(lock);
    if (session == nullptr || is_open) return;
    is_open = true;
    refresh();
  }
  term_sender_start();
}

[[noreturn]] void on_terminate() {
  restore();
  if (previous_terminate) previous_terminate();
  std::abort();
}

// Installed before ncurses starts, so that ncurses keeps none of its own.
void install_handlers() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  if (pipe2(wake_pipe, O_CLOEXEC | O_NONBLOCK) != 0) wake_pipe[0] = wake_pipe[1] = -1;
  std::atexit(restore);
  previous_terminate = std::set_terminate(on_terminate);
  for (int number : {SIGINT, SIGQUIT, SIGTERM, SIGHUP}) set_handler(number, on_end_signal);
  set_handler(SIGTSTP, on_stop);
  set_handler(SIGCONT, on_continue);
  set_handler(SIGWINCH, on_resize);
}

// The program's modes: keys one at a time, no echo, and Ctrl-S and Ctrl-Q
// keys of their own instead of stopping the output.
void set_program_modes() {
  cbreak();
  noecho();
  nonl();
  meta(stdscr, TRUE);
  intrflush(stdscr, FALSE);
  typeahead(-1);
  tcgetattr(out_fd, &program_modes);
  program_modes.c_iflag &= ~static_cast<tcflag_t>(IXON | IXOFF);
  tcsetattr(out_fd, TCSADRAIN, &program_modes);
  def_prog_mode();
}

// Takes the terminal's size after a resize.
void update_size() {
  winsize size{};
  if (ioctl(out_fd, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0 &&
      (size.ws_row != LINES || size.ws_col != COLS)) {
    resize_term(size.ws_row, size.ws_col);
  }
  make_leave_text();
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

std::recursive_mutex& term_lock() { return lock; }

int term_wake_fd() { return wake_pipe[0]; }

void term_session_events() {
  const std::lock_guard hold(lock);
  char sink[64];
  while (wake_pipe[0] >= 0 && read(wake_pipe[0], sink, sizeof sink) > 0) {
  }
  const bool resume = resumed.exchange(false), resize = resized.exchange(false);
  if (!is_open || (!resume && !resize)) return;
  if (resume) endwin();  // ncurses takes the terminal fully again at the next update
  update_size();
  term_display_resized();
}

bool terminal_open(const TerminalOptions& options, std::string& message) {
  std::FILE* out = options.out ? options.out : stdout;
  std::FILE* in = options.in ? options.in : stdin;
  if (!isatty(fileno(out)) || !isatty(fileno(in))) return fail(message, "This program needs a terminal.");
  if (!utf8_locale()) return fail(message, "This program needs a UTF-8 locale (for example LANG=C.UTF-8).");
  install_handlers();
  out_fd = fileno(out);
  tcgetattr(out_fd, &shell_modes);
  session = newterm(options.term_type, out, in);
  if (session == nullptr) return fail(message, "This terminal type is not known (see TERM).");
  set_term(session);
  if (COLS < SCREEN_COLS || LINES < SCREEN_ROWS) {
    const std::string text = term_size_message(COLS, LINES);
    endwin();
    close_session();
    return fail(message, text);
  }
  make_leave_text();
  make_enter_text();
  set_program_modes();
  is_open = true;
  dos_set_handover_hooks({hand_over, take_back});
  scr_install_backend(&terminal_screen);
  term_display_start();
  term_input_start(fileno(in));
  term_sender_start();
  return true;
}

void terminal_close() {
  dos_set_handover_hooks({});
  term_sender_stop();
  scr_refresh();  // the program's last screen, its last clear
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
