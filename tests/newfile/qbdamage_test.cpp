// Damaged and hostile files: every read stops inside the file and inside its
// buffers, and reports the record (or the block) as unreadable.
#include <gtest/gtest.h>

#include <functional>

#include "bankfixture.h"
#include "newfile/newfile.h"
#include "newfile/qbcheck.h"
#include "newfile/qbfree.h"
#include "newfile/qbhdr.h"
#include "newfile/qbsave.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

void set16(Bytes& b, std::size_t at, int v) {
  b.at(at) = static_cast<std::uint8_t>(v & 0xFF);
  b.at(at + 1) = static_cast<std::uint8_t>((v >> 8) & 0xFF);
}
void set32(Bytes& b, std::size_t at, long v) {
  set16(b, at, static_cast<int>(v & 0xFFFF));
  set16(b, at + 2, static_cast<int>((v >> 16) & 0xFFFF));
}

// Where the parts of question 0 of the base bank lie.
struct Layout {
  std::size_t page, prefix, hr, tr0, tr1;
};

Layout layout_of(const Bytes& b) {
  Layout l{};
  l.page = le32(b, 8);
  l.prefix = le32(b, l.page + 4);
  l.hr = l.prefix + 4;
  l.tr0 = le32(b, l.hr + 17);
  l.tr1 = le32(b, l.tr0 + 6);
  return l;
}

struct DamageCase {
  const char* name;
  std::function<void(Bytes&, const Layout&)> damage;
  int result;       // of reading question 0
  int lines0, lines1;  // lines then in blocks 0 and 1
  bool addable;        // the bank may be added to: nothing that readers follow lies past its end
};

const DamageCase damage_cases[] = {
    {"intact", [](Bytes&, const Layout&) {}, 1, 2, 1, true},
    {"header record shorter than its fields", [](Bytes& b, const Layout& l) { set16(b, l.prefix + 2, 10); }, 0, 0, 0, true},
    {"length not the sum of the texts", [](Bytes& b, const Layout& l) { set16(b, l.prefix + 2, 30); }, 0, 0, 0, true},
    {"negative text length",
     [](Bytes& b, const Layout& l) { set16(b, l.hr + 6, -1), set16(b, l.hr + 14, 2); }, 0, 0, 0, true},
    {"header record past the end", [](Bytes& b, const Layout& l) { set16(b, l.prefix + 2, 30000); }, 0, 0, 0, false},
    {"placeholder", [](Bytes& b, const Layout& l) { set16(b, l.prefix + 2, 0); }, 0, 0, 0, true},
    {"slot past the end", [](Bytes& b, const Layout& l) { set32(b, l.page + 4, 1 << 30); }, 0, 0, 0, false},
    {"negative slot", [](Bytes& b, const Layout& l) { set32(b, l.page + 4, -8); }, 0, 0, 0, true},
    {"first page past the end", [](Bytes& b, const Layout&) { set32(b, 8, 1 << 30); }, 0, 0, 0, false},
    {"chain past the end", [](Bytes& b, const Layout& l) { set32(b, l.hr + 17, 1 << 30); }, 1, 0, 0, false},
    {"chain loops on itself", [](Bytes& b, const Layout& l) { set32(b, l.tr1 + 6, static_cast<long>(l.tr0)); }, 1, 2, 1, true},
    {"chain loops before the block", [](Bytes& b, const Layout& l) { set32(b, l.tr0 + 6, static_cast<long>(l.tr0)); }, 1, 2, 0, true},
    {"empty text record", [](Bytes& b, const Layout& l) { set16(b, l.tr0 + 2, 0), set16(b, l.tr0 + 4, 0); }, 1, 0, 1, true},
    {"negative text part", [](Bytes& b, const Layout& l) { set16(b, l.tr0 + 2, -3); }, 1, 0, 1, true},
    {"negative attribute part", [](Bytes& b, const Layout& l) { set16(b, l.tr1 + 4, -1); }, 1, 2, 0, true},
    {"text record past the end", [](Bytes& b, const Layout& l) { set16(b, l.tr1 + 2, 30000); }, 1, 2, 0, false},
    {"attribute part longer than the text",
     [](Bytes& b, const Layout& l) { set16(b, l.tr1 + 4, static_cast<int>(b.size() - l.tr1 - 11 - le16(b, l.tr1 + 2))); }, 1, 2, 1, true},
};

class DamagedBank : public BankTest {
 protected:
  void SetUp() override {
    BankTest::SetUp();
    QbQuestion q;
    add_line(q, 0, "first line", std::vector<std::uint8_t>(10, 8));
    add_line(q, 0, "second");
    add_line(q, 1, "choice A");
    ASSERT_EQ(save(q, 0), QB_SAVED);
    qb_free_question(q);
    base_ = bytes();
  }
  // Puts the base bank with the case's damage in place; its bytes.
  Bytes put_damaged(const DamageCase& c) {
    Bytes file = base_;
    c.damage(file, layout_of(base_));
    put_bytes(file);
    return file;
  }
  Bytes base_;
};

TEST_F(DamagedBank, ReadsStopInsideTheFile) {
  for (const DamageCase& c : damage_cases) {
    SCOPED_TRACE(c.name);
    put_damaged(c);
    QbQuestion q;
    EXPECT_EQ(load(q, 0), c.result);
    EXPECT_EQ(q.q == nullptr ? 0 : q.q[0].lnum, c.lines0);
    EXPECT_EQ(q.q == nullptr ? 0 : q.q[1].lnum, c.lines1);
    qb_free_question(q);

    // Saving over the damage makes a readable record (a damaged link of the
    // old chain may still be in it).
    QbQuestion fresh;
    add_line(fresh, 1, "new");
    EXPECT_EQ(save(fresh, 0), QB_SAVED);
    EXPECT_EQ(load(q, 0), 1);
    ASSERT_NE(q.q, nullptr);
    ASSERT_EQ(q.q[1].lnum, 1);
    EXPECT_STREQ(q.q[1].l[0], "new");
    qb_free_question(q);
    qb_free_question(fresh);
  }
}

// The check before adding to a bank: a chain that readers stop in, or a
// record they refuse, leaves the bank addable; what they would read past
// the end of the file does not.
TEST_F(DamagedBank, WhatLiesPastTheEndIsFoundBeforeAdding) {
  for (const DamageCase& c : damage_cases) {
    SCOPED_TRACE(c.name);
    const Bytes file = put_damaged(c);
    QbFileHeader header;
    const int handle = qb_open(header, "TEST.QB", false);
    ASSERT_GE(handle, 0);
    const QbRead check = qb_check_bank(header, handle);
    qb_close(header, handle);
    EXPECT_EQ(check, c.addable ? QbRead::Ok : QbRead::Truncated);
    EXPECT_EQ(bytes(), file);
  }
}

TEST_F(DamagedBank, IndexPagesThatLoop) {
  Bytes file = base_;
  set32(file, 8 + 0, static_cast<long>(layout_of(base_).page));
  set32(file, layout_of(base_).page, static_cast<long>(layout_of(base_).page));  // next: itself
  put_bytes(file);
  QbFileHeader header;
  const int handle = qb_open(header, "TEST.QB", false);
  ASSERT_GE(handle, 0);
  EXPECT_EQ(qb_check_bank(header, handle), QbRead::Ok);  // the walk stops where it loops
  qb_close(header, handle);
  QbQuestion q;
  EXPECT_EQ(load(q, 60), 0);
  add_line(q, 0, "sixty");
  EXPECT_EQ(save(q, 60), QB_SAVED);  // the loop is cut by a new page
  QbQuestion back;
  EXPECT_EQ(load(back, 60), 1);
  EXPECT_EQ(describe(back), describe(q));
  EXPECT_EQ(load(back, 0), 1);
  qb_free_question(back);
  qb_free_question(q);
}

TEST_F(DamagedBank, ShortFilesDoNotOpen) {
  for (std::size_t size : {0, 1, 25}) {
    Bytes file(base_.begin(), base_.begin() + static_cast<std::ptrdiff_t>(size));
    put_bytes(file);
    QbFileHeader header;
    header.nquest = 77;
    EXPECT_EQ(qb_open(header, "TEST.QB", true), -1);
    EXPECT_EQ(header.nquest, 77);
    EXPECT_EQ(bytes(), file);
  }
}

TEST_F(DamagedBank, PlaceholderDoesNotTakeOverAChain) {
  // Number 1 given out, and behind its placeholder bytes that look like a
  // header record holding question 0's chain.
  QbFileHeader header;
  int handle = qb_open(header, "TEST.QB", false);
  ASSERT_GE(handle, 0);
  ASSERT_GT(qb_alloc_record(header, handle, 0, 1, 0), 0);
  qb_close(header, handle);
  Bytes file = bytes();
  Bytes lookalike(21, 0);
  set32(lookalike, 17, static_cast<long>(layout_of(base_).tr0));
  file.insert(file.end(), lookalike.begin(), lookalike.end());
  put_bytes(file);

  QbQuestion empty;
  ASSERT_EQ(save(empty, 1), QB_SAVED);
  QbQuestion back;
  ASSERT_EQ(load(back, 1), 1);
  EXPECT_EQ(back.q[0].lnum, 0);
  qb_free_question(back);
}

TEST_F(DamagedBank, TableAndFileRecord) {
  QbFileHeader header;
  int handle = qb_open(header, "TEST.QB", false);
  ASSERT_GE(handle, 0);
  header.nquest = 3;
  QbTableEntry entries[4];
  EXPECT_EQ(qb_read_table(header, handle, entries), 0);  // no table: nothing read from offset 0
  EXPECT_EQ(entries[0].data[0], 0);
  entries[0].flags = -1, entries[1].flags = 0, entries[2].flags = -5;
  entries[1].data[39] = 0xAB;
  EXPECT_EQ(qb_write_table(header, handle, std::span<const QbTableEntry>(entries, 2)), 0);  // too few
  ASSERT_EQ(qb_write_table(header, handle, std::span<const QbTableEntry>(entries, 3)), 1);
  EXPECT_EQ(header.nflagged, 2);
  QbTableEntry back[2];
  EXPECT_EQ(qb_read_table(header, handle, back), 1);  // at most what the destination holds
  EXPECT_EQ(back[1].data[39], 0xAB);
  EXPECT_EQ(back[0].flags, -1);

  QbRawRecord none;
  const long size = static_cast<long>(bytes().size());
  EXPECT_EQ(qb_write_file_record(header, handle, none), 0);
  EXPECT_EQ(static_cast<long>(bytes().size()), size);

  QbRawRecord record;
  ASSERT_EQ(qb_read_raw_question(header, handle, record, 0), 1);
  ASSERT_EQ(qb_write_file_record(header, handle, record), 1);
  qb_free_raw_record(record);
  ASSERT_EQ(qb_read_file_record(header, handle, record), 1);
  EXPECT_EQ(record.number, -1);
  ASSERT_NE(record.HR, nullptr);
  EXPECT_NE(record.TR[0], nullptr);
  EXPECT_NE(record.TR[1], nullptr);
  EXPECT_EQ(record.TR[2], nullptr);
  qb_free_raw_record(record);
  qb_close(header, handle);
  EXPECT_EQ(header_of().filerec, header.filerec);
}

}  // namespace
