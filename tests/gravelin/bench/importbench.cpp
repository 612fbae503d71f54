// Imports a generated plain-text file of 10,000 questions into a new bank
// with the whole question importer on the headless screen, and compares the
// time with writing the resulting bank's bytes once.
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "gravelin/gravelin.h"
#include "platform/dosfile.h"
#include "platform/headless.h"

namespace {

constexpr int QUESTIONS = 10000;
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

bool run_import() {
  HeadlessSession session;
  session.type("I\rBENCH\rTXT\r\r\r");
  session.type("q");
  try {
    const int status = gravelin_run();
    if (status != 0) std::printf("%s\n", headless_screen_dump().c_str());
    return status == 0;
  } catch (const HeadlessKeysExhausted&) {
    std::printf("%s\n", headless_screen_dump().c_str());
    return false;
  }
}

}  // namespace

int main() {
  char folder[] = "/tmp/importbenchXXXXXX";
  if (mkdtemp(folder) == nullptr || chdir(folder) != 0) return 2;
  setenv("DOS_DRIVE_B", folder, 1);
  std::ofstream(std::string(folder) + "/BENCH.TXT", std::ios::binary) << generated_text();

  auto start = Clock::now();
  const bool imported = run_import();
  const double import_time = seconds_since(start);

  std::ifstream in(std::string(folder) + "/BENCH.QB", std::ios::binary);
  const std::string bank((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  start = Clock::now();
  const int handle = dos_create("COPY.QB");
  const bool written = handle >= 0 && dos_write(handle, bank.data(), bank.size());
  if (handle >= 0) dos_close(handle);
  const double write_time = seconds_since(start);
  std::filesystem::remove_all(folder);
  if (!imported || !written || bank.empty()) {
    std::printf("bench_gravelin: failed (imported %d, written %d)\n", imported, written);
    return 1;
  }
  std::printf("imported %d plain-text questions into a new bank: %.3f s\n", QUESTIONS, import_time);
  std::printf("bank file size: %zu bytes\n", bank.size());
  std::printf("the bank's bytes written once: %.4f s; the import is %.0f times that\n", write_time,
              write_time > 0 ? import_time / write_time : 0.0);
  return 0;
}
