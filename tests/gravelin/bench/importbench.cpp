// Imports a generated plain-text file of 10,000 questions into a new bank
// with the whole question importer, on the headless screen and then as the
// real program in a terminal (a pseudo-terminal whose output is read as a
// terminal emulator would), and compares the times with writing the
// resulting bank's bytes once.
#include <pty.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

#include "gravelin/gravelin.h"
#include "platform/dosfile.h"
#include "platform/headless.h"

namespace {

constexpr int QUESTIONS = 10000;
constexpr int RUNS = 3;
using Clock = std::chrono::steady_clock;

double seconds_since(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// Layout 1: multiple-choice questions with their key lines, a rationale and
// a stem long enough to be fitted into two stored lines.
std::string generated_text() {
  std::string text = "MULTIPLE CHOICE QUESTIONS:\r\n\r\n";
  for (int n = 1; n <= QUESTIONS; ++n) {
    const std::string number = std::to_string(n);
    text += "Topic: Topic " + std::to_string(n % 40) + "  Page: " + number + "\r\nCorrect: b\r\n";
    text += number + ". Question " + number +
            ": which of the following statements about the generated material holds for this case?\r\n";
    text += "A) The first choice\r\nB) The second choice\r\nC) None of the above\r\n\r\n";
    text += "Rtn: Because it was generated so.\r\n\r\n";
  }
  return text;
}

// The keys up to the import, and the one that quits after it.
constexpr const char* IMPORT_KEYS = "I\rBENCH\rTXT\r\r\r";
constexpr char QUIT_KEY = 'q';

bool run_import() {
  HeadlessSession session;
  session.type(IMPORT_KEYS);
  session.type(std::string(1, QUIT_KEY));
  try {
    const int status = gravelin_run();
    if (status != 0) std::printf("%s\n", headless_screen_dump().c_str());
    return status == 0;
  } catch (const HeadlessKeysExhausted&) {
    std::printf("%s\n", headless_screen_dump().c_str());
    return false;
  }
}

struct TerminalRun {
  bool ok = false;
  double wall = 0;  // from the key that starts the import to the program's end
  double cpu = 0;   // the program's processor time, user and system
};

// Reads what the program sends for the time given, as the terminal would.
void drain(int master, double seconds) {
  const auto end = Clock::now() + std::chrono::duration<double>(seconds);
  char buffer[65536];
  while (Clock::now() < end) {
    timeval wait{0, 5000};
    fd_set readable;
    FD_ZERO(&readable);
    FD_SET(master, &readable);
    if (select(master + 1, &readable, nullptr, nullptr, &wait) > 0 && read(master, buffer, sizeof buffer) <= 0) return;
  }
}

// The real program in an 80x25 pseudo-terminal. The keys up to the import
// go one at a time, as typed; the quit key is sent every 10 ms until the
// program ends (one sent during the import is dropped by the next prompt).
TerminalRun run_in_terminal(const std::string& program) {
  TerminalRun run;
  winsize size{};
  size.ws_row = 25;
  size.ws_col = 80;
  int master = -1;
  const pid_t child = forkpty(&master, nullptr, nullptr, &size);
  if (child < 0) return run;
  if (child == 0) {
    setenv("TERM", "xterm-256color", 1);
    setenv("LC_ALL", "C.UTF-8", 1);
    execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  drain(master, 0.5);
  const std::string keys = IMPORT_KEYS;
  auto start = Clock::now();
  for (char key : keys) {
    start = Clock::now();
    if (write(master, &key, 1) != 1) break;
    drain(master, 0.2);
  }
  int status = 0;
  rusage usage{};
  const auto give_up = Clock::now() + std::chrono::minutes(2);
  for (;;) {
    const pid_t done = wait4(child, &status, WNOHANG, &usage);
    if (done == child) break;
    if (done < 0) return run;
    if (Clock::now() > give_up) {
      kill(child, SIGKILL);
      waitpid(child, &status, 0);
      return run;
    }
    if (write(master, &QUIT_KEY, 1) != 1) break;
    drain(master, 0.01);
  }
  run.wall = seconds_since(start);
  run.cpu = usage.ru_utime.tv_sec + usage.ru_utime.tv_usec / 1e6 + usage.ru_stime.tv_sec + usage.ru_stime.tv_usec / 1e6;
  run.ok = WIFEXITED(status);
  close(master);
  return run;
}

}  // namespace

// An argument names another build of the program to run in the terminal.
int main(int argc, char** argv) {
  char folder[] = "/tmp/importbenchXXXXXX";
  if (mkdtemp(folder) == nullptr || chdir(folder) != 0) return 2;
  setenv("DOS_DRIVE_B", folder, 1);
  const std::string source = std::string(folder) + "/BENCH.TXT";
  std::ofstream(source, std::ios::binary) << generated_text();

  // Best of three runs of each, the bank made anew each time.
  const std::string bank_path = std::string(folder) + "/BENCH.QB";
  bool imported = true;
  double import_time = 1e9;
  for (int run = 0; run < RUNS && imported; ++run) {
    std::filesystem::remove(bank_path);
    const auto start = Clock::now();
    imported = run_import();
    import_time = std::min(import_time, seconds_since(start));
  }

  std::ifstream in(bank_path, std::ios::binary);
  const std::string bank((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  in.close();
  const auto start = Clock::now();
  const int handle = dos_create("COPY.QB");
  const bool written = handle >= 0 && dos_write(handle, bank.data(), bank.size());
  if (handle >= 0) dos_close(handle);
  const double write_time = seconds_since(start);

  TerminalRun terminal{true, 1e9, 1e9};
  bool terminal_imported = true;
  for (int run = 0; run < RUNS && terminal.ok && terminal_imported; ++run) {
    std::filesystem::remove(bank_path);
    const TerminalRun one = run_in_terminal(argc > 1 ? argv[1] : GRAVELIN_BINARY);
    terminal = TerminalRun{one.ok, std::min(terminal.wall, one.wall), std::min(terminal.cpu, one.cpu)};
    terminal_imported = std::filesystem::exists(bank_path) && std::filesystem::file_size(bank_path) == bank.size();
  }
  std::filesystem::remove_all(folder);
  if (!imported || !written || bank.empty() || !terminal.ok || !terminal_imported) {
    std::printf("bench_gravelin: failed (imported %d, written %d, in a terminal %d)\n", imported, written,
                terminal.ok && terminal_imported);
    return 1;
  }
  std::printf("best of %d runs of each\n", RUNS);
  std::printf("imported %d plain-text questions into a new bank: %.3f s\n", QUESTIONS, import_time);
  std::printf("bank file size: %zu bytes\n", bank.size());
  std::printf("the bank's bytes written once: %.4f s; the import is %.0f times that\n", write_time,
              write_time > 0 ? import_time / write_time : 0.0);
  std::printf("the same import by the program in a terminal: %.3f s (%.2f times the headless import), "
              "%.1f microseconds of processor time a question\n",
              terminal.wall, terminal.wall / import_time, terminal.cpu * 1e6 / QUESTIONS);
  return 0;
}
