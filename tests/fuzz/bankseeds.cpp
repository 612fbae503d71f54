// Writes a few bank files, made with the library's own writers, into the
// folder given as the argument: the seed corpus of the bank fuzzer. All are
// valid but one cut short, which a bank must not be to be added to.
#include <unistd.h>

#include <cstdio>
#include <string>

#include "newfile/newfile.h"
#include "newfile/qbhdr.h"
#include "newfile/qbaccess.h"
#include "newfile/qbcvt.h"
#include "newfile/qbfree.h"
#include "newfile/qbsave.h"

namespace {

void fill(QbQuestion& q, int seed) {
  q.QType = static_cast<std::int16_t>(1 + seed % 5);
  q.Correct = static_cast<char>('A' + seed % 4);
  q.Difficulty = static_cast<std::int16_t>(seed - 3);
  std::snprintf(q.Topic, sizeof q.Topic, "Topic %d", seed);
  std::snprintf(q.Refer, sizeof q.Refer, "FIG%d", seed);
  for (int blk = 0; blk < 3 + seed % 3; ++blk) {
    for (int line = 0; line <= (seed + blk) % 3; ++line) {
      const std::string text = "Line " + std::to_string(line) + " of block " + std::to_string(blk);
      const std::string attrs(text.size(), static_cast<char>(line == 1 ? 4 : (blk * 16 + line) & 0xFF));
      qb_append_line(q, blk, text.data(), attrs.data(), text.size());
    }
  }
}

bool write_bank(const char* name, int questions, int references, bool exam) {
  QbFileHeader header;
  const int handle = qb_open(header, name, true);
  if (handle < 0) return false;
  bool ok = true;
  for (int i = 0; i < questions + references && ok; ++i) {
    QbQuestion q;
    fill(q, i);
    ok = qb_write_question(header, handle, i < questions ? 55 * (i % 2) + i : -1, i < questions ? 0 : 1, q) == QB_SAVED;
    if (ok && i == 1) ok = qb_write_question(header, handle, 1, 0, q) == QB_SAVED;  // a rewrite in place
    qb_free_question(q);
  }
  if (ok && exam) {
    QbTableEntry table[64] = {};
    table[0].flags = -1;
    ok = qb_write_table(header, handle, table) == 1;
    QbQuestion instructions;
    fill(instructions, 7);
    QbRawRecord record;
    ok = ok && qb_pack_question(record, instructions) && qb_write_file_record(header, handle, record) == 1;
    qb_free_raw_record(record);
    qb_free_question(instructions);
  }
  qb_close(header, handle);
  return ok;
}

// A copy of a bank without its last bytes: its last text record cut short,
// as a bank is when a copy of it stops early.
bool write_cut(const char* from, const char* to, long drop) {
  std::FILE* in = std::fopen(from, "rb");
  if (in == nullptr) return false;
  std::string bytes;
  for (int c; (c = std::fgetc(in)) != EOF;) bytes.push_back(static_cast<char>(c));
  std::fclose(in);
  if (static_cast<long>(bytes.size()) <= drop) return false;
  bytes.resize(bytes.size() - static_cast<std::size_t>(drop));
  std::FILE* out = std::fopen(to, "wb");
  if (out == nullptr) return false;
  const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
  return std::fclose(out) == 0 && ok;
}

// A bank with a slot given out whose record was never written: a
// placeholder that nothing follows.
bool write_given_out(const char* name) {
  if (!write_bank(name, 2, 0, false)) return false;
  QbFileHeader header;
  const int handle = qb_open(header, name, false);
  if (handle < 0) return false;
  const bool ok = qb_alloc_record(header, handle, 0, 2, 0) > 0;
  qb_close(header, handle);
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2 || chdir(argv[1]) != 0) {
    std::fprintf(stderr, "usage: bankseeds <folder>\n");
    return 2;
  }
  const bool ok = write_bank("EMPTY.QB", 0, 0, false) && write_bank("ONE.QB", 1, 0, false) &&
                  write_bank("SMALL.QB", 4, 2, false) && write_bank("EXAM.XF", 3, 1, true) &&
                  write_cut("SMALL.QB", "CUT.QB", 5) && write_given_out("GIVEN.QB");
  return ok ? 0 : 1;
}
