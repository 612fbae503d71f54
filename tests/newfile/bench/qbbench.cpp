// Saves 10,000 questions of 3 blocks into a new bank the way the programs
// do (open, save, close for each), loads each back the same way, and
// compares the time with writing the file's bytes once with plain writes.
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "newfile/newfile.h"
#include "newfile/qbaccess.h"
#include "newfile/qbfree.h"
#include "newfile/qbload.h"
#include "newfile/qbsave.h"
#include "platform/dosfile.h"

namespace {

constexpr int QUESTIONS = 10000;
using Clock = std::chrono::steady_clock;

double seconds_since(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

void build(QbQuestion& q, int n) {
  q.QType = 1;
  q.Correct = 'B';
  std::snprintf(q.Topic, sizeof q.Topic, "Topic %d", n % 40);
  const std::string stem = "Question " + std::to_string(n) + ": which of the following holds?";
  const std::string plain(80, '\0');
  qb_append_line(q, 0, stem.data(), plain.data(), stem.size());
  qb_append_line(q, 0, "Choose one.", plain.data(), 11);
  for (int blk = 1; blk < 3; ++blk) {
    const std::string choice = "Choice " + std::string(1, static_cast<char>('A' + blk - 1)) + " of question " + std::to_string(n);
    const std::string attrs(choice.size(), static_cast<char>(blk == 1 ? 4 : 0));
    qb_append_line(q, blk, choice.data(), attrs.data(), choice.size());
  }
}

bool save_all() {
  for (int n = 0; n < QUESTIONS; ++n) {
    QbQuestion q;
    build(q, n);
    QbFileHeader header;
    const int handle = qb_open(header, "BENCH.QB", true);
    const bool ok = handle >= 0 && qb_write_question(header, handle, -1, 0, q) == QB_SAVED;
    if (handle >= 0) qb_close(header, handle);
    qb_free_question(q);
    if (!ok) return false;
  }
  return true;
}

bool load_all() {
  for (int n = 0; n < QUESTIONS; ++n) {
    QbQuestion q;
    QbFileHeader header;
    const int handle = qb_open(header, "BENCH.QB", false);
    const bool ok = handle >= 0 && qb_read_question(header, handle, n, 0, q) == 1 && qb_block_length(1) >= 0 &&
                    q.q != nullptr && q.q[2].lnum == 1;
    if (handle >= 0) qb_close(header, handle);
    qb_free_question(q);
    if (!ok) return false;
  }
  return true;
}

// The same bytes written once, in 4 KB writes.
bool plain_write(const std::vector<char>& content) {
  const int handle = dos_create("PLAIN.QB");
  if (handle < 0) return false;
  bool ok = true;
  for (std::size_t at = 0; at < content.size() && ok; at += 4096)
    ok = dos_write(handle, content.data() + at, std::min<std::size_t>(4096, content.size() - at));
  dos_close(handle);
  return ok;
}

}  // namespace

int main() {
  char folder[] = "/tmp/qbbenchXXXXXX";
  if (mkdtemp(folder) == nullptr || chdir(folder) != 0) return 2;
  auto start = Clock::now();
  const bool saved = save_all();
  const double save_time = seconds_since(start);
  start = Clock::now();
  const bool loaded = saved && load_all();
  const double load_time = seconds_since(start);

  std::vector<char> content(std::filesystem::file_size("BENCH.QB"));
  std::FILE* f = std::fopen("BENCH.QB", "rb");
  const bool read = f != nullptr && std::fread(content.data(), 1, content.size(), f) == content.size();
  if (f != nullptr) std::fclose(f);
  start = Clock::now();
  const bool plain = read && plain_write(content);
  const double plain_time = seconds_since(start);
  std::filesystem::remove_all(folder);
  if (!saved || !loaded || !plain) {
    std::printf("bench_newfile: failed (saved %d, loaded %d, plain %d)\n", saved, loaded, plain);
    return 1;
  }
  std::printf("saved %d questions of 3 blocks (open, save, close each): %.3f s\n", QUESTIONS, save_time);
  std::printf("loaded each back (open, read, close each):           %.3f s\n", load_time);
  std::printf("bank file size: %zu bytes\n", content.size());
  std::printf("the same bytes with plain writes once: %.4f s; save is %.0f times that\n", plain_time,
              plain_time > 0 ? save_time / plain_time : 0.0);
  return 0;
}
