// The bytes of a bank file, exactly as other programs of the product read them.
#include <gtest/gtest.h>

#include "bankfixture.h"
#include "alloc/dalloc.h"
#include "newfile/newfile.h"
#include "newfile/qbaccess.h"
#include "newfile/qbblk.h"
#include "newfile/qbfree.h"
#include "newfile/qblayout.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

void append(Bytes& out, std::initializer_list<int> values) {
  for (int v : values) out.push_back(static_cast<std::uint8_t>(v));
}

void append16(Bytes& out, int v) { append(out, {v & 0xFF, (v >> 8) & 0xFF}); }
void append32(Bytes& out, long v) { append16(out, static_cast<int>(v & 0xFFFF)), append16(out, static_cast<int>((v >> 16) & 0xFFFF)); }

class BankFormat : public BankTest {};

TEST_F(BankFormat, NewFileIsHeaderOnly) {
  QbFileHeader header;
  const int handle = qb_open(header, "TEST.QB", true);
  ASSERT_GE(handle, 0);
  qb_close(header, handle);
  Bytes expected{0, 0, 1, 0};
  expected.resize(26, 0);
  EXPECT_EQ(bytes(), expected);
}

TEST_F(BankFormat, QuestionZeroIntoNewFile) {
  QbQuestion q;
  add_line(q, 0, "AB");
  ASSERT_EQ(save(q, 0), 0);

  Bytes expected{0, 0, 1, 0, 0, 0, 0, 0};
  append32(expected, 26);  // qpage
  append32(expected, 0);   // filerec
  append32(expected, 0);   // table
  append16(expected, 0);   // nflagged
  append16(expected, 1);   // nquest
  append16(expected, 0);   // nref
  append32(expected, 0);   // page: next
  append32(expected, 230); // slot 0
  expected.resize(230, 0);
  append(expected, {0, 0, 22, 0});              // prefix
  append(expected, {0, 0, 0, 0, 0, 0});         // reserved, QType
  append(expected, {0, 0, 0, 0, 0, 0, 0, 0, 1, 0});  // lengths: difficulty only
  append(expected, {0});                        // Correct
  append32(expected, 256);                      // firsttr
  append(expected, {'0'});
  append(expected, {0, 0, 3, 0, 2, 0, 0, 0, 0, 0, 0, 'A', 'B', 10, 0x83, 0x00, 0});
  ASSERT_EQ(expected.size(), 273u);
  EXPECT_EQ(bytes(), expected);
  qb_free_question(q);
}

struct PageCase {
  int kind;
  std::size_t first_page_field;
};

class SecondPage : public BankTest, public ::testing::WithParamInterface<PageCase> {};

TEST_P(SecondPage, Numbers50And60AppendTwoPages) {
  const PageCase c = GetParam();
  QbQuestion q;
  add_line(q, 0, "X");
  ASSERT_EQ(save(q, 50, c.kind), 0);
  Bytes file = bytes();
  EXPECT_EQ(le32(file, c.first_page_field), 26u);
  EXPECT_EQ(le32(file, 26), 230u);       // the first page links the second
  EXPECT_EQ(le32(file, 230), 0u);        // which is the last
  EXPECT_EQ(le32(file, 234), 434u);      // slot 0 of the second page
  EXPECT_EQ(le16(file, c.kind ? 24 : 22), 51u);

  const long before = static_cast<long>(file.size());
  ASSERT_EQ(save(q, 60, c.kind), 0);
  file = bytes();
  EXPECT_EQ(le32(file, 230 + 4 + 4 * 10), static_cast<std::uint32_t>(before));  // slot 10
  EXPECT_EQ(le16(file, c.kind ? 24 : 22), 61u);

  QbQuestion back;
  EXPECT_EQ(load(back, 60, c.kind), 1);
  EXPECT_EQ(describe(back), describe(q));
  EXPECT_EQ(load(back, 49, c.kind), 0);
  EXPECT_EQ(load(back, 60, !c.kind), 0);
  qb_free_question(back);
  qb_free_question(q);
}

INSTANTIATE_TEST_SUITE_P(Kinds, SecondPage, ::testing::Values(PageCase{0, 8}, PageCase{1, 4}));

TEST_F(BankFormat, RewritesInPlaceOrAtTheEnd) {
  QbQuestion q;
  add_line(q, 0, "ABCDEF");
  ASSERT_EQ(save(q, 0), 0);
  const Bytes first = bytes();

  // The same texts again: every record is overwritten where it is.
  ASSERT_EQ(save(q, 0), 0);
  EXPECT_EQ(bytes(), first);

  // A shorter block stays where it was; the file does not grow.
  qb_free_question(q);
  add_line(q, 0, "ABC");
  ASSERT_EQ(save(q, 0), 0);
  Bytes file = bytes();
  ASSERT_EQ(file.size(), first.size());
  EXPECT_EQ(le16(file, 256 + 2), 4u);
  EXPECT_EQ(std::string(file.begin() + 256 + 11, file.begin() + 256 + 15), "ABC\n");

  // A longer Topic moves the header record to the end and repoints its slot;
  // the old one stays, unreachable, and the chain is kept.
  q.Topic[0] = 'T';
  ASSERT_EQ(save(q, 0), 0);
  file = bytes();
  ASSERT_EQ(file.size(), first.size() + 4 + 23);
  EXPECT_EQ(le32(file, 30), first.size());
  EXPECT_EQ(le16(file, first.size() + 2), 23u);
  EXPECT_EQ(le32(file, first.size() + 4 + 17), 256u);
  EXPECT_EQ(Bytes(file.begin() + 230, file.begin() + 234), (Bytes{0, 0, 22, 0}));

  // A longer block is appended and relinked.
  const std::size_t size = file.size();
  add_line(q, 0, "MORE");
  ASSERT_EQ(save(q, 0), 0);
  file = bytes();
  EXPECT_EQ(file.size(), size + 12 + 9 + 2);
  EXPECT_EQ(le32(file, first.size() + 4 + 17), size);

  QbQuestion back;
  ASSERT_EQ(load(back, 0), 1);
  EXPECT_EQ(describe(back), describe(q));
  qb_free_question(back);
  qb_free_question(q);
}

TEST_F(BankFormat, EmptiedBlocksAreUnlinked) {
  QbQuestion q;
  for (int blk = 0; blk < 3; ++blk) add_line(q, blk, std::string(1, static_cast<char>('A' + blk)));
  ASSERT_EQ(save(q, 0), 0);
  const Bytes first = bytes();
  const std::uint32_t tr0 = le32(first, 234 + 17);
  const std::uint32_t tr1 = le32(first, tr0 + 6);
  const std::uint32_t tr2 = le32(first, tr1 + 6);

  // Taking out the middle record rewrites its predecessor's link.
  qb_free_block(q, 1);
  ASSERT_EQ(save(q, 0), 0);
  Bytes file = bytes();
  EXPECT_EQ(file.size(), first.size());
  EXPECT_EQ(le32(file, tr0 + 6), tr2);

  // Taking out the first changes only the header record's firsttr.
  qb_free_block(q, 0);
  ASSERT_EQ(save(q, 0), 0);
  file = bytes();
  EXPECT_EQ(file.size(), first.size());
  EXPECT_EQ(le32(file, 234 + 17), tr2);

  QbQuestion back;
  ASSERT_EQ(load(back, 0), 1);
  EXPECT_EQ(describe(back), "number 0 type 0 correct 0 topic '' difficulty 0 refer '' page '' scramble ''\n2.0 'C' 0\n");
  qb_free_question(back);
  qb_free_question(q);
}

TEST_F(BankFormat, TwoLineBlockRecord) {
  QbQuestion q;
  add_line(q, 0, "Hi");
  add_line(q, 0, "");
  std::uint8_t* tr = qb_pack_block(q.q[0], 4);
  ASSERT_NE(tr, nullptr);
  const Bytes built(tr, tr + 18);
  EXPECT_EQ(built, (Bytes{4, 0, 4, 0, 2, 0, 0, 0, 0, 0, 0, 'H', 'i', 10, 10, 0x84, 0x00, 0}));
  QbQuestion back;
  back.q = qb_alloc_blocks("TEST", __LINE__);
  ASSERT_EQ(qb_unpack_block(back.q[0], tr), 1);
  EXPECT_EQ(describe(back), describe(q));
  dfree(tr, "TR", "TEST", __LINE__);
  qb_free_question(back);
  qb_free_question(q);
}

}  // namespace
