// Saves banks of 1,000, 10,000 and 20,000 questions of 3 blocks the way the
// programs do (open, save, close for each), loads each question back the
// same way and checks it against what was saved. Prints the times beside
// one plain write and one plain read of the same bytes, beside the floor
// that one open per question sets (open, read the 26-byte header, close),
// and how the cost per question grows with the bank, and the check that an
// importer makes once before it adds to the bank. Last, loads one question
// of 12 blocks of 4,000 lines. Every figure is the best of three.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "newfile/newfile.h"
#include "newfile/qbaccess.h"
#include "newfile/qbcheck.h"
#include "newfile/qbfree.h"
#include "newfile/qbload.h"
#include "newfile/qbsave.h"
#include "platform/dosfile.h"

namespace {

constexpr int RUNS = 3;
constexpr int SIZES[] = {1000, 10000, 20000};
constexpr int BIG_LINES = 4000;
using Clock = std::chrono::steady_clock;

// The best time of RUNS runs of step, each after prepare; negative when a
// run fails.
double best_of(const std::function<void()>& prepare, const std::function<bool()>& step) {
  double best = 1e30;
  for (int run = 0; run < RUNS; ++run) {
    prepare();
    const auto start = Clock::now();
    if (!step()) return -1;
    best = std::min(best, std::chrono::duration<double>(Clock::now() - start).count());
  }
  return best;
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

// Equal as a reader sees them: header fields and every line with its
// attributes.
bool same(const QbQuestion& a, const QbQuestion& b) {
  if (a.QType != b.QType || a.Correct != b.Correct || std::strcmp(a.Topic, b.Topic) != 0) return false;
  for (int blk = 0; blk < QB_BLOCKS; ++blk) {
    if (qb_line_count(a, blk) != qb_line_count(b, blk)) return false;
    for (int line = 0; line < qb_line_count(a, blk); ++line) {
      const std::size_t n = std::strlen(a.q[blk].l[line]);
      if (std::strcmp(a.q[blk].l[line], b.q[blk].l[line]) != 0 || std::memcmp(a.q[blk].a[line], b.q[blk].a[line], n) != 0)
        return false;
    }
  }
  return true;
}

bool save_all(int count) {
  for (int n = 0; n < count; ++n) {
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

bool load_one(int n, QbQuestion& q) {
  QbFileHeader header;
  const int handle = qb_open(header, "BENCH.QB", false);
  const bool ok = handle >= 0 && qb_read_question(header, handle, n, 0, q) == 1;
  if (handle >= 0) qb_close(header, handle);
  return ok;
}

bool load_all(int count, bool check) {
  bool ok = true;
  for (int n = 0; n < count && ok; ++n) {
    QbQuestion q, expected;
    ok = load_one(n, q);
    if (ok && check) {
      build(expected, n);
      ok = same(q, expected);
    }
    qb_free_question(q);
    qb_free_question(expected);
  }
  return ok;
}

bool check_once() {
  QbFileHeader header;
  const int handle = qb_open_read(header, "BENCH.QB");
  const bool ok = handle >= 0 && qb_check_bank(header, handle) == QbRead::Ok;
  if (handle >= 0) qb_close(header, handle);
  return ok;
}

bool open_read_close(int count) {
  for (int n = 0; n < count; ++n) {
    char bytes[26];
    const int handle = dos_open("BENCH.QB", DosAccess::ReadWrite);
    const bool ok = handle >= 0 && dos_read(handle, bytes, sizeof bytes);
    if (handle >= 0) dos_close(handle);
    if (!ok) return false;
  }
  return true;
}

// The file's bytes written once (read once), in 4 KB transfers.
bool plain_write(const std::vector<char>& content) {
  const int handle = dos_create("PLAIN.QB");
  if (handle < 0) return false;
  bool ok = true;
  for (std::size_t at = 0; at < content.size() && ok; at += 4096)
    ok = dos_write(handle, content.data() + at, std::min<std::size_t>(4096, content.size() - at));
  dos_close(handle);
  return ok;
}

bool plain_read(std::vector<char>& content) {
  const int handle = dos_open("PLAIN.QB", DosAccess::Read);
  if (handle < 0) return false;
  bool ok = true;
  for (std::size_t at = 0; at < content.size() && ok; at += 4096)
    ok = dos_read(handle, content.data() + at, std::min<std::size_t>(4096, content.size() - at));
  dos_close(handle);
  return ok;
}

struct Figures {
  int count = 0;
  double save = 0, load = 0, floor = 0, write = 0, read = 0, check = 0;
  std::size_t bytes = 0;
};

bool measure(int count, Figures& f) {
  f.count = count;
  const auto fresh = [] { std::filesystem::remove("BENCH.QB"); };
  f.save = best_of(fresh, [&] { return save_all(count); });
  if (f.save < 0 || !load_all(count, true)) return false;
  f.load = best_of([] {}, [&] { return load_all(count, false); });
  f.floor = best_of([] {}, [&] { return open_read_close(count); });
  f.check = best_of([] {}, check_once);
  std::vector<char> content(std::filesystem::file_size("BENCH.QB"));
  f.bytes = content.size();
  std::FILE* file = std::fopen("BENCH.QB", "rb");
  const bool got = file != nullptr && std::fread(content.data(), 1, content.size(), file) == content.size();
  if (file != nullptr) std::fclose(file);
  f.write = got ? best_of([] {}, [&] { return plain_write(content); }) : -1;
  f.read = best_of([] {}, [&] { return plain_read(content); });
  return f.load >= 0 && f.floor >= 0 && f.write >= 0 && f.read >= 0 && f.check >= 0;
}

// One question of 12 blocks of BIG_LINES empty lines; the time to load it.
double load_big() {
  std::filesystem::remove("BENCH.QB");
  QbQuestion q;
  for (int blk = 0; blk < QB_BLOCKS; ++blk)
    for (int line = 0; line < BIG_LINES; ++line) qb_append_line(q, blk, "", "", 0);
  QbFileHeader header;
  const int handle = qb_open(header, "BENCH.QB", true);
  const bool saved = handle >= 0 && qb_write_question(header, handle, 0, 0, q) == QB_SAVED;
  if (handle >= 0) qb_close(header, handle);
  qb_free_question(q);
  if (!saved) return -1;
  return best_of([] {}, [] {
    QbQuestion back;
    const bool ok = load_one(0, back) && qb_line_count(back, QB_BLOCKS - 1) == BIG_LINES;
    qb_free_question(back);
    return ok;
  });
}

void print(const Figures& f) {
  std::printf("%6d questions, %9zu bytes: save %.3f s (%.0f x one plain write of %.4f s, %.2f x the floor)\n", f.count,
              f.bytes, f.save, f.save / f.write, f.write, f.save / f.floor);
  std::printf("%6s            %9s   load %.3f s (%.0f x one plain read of %.4f s, %.2f x the floor)\n", "", "", f.load,
              f.load / f.read, f.read, f.load / f.floor);
  std::printf("%6s            %9s   floor (open, 26-byte read, close each) %.3f s\n", "", "", f.floor);
  std::printf("%6s            %9s   check before adding to it, once %.3f s\n", "", "", f.check);
}

}  // namespace

int main() {
  char folder[] = "/tmp/qbbenchXXXXXX";
  if (mkdtemp(folder) == nullptr || chdir(folder) != 0) return 2;
  std::vector<Figures> all;
  bool ok = true;
  for (int count : SIZES) {
    Figures f;
    ok = ok && measure(count, f);
    all.push_back(f);
  }
  const double big = ok ? load_big() : -1;
  std::filesystem::remove_all(folder);
  if (!ok || big < 0) {
    std::printf("bench_newfile: failed (a save, a load or the check of a question read back)\n");
    return 1;
  }
  std::printf("best of %d runs; every question read back equal to the one saved\n", RUNS);
  for (const Figures& f : all) print(f);
  const Figures& small = all.front();
  const Figures& large = all.back();
  std::printf("cost per question at %d over that at %d: save %.2f, load %.2f\n", large.count, small.count,
              (large.save / large.count) / (small.save / small.count), (large.load / large.count) / (small.load / small.count));
  std::printf("one question of %d blocks x %d lines loaded in %.4f s\n", QB_BLOCKS, BIG_LINES, big);
  return 0;
}
